#include "platform/access/reader/held_table.h"

#include "platform/access/query/jet_functions.h"
#include "platform/access/query/sqlite_quoting.h"
#include "platform/access/reader/index_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

namespace norvanta::access::reader {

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

char* Put(char* at, const void* bytes, size_t size) {
    if (size > 0) std::memcpy(at, bytes, size);
    return at + size;
}

const char* Take(const char* at, void* bytes, size_t size) {
    std::memcpy(bytes, at, size);
    return at + size;
}

}  // namespace

void HeldRows::Add(const TableRow& row) {
    size_t size = row.size();  // each value's kind
    for (const TableValue& value : row) {
        if (value.kind == TableValue::Kind::Integer) size += sizeof value.integer;
        if (value.kind == TableValue::Kind::Real) size += sizeof value.real;
        if (value.kind == TableValue::Kind::Text) size += sizeof(uint32_t) + value.text.size();
    }
    char* at = mBytes.Room(size);
    mStarts.push_back(at);
    for (const TableValue& value : row) {
        *at++ = static_cast<char>(value.kind);
        switch (value.kind) {
        case TableValue::Kind::Null: break;
        case TableValue::Kind::Integer: at = Put(at, &value.integer, sizeof value.integer); break;
        case TableValue::Kind::Real: at = Put(at, &value.real, sizeof value.real); break;
        case TableValue::Kind::Text: {
            const auto length = static_cast<uint32_t>(value.text.size());
            at = Put(at, &length, sizeof length);
            at = Put(at, value.text.data(), length);
            break;
        }
        }
    }
}

void HeldRows::Read(size_t r, TableRow& row) const {
    const char* at = mStarts[r];
    for (TableValue& value : row) {
        value = TableValue();
        value.kind = static_cast<TableValue::Kind>(*at++);
        switch (value.kind) {
        case TableValue::Kind::Null: break;
        case TableValue::Kind::Integer: at = Take(at, &value.integer, sizeof value.integer); break;
        case TableValue::Kind::Real: at = Take(at, &value.real, sizeof value.real); break;
        case TableValue::Kind::Text: {
            uint32_t size = 0;
            at = Take(at, &size, sizeof size);
            value.text = std::string_view(at, size);
            at += size;
            break;
        }
        }
    }
}

namespace {

// SQLite says which columns a statement reads as 64 bits, the last for all those past the 63rd.
constexpr size_t kColumnBits = 63;

}  // namespace

bool CanHold(const std::vector<TableColumn>& columns, const query::AutomaticIndex& index) {
    if (index.partial || columns.size() > kColumnBits) return false;
    for (const size_t key : index.columns)
        if (columns[key].type != ColumnType::Text) return false;
    return std::all_of(columns.begin(), columns.end(), [](const TableColumn& column) {
        return column.type == ColumnType::Text || column.type == ColumnType::DateTime ||
               column.type == ColumnType::Unread;
    });
}

namespace {

constexpr const char* kModuleName = "norvanta_held";
// idxNum of a look-up by the index's columns: one whose rows SQLite tests against the conditions it took, and one
// that answers for them alone (BestIndex says when); 0 reads all the rows.
constexpr int kLookUp = 1;
constexpr int kLookUpAlone = 2;

// A text of a held row, or nothing for NULL (the only other value a held table holds).
using HeldText = std::optional<std::string_view>;

// SQLite's BINARY order: NULL first, then texts byte by byte.
bool BytesBefore(const HeldText& a, const HeldText& b) { return b && (!a || *a < *b); }

// Sorts [first, last) by before, keeping alike items in their order, as std::stable_sort does. Where the items are
// a few runs already in order, as a table's rows often are (entered, or numbered, in order, but for a few), the runs
// are merged rather than sorted anew: qryPrgmTutte of 150,000 places takes 1,380 rather than 1,449 million
// instructions, of 9,000 places 89.9 rather than 92.7 (callgrind, the whole helper); 178 rather than 185 ms of the
// processor at 150,000 places (medians of 31 runs in turn).
template <typename Iterator, typename Before>
void SortStably(Iterator first, Iterator last, Before before) {
    std::vector<Iterator> starts{first};  // of the runs in order, and then last
    for (Iterator at = first; at != last && ++at != last;)
        if (before(*at, *(at - 1))) starts.push_back(at);
    starts.push_back(last);
    // Merging k runs takes log2 k passes over the items. Where k is more than log2 of their count, sorting them anew
    // takes no more, and no buffer for each pair of runs.
    if (starts.size() - 1 > std::bit_width(static_cast<size_t>(last - first))) {
        std::stable_sort(first, last, before);
        return;
    }
    while (starts.size() > 2) {
        std::vector<Iterator> merged{first};
        size_t run = 0;
        for (; run + 2 < starts.size(); run += 2) {
            std::inplace_merge(starts[run], starts[run + 1], starts[run + 2], before);
            merged.push_back(starts[run + 2]);
        }
        if (run + 1 < starts.size()) merged.push_back(last);
        starts.swap(merged);
    }
}

struct Table : sqlite3_vtab {
    const HeldTable* held = nullptr;
    std::optional<std::vector<size_t>> byIndex;  // the rows' positions by the index's columns alone
    std::vector<size_t> byIndexRuns;             // where the runs of rows alike in them start (IndexOrder::Order)
    // The rows' positions in the index's order, by the columns the statement reads (a covering index orders by
    // them too), made at the first reading.
    std::map<sqlite3_uint64, std::vector<size_t>> orders;

