#include "platform/access/query/row_values.h"

#include <cstddef>

namespace norvanta::access::query {

// Each column's value is asked for once, then its type and contents from the value (SQLite allows that on the one
// thread that uses the connection). A number's text is asked for after its number, as the text may change how SQLite
// holds it.
void ReadRow(sqlite3_stmt* statement, int count, std::vector<RowValue>& row) {
    row.resize(static_cast<size_t>(count));
    for (int column = 0; column < count; ++column) {
        sqlite3_value* value = sqlite3_column_value(statement, column);
        RowValue& out = row[static_cast<size_t>(column)];
        out = RowValue();
        out.type = sqlite3_value_type(value);
        if (out.type == SQLITE_NULL) continue;
        if (out.type == SQLITE_INTEGER) out.integer = sqlite3_value_int64(value);
        if (out.type == SQLITE_FLOAT) out.real = sqlite3_value_double(value);
        // A text's bytes as they are, through sqlite3_value_blob: sqlite3_value_text would copy a text that came
        // without a terminating zero to add one.
        const bool number = out.type == SQLITE_INTEGER || out.type == SQLITE_FLOAT;
        const void* bytes = number ? sqlite3_value_text(value) : sqlite3_value_blob(value);
        if (bytes)
            out.bytes =
                std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_value_bytes(value)));
    }
}

}  // namespace norvanta::access::query
