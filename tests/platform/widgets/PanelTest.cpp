/*
 * Checks the space a panel's bevels take and the colours they are drawn in. Each data row sets
 * both bevels and their width on a new panel, compares the contents rectangle, then renders the
 * panel and samples its corners. The rows use 0 for no bevel, 1 for lowered and 2 for raised.
 */
#include "platform/widgets/Panel.h"

#include <QTest>

using platform::Panel;

class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void bevels_data();
    void bevels();
};

void PanelTest::bevels_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    // The colour role of the top-left corner; the bottom-right has the other.
    QTest::addColumn<int>("corner");
    const int light = QPalette::Light;
    const int dark = QPalette::Dark;
    const int none = -1;
    QTest::newRow("default raised") << 2 << 0 << 1 << 1 << light;
    QTest::newRow("2 px lowered") << 1 << 0 << 2 << 2 << dark;
    // The width alone takes no space: without a bevel the margin stays 0.
    QTest::newRow("no outer bevel") << 0 << 0 << 2 << 0 << none;
    // Each bevel adds its width, so 3 + 3 gives a margin of 6 and contents of 88 by 38. The outer
    // bevel decides the corner colour.
    QTest::newRow("both") << 2 << 1 << 3 << 6 << light;
}

void PanelTest::bevels()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, width);
    QFETCH(int, margin);
    QFETCH(int, corner);
    Panel panel;
    QPalette palette;
    // Three clearly different colours, so that light edge, dark edge and background cannot be
    // confused whatever the style's palette is.
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::darkGray);
    palette.setColor(QPalette::Window, Qt::lightGray);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.resize(100, 50);
    panel.setBevelOuter(outer);
    panel.setBevelInner(inner);
    panel.setBevelWidth(width);
    QCOMPARE(panel.contentsRect(), QRect(margin, margin, 100 - 2 * margin, 50 - 2 * margin));

    const QImage image = panel.grab().toImage();
    const QColor topLeft = image.pixelColor(0, 0);
    const QColor bottomRight = image.pixelColor(99, 49);
    if (corner == -1) {
        QCOMPARE(topLeft, QColor(Qt::lightGray));
        QCOMPARE(bottomRight, QColor(Qt::lightGray));
    } else {
        // A bevel is light on two sides and dark on the opposite two, so the far corner must have
        // the role the row does not name.
        const auto other = corner == QPalette::Light ? QPalette::Dark : QPalette::Light;
        QCOMPARE(topLeft, palette.color(QPalette::ColorRole(corner)));
        QCOMPARE(bottomRight, palette.color(other));
        // The bevel is `width` pixels deep.
        QCOMPARE(image.pixelColor(width - 1, width - 1), topLeft);
    }
}

QTEST_MAIN(PanelTest)
#include "PanelTest.moc"
