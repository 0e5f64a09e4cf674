/*
 * Builds the fixed description of the window's controls in pixels at 96 dpi, and turns it into
 * real fonts and positions at the screen's density. BuildControls computes the grid from the
 * column and row constants, and FormControls keeps the one resulting list. WindowFont is sized in
 * points, LayoutScale compares it with the designed pixel size, and that factor goes into
 * PlaceControl, which applies it through ControlFont and Scaled. Geometry in the list therefore
 * stays unscaled until a control is placed.
 */
#include "FormLayout.h"

#include "Banner.h"
#include "EntryGrid.h"

#include <QFontMetrics>

#include <array>
#include <cmath>

namespace {

constexpr int CellWidth = 73;
constexpr int CellHeight = 27;
constexpr int FirstRowTop = 224;
constexpr int RowPitch = 40;
constexpr int LabelDrop = 5;
constexpr int DesignedWindowFontPixels = 16;

struct TGridLabel {
    int Left;
    const char* Text;
};

// Indexed by column less one. Should ColumnCount grow, the missing entries here and in ColumnNames
// would compile as zero and null, so both need extending with it.
constexpr std::array<int, ColumnCount> CellLefts = {72, 168, 272, 416};
constexpr std::array<const char*, ColumnCount> ColumnNames = {"delenec", "deliteľ", "podiel", "zvyšok"};
// Each text starts in the gap after a cell: the first cell ends at 72 + 73 = 145, the colon stands
// at 156 and the next cell begins at 168.
constexpr std::array<TGridLabel, 3> RowLabels
    = {{{.Left = 156, .Text = ":"}, {.Left = 252, .Text = "="}, {.Left = 356, .Text = "zvyšok"}}};
// Label4 is the credit line, so row 1 has Label1-3 and row 2 starts at Label5.
constexpr std::array<int, RowCount> FirstLabelOfRow = {1, 5, 8, 11, 14, 17, 20};

// Rows count from 1: row 1 is at 224, row 7 at 224 + 40 * 6 = 464.
int RowTop(int row)
{
    return FirstRowTop + RowPitch * (row - 1);
}

// A screen reader names a cell by its row and what its column holds.
QString CellAccessibleName(int row, int column)
{
    return QStringLiteral("%1. riadok, %2").arg(row).arg(QString::fromUtf8(ColumnNames[column - 1]));
}

std::vector<TControlEntry> BuildControls()
{
    std::vector<TControlEntry> controls;
    controls.push_back({.Kind = TControlKind::Image,
                        .Name = QStringLiteral("Image1"),
                        .Geometry = {32, 16, 633, 49},
                        .AccessibleName = QStringLiteral("Zadanie"),
                        .AccessibleDescription = BannerText()});
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const int number = CellNumber(row, column);
            // Cell 1 takes tab position 0 and leaves 1 to the button; the other cells use their
            // own number, and the memo follows the last of them.
            controls.push_back({.Kind = TControlKind::Edit,
                                .Name = QStringLiteral("Edit%1").arg(number),
                                .Geometry = {CellLefts[column - 1], RowTop(row), CellWidth, CellHeight},
                                .Font = TFontRole::Serif16,
                                .TabOrder = number == 1 ? 0 : number,
                                .Cell = number,
                                .AccessibleName = CellAccessibleName(row, column)});
        }
    }
    controls.push_back(
        {.Kind = TControlKind::Button,
         .Name = QStringLiteral("Button2"),
         .Geometry = {512, 344, 145, 33},
         .Font = TFontRole::Serif16,
         .Text = QStringLiteral("Skontroluj"),
         .TabOrder = 1,
         .AccessibleName = QStringLiteral("Skontroluj"),
         .AccessibleDescription = QStringLiteral("Skontroluje otvorený riadok a zmaže nesprávne čísla.")});
    // Created after the cells: Qt does not move a scroll area's focus chain behind them.
    controls.push_back({.Kind = TControlKind::Memo,
                        .Name = QStringLiteral("Memo1"),
                        .Geometry = {32, 80, 633, 113},
                        .Font = TFontRole::Serif16,
                        .TabOrder = CellCount + 1,
                        .AccessibleName = QStringLiteral("Správy"),
                        .AccessibleDescription = QStringLiteral("Pokyny k riešeniu a jeho hodnotenie.")});
    for (int row = 1; row <= RowCount; ++row) {
        for (int i = 0; i < 3; ++i) {
            // Row 2 gets Label5 to Label7. The zero size marks a label that PlaceControl lets size
            // itself.
            controls.push_back({.Kind = TControlKind::Label,
                                .Name = QStringLiteral("Label%1").arg(FirstLabelOfRow[row - 1] + i),
                                .Geometry = {RowLabels[i].Left, RowTop(row) + LabelDrop, 0, 0},
                                .Text = QString::fromUtf8(RowLabels[i].Text)});
        }
    }
    controls.push_back({.Kind = TControlKind::Label,
                        .Name = QStringLiteral("Label4"),
                        .Geometry = {168, 520, 360, 14},
                        .Font = TFontRole::Serif11,
                        .Text = QStringLiteral("euklid · slobodný softvér pod licenciou GNU GPL 3 alebo novšou")});
    return controls;
}

QFont Font(const QString& family, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    return font;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<TControlEntry>& FormControls()
{
    static const std::vector<TControlEntry> controls = BuildControls();
    return controls;
}

QFont WindowFont()
{
    QFont font = Font(QStringLiteral("MS Sans Serif"), QFont::SansSerif);
    // In points, so that it follows the screen's density: 16 pixels at 96 dpi.
    font.setPointSizeF(DesignedWindowFontPixels * 72.0 / 96.0);
    return font;
}

// The window font ignores the scale, since its point size already follows the density; scaling it
// too would enlarge it twice. The serif sizes are pixels and need it: 11 at 1.25 is 13.75, rounded
// to 14.
QFont ControlFont(TFontRole role, double scale)
{
    if (role == TFontRole::Window)
        return WindowFont();
    QFont font = Font(QStringLiteral("Times New Roman"), QFont::Serif);
    font.setPixelSize(static_cast<int>(std::lround((role == TFontRole::Serif16 ? 16 : 11) * scale)));
    return font;
}

double LayoutScale(const QFont& windowFont)
{
    // The copy differs in size alone, so the ratio of heights is 1 at 96 dpi and about 2 at 192.
    QFont atDesignedDensity(windowFont);
    atDesignedDensity.setPixelSize(DesignedWindowFontPixels);
    return static_cast<double>(QFontMetrics(windowFont).height()) / QFontMetrics(atDesignedDensity).height();
}

QRect Scaled(const QRect& rect, double scale)
{
    // Position and size are rounded separately: at 1.25 a cell's width of 73 becomes 91 and its
    // height of 27 becomes 34.
    const auto scaled = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    return {scaled(rect.left()), scaled(rect.top()), scaled(rect.width()), scaled(rect.height())};
}

void PlaceControl(QWidget* control, const TControlEntry& entry, double scale)
{
    // The font comes first because adjustSize measures the text with it.
    control->setFont(ControlFont(entry.Font, scale));
    const QRect geometry = Scaled(entry.Geometry, scale);
    if (entry.Geometry.isEmpty()) {
        control->move(geometry.topLeft());
        control->adjustSize();
    } else {
        control->setGeometry(geometry);
    }
}
