// The main window's widgets, placed as the window is drawn: a fixed 503 x 703 client area at 212, 133 on the
// screen, the map across its top, the four lists with their labels, and the two picture buttons. Positions are
// the window's twips divided by 15 (one pixel at 96 dpi); Qt scales them with the device-pixel ratio.
//
// The keyboard: Ctrl+F and F3 move the focus to Find and Find next and click it, as a person would; Ctrl+K puts
// the focus in the search field beside the Find buttons, its text selected; Ctrl+Q and Ctrl+W close the window.
#pragma once

#include "ui/toolkit.h"

#include <QSize>

#include <array>
#include <memory>

class QPushButton;
class QWidget;

namespace norvanta::qt {

class QtComboBox;
class QtMap;
class QtSearchField;
struct Pictures;

struct QtForm {
    std::unique_ptr<QWidget> window;
    QtMap* map = nullptr;
    std::array<QtComboBox*, 4> lists{};     // zone, region, province, city
    std::array<QPushButton*, 2> buttons{};  // Find, Find next
    QtSearchField* search = nullptr;
};

// Builds the window hidden, with the focus set to go to the zone list when it is first shown, and no pictures.
QtForm BuildForm();

// The map's area, in pixels, and the buttons' pictures'.
inline constexpr int kMapWidth = ui::kMapWidth;
inline constexpr int kMapHeight = ui::kMapHeight;
inline constexpr QSize kButtonPicture{44, 20};

// The map's area in device pixels on the primary screen. The QGuiApplication must exist.
QSize MapArea();

// Puts in the window's icon, the buttons' pictures and the map: its picture in the map's area, with a drawing's
// shapes, or, when it has none, a quiet placeholder that says how to add one.
void ShowPictures(QtForm& form, const Pictures& pictures);

}  // namespace norvanta::qt
