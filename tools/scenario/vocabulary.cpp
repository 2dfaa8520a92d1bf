#include "tools/scenario/vocabulary.h"

#include <array>

namespace norvanta::scenario {

namespace {

// In the order of ui::kControls.
constexpr std::array<std::string_view, 7> kWords{"cmbZona",  "cmbRegione",    "cmbProvincia", "cmbCitta",
                                                 "cmdTrova", "cmdSuccessivo", "txtCerca"};

}  // namespace

std::string_view WordFor(ui::Control control) { return kWords.at(static_cast<std::size_t>(control)); }

std::optional<ui::Control> ControlNamed(std::string_view word) {
    for (ui::Control control : ui::kControls)
        if (WordFor(control) == word) return control;
    return std::nullopt;
}

}  // namespace norvanta::scenario
