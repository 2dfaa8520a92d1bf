// Why a boundary file cannot be a map: what() is the cause, in Italian like the rest of the window, as the rest of a
// sentence that names the file ("non è un GeoJSON valido (...)").
#pragma once

#include <stdexcept>
#include <string>

namespace norvanta::geo {

class BoundaryError : public std::runtime_error {
public:
    explicit BoundaryError(const std::string& cause) : std::runtime_error(cause) {}
};

}  // namespace norvanta::geo