    const std::vector<size_t>& Order(sqlite3_uint64 columnsRead) {
        if (!held->index.covering) columnsRead = 0;
        if (const auto found = orders.find(columnsRead); found != orders.end()) return found->second;
        const std::vector<size_t>& keys = held->index.columns;
        const size_t rows = held->rows.Count();
        std::vector<size_t> others;
        for (size_t c = 0; c < held->columns.size(); ++c)
            if ((columnsRead >> c & 1) != 0 && std::find(keys.begin(), keys.end(), c) == keys.end())
                others.push_back(c);
        // The texts of the other columns read, each row's in the order of others: those alone, rather than every
        // column's, take 3.6 rather than 10.8 MB for 150,000 places, and the helper 1,179 rather than 1,185 million
        // instructions (callgrind, qryPrgmTutte).
        std::vector<HeldText> texts(rows * others.size());
        TableRow row(held->columns.size());
        std::optional<IndexOrder> byKeys;
        if (!byIndex) byKeys.emplace(keys);
        for (size_t r = 0; r < rows; ++r) {
            held->rows.Read(r, row);
            for (size_t o = 0; o < others.size(); ++o)
                if (row[others[o]].kind == TableValue::Kind::Text) texts[r * others.size() + o] = row[others[o]].text;
            if (byKeys) byKeys->Add(row);
        }
        if (byKeys) {
            byIndex = byKeys->Order(&byIndexRuns);
            if (!byIndex) throw std::logic_error("a held table holds a value that is neither a text nor NULL");
        }
        std::vector<size_t> positions = *byIndex;
        // Rows alike in the index's columns are ordered by the other columns read, a run of them at a time, rather
        // than ranking each distinct text of those columns (9,000 cities) as the index's own are. The runs are those
        // IndexOrder tells by its ranks, and it takes the rows as they are read for the texts, rather than comparing
        // the rows' texts through JET and reading them a second time: qryPrgmTutte of 150,000 places takes 1,185
        // rather than 1,224 million instructions, of 9,000 places 78.1 rather than 80.4 (callgrind, the whole helper);
        // 180 rather than 190 ms of the processor at 150,000 places (medians of 31 runs in turn).
        const auto before = [&](size_t a, size_t b) {
            for (size_t o = 0; o < others.size(); ++o) {
                const HeldText &x = texts[a * others.size() + o], &y = texts[b * others.size() + o];
                if (BytesBefore(x, y)) return true;
                if (BytesBefore(y, x)) return false;
            }
            return false;
        };
        // A run already in order, as a table's rows often are (entered, or numbered, in order), is left as it is:
        // qryPrgmTutte of 150,000 places takes 2,297 rather than 2,347 million instructions, of 9,000 places 138.6
        // rather than 140.7 (callgrind, the whole helper).
        for (size_t run = 0; !others.empty() && run + 1 < byIndexRuns.size(); ++run)
            SortStably(positions.begin() + static_cast<long>(byIndexRuns[run]),
                       positions.begin() + static_cast<long>(byIndexRuns[run + 1]), before);
        return orders.emplace(columnsRead, std::move(positions)).first->second;
    }
};

struct Cursor : sqlite3_vtab_cursor {
    const std::vector<size_t>* order = nullptr;
    size_t at = 0;
    size_t end = 0;
    TableRow row;

    const HeldTable& Held() const { return *static_cast<const Table*>(pVtab)->held; }
    void Load() {
        if (at < end) Held().rows.Read((*order)[at], row);
    }
};

// SQLite's error for what a C++ function of the module threw.
int Failed(sqlite3_vtab* table, const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault)) return SQLITE_NOMEM;
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", fault.what());
    return SQLITE_ERROR;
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
        for (size_t c = 0; c < found->second.columns.size(); ++c)
            declared += (c ? ", " : "") + query::SqliteIdentifier(found->second.columns[c].name) + " " +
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

