// A file norvanta-mkdb writes, or its standard output, could not be written. what() is one sentence in Italian
// naming the file and the cause.
#pragma once

#include <stdexcept>

namespace norvanta::mkdb {

class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace norvanta::mkdb
