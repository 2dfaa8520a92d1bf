// The one failure a user of the program can meet: the places cannot be loaded. It says, in one sentence, the file and
// the cause, and the next step where there is one: "Norvanta.mdb: la query "qryPrgmTutte" non esiste."
#pragma once

#include "data/message.h"

#include <exception>
#include <string_view>

namespace norvanta::data {

class LoadError : public MessageError {
public:
    // The message "FILE: CAUSE.": cause is the rest of the sentence, without its full stop.
    LoadError(std::string_view file, Message cause);
};

// How a load of file that ended in failure is reported: the failure itself when it is a LoadError; for memory that
// ran out (std::bad_alloc, or a thread that could not be started for want of it), a LoadError that says so; for any
// other exception, one that gives its what(). failure
// must not be null.
LoadError LoadFailure(std::string_view file, std::exception_ptr failure);

}  // namespace norvanta::data
