// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "WindowSession.h"

#include "platform/widgets/testing/OffscreenScreen.h"
#include "tests/fixtures/SampleObjects.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using scenario::Session;

// On a laptop screen of 1366 x 768 pixels a user opens objects whose
// window would be taller or wider than the screen: the window fits the
// screen's available area, its layout stays as it is inside a scroll area,
// and the palette, tools, colour locks and "Protected:" can be reached.
class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
};

namespace {

QString Sample(Session& s, const std::string& name)
{
    return s.f.writeFile(QString::fromStdString(name) + ".DAT", samples::FileOf(samples::FixtureNamed(name)->build()));
}

// The bounding box of the content's shown controls: the layout as designed.
QSize LayoutSize(const QWidget* content)
{
    QRect box;
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(content))
            box = box.united(child->geometry());
    return {box.right() + 1, box.bottom() + 1};
}

} // namespace

void ScreenFitTest::windowFitsTheScreen_data()
{
    QTest::addColumn<QString>("sample"); // empty: the start-up object
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("start-up object") << QString() << false;
    QTest::newRow("tall large scenery") << "large-scenery-tall" << true;
    QTest::newRow("tall small scenery") << "small-scenery-tall" << false;
    QTest::newRow("wide large scenery") << "large-scenery-7x7" << true;
    QTest::newRow("ride") << "ride-static" << false;
}

void ScreenFitTest::windowFitsTheScreen()
{
    QFETCH(QString, sample);
    QFETCH(bool, scrolls);
    Session s;
    TMainForm& m = s.m;
    const QRect room = m.screen()->availableGeometry();
    QCOMPARE(room.size(), QSize(1366, 768));
    if (!sample.isEmpty())
        s.openFile(Sample(s, sample.toStdString()), [&] {
            // An object that cannot be saved as read is said so at open.
            if (samples::SaveRefusalOf(sample.toStdString()))
                platform::testing::answerWithResult(platform::mrOk);
        });
    QCOMPARE(s.f.errors, QStringList{});

    QWidget* content = m.content();
    QScrollArea* scroller = m.contentScroller();
    QVERIFY(scroller && scroller->widget() == content);
    const QSize layout = LayoutSize(content);
    QCOMPARE(content->size().expandedTo(layout), content->size()); // nothing of the layout cut off
    QVERIFY(m.frameGeometry().width() <= room.width());
    QVERIFY(m.frameGeometry().height() <= room.height());
    const bool bars = scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible();
    QCOMPARE(bars, scrolls);
    if (!scrolls)
        QCOMPARE(scroller->viewport()->size(), content->size());

    // Each of them brought into view shows whole, and a click reaches it.
    for (QWidget* control : {static_cast<QWidget*>(m.PaintBoxColors), static_cast<QWidget*>(m.SpeedButtonEraser),
                             static_cast<QWidget*>(m.CheckBox1), static_cast<QWidget*>(m.SpeedButtonProtected)}) {
        scroller->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(scroller->viewport()->rect().contains(shown), qPrintable(control->objectName()));
    }
    const bool locked = m.CheckBox1->checked();
    s.click(m.SpeedButtonProtected);
    QCOMPARE(m.CheckBox1->checked(), !locked);
    scroller->ensureWidgetVisible(m.SpeedButtonEraser, 0, 0);
    s.click(m.SpeedButtonEraser);
    QVERIFY(m.SpeedButtonEraser->down());
}

// The platform's screen is a laptop's, set before the application starts.
int main(int argc, char** argv)
{
    if (!platform::testing::UseOffscreenScreen(1366, 768))
        return 1;
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    ScreenFitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenFitTest.moc"
