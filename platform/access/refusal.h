// Why an Access file or one of its stored queries is not read: what() is the cause in Italian, as the user reads
// it after the file's name ("la query "X" è una query a campi incrociati (TRANSFORM ... PIVOT), che il programma
// non esegue"). The helper process sends it back to the program, which makes it the load failure's message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta::access {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The refusal of the stored query queryName: "la query "queryName" what".
inline Refusal QueryRefusal(std::string_view queryName, std::string_view what) {
    std::string cause = "la query \"";
    cause += queryName;
    cause += "\" ";
    cause += what;
    return Refusal(cause);
}

// The refusal of a file whose bytes contradict themselves: "il file Access è danneggiato: what".
inline Refusal DamageRefusal(std::string_view what) {
    std::string cause = "il file Access è danneggiato: ";
    cause += what;
    return Refusal(cause);
}

}  // namespace norvanta::access
