// The Access reader on any bytes as the file: libmdb parses them in this process, as the helper does, and every
// stored query the catalog lists is rebuilt, translated and run on the SQLite copy, qryPrgmTutte first, as the
// helper runs it for the program. A refusal (Refusal) is an expected end; any other exception, a crash or a
// sanitizer report is a fault.
//
// It drives the parsing in process rather than through the helper, so that the sanitizers and the fuzzer's
// coverage see the code that turns what libmdb reads into SQL: the rebuild, the translation, the copy, the Jet
// functions. A crash inside libmdb itself (a library built without sanitizers) is the helper's to contain: in the
// program it ends as a LoadError, which tests/access/access_reader_test.cpp shows with helpers that crash.
#include "fuzz/check.h"
#include "platform/access/reader/access_file.h"
#include "platform/access/reader/stored_query_run.h"
#include "platform/access/refusal.h"
#include "platform/access/reply.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using norvanta::access::Refusal;
using norvanta::access::reader::AccessFile;
using norvanta::access::reader::StoredQueryRun;

// Stored queries run per input, beyond qryPrgmTutte: enough to reach every kind in the queryTest files.
constexpr size_t kMaxQueries = 12;

void RunQuery(AccessFile& file, const std::string& name) {
    try {
        StoredQueryRun query(file, name);
        const int columns = query.ColumnCount();
        norvanta::fuzz::Check(columns > 0, "a prepared query has no column");
        while (query.Next())
            for (int column = 0; column < columns; ++column) static_cast<void>(query.Value(column));
    } catch (const Refusal& refusal) {
        norvanta::fuzz::Check(*refusal.what() != '\0', "a refusal without a cause");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        AccessFile file(std::span<const char>(reinterpret_cast<const char*>(data), size));
        RunQuery(file, "qryPrgmTutte");
        std::vector<std::string> queries;
        for (const auto& object : file.Objects())
            if (object.type == static_cast<int>(norvanta::access::reader::ObjectType::Query) &&
                queries.size() < kMaxQueries)
                queries.push_back(object.name);
        for (const std::string& name : queries) RunQuery(file, name);
    } catch (const Refusal& refusal) {
        norvanta::fuzz::Check(*refusal.what() != '\0', "a refusal without a cause");
    }
    return 0;
}
