// A file norvanta-mkdb writes, or its standard output, could not be written: the message names the file and the
// cause.
#pragma once

#include "data/message.h"

namespace norvanta::mkdb {

class WriteError : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

}  // namespace norvanta::mkdb
