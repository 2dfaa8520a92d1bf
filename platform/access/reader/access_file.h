// A genuine Access file read with libmdb from its bytes in memory: the objects of its catalog (MSysObjects), the
// rows of MSysQueries, and the rows of its tables. libmdb gets the bytes, never the file, so nothing it does can
// write to the file or beside it.
#pragma once

#include "platform/access/query/query_row.h"
#include "platform/access/query/row_values.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::reader {

// The values of MSysObjects.Type the reader tells apart; forms, reports and the rest have others.
enum class ObjectType : int { Table = 1, OdbcTable = 4, Query = 5, LinkedTable = 6 };

struct AccessObject {
    int32_t id = 0;
    std::string name;
    int type = 0;
    std::optional<int> flags;  // for a query, its kind among other things (query/stored_query.h)
    std::string link;          // a linked table's database or connection
};

enum class ColumnType {
    Text,      // text, memo, replication id: UTF-8
    Integer,   // byte, integer, long
    Real,      // single, double, currency; decimal, as text
    YesNo,     // -1 or 0, as Access has them
    DateTime,  // as text: "1995-01-31 14:30:00"
    Unread,    // binary, OLE object, attachment: always read as NULL
};

struct TableColumn {
    std::string name;
    ColumnType type = ColumnType::Unread;
};

// A row's values; a text is valid until the next row.
using TableRow = std::vector<query::RowValue>;

class AccessFile {
public:
    // bytes must stay alive and unchanged while the object lives. Throws Refusal when they are not a Jet or ACE
    // database, when they are not a whole number of its pages (a file cut short), or when the catalog cannot be
    // read.
    explicit AccessFile(std::span<const char> bytes);
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    const std::vector<AccessObject>& Objects() const { return mObjects; }
    // The file's size in bytes.
    std::size_t Size() const { return mBytes.size(); }

    // The rows of MSysQueries with this object id, in their stored order; empty when there are none.
    const std::vector<query::QueryRow>& QueryRows(int32_t objectId);

    // The columns of the table Object (one of Objects(), of type Table), as ReadTable gives them. Throws Refusal
    // when its definition cannot be read.
    std::vector<TableColumn> Columns(const AccessObject& object);

    // Reads the table Object (one of Objects(), of type Table) whole: OnColumns once, then OnRow for each row.
    // Throws Refusal when the table cannot be read whole.
    void ReadTable(const AccessObject& object, const std::function<void(const std::vector<TableColumn>&)>& onColumns,
                   const std::function<void(const TableRow&)>& onRow);

private:
    struct Handle;
    void ReadObjects();

    std::unique_ptr<Handle> mHandle;
    std::span<const char> mBytes;
    std::vector<AccessObject> mObjects;
    std::optional<std::map<int32_t, std::vector<query::QueryRow>>> mQueries;  // read on first use
};

}  // namespace norvanta::access::reader
