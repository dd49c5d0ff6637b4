#pragma once

#include "platform/widgets/Events.h"

#include <QFrame>

namespace platform {

// A panel with the framework's bevels: an outer and an inner bevel, each
// none (0), lowered (1) or raised (2), bevelWidth pixels wide, and a caption
// centred inside. Children are placed absolutely from the panel's corner;
// the contents margins follow the bevels, so a layout fills the inside.
class Panel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    enum Bevel { bvNone = 0, bvLowered = 1, bvRaised = 2 };

    explicit Panel(QWidget* parent = nullptr);

    int bevelOuter() const { return outer_; }
    void setBevelOuter(int bevel);
    int bevelInner() const { return inner_; }
    void setBevelInner(int bevel);
    int bevelWidth() const { return width_; }
    void setBevelWidth(int width);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Total width of the bevels on each side.
    int bevelsWidth() const;

    // Runs when the panel's size changes, from code or the user.
    NotifyEvent OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void bevelsChanged();

    int outer_ = bvRaised;
    int inner_ = bvNone;
    int width_ = 1;
    QString caption_;
};

} // namespace platform