// A look-up by all the index's columns, each compared with JET, costs and gives what SQLite's planner takes a
// look-up in an automatic index of a table it knows nothing about to cost and give (about log2 of a million rows,
// plus the rows); reading all the rows costs far more than anything else, so that SQLite plans as it did with the
// copy and its automatic index (stored_query_run.cpp checks that it did).
constexpr sqlite3_int64 kTableRows = 1 << 20;
constexpr double kScanCost = 1e15;
constexpr sqlite3_int64 kLookedUpRows = 20;
constexpr double kLookUpCost = 40;

// A look-up answers alone for the conditions it takes, where SQLite would test them again on each row it gives
// (two columns and two comparisons through JET a row): qryPrgmTutte of 150,000 places takes 1,239 rather than 1,380
// million instructions, of 9,000 places 81.4 rather than 89.9 (callgrind, the whole helper); 156 rather than 164 ms
// of the processor at 150,000 places (medians of 31 runs in turn). It does so where no other condition of equality
// that SQLite could look them up by bears on the index's columns: the conditions taken are then those SQLite's
// automatic index was made for, which compare texts as texts (a text column's index takes no condition that
// compares it as a number), and held.lookUpsAlone says that a number they compare it with becomes a text (Filter).
int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const HeldTable& held = *static_cast<Table*>(vtab)->held;
    // No allocation, which could throw through SQLite: a held table has at most kColumnBits columns (CanHold).
    std::array<int, kColumnBits> constraintOf;
    constraintOf.fill(-1);
    std::array<int, kColumnBits> equalities{};  // usable conditions of equality on each of the index's columns
    const size_t keys = held.index.columns.size();
    for (int i = 0; i < info->nConstraint; ++i) {
        const sqlite3_index_info::sqlite3_index_constraint& constraint = info->aConstraint[i];
        if (!constraint.usable) continue;
        const auto column = static_cast<size_t>(constraint.iColumn);
        const auto key = static_cast<size_t>(std::find(held.index.columns.begin(), held.index.columns.end(), column) -
                                             held.index.columns.begin());
        if (key == keys) continue;
        if (constraint.op == SQLITE_INDEX_CONSTRAINT_EQ || constraint.op == SQLITE_INDEX_CONSTRAINT_IS)
            ++equalities[key];
        if (constraint.op != SQLITE_INDEX_CONSTRAINT_EQ || constraintOf[key] >= 0) continue;
        const char* collation = sqlite3_vtab_collation(info, i);
        if (collation && sqlite3_stricmp(collation, "JET") == 0) constraintOf[key] = i;
    }
    const auto first = constraintOf.begin(), last = constraintOf.begin() + static_cast<long>(keys);
    if (std::all_of(first, last, [](int i) { return i >= 0; })) {
        const bool alone =
            held.lookUpsAlone && std::all_of(equalities.begin(), equalities.begin() + static_cast<long>(keys),
                                             [](int count) { return count == 1; });
        for (size_t k = 0; k < keys; ++k) {
            info->aConstraintUsage[constraintOf[k]].argvIndex = static_cast<int>(k + 1);
            info->aConstraintUsage[constraintOf[k]].omit = alone;
        }
        info->idxNum = alone ? kLookUpAlone : kLookUp;
        info->estimatedCost = kLookUpCost;
        info->estimatedRows = kLookedUpRows;
    } else {
        info->idxNum = 0;
        info->estimatedCost = kScanCost;
        info->estimatedRows = kTableRows;
    }
    info->idxStr = sqlite3_mprintf("%llx", static_cast<unsigned long long>(info->colUsed));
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

// Where the rows whose index columns are alike (by JET) to probes start, or end (after), among order. NULL comes
// before any text, as in the index.
size_t Bound(const HeldTable& held, const std::vector<size_t>& order, const std::vector<std::string_view>& probes,
             bool after) {
    TableRow row(held.columns.size());
    const auto compare = [&](size_t position) {
        held.rows.Read(position, row);
        for (size_t k = 0; k < probes.size(); ++k) {
            const TableValue& value = row[held.index.columns[k]];
            if (value.kind != TableValue::Kind::Text) return -1;
            if (const int c = query::CompareJetTexts(value.text, probes[k]); c != 0) return c;
        }
        return 0;
    };
    const auto it = after ? std::partition_point(order.begin(), order.end(), [&](size_t p) { return compare(p) <= 0; })
                          : std::partition_point(order.begin(), order.end(), [&](size_t p) { return compare(p) < 0; });
    return static_cast<size_t>(it - order.begin());
}

