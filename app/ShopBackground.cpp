/*
 * Copies a picture from the Qt resources into a 112 x 112 bitmap as raw palette indices, ignoring
 * the picture's own colour table.
 */
#include "app/ShopBackground.h"

#include "sprites/GamePalette.h"

#include <QImage>

#include <algorithm>

// Outside any namespace, as the resource macro needs.
static void InitShopBackgroundResources()
{
    Q_INIT_RESOURCE(brindle);
}

platform::Bitmap LoadShopBackground()
{
    InitShopBackgroundResources();
    const QImage image(QStringLiteral(":/pictures/shop_background.png"));
    platform::Bitmap picture(112, 112, sprites::CreateGamePalette());
    // A picture that failed to load has an invalid format and also ends here, with the bitmap as
    // constructed.
    if (image.format() != QImage::Format_Indexed8)
        return picture;
    for (int y = 0; y < std::min(112, image.height()); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < std::min(112, image.width()); ++x)
            picture.setIndex(x, y, row[x]);
    }
    return picture;
}
