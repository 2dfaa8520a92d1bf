// Where a scenario runs: a toolkit for the window and a person at it. The memory stage uses the in-memory
// toolkit; the Qt stage the real widgets (it makes the QApplication itself, offscreen unless QT_QPA_PLATFORM
// says otherwise).
#pragma once

#include "data/places.h"
#include "platform/geo/boundary_map.h"
#include "tools/scenario/person.h"
#include "tools/scenario/script.h"
#include "ui/toolkit.h"

#include <memory>
#include <vector>

namespace norvanta::scenario {

class Stage {
public:
    virtual ~Stage() = default;
    // Before the window opens, as the program does: the toolkit learns the order of the names its lists will hold.
    virtual void Learn(const std::shared_ptr<const data::Places>& places) = 0;
    // Before the window opens: the map is a drawing of these shapes.
    virtual void Draw(const std::vector<ShapeLine>& shapes) = 0;
    // Before the window opens: the map is this boundary file's.
    virtual void UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> map) = 0;
    virtual ui::Toolkit& Toolkit() = 0;
    virtual scenario::Person& Person() = 0;
};

std::unique_ptr<Stage> MakeMemoryStage(DialogLog log);
std::unique_ptr<Stage> MakeQtStage(DialogLog log);

}  // namespace norvanta::scenario
