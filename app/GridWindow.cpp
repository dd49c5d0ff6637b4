#include "app/GridWindow.h"

#include "app/MainForm.h"
#include "platform/widgets/Canvas.h"

namespace {

constexpr int CellSize = 40;
constexpr int QuarterSize = 20;
constexpr int MaxTiles = 7;

// The four quarters of a cell: bit, then the rectangle from the cell's
// origin (right and bottom exclusive).
struct Quarter {
    std::uint8_t bit;
    int left, top, right, bottom;
};
constexpr Quarter Quarters[] = {
    {4, 2, 2, 20, 20},   // upper left
    {8, 22, 2, 39, 20},  // upper right
    {1, 22, 21, 39, 39}, // lower right
    {2, 2, 21, 20, 39},  // lower left
};

constexpr platform::TColor SetColour = platform::rgb(255, 255, 255);
constexpr platform::TColor ActiveColour = platform::rgb(0, 128, 0);
constexpr platform::TColor InactiveColour = platform::rgb(192, 220, 192);

} // namespace

TFormGrid::TFormGrid(TMainForm* mainForm, QWidget* parent) : platform::WindowForm(parent), MainForm(mainForm)
{
    setupUi(this);
    OnPaint = platform::bind(this, &TFormGrid::FormPaint);
    OnHide = platform::bind(this, &TFormGrid::FormHide);
    PaintBox1->OnPaint = platform::bind(this, &TFormGrid::PaintBox1Paint);
    PaintBox1->OnMouseDown = [this](QObject* sender, platform::MouseButton button, platform::TShiftState shift,
                                    int x, int y) { PaintBox1MouseDown(sender, button, shift, x, y); };
    FormCreate();
}

void TFormGrid::FormCreate()
{
    Panel1->resize(7 * CellSize + 6, 7 * CellSize + 6);
    setClientWidth(Panel1->width() + 16);
    setClientHeight(Panel1->height() + 16);
}

void TFormGrid::SetGrid(const std::array<std::uint8_t, 64>& grid, std::int32_t rows, std::int32_t cols)
{
    // The grid holds 7 x 7 tiles inside its border: a larger size would
    // let a click write past it.
    rows = std::clamp(rows, 0, MaxTiles);
    cols = std::clamp(cols, 0, MaxTiles);
    LayoutGrid = grid;
    LastGridRow = rows - 1;
    LastGridCol = cols - 1;
    Panel1->resize(cols * CellSize + 6, rows * CellSize + 6);
    setClientWidth(std::max(Panel1->width() + 16, 150));
    setClientHeight(Panel1->height() + 16);
    repaint();
}

void TFormGrid::GetGrid(std::array<std::uint8_t, 64>& grid) const
{
    grid = LayoutGrid;
}

void TFormGrid::FormPaint(QObject* sender)
{
    PaintBox1Paint(sender);
}

void TFormGrid::PaintBox1Paint(QObject* sender)
{
    platform::Canvas& canvas = *PaintBox1->canvas();
    canvas.setBrushColor(platform::fromQColor(Panel1->palette().window().color()));
    canvas.fillRect(0, 0, PaintBox1->width(), PaintBox1->height());
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 6; ++j) {
            const std::uint8_t mask = LayoutGrid[(i + 1) * 8 + (j + 1)];
            // Cells outside the footprint are still drawn, with their clear quarters in the
            // inactive colour.
            const bool active = i <= LastGridRow && j <= LastGridCol;
            const int x0 = CellSize * j + 1;
            const int y0 = CellSize * i + 1;
            for (const Quarter& q : Quarters) {
                canvas.setBrushColor((mask & q.bit) ? SetColour : active ? ActiveColour : InactiveColour);
                canvas.fillRect(x0 + q.left, y0 + q.top, x0 + q.right, y0 + q.bottom);
            }
        }
    }
}

void TFormGrid::PaintBox1MouseDown(QObject* sender, platform::MouseButton button, platform::TShiftState shift,
                                   int x, int y)
{
    // Division truncates towards zero, so -5 / 40 would be 0 and hit the first row or column.
    if (x < 0 || y < 0)
        return;
    const int row = y / CellSize;
    const int column = x / CellSize;
    if (row > LastGridRow || column > LastGridCol)
        return;
    // For x 65, y 50 the cell is row 1, column 1; 50 / 20 = 2 is even and 65 / 20 = 3 is odd, so
    // the upper right quarter, bit 8, flips in byte 18.
    const bool upper = (y / QuarterSize) % 2 == 0;
    const bool left = (x / QuarterSize) % 2 == 0;
    const std::uint8_t bit = upper ? (left ? 4 : 8) : (left ? 2 : 1);
    LayoutGrid[(row + 1) * 8 + (column + 1)] ^= bit;
    repaint();
}

// The button comes up even when something other than the button hid the window.
void TFormGrid::FormHide(QObject* sender)
{
    MainForm->SpeedButtonGridLayout->setDown(false);
}

void TMainForm::SpeedButtonGridLayoutClick(QObject* sender)
{
    if (SpeedButtonGridLayout->down()) {
        Forms.FormGrid->SetGrid(DATObject->TileGrid, DATObject->TileRows, DATObject->TileCols);
        Forms.FormGrid->show();
    } else {
        Forms.FormGrid->hide();
    }
}

void TMainForm::BindGridHandlers()
{
    SpeedButtonGridLayout->OnClick = platform::bind(this, &TMainForm::SpeedButtonGridLayoutClick);
}
