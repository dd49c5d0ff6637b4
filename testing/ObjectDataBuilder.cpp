#include "testing/ObjectDataBuilder.h"

#include "objfiles/ObjectKinds.h"

namespace objtest {

namespace {

bool HasGroupRef(int type)
{
    return objfiles::ObjectKindOf(type).GroupRef;
}

bool HasImageSection(int type)
{
    return objfiles::ObjectKindOf(type).Images;
}

} // namespace

int RecordSize(int type)
{
    return objfiles::ObjectKindOf(type).RecordSize;
}

TImageEntry Entry(int width, int height, int xOffset, int yOffset, std::uint16_t flags)
{
    TImageEntry e;
    e.Width = static_cast<std::int16_t>(width);
    e.Height = static_cast<std::int16_t>(height);
    e.XOffset = static_cast<std::int16_t>(xOffset);
    e.YOffset = static_cast<std::int16_t>(yOffset);
    e.Flags = flags;
    return e;
}

Bytes SolidPlainRecord(int width, int height, std::uint8_t colour)
{
    return Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
}

Bytes PlainRecord(const std::vector<Bytes>& rows)
{
    Bytes out;
    for (const Bytes& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

Bytes CompactedRecord(int height, int x, int n, std::uint8_t colour)
{
    Bytes out;
    const int rowSize = 2 + n;
    for (int r = 0; r < height; ++r)
        PutU16(out, static_cast<std::uint16_t>(2 * height + r * rowSize));
    for (int r = 0; r < height; ++r) {
        out.push_back(static_cast<std::uint8_t>(0x80 | n));
        out.push_back(static_cast<std::uint8_t>(x));
        out.insert(out.end(), static_cast<std::size_t>(n), colour);
    }
    return out;
}

Bytes TileEntry(std::int16_t x, std::int16_t y, std::uint16_t z, std::uint8_t clearance, std::uint8_t flags,
                std::uint8_t reserved)
{
    Bytes out;
    PutU16(out, static_cast<std::uint16_t>(x));
    PutU16(out, static_cast<std::uint16_t>(y));
    PutU16(out, z);
    out.push_back(clearance);
    out.push_back(reserved);
    out.push_back(flags);
    return out;
}

Bytes TileListEnd()
{
    return {0xFF, 0xFF};
}

void PutU16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

ObjectDataBuilder::ObjectDataBuilder(int type)
    : type_(type), record_(static_cast<std::size_t>(RecordSize(type)), 0),
      tableCount_(type == 0 || type == 10 ? 3 : 1), tables_(3), images_(HasImageSection(type))
{
    header_.Flags = static_cast<std::uint32_t>(type & 0x0F);
    const char name[] = "TESTOBJ ";
    std::copy(name, name + 8, header_.Name.begin());
}

ObjectDataBuilder& ObjectDataBuilder::Header(const objfiles::TDATHeader& header)
{
    header_ = header;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::Record(Bytes record)
{
    record_ = std::move(record);
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::RecordByte(int offset, std::uint8_t value)
{
    if (record_.size() <= static_cast<std::size_t>(offset))
        record_.resize(static_cast<std::size_t>(offset) + 1, 0);
    record_[static_cast<std::size_t>(offset)] = value;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::Text(int table, std::uint8_t language, const std::string& text)
{
    tables_[static_cast<std::size_t>(table)].emplace_back(language, text);
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::StringTableCount(int count)
{
    tableCount_ = count;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::GroupRef(const objfiles::TDATHeader& ref)
{
    groupRef_ = ref;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::VariableData(Bytes data)
{
    variable_ = std::move(data);
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::Image(TImageEntry entry, const Bytes& record)
{
    entry.Offset = static_cast<std::int32_t>(imageData_.size());
    entries_.push_back(entry);
    imageData_.insert(imageData_.end(), record.begin(), record.end());
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::SolidImage(TImageEntry entry, std::uint8_t colour)
{
    return Image(entry, SolidPlainRecord(entry.Width, entry.Height, colour));
}

ObjectDataBuilder& ObjectDataBuilder::TaggedImages(int count, std::uint8_t first)
{
    int colour = first;
    for (int i = 0; i < count; ++i) {
        SolidImage(Entry(1, 1), static_cast<std::uint8_t>(colour));
        colour = colour == 255 ? 1 : colour + 1;
    }
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::RawEntry(const TImageEntry& entry)
{
    entries_.push_back(entry);
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::RawImageData(const Bytes& bytes)
{
    imageData_.insert(imageData_.end(), bytes.begin(), bytes.end());
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::ImageCount(std::uint32_t count)
{
    countSet_ = true;
    count_ = count;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::ImageDataSize(std::uint32_t size)
{
    sizeSet_ = true;
    dataSize_ = size;
    return *this;
}

ObjectDataBuilder& ObjectDataBuilder::NoImageSection()
{
    images_ = false;
    return *this;
}

Bytes ObjectDataBuilder::Build() const
{
    platform::MemoryStream header;
    objfiles::WriteHeader(header, header_);
    Bytes out = header.bytes();
    out.insert(out.end(), record_.begin(), record_.end());

    for (int t = 0; t < tableCount_; ++t) {
        for (const auto& [language, text] : tables_[static_cast<std::size_t>(t % 3)]) {
            out.push_back(language);
            out.insert(out.end(), text.begin(), text.end());
            out.push_back(0);
        }
        out.push_back(0xFF);
    }

    if (HasGroupRef(type_)) {
        platform::MemoryStream ref;
        objfiles::WriteHeader(ref, groupRef_);
        out.insert(out.end(), ref.bytes().begin(), ref.bytes().end());
    }
    out.insert(out.end(), variable_.begin(), variable_.end());

    if (images_) {
        PutU32(out, countSet_ ? count_ : static_cast<std::uint32_t>(entries_.size()));
        PutU32(out, sizeSet_ ? dataSize_ : static_cast<std::uint32_t>(imageData_.size()));
        platform::MemoryStream table;
        for (const TImageEntry& e : entries_)
            sprites::WriteImageEntry(table, e);
        out.insert(out.end(), table.bytes().begin(), table.bytes().end());
        out.insert(out.end(), imageData_.begin(), imageData_.end());
    }
    return out;
}

platform::MemoryStream ObjectDataBuilder::Stream() const
{
    return platform::MemoryStream(Build());
}

Bytes ObjectDataBuilder::FileImage() const
{
    const Bytes decoded = Build();
    Bytes out(decoded.begin(), decoded.begin() + objfiles::DATHeaderSize);
    out.push_back(objfiles::EncodingRaw);
    PutU32(out, static_cast<std::uint32_t>(decoded.size() - objfiles::DATHeaderSize));
    out.insert(out.end(), decoded.begin() + objfiles::DATHeaderSize, decoded.end());
    return out;
}

} // namespace objtest
