#include "platform/access/reader/held_table.h"

#include "data/name_table.h"
#include "data/sorting.h"
#include "platform/access/query/equality_key.h"
#include "platform/sqlite/quoting.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace norvanta::access::reader {

using query::RowValue;

const char* DeclaredType(ColumnType type) {
    switch (type) {
    case ColumnType::Text: return "TEXT COLLATE JET";
    case ColumnType::Integer:
    case ColumnType::YesNo: return "INTEGER";
    case ColumnType::Real: return "REAL";
    case ColumnType::DateTime: return "TEXT";
    case ColumnType::Unread: break;
    }
    return "BLOB";
}

namespace {

constexpr const char* kModuleName = "norvanta_held";
// idxNum of a reading of the rows equal to given values in the columns idxStr lists; 0 reads all the rows.
constexpr int kLookUp = 1;

bool IsNumber(ColumnType type) {
    return type == ColumnType::Integer || type == ColumnType::YesNo || type == ColumnType::Real;
}

// Whether a condition of equality on column, compared with collation, finds its rows by their keys: a text column's
// compared with JET, as the reader declares them, or a number column's, whose numbers compare as numbers whatever
// the collation.
bool LooksUp(const TableColumn& column, const char* collation) {
    if (IsNumber(column.type)) return true;
    return column.type == ColumnType::Text && collation && sqlite3_stricmp(collation, "JET") == 0;
}

// Whether a value given to look rows up by is of the column's kind: a text for a text column, a number for a number
// column. A value of the other kind is alike to none of the column's (held_table.h says why).
bool OfItsKind(const TableColumn& column, int type) {
    if (IsNumber(column.type)) return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    return type == SQLITE_TEXT;
}

// The rows of a held table by their values in some of its columns: their positions, in the order of the keys'
// numbers and, within one key, in the file's.
struct LookUp {
    data::NameTable keys;
    std::vector<std::uint32_t> numberOf;  // of each row, or none for one with NULL in a column
    std::vector<std::size_t> positions;

    LookUp(const HeldTable& held, const std::vector<std::size_t>& columns) {
        constexpr std::uint32_t kNone = UINT32_MAX;
        std::vector<RowValue> row;
        std::string key;
        std::vector<std::size_t> keyed;
        numberOf.resize(held.rows.Count(), kNone);
        for (std::size_t r = 0; r < held.rows.Count(); ++r) {
            held.rows.Read(r, row);
            key.clear();
            bool null = false;
            for (const std::size_t c : columns) {
                null = null || row[c].type == SQLITE_NULL;
                query::AppendEqualityKey(row[c], key);
            }
            if (null) continue;  // equal to nothing
            numberOf[r] = keys.Add(key);
            keyed.push_back(r);
        }
        positions = data::CountingSort(
            keyed, [&](std::size_t r) { return numberOf[r]; }, static_cast<int>(keys.Size()));
    }

    // The positions of the rows whose key is key, in the file's order.
    std::pair<std::size_t, std::size_t> Find(const std::string& key) const {
        const std::optional<std::uint32_t> number = keys.Find(key);
        if (!number) return {0, 0};
        const auto byNumber = [&](std::size_t r, std::uint32_t n) { return numberOf[r] < n; };
        const auto first = std::lower_bound(positions.begin(), positions.end(), *number, byNumber);
        const auto last = std::lower_bound(first, positions.end(), *number + 1, byNumber);
        return {static_cast<std::size_t>(first - positions.begin()),
                static_cast<std::size_t>(last - positions.begin())};
    }
};

struct Table : sqlite3_vtab {
    const HeldTable* held = nullptr;
    std::map<std::string, LookUp> lookUps;  // by idxStr, made at the first look-up by those columns
};

struct Cursor : sqlite3_vtab_cursor {
    const std::vector<std::size_t>* positions = nullptr;  // those looked up, or all the rows in order
    std::size_t at = 0;
    std::size_t end = 0;
    std::vector<RowValue> row;  // the current one's values

