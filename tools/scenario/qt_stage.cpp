// Placeholder until the Qt stage is written.
#include "tools/scenario/stage.h"

#include <stdexcept>

namespace scenario {
std::unique_ptr<Stage> MakeQtStage(DialogLog) { throw std::logic_error("the Qt stage is not built yet"); }
}  // namespace scenario
