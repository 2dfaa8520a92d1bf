// Why an Access file or one of its stored queries is not read: what() is the cause in Italian, as the user reads
// it after the file's name ("la query "X" è una query di unione (UNION), che il programma non esegue"). The
// helper process sends it back to the program, which makes it the load failure's message.
#pragma once

#include <stdexcept>

namespace norvanta::access {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace norvanta::access
