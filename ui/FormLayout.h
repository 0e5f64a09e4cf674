#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

enum class TControlKind : std::uint8_t { Image, Memo, Edit, Button, Label };

// The window font, or the serif face the entry grid, panel, button and credit line set.
enum class TFontRole : std::uint8_t { Window, Serif16, Serif11 };

// One control of the window as designed at 96 dpi. Every entry names its kind, name and place; the
// other fields it names only where they differ from the values here.
struct TControlEntry {
    TControlKind Kind;
    QString Name;
    QRect Geometry; // labels size themselves: only their top-left is kept
    TFontRole Font = TFontRole::Window;
    QString Text{};
    int TabOrder = -1; // -1 for controls that take no focus
    int Cell = 0;      // the entry cell's number, 0 for the other controls
    QString AccessibleName{};
    QString AccessibleDescription{};
};

inline constexpr QSize DesignedClientSize{665, 534};
inline constexpr QSize OuterWindowSize{696, 578};
inline constexpr QPoint WindowPosition{192, 114};

// Every control in creation order: banner, the 28 cells, the button, the panel, the labels.
const std::vector<TControlEntry>& FormControls();

QFont WindowFont();
QFont ControlFont(TFontRole role, double scale);

// How much larger the window font renders here than at 96 dpi, by the height of its text.
double LayoutScale(const QFont& windowFont);
QRect Scaled(const QRect& rect, double scale);

// Gives a control made for `entry` its font and its place, both scaled; a label sizes itself.
void PlaceControl(QWidget* control, const TControlEntry& entry, double scale);