int Filter(sqlite3_vtab_cursor* base, int idxNum, const char* idxStr, int argc, sqlite3_value** argv) {
    auto* cursor = static_cast<Cursor*>(base);
    auto* table = static_cast<Table*>(base->pVtab);
    try {
        cursor->order = &table->Order(std::strtoull(idxStr ? idxStr : "0", nullptr, 16));
        cursor->at = 0;
        cursor->end = cursor->order->size();
        if (idxNum == kLookUp || idxNum == kLookUpAlone) {
            // A probe that is no text is compared by SQLite as it compares: it then tests every row. A look-up that
            // answers alone compares texts as texts (BestIndex), the probe turned into one: a number becomes its text
            // (SQLite's affinity of text), a blob stays one, alike to no text.
            std::vector<std::string_view> probes;
            for (int a = 0; a < argc; ++a) {
                const int type = sqlite3_value_type(argv[a]);
                const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
                if (type == SQLITE_NULL || (idxNum == kLookUpAlone && type == SQLITE_BLOB))
                    cursor->at = cursor->end;  // alike to nothing
                if (type != SQLITE_TEXT && !(idxNum == kLookUpAlone && number)) break;
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[a]));
                probes.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[a])));
            }
            if (cursor->at < cursor->end && probes.size() == static_cast<size_t>(argc)) {
                cursor->at = Bound(*table->held, *cursor->order, probes, false);
                cursor->end = Bound(*table->held, *cursor->order, probes, true);
            }
        }
        cursor->row.resize(table->held->columns.size());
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

// A text is copied into SQLite's register, into the room the register already has, rather than lent: SQLite frees
// a register's room before it takes a lent text, and makes it again for the next column it copies there, twice a
// row where it tests a join's condition. qryPrgmTutte of 150,000 places then takes 1,449 rather than 1,549 million
// instructions, of 9,000 places 92.7 rather than 98.7 (callgrind, the whole helper); 205 rather than 213 ms of
// the processor at 150,000 places (medians of 21 runs in turn).
int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const TableValue& value = static_cast<Cursor*>(base)->row[static_cast<size_t>(column)];
    switch (value.kind) {
    case TableValue::Kind::Null: break;
    case TableValue::Kind::Integer: sqlite3_result_int64(context, value.integer); break;
    case TableValue::Kind::Real: sqlite3_result_double(context, value.real); break;
    case TableValue::Kind::Text:
        sqlite3_result_text(context, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        break;
    }
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
    const auto* cursor = static_cast<Cursor*>(base);
    *rowid = static_cast<sqlite3_int64>((*cursor->order)[cursor->at]) + 1;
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

namespace {

constexpr std::string_view kHeldSuffix = "`held";

}  // namespace

std::string HeldTableName(std::string_view table) { return std::string(table) + std::string(kHeldSuffix); }

bool PlansAlike(const std::vector<std::string>& copied, const std::vector<std::string>& withHeld, size_t held) {
    if (copied.size() != withHeld.size()) return false;
    size_t lookedUp = 0;
    for (size_t i = 0; i < copied.size(); ++i) {
        if (copied[i] == withHeld[i]) continue;
        std::string line = withHeld[i];
        for (size_t at; (at = line.find(kHeldSuffix)) != std::string::npos;) line.erase(at, kHeldSuffix.size());
        const std::string_view was = copied[i], is = line;
        constexpr std::string_view kSearch = " SEARCH ", kScan = " SCAN ", kAutomatic = " USING AUTOMATIC ",
                                   kVirtualIndex = " VIRTUAL TABLE INDEX ", kLeftJoin = " LEFT-JOIN";
        const size_t search = was.find(kSearch), scan = is.find(kScan);
        const size_t automatic = was.find(kAutomatic), lookUp = is.find(kVirtualIndex);
        const auto looksUp = [&](int idxNum) {
            return is.substr(lookUp + kVirtualIndex.size()).starts_with(std::to_string(idxNum) + ":");
        };
        if (search == std::string_view::npos || scan != search || automatic == std::string_view::npos ||
            lookUp == std::string_view::npos || !(looksUp(kLookUp) || looksUp(kLookUpAlone)) ||
            was.substr(0, search) != is.substr(0, scan) ||
            was.substr(search + kSearch.size(), automatic - search - kSearch.size()) !=
                is.substr(scan + kScan.size(), lookUp - scan - kScan.size()) ||
            was.ends_with(kLeftJoin) != is.ends_with(kLeftJoin))
            return false;
        ++lookedUp;
    }
    return lookedUp == held;
}

void AddHeldTables(sqlite3* connection, const std::map<std::string, HeldTable>& tables) {
    if (sqlite3_create_module_v2(connection, kModuleName, &kModule,
                                 const_cast<std::map<std::string, HeldTable>*>(&tables), nullptr) != SQLITE_OK)
        throw std::runtime_error("SQLite refused the module of held tables");
}

}  // namespace norvanta::access::reader
