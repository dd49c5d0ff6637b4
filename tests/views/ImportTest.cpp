#include "views/Import.h"

#include "ViewFixtures.h"

#include <gtest/gtest.h>

using namespace views;
using platform::Bitmap;
using sprites::TImageEntry;

TEST(Import, TooWideBitmapsScaleByTheCeilingFactor)
{
    struct Case {
        int width, k;
    };
    // The factor is the width over 64, rounded up: 130 needs 3, because 2 would still leave 65
    // columns. A width of exactly 64 keeps factor 1.
    for (const Case& c : {Case{130, 3}, Case{128, 2}, Case{65, 2}, Case{64, 1}, Case{10, 1}})
        EXPECT_EQ(ImportScaleFactor(c.width, 64), c.k) << c.width;
    EXPECT_TRUE(IsTooWide(viewtest::ViewBitmap(65, 1), 64));
    EXPECT_FALSE(IsTooWide(viewtest::ViewBitmap(64, 1), 64));

    // 130 x 90 into 64-pixel views: k = 3, 43 x 30, from every third pixel.
    Bitmap b = viewtest::ViewBitmap(130, 90);
    // The sums reach at most 129 + 89 = 218, so no index wraps and each value tells which source
    // pixel was taken.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 130; ++x)
            b.setIndex(x, y, static_cast<std::uint8_t>(x + y));
    ScaleDownForImport(b, 64);
    ASSERT_EQ(b.width(), 43);
    ASSERT_EQ(b.height(), 30);
    EXPECT_EQ(b.index(0, 0), 0);
    EXPECT_EQ(b.index(1, 0), 3);
    EXPECT_EQ(b.index(42, 29), (126 + 87) & 0xFF);
    EXPECT_EQ(b.palette(), sprites::CreateGamePalette());

    // A true-colour bitmap stays true colour.
    Bitmap colour(130, 8, platform::PixelFormat::TrueColor);
    // With k = 3 the pixel (3, 3) is the one sampled for (1, 1) of the result.
    colour.setPixel(3, 3, platform::rgb(1, 2, 3));
    ScaleDownForImport(colour, 64);
    EXPECT_EQ(colour.pixelFormat(), platform::PixelFormat::TrueColor);
    EXPECT_EQ(colour.width(), 43);
    EXPECT_EQ(colour.pixel(1, 1), platform::rgb(1, 2, 3));
}

TEST(Import, CropKeepsTheTopLeft)
{
    auto small = viewtest::SmallScenery();
    auto ride = viewtest::Ride(3, 3);
    struct Case {
        objfiles::TDATObject* object;
        int width, height, croppedWidth, croppedHeight;
    };
    // Small scenery is cut at 64 x 170 and a ride at 512 x 500. Each side is limited separately,
    // so 200 x 499 passes unchanged.
    for (const Case& c : {Case{small.get(), 100, 200, 64, 170}, Case{small.get(), 30, 40, 30, 40},
                          Case{ride.get(), 600, 600, 512, 500}, Case{ride.get(), 200, 499, 200, 499}}) {
        Bitmap b = viewtest::ViewBitmap(c.width, c.height);
        b.setIndex(0, 0, 9);
        // This marks the last pixel that survives. A crop taken from the centre or another corner
        // would move or lose one of the two marks.
        b.setIndex(c.croppedWidth - 1, c.croppedHeight - 1, 8);
        CropForImport(b, *c.object);
        EXPECT_EQ(b.width(), c.croppedWidth);
        EXPECT_EQ(b.height(), c.croppedHeight);
        EXPECT_EQ(b.index(0, 0), 9);
        EXPECT_EQ(b.index(c.croppedWidth - 1, c.croppedHeight - 1), 8);
    }
}

TEST(Import, PlacedCentredAboveTheBottom)
{
    Bitmap view = viewtest::ViewBitmap(64, 182);
    // A nonzero fill beforehand makes the zeros checked below prove that placing clears the rest
    // of the view.
    view.fillIndex(50);
    Bitmap b = viewtest::ViewBitmap(10, 20);
    b.fillIndex(21);
    PlaceImportIntoView(view, b, 64);
    // The left edge is (64 - 10) / 2 = 27, so the image covers columns 27 to 36. Its 20 rows end
    // on row 174 and therefore start on row 155.
    EXPECT_EQ(view.index(26, 170), 0);
    EXPECT_EQ(view.index(27, 155), 21);
    EXPECT_EQ(view.index(36, 174), 21); // its lowest row on view row H - 8
    EXPECT_EQ(view.index(37, 174), 0);
    EXPECT_EQ(view.index(27, 175), 0);
    EXPECT_EQ(view.index(27, 154), 0);
}

TEST(Copy, BitmapOfTheImageWithinTheImportLimits)
{
    auto small = viewtest::SmallScenery();
    small->Images[1] = TImageEntry{.Width = 64, .Height = 200};
    small->ImagePixels[1][0][0] = 21;
    small->ImagePixels[1][169][63] = 22;
    // Row 170 is the first one past the limit and has to stay out of the copy.
    small->ImagePixels[1][170][0] = 23;
    const Bitmap copy = CopyImageBitmap(*small, 1);
    ASSERT_EQ(copy.width(), 64);
    ASSERT_EQ(copy.height(), 170);
    EXPECT_EQ(copy.index(0, 0), 21);
    EXPECT_EQ(copy.index(63, 169), 22);
    EXPECT_EQ(copy.palette(), sprites::CreateGamePalette());

    // Zero and negative sizes are raised to 1, so the copy is still a bitmap with one readable
    // pixel.
    small->Images[2] = TImageEntry{.Width = 0, .Height = -3};
    small->ImagePixels[2][0][0] = 5;
    const Bitmap tiny = CopyImageBitmap(*small, 2);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_EQ(tiny.index(0, 0), 5);

    auto ride = viewtest::Ride(3, 3);
    ride->Images[0] = TImageEntry{.Width = 600, .Height = 480};
    ride->ViewPixels[0][479][511] = 30;
    const Bitmap view = CopyImageBitmap(*ride, 0);
    EXPECT_EQ(view.width(), 512);
    EXPECT_EQ(view.height(), 480);
    EXPECT_EQ(view.index(511, 479), 30);
}

TEST(Paste, MatchTestAgainstTheClipboardRecord)
{
    Bitmap copied = viewtest::ViewBitmap(3, 2);
    copied.setIndex(1, 0, 21);
    copied.setIndex(2, 1, 255);
    EXPECT_TRUE(MatchesClipboardRecord(copied, copied, true));
    EXPECT_FALSE(MatchesClipboardRecord(copied, copied, false));

    Bitmap other = copied;
    other.setIndex(0, 0, 30);
    EXPECT_FALSE(MatchesClipboardRecord(other, copied, true));
    // Index 5 is black too, which its index tells from the transparent 0.
    other = copied;
    other.setIndex(1, 0, 5);
    EXPECT_FALSE(MatchesClipboardRecord(other, copied, true));
    EXPECT_TRUE(MatchesClipboardRecord(other, other, true));

    Bitmap wider = viewtest::ViewBitmap(4, 2);
    EXPECT_FALSE(MatchesClipboardRecord(wider, copied, true));
    Bitmap colour = copied;
    colour.setPixelFormat(platform::PixelFormat::TrueColor);
    EXPECT_FALSE(MatchesClipboardRecord(colour, copied, true));
}
