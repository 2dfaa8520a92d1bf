// An in-memory SQLite database with the collation JET and the Jet functions, as the reader's copies of a file's
// tables have them, for the tests of the query code.
#pragma once

#include "platform/access/query/jet_functions.h"
#include "platform/sqlite/handles.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace norvanta::test {

class JetDatabase {
public:
    // Runs setup: the statements that make and fill its tables.
    explicit JetDatabase(const std::string& setup) {
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open(":memory:", &handle);
        mConnection.reset(handle);
        if (opened != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        norvanta::access::query::AddJetFunctions(handle, mFunctionErrors);
        Run(setup);
    }

    sqlite3* Connection() const { return mConnection.get(); }
    // Why the statement that failed last failed, as the reader tells it.
    norvanta::data::Message StatementError() const { return mFunctionErrors.StatementError(mConnection.get()); }

    void Run(const std::string& sql) const {
        if (sqlite3_exec(mConnection.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }

    norvanta::sqlite::Statement Prepare(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(mConnection.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(sql);
        return norvanta::sqlite::Statement(statement);
    }

    [[noreturn]] void Fail(const std::string& sql) const {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(mConnection.get()));
    }

private:
    norvanta::access::query::JetFunctionErrors mFunctionErrors;  // outlives the connection
    norvanta::sqlite::Connection mConnection;
};

}  // namespace norvanta::test
