#pragma once

#include <QTabWidget>

namespace platform {

// A tab widget whose pages (tab sheets: plain widgets, each with its own
// Tag) can be hidden and recaptioned by page. Hiding the current page
// activates a visible one.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget* parent = nullptr);

    bool tabSheetVisible(QWidget* page) const;
    void setTabSheetVisible(QWidget* page, bool visible);
    QString tabSheetCaption(QWidget* page) const;
    void setTabSheetCaption(QWidget* page, const QString& caption);
};

} // namespace platform
