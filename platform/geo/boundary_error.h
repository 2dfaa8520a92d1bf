// Why a boundary file cannot be a map: the cause, as the rest of a sentence that names the file ("non è un GeoJSON
// valido (...)"), for the layer that shows it to put into words.
#pragma once

#include "data/message.h"

namespace norvanta::geo {

class BoundaryError : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

}  // namespace norvanta::geo
