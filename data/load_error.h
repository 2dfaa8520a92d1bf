// The one failure a user can meet: the places cannot be loaded. what() is one sentence in Italian, like the rest
// of the window, that names the file and the cause: "Norvanta.mdb: la query "qryPrgmTutte" non esiste."
#pragma once

#include <stdexcept>

namespace norvanta::data {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace norvanta::data
