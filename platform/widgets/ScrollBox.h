#pragma once

#include <QScrollArea>

namespace platform {

// A scroll area whose contents widget is a plain widget holding absolutely
// placed children (a .ui puts them in the area's contents widget). The
// scrolled area is as large as the visible children reach, and at least
// the horizontal and vertical ranges set from code. The horizontal bar can
// be hidden from code; the vertical one shows as needed.
class ScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollBox(QWidget* parent = nullptr);

    // Replaces the contents widget; the box never resizes it to the view.
    void setWidget(QWidget* contents);
    // The box keeps its own contents size, so this is ignored.
    void setWidgetResizable(bool) {}

    bool horzScrollBarVisible() const { return horzVisible_; }
    void setHorzScrollBarVisible(bool visible);
    // Thickness of the horizontal bar, which code adds to heights.
    int horzScrollBarSize() const;

    int horzRange() const { return horzRange_; }
    void setHorzRange(int range);
    int vertRange() const { return vertRange_; }
    void setVertRange(int range);

    int horzPosition() const;
    int vertPosition() const;
    // Clamped to what the bar allows; a large value scrolls to the bottom.
    void setVertPosition(int position);

    // Size of the scrolled area now: the larger of the children's extent
    // and the set ranges.
    QSize contentsSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watch(QObject* object);
    void updateContents();
    // Brings the bars' ranges and visibility up to date now rather than at
    // the next pass of the event loop.
    void settle();

    int horzRange_ = 0;
    int vertRange_ = 0;
    bool horzVisible_ = true;
    bool updating_ = false;
};

} // namespace platform
