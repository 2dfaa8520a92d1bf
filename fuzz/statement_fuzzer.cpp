// The reader of Jet SQL SELECT statements (the parts of a union query) on any text: each statement it reads is
// translated for SQLite, part by part and as a union, and written back as Jet SQL, which must read back to the
// same statement. A refusal (Refusal) is an expected end; any other exception, a crash or a sanitizer report is a
// fault.
#include "fuzz/check.h"
#include "platform/access/query/select_statement.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/refusal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace query = norvanta::access::query;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const query::CompoundSelect statement = query::ParseSelectStatement("Q", text);
        norvanta::fuzz::Check(!statement.parts.empty(), "a statement without a SELECT");
        norvanta::fuzz::Check(statement.keepDuplicates.size() + 1 == statement.parts.size(),
                              "a union without an operator between each two parts");
        const std::string jet = query::JetSql(statement);
        norvanta::fuzz::Check(query::JetSql(query::ParseSelectStatement("Q", jet)) == jet,
                              "a statement written back does not read back the same");
        std::vector<std::string> parts;
        for (const query::SelectQuery& part : statement.parts)
            parts.push_back(query::SqliteSelect("Q", part, [](const std::string&) { return true; }));
        static_cast<void>(query::SqliteUnion("Q", statement, parts));
    } catch (const norvanta::access::Refusal& refusal) {
        norvanta::fuzz::Check(*refusal.what() != '\0', "a refusal without a cause");
    }
    return 0;
}
