/*
 * Maps controls and levels to the words scenario files use for them, and scenario words back to
 * controls.
 */
#include "tools/scenario/vocabulary.h"

#include <array>

namespace norvanta::scenario {

namespace {

// In the order of ui::kControls.
constexpr std::array<std::string_view, 7> kWords{"cmbZona",  "cmbRegione",    "cmbProvincia", "cmbCitta",
                                                 "cmdTrova", "cmdSuccessivo", "txtCerca"};
constexpr std::array<std::string_view, 4> kLevelWords{"zona", "regione", "provincia", "città"};

}  // namespace

// The enum value indexes the word table; at() throws std::out_of_range for a value past its end.
std::string_view WordFor(ui::Control control) { return kWords.at(static_cast<std::size_t>(control)); }

std::string_view WordFor(data::Level level) { return kLevelWords.at(data::Ordinal(level)); }

// Compares exactly, case included, and returns the first control whose word matches.
std::optional<ui::Control> ControlNamed(std::string_view word) {
    for (ui::Control control : ui::kControls)
        if (WordFor(control) == word) return control;
    return std::nullopt;
}

}  // namespace norvanta::scenario
