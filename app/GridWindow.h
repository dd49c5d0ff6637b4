#pragma once

#include "platform/widgets/Forms.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/Panel.h"
#include "ui_Grid.h"

#include <algorithm>
#include <array>
#include <cstdint>

class TMainForm;

// The Layout Grid window: edits a copy of a large-scenery footprint's
// quadrant masks. Edits reach the object only when it is saved (GetGrid).
class TFormGrid : public platform::WindowForm, public Ui::FormGrid {
    Q_OBJECT
public:
    explicit TFormGrid(TMainForm* mainForm, QWidget* parent = nullptr);

    // Byte (r + 1) * 8 + (c + 1) is the tile of footprint row r, column c.
    std::array<std::uint8_t, 64> LayoutGrid{};
    std::int32_t LastGridRow = 0;
    std::int32_t LastGridCol = 0;

    void SetGrid(const std::array<std::uint8_t, 64>& grid, std::int32_t rows, std::int32_t cols);
    void GetGrid(std::array<std::uint8_t, 64>& grid) const;

    void FormCreate();
    void FormPaint(QObject* sender);
    void PaintBox1Paint(QObject* sender);
    void PaintBox1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift, int x, int y);
    void FormHide(QObject* sender);

private:
    TMainForm* MainForm;
};
