// The words scenario files use for the window's controls: the lists cmbZona, cmbRegione, cmbProvincia, cmbCitta,
// the buttons cmdTrova (Find) and cmdSuccessivo (Find next), and the search field txtCerca; and the levels, as the
// map's mark names them: zona, regione, provincia, città.
#pragma once

#include "ui/toolkit.h"

#include <optional>
#include <string_view>

namespace norvanta::scenario {

std::string_view WordFor(ui::Control control);
// The control a word names, or nothing when it names none.
std::optional<ui::Control> ControlNamed(std::string_view word);
std::string_view WordFor(data::Level level);

}  // namespace norvanta::scenario
