// The key by which Jet holds values alike where it tells rows apart (DISTINCT, a union) and where a join looks rows
// up by equality: two values append the same bytes exactly when Jet holds them alike.
#pragma once

#include "platform/access/query/row_values.h"

#include <string>

namespace norvanta::access::query {

// Appends value's key to key: NULL is alike to NULL only, numbers by their value (1 and 1.0 alike), texts by JET
// (ignoring case), blobs by their bytes, and values of different kinds differ. Keys appended one after another
// stay apart: a row's key is its values' keys in turn.
void AppendEqualityKey(const RowValue& value, std::string& key);

}  // namespace norvanta::access::query
