// Runs one parsed scenario: builds the place model from its rows exactly as the program does from the rows it
// reads, opens the window on a new stage exactly as the program opens it, then runs the commands. What each step
// prints goes to print as it happens.
#pragma once

#include "tools/scenario/script.h"
#include "tools/scenario/stage.h"

#include <functional>
#include <memory>
#include <string>

namespace norvanta::scenario {

using StageMaker = std::function<std::unique_ptr<Stage>(DialogLog log)>;

// Step 0 is the start (the load); step i is commands[i - 1].
using PrintLine = std::function<void(std::size_t step, const std::string& line)>;

// A failed load prints "load failed: MESSAGE" and ends the run. Throws ScriptError, with the command's line, for
// an action the person cannot do.
void RunScript(const Script& scenario, const StageMaker& makeStage, const PrintLine& print);

}  // namespace norvanta::scenario
