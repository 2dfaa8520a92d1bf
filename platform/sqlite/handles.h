// The one way SQLite's handles are owned: a connection and a statement, each closed by its owner's destructor.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace norvanta::sqlite {

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

}  // namespace norvanta::sqlite
