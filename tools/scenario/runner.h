// Runs one parsed scenario: writes its rows into a fresh Norvanta.mdb in a temporary folder, makes that the
// current directory, starts the window on a new stage exactly as the program starts (the Load handler), then
// runs the commands. What each step prints goes to Print as it happens.
#pragma once

#include "tools/scenario/script.h"
#include "tools/scenario/stage.h"

#include <functional>
#include <memory>
#include <string>

namespace scenario {

using StageMaker = std::function<std::unique_ptr<Stage>(DialogLog Log)>;

// Step 0 is the start (the load); step i is Commands[i - 1].
using PrintLine = std::function<void(size_t Step, const std::string& Line)>;

// A failed load prints "load failed: MESSAGE" and ends the run. Throws ScriptError, with the command's line,
// for an action the person cannot do. The current directory is restored before it returns or throws.
void RunScript(const Script& Scenario, const StageMaker& MakeStage, const PrintLine& Print);

}  // namespace scenario
