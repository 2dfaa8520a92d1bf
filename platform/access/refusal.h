// Why an Access file or one of its stored queries is not read: the cause, as the user reads it after the file's name
// ("la query "X" è una query a campi incrociati (TRANSFORM ... PIVOT), che il programma non esegue"). The helper
// process sends it back to the program, which makes it the load failure's message.
#pragma once

#include "data/message.h"

#include <string_view>
#include <utility>

namespace norvanta::access {

class Refusal : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

// The refusal of the stored query queryName: "la query "queryName" what".
inline Refusal QueryRefusal(std::string_view queryName, data::Message what) {
    return Refusal(data::Message(NORVANTA_TEXT("access", "la query \"%1\" %2"), queryName, std::move(what)));
}

// The refusal of a file whose bytes contradict themselves: "il file Access è danneggiato: what".
inline Refusal DamageRefusal(data::Message what) {
    return Refusal(data::Message(NORVANTA_TEXT("access", "il file Access è danneggiato: %1"), std::move(what)));
}

}  // namespace norvanta::access
