// The one failure a user can meet: the places cannot be loaded. what() is one sentence in Italian, like the rest
// of the window, that names the file and the cause: "Norvanta.mdb: la query "qryPrgmTutte" non esiste."
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta::data {

class LoadError : public std::runtime_error {
public:
    // The message "FILE: CAUSE.": cause is the rest of the sentence, without its full stop.
    LoadError(std::string_view file, std::string_view cause)
        : std::runtime_error(std::string(file) + ": " + std::string(cause) + ".") {}
};

// How a load of file that ended in failure is reported: the failure itself when it is a LoadError; for memory that
// ran out (std::bad_alloc, or a thread that could not be started for want of it), a LoadError that says so; for any
// other exception, one that gives its what(). failure
// must not be null.
LoadError LoadFailure(std::string_view file, std::exception_ptr failure);

}  // namespace norvanta::data
