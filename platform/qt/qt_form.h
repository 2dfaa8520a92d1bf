// The main window's widgets, placed as the window is drawn: a fixed 503 x 703 client area at 212, 133 on the
// screen, the map across its top, the four lists with their labels, and the two picture buttons. Positions are
// the window's twips divided by 15 (one pixel at 96 dpi); Qt scales them with the device-pixel ratio.
#pragma once

#include <array>
#include <memory>

class QPushButton;
class QWidget;

namespace ui {

class QtComboBox;

struct QtForm {
    std::unique_ptr<QWidget> window;
    std::array<QtComboBox*, 4> lists{};     // zone, region, province, city
    std::array<QPushButton*, 2> buttons{};  // Find, Find next
};

// Builds the window hidden, with the focus set to go to the zone list when it is first shown.
QtForm BuildForm();

}  // namespace ui