    const HeldTable& Held() const { return *static_cast<const Table*>(pVtab)->held; }
    std::size_t Position() const { return positions ? (*positions)[at] : at; }
    void Load() {
        if (at < end) Held().rows.Read(Position(), row);
    }
};

// SQLite's error for what a C++ function of the module threw.
int Failed(sqlite3_vtab* table, const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault)) return SQLITE_NOMEM;
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", fault.what());
    return SQLITE_ERROR;
}

std::vector<std::size_t> ColumnsOf(const char* idxStr) {
    std::vector<std::size_t> columns;
    for (const char* at = idxStr; at && *at;) {
        char* end = nullptr;
        columns.push_back(std::strtoul(at, &end, 10));
        at = *end == ',' ? end + 1 : end;
    }
    return columns;
}

int Connect(sqlite3* connection, void* tables, int argc, const char* const* argv, sqlite3_vtab** made, char** error) {
    try {
        const auto& held = *static_cast<const std::map<std::string, HeldTable>*>(tables);
        const auto found = argc > 2 ? held.find(argv[2]) : held.end();
        if (found == held.end()) {
            *error = sqlite3_mprintf("no rows are held for %s", argc > 2 ? argv[2] : "");
            return SQLITE_ERROR;
        }
        std::string declared = "CREATE TABLE x (";
        for (std::size_t c = 0; c < found->second.columns.size(); ++c)
            declared += (c ? ", " : "") + sqlite::Identifier(found->second.columns[c].name) + " " +
                        DeclaredType(found->second.columns[c].type);
        const int rc = sqlite3_declare_vtab(connection, (declared + ")").c_str());
        if (rc != SQLITE_OK) return rc;
        sqlite3_vtab_config(connection, SQLITE_VTAB_INNOCUOUS);
        auto* table = new Table();
        table->held = &found->second;
        *made = table;
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
}

int Disconnect(sqlite3_vtab* table) {
    delete static_cast<Table*>(table);
    return SQLITE_OK;
}

// A look-up by equality costs about what a look-up in an index would, and reading all the rows far more: the
// statement's joins come in the order it writes them (stored_query_run.h), and each table is looked up wherever it
// can be.
constexpr double kScanCost = 1e12;
constexpr sqlite3_int64 kTableRows = 1 << 20;
constexpr double kLookUpCost = 20;
constexpr sqlite3_int64 kLookedUpRows = 10;

int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const HeldTable& held = *static_cast<Table*>(vtab)->held;
    std::string columns;
    std::vector<bool> taken(held.columns.size());
    int arguments = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const sqlite3_index_info::sqlite3_index_constraint& constraint = info->aConstraint[i];
        const auto column = static_cast<std::size_t>(constraint.iColumn);
        if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ || column >= held.columns.size() ||
            taken[column] || !LooksUp(held.columns[column], sqlite3_vtab_collation(info, i)))
            continue;
        taken[column] = true;
        info->aConstraintUsage[i].argvIndex = ++arguments;
        info->aConstraintUsage[i].omit = 1;
        columns += (columns.empty() ? "" : ",") + std::to_string(column);
    }
    info->idxNum = arguments > 0 ? kLookUp : 0;
    info->estimatedCost = arguments > 0 ? kLookUpCost : kScanCost;
    info->estimatedRows = arguments > 0 ? kLookedUpRows : kTableRows;
    info->idxStr = sqlite3_mprintf("%s", columns.c_str());
    info->needToFreeIdxStr = 1;
    return info->idxStr ? SQLITE_OK : SQLITE_NOMEM;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** made) {
    try {
        *made = new Cursor();
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
}

int Close(sqlite3_vtab_cursor* cursor) {
    delete static_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// The key of the values to look up; nothing where they are alike to no row: a NULL, or a value not of its column's
// kind.
std::optional<std::string> ProbeKey(const HeldTable& held, const std::vector<std::size_t>& columns, int argc,
                                    sqlite3_value** argv) {
    std::string key;
    for (int a = 0; a < argc; ++a) {
        RowValue value;
        value.type = sqlite3_value_type(argv[a]);
        if (!OfItsKind(held.columns.at(columns.at(static_cast<std::size_t>(a))), value.type)) return std::nullopt;
        value.integer = sqlite3_value_int64(argv[a]);
        value.real = sqlite3_value_double(argv[a]);
        if (value.type == SQLITE_TEXT)
            value.bytes = {reinterpret_cast<const char*>(sqlite3_value_text(argv[a])),
                           static_cast<std::size_t>(sqlite3_value_bytes(argv[a]))};
        query::AppendEqualityKey(value, key);
    }
    return key;
}

int Filter(sqlite3_vtab_cursor* base, int idxNum, const char* idxStr, int argc, sqlite3_value** argv) {
    auto* cursor = static_cast<Cursor*>(base);
    auto* table = static_cast<Table*>(base->pVtab);
    try {
        cursor->positions = nullptr;
        cursor->at = 0;
        cursor->end = table->held->rows.Count();
        if (idxNum == kLookUp) {
            const std::vector<std::size_t> columns = ColumnsOf(idxStr);
            const std::optional<std::string> key = ProbeKey(*table->held, columns, argc, argv);
            auto lookUp = table->lookUps.find(idxStr);
            if (lookUp == table->lookUps.end())
                lookUp = table->lookUps.try_emplace(idxStr, *table->held, columns).first;
            cursor->positions = &lookUp->second.positions;
            std::tie(cursor->at, cursor->end) =
                key ? lookUp->second.Find(*key) : std::pair<std::size_t, std::size_t>{0, 0};
        }
        cursor->Load();
        return SQLITE_OK;
    } catch (const std::exception& fault) {
        return Failed(table, fault);
    }
}

int Next(sqlite3_vtab_cursor* base) {
    auto* cursor = static_cast<Cursor*>(base);
    ++cursor->at;
    cursor->Load();
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
    const auto* cursor = static_cast<Cursor*>(base);
    return cursor->at >= cursor->end;
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const RowValue& value = static_cast<Cursor*>(base)->row[static_cast<std::size_t>(column)];
    switch (value.type) {
    case SQLITE_INTEGER: sqlite3_result_int64(context, value.integer); break;
    case SQLITE_FLOAT: sqlite3_result_double(context, value.real); break;
    case SQLITE_TEXT:
        // Lent: the held rows stay as they are while the statement runs.
        sqlite3_result_text(context, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_STATIC);
        break;
    default: break;  // NULL: the result SQLite starts from
    }
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
    *rowid = static_cast<sqlite3_int64>(static_cast<Cursor*>(base)->Position()) + 1;
    return SQLITE_OK;
}

const sqlite3_module kModule = {
    .iVersion = 0,
    .xCreate = Connect,
    .xConnect = Connect,
    .xBestIndex = BestIndex,
    .xDisconnect = Disconnect,
    .xDestroy = Disconnect,
    .xOpen = Open,
    .xClose = Close,
    .xFilter = Filter,
    .xNext = Next,
    .xEof = Eof,
    .xColumn = Column,
    .xRowid = Rowid,
    .xUpdate = nullptr,
    .xBegin = nullptr,
    .xSync = nullptr,
    .xCommit = nullptr,
    .xRollback = nullptr,
    .xFindFunction = nullptr,
    .xRename = nullptr,
    .xSavepoint = nullptr,
    .xRelease = nullptr,
    .xRollbackTo = nullptr,
    .xShadowName = nullptr,
};

}  // namespace

void AddHeldTables(sqlite3* connection, const std::map<std::string, HeldTable>& tables) {
    if (sqlite3_create_module_v2(connection, kModuleName, &kModule,
                                 const_cast<std::map<std::string, HeldTable>*>(&tables), nullptr) != SQLITE_OK)
        throw std::runtime_error("SQLite refused the module of held tables");
}

}  // namespace norvanta::access::reader
