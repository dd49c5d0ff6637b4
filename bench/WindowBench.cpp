// The editor's main window, offscreen, driven through its own handlers: a
// pen stroke step and a playback tick over four 448 x 500 views, with and
// without the zoom box. Each iteration includes the paint that Qt's event
// loop runs for what the step invalidated.
#include "EllipseSprite.h"

#include "app/Editor.h"
#include "app/MainForm.h"
#include "objfiles/DatObject.h"
#include "platform/core/Messages.h"
#include "platform/widgets/testing/OffscreenScreen.h"
#include "sprites/GamePalette.h"
#include "views/Background.h"
#include "views/ViewGeometry.h"
#include "views/ViewRender.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr int ViewWidth = 448;
constexpr int ViewHeight = 500;
// The view takes its height from the images: 60 rows above the reference
// point at least, which lies 20 above the bottom. These fill it but for 40 rows.
constexpr int SpriteHeight = ViewHeight - 40;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1200;

// The editor shown with a flat ride of 7 x 7 tiles: two frames of four
// 448 x 500 views, the frame lock down, and the zoom box open on view 0 at
// `zoom` (none for a zoom below 3).
struct Window {
    TEditor editor;
    TMainForm& m = *editor.MainForm();
    QStringList errors;

    explicit Window(int zoom)
    {
        platform::setErrorSink([this](const QString& message) { errors << message; });
        platform::setMessageSink([this](const std::string& text) { errors << QString::fromStdString(text); });
        m.show();
        if (!QTest::qWaitForWindowExposed(&m))
            errors << QStringLiteral("main window not exposed");
        objfiles::TDATObject& o = *m.DATObject;
        o.ObjectType = 0;
        o.SubType = 1;
        o.Data.assign(450, 0);
        o.NumImages = 8;
        o.HasImages = true;
        o.NumFrames = 2;
        o.NumViews = 4;
        o.NumAnimFrames = 0;
        o.NumAnimViews = 0;
        o.TileRows = 7;
        o.TileCols = 7;
        o.Footprint = 7;
        m.VerticalReference = 0;
        const views::ViewSettings settings{.verticalReference = 0, .paintBoxHeight = SpriteHeight,
                                           .upperLeftTransparent = true};
        for (int i = 0; i < o.NumImages; ++i)
            views::WriteViewToImage(o, i % 4, i, EllipseSprite(ViewWidth, SpriteHeight, 10 + static_cast<std::uint32_t>(i)), settings);
        m.SetViewWidth(o.TileRows, o.TileCols);
        m.SetViewHeight();
        m.ConstructGrassBackground(o.Footprint, views::IsRideWithBase(o));
        for (int v = 0; v < 4; ++v) {
            TViewRecord& view = m.Views[static_cast<std::size_t>(v)];
            view.Changed = false;
            view.ScrollBar->setPosition(0);
            view.ScrollBar->setMax(o.NumFrames - 1);
            view.BitMap.setWidth(64 * o.Footprint);
            view.PaintBox->setVisible(true);
            m.DrawDAT(v, v);
        }
        m.SpeedButtonLock->setDown(true);
        if (zoom >= 3) {
            m.SpeedButtonZoom0->setEnabled(true);
            m.SpeedButtonZoom0->click();
            m.ScrollBarZoom->setPosition(zoom);
        }
        m.refresh();
        settle();
        if (m.PaintBox0->width() != ViewWidth || m.PaintBox0->height() != ViewHeight)
            errors << QStringLiteral("views are %1 x %2").arg(m.PaintBox0->width()).arg(m.PaintBox0->height());
    }

    ~Window()
    {
        platform::setErrorSink({});
        platform::setMessageSink({});
    }

    // Runs what the event loop has queued, the paints among it.
    static void settle() { QCoreApplication::processEvents(); }

    bool failed(benchmark::State& state) const
    {
        if (errors.isEmpty())
            return false;
        state.SkipWithError(errors.join(QStringLiteral("; ")).toStdString().c_str());
        return true;
    }
};

// The mouse with the left button held, as the user drags it.
void SendMouse(QWidget* box, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

// One mouse move of a pen-9 stroke in view 0, where the zoom box shows it:
// the pen paints 81 pixels of the view and, with the zoom box open, 81
// blocks of zoom x zoom pixels. Zoom 1 is the view alone (zoom box closed).
void BM_StrokeStep(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    Window w(zoom);
    TMainForm& m = w.m;
    m.Shape1MouseDown(m.Shape4, platform::MouseButton::Left, platform::ssLeft, 0, 0);
    m.DrawColor = 100;
    QPoint at(ViewWidth / 2, ViewHeight / 2);
    if (zoom >= 3) {
        const QRect shown = m.PaintBoxZoom->visibleRegion().boundingRect();
        if (shown.isEmpty())
            w.errors << QStringLiteral("zoom box not on screen");
        at = shown.center() / zoom;
    }
    if (w.failed(state))
        return;
    SendMouse(m.PaintBox0, QEvent::MouseButtonPress, at);
    Window::settle();
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        SendMouse(m.PaintBox0, QEvent::MouseMove, at + QPoint(step, 0));
        Window::settle();
    }
    SendMouse(m.PaintBox0, QEvent::MouseButtonRelease, at);
    w.failed(state);
}

// One playback tick over the four views with the frame lock down: the
// tick's frame goes to the first frame bar, and the lock brings the other
// views along, each written back, redrawn and painted; with the zoom box
// open on view 0 it follows. (The Animate button plays only objects with
// single-tile views; the tick's work is the same for these.)
void BM_PlaybackTick(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    Window w(zoom);
    TMainForm& m = w.m;
    if (w.failed(state))
        return;
    int frame = 0;
    std::chrono::steady_clock::duration painting{};
    for (auto _ : state) {
        frame = 1 - frame;
        m.ScrollBar0->setPosition(frame);
        const auto start = std::chrono::steady_clock::now();
        Window::settle();
        painting += std::chrono::steady_clock::now() - start;
    }
    // The part of the tick that the event loop's paint takes.
    state.counters["paint_ms"] = benchmark::Counter(
        std::chrono::duration<double, std::milli>(painting).count(), benchmark::Counter::kAvgIterations);
    state.counters["zoom_px_on_screen"] =
        zoom >= 3 ? static_cast<double>(m.PaintBoxZoom->visibleRegion().boundingRect().width())
                        * m.PaintBoxZoom->visibleRegion().boundingRect().height()
                  : 0;
    if (m.Views[3].Frame != frame)
        w.errors << QStringLiteral("the lock did not bring view 3 along");
    w.failed(state);
}

} // namespace

BENCHMARK(BM_StrokeStep)->ArgName("zoom")->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackTick)->ArgName("zoom")->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A screen of known size, as wide as the widest zoom panel needs.
    if (!platform::testing::UseOffscreenScreen(ScreenWidth, ScreenHeight))
        return 1;
    // The offscreen plugin says so on every resize of the window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains(QStringLiteral("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
