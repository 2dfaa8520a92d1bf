/*
 * Maps each of the window's controls to its name and back, and tells which controls are lists.
 * ControlNamed tries the same six controls that ControlName's switch names, so an unknown name
 * gives nothing instead of throwing.
 */
#include "ui/toolkit.h"

#include <stdexcept>

namespace ui {

std::string_view ControlName(Control Which)
{
    switch (Which) {
    case Control::cmbZona: return "cmbZona";
    case Control::cmbRegione: return "cmbRegione";
    case Control::cmbProvincia: return "cmbProvincia";
    case Control::cmbCitta: return "cmbCitta";
    case Control::cmdTrova: return "cmdTrova";
    case Control::cmdSuccessivo: return "cmdSuccessivo";
    }
    // Reached only for a Control value outside the six cases, such as an integer cast to Control.
    throw std::invalid_argument("not a control of the window");
}

std::optional<Control> ControlNamed(std::string_view Name)
{
    // Tries the controls in order and returns the first whose name equals Name exactly, case
    // included.
    for (Control Which : {Control::cmbZona, Control::cmbRegione, Control::cmbProvincia, Control::cmbCitta,
                          Control::cmdTrova, Control::cmdSuccessivo}) {
        if (ControlName(Which) == Name)
            return Which;
    }
    return std::nullopt;
}

bool IsList(Control Which)
{
    return Which == Control::cmbZona || Which == Control::cmbRegione || Which == Control::cmbProvincia ||
           Which == Control::cmbCitta;
}

}  // namespace ui
