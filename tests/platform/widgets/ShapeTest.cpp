/*
 * Grabs widgets as images and compares single pixels with the expected pen and brush colours, then
 * checks what a mouse press hands to OnMouseDown. The drawing tests set size and colours first and
 * grab afterwards, so each comparison sees the state left by the setters above it.
 */
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Shape.h"

#include <QtTest>

using namespace platform;

class ShapeTest : public QObject {
    Q_OBJECT

private slots:
    void rectangleHasOutlineAndFill();
    void circleLeavesCornersAndFollowsBrush();
    void mouseDownForAnyButtonWithTag();
};

namespace {

TColor shownAt(QWidget& w, int x, int y)
{
    return fromQRgb(w.grab().toImage().pixel(x, y));
}

} // namespace

void ShapeTest::rectangleHasOutlineAndFill()
{
    QWidget window;
    auto* shape = new Shape(&window);
    shape->setGeometry(0, 0, 20, 10);
    shape->setPenColor(clBlack);
    shape->setBrushColor(rgb(10, 200, 30));
    QCOMPARE(shownAt(*shape, 0, 0), clBlack);
    // A 20 x 10 shape ends at pixel (19, 9), so this fails if the outline falls short of the far
    // corner or is drawn outside the widget.
    QCOMPARE(shownAt(*shape, 19, 9), clBlack);
    QCOMPARE(shownAt(*shape, 1, 1), rgb(10, 200, 30));
    QCOMPARE(shape->brushColor(), QColor(10, 200, 30));
    // The designer's enum colours mean colours, not colour values.
    shape->setBrushColor(Qt::white);
    QCOMPARE(shownAt(*shape, 10, 5), clWhite);
}

void ShapeTest::circleLeavesCornersAndFollowsBrush()
{
    // The current-colour swatch: a 14 x 14 circle recoloured at run time.
    QWidget window;
    window.setStyleSheet("background: rgb(1, 2, 3)");
    window.resize(40, 40);
    auto* shape = new Shape(&window);
    shape->setGeometry(0, 0, 14, 14);
    shape->setShapeType(Shape::Circle);
    shape->setBrushColor(rgb(200, 0, 0));
    QCOMPARE(shownAt(window, 7, 7), rgb(200, 0, 0));
    // The circle has a radius of about 7 round (6.5, 6.5), while the corner pixel is about 9.2
    // away, so the brush must not reach it.
    QVERIFY(shownAt(window, 0, 0) != rgb(200, 0, 0));
    QVERIFY(shownAt(window, 13, 13) != rgb(200, 0, 0));
    QCOMPARE(shownAt(window, 0, 7), clBlack); // the outline at the left edge
    shape->setBrushColor(rgb(0, 0, 90));
    QCOMPARE(shownAt(window, 7, 7), rgb(0, 0, 90));
}

void ShapeTest::mouseDownForAnyButtonWithTag()
{
    // The pen-size circles share one handler that reads the Tag.
    QWidget window;
    auto* shape = new Shape(&window);
    shape->setGeometry(0, 0, 14, 14);
    setTag(shape, 5);
    QList<int> got;
    shape->OnMouseDown = [&](QObject* sender, MouseButton b, TShiftState, int x, int y) {
        got << tagOf(sender) << int(b) << x << y;
    };
    QTest::mousePress(shape, Qt::RightButton, {}, QPoint(3, 4));
    QTest::mousePress(shape, Qt::LeftButton, {}, QPoint(6, 7));
    // Each press adds four numbers: tag, button, x and y. The right press at (3, 4) comes first,
    // then the left one at (6, 7).
    QCOMPARE(got, QList<int>({5, int(MouseButton::Right), 3, 4, 5, int(MouseButton::Left), 6, 7}));
}

QTEST_MAIN(ShapeTest)
#include "ShapeTest.moc"
