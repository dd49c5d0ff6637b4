"""PNG files: a writer for RGBA and 8-bit paletted pictures, and a reader
for the paletted files it writes."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _idat(rows):
    # Filter type 0 on every row: the pictures are small and this keeps the
    # reader below simple.
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return _chunk(b"IDAT", zlib.compress(raw, 9))


def png_rgba(width, height, pixels):
    """pixels: width x height (r, g, b, a) tuples, row by row."""
    rows = []
    for y in range(height):
        row = bytearray()
        for p in pixels[y * width:(y + 1) * width]:
            row.extend(p)
        rows.append(row)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _idat(rows) + _chunk(b"IEND", b"")


def png_indexed(width, height, indices, palette):
    """indices: height rows of width palette indices; palette: 256 (r, g, b)."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    return (PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"PLTE", plte)
            + _idat(indices) + _chunk(b"IEND", b""))


def read_png_indexed(data):
    """Decodes a PNG as written by png_indexed: (width, height, rows, palette).
    Raises ValueError on anything else."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in " + kind.decode("latin-1"))
        chunks.append((kind, body))
        pos += 12 + length
    kinds = [k for k, _ in chunks]
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or b"tRNS" in kinds:
        raise ValueError("unexpected chunk layout %r" % kinds)
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (depth, colour_type, interlace) != (8, 3, 0):
        raise ValueError("not an 8-bit paletted PNG")
    plte = b"".join(b for k, b in chunks if k == b"PLTE")
    palette = [tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)]
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    stride = width + 1
    if len(raw) != stride * height:
        raise ValueError("wrong amount of pixel data")
    rows = []
    for y in range(height):
        if raw[y * stride] != 0:
            raise ValueError("unexpected row filter")
        rows.append(list(raw[y * stride + 1:(y + 1) * stride]))
    return width, height, rows, palette
