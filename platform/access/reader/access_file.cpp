#include "platform/access/reader/access_file.h"

#include "data/code_page_1252.h"
#include "data/text.h"
#include "platform/access/helper_limits.h"
#include "platform/access/query/jet_date.h"
#include "platform/access/query/jet_numbers.h"
#include "platform/access/query/names.h"
#include "platform/access/refusal.h"
#include "platform/sqlite/file_signatures.h"

// glib first: mdbtools.h uses its types without including it in C++.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

namespace norvanta::access::reader {

using query::JetDateTimeText;
using query::QueryRow;
using query::RowValue;
using query::SameName;

namespace {

constexpr size_t kVersionOffset = 0x14;
// In a row's offset table, the bits above these are flags (deleted, overflow).
constexpr int kRowOffsetMask = 0x1FFF;
constexpr int kDeletedRow = 0x4000;
// MSysObjects: its id, which is also the page of its definition.
constexpr int32_t kCatalogId = 2;
// The low bits of an object's id give the page of a table's definition.
constexpr int32_t kPageBits = 0x00FFFFFF;

using data::Message;

[[noreturn]] void Damaged(Message what) { throw DamageRefusal(std::move(what)); }

Message CatalogUnread() { return NORVANTA_TEXT("access", "il suo catalogo (MSysObjects) non si legge"); }

Message RowUnread(std::string_view table) {
    return Message(NORVANTA_TEXT("access", "una riga della tabella \"%1\" non si legge"), table);
}

ColumnType TypeOf(int mdbType) {
    switch (mdbType) {
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return ColumnType::Text;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return ColumnType::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return ColumnType::Real;
    case MDB_BOOL: return ColumnType::YesNo;
    case MDB_DATETIME: return ColumnType::DateTime;
    default: return ColumnType::Unread;
    }
}

struct TableDefinitionFree {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

std::optional<int64_t> Number(const RowValue& value) {
    if (value.type != SQLITE_INTEGER) return std::nullopt;
    return value.integer;
}

std::optional<std::string> Text(const RowValue& value) {
    if (value.type != SQLITE_TEXT) return std::nullopt;
    return std::string(value.bytes);
}

// The position of each named column among Columns, or -1.
template <size_t N>
std::array<int, N> Positions(const std::vector<TableColumn>& columns, const std::array<const char*, N>& names) {
    std::array<int, N> positions{};
    for (size_t n = 0; n < N; ++n) {
        positions[n] = -1;
        for (size_t c = 0; c < columns.size(); ++c)
            if (SameName(columns[c].name, names[n])) positions[n] = static_cast<int>(c);
    }
    return positions;
}

RowValue At(const TableRow& row, int position) {
    return position < 0 ? RowValue() : row[static_cast<size_t>(position)];
}

template <typename Number>
Number Load(const unsigned char* bytes) {
    Number value;
    std::memcpy(&value, bytes, sizeof value);  // little-endian in the file, as on the machines this runs on
    return value;
}

// How a column's values are read: by libmdb into a text, straight from the row's bytes, or not at all.
enum class Reading { Bound, Decoded, Skipped };

Reading ReadingOf(int mdbType) {
    switch (mdbType) {
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_NUMERIC: return Reading::Bound;
    case MDB_TEXT:
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME: return Reading::Decoded;
    default: return Reading::Skipped;
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

// A text column's bytes as UTF-8, decoded here rather than by libmdb, whose decoding of each value through iconv
// and printf was a third of the time a table took to copy (callgrind: 31 of 109 million instructions, the tables
// of 9,000 places). Jet 3 keeps code page 1252. Jet 4 and ACE keep UTF-16, little-endian, or, after the mark FF FE,
// "compressed": one byte a character (its code point, below 256), a zero byte switching to two bytes a character
// and back. A surrogate without its pair is U+FFFD.
void DecodeText(const unsigned char* bytes, size_t size, bool jet3, std::string& out) {
    out.clear();
    if (jet3) {
        for (size_t i = 0; i < size; ++i) data::AppendUtf8(data::FromCodePage1252(bytes[i]), out);
        return;
    }
    const bool marked = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    bool compressed = marked;
    uint32_t high = 0;  // a high surrogate waiting for its pair
    for (size_t i = marked ? 2 : 0; i < size;) {
        uint32_t unit = 0;
        if (marked && bytes[i] == 0) {  // in a marked text, a zero byte switches between one and two bytes
            compressed = !compressed;
            ++i;
            continue;
        }
        if (compressed) {
            // A run of ASCII, most of a place's name, is its own UTF-8, appended whole rather than a character at a
            // time: qryPrgmTutte takes 1,311 rather than 1,434 million instructions (callgrind, the helper's work,
            // placesB grown to 150,000 places).
            size_t end = i;
            while (end < size && bytes[end] > 0 && bytes[end] < 0x80) ++end;
            if (end > i && high == 0) {
                out.append(reinterpret_cast<const char*>(bytes + i), end - i);
                i = end;
                continue;
            }
            unit = bytes[i++];
        } else {
            if (i + 1 >= size) break;  // half a character at the end
            unit = bytes[i] | (uint32_t{bytes[i + 1]} << 8);
            i += 2;
        }
        if (high != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            data::AppendUtf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
            high = 0;
            continue;
        }
        if (high != 0) data::AppendUtf8(kReplacement, out);
        high = unit >= 0xD800 && unit <= 0xDBFF ? unit : 0;
        if (high == 0) data::AppendUtf8(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit, out);
    }
    if (high != 0) data::AppendUtf8(kReplacement, out);
}

// The value of a fixed-size or text column from its bytes in the row. libmdb turns each number into text through
// printf, and currency through decimal arithmetic a digit at a time, which was most of the time a table took to
// read. Nothing when size is not the type's size, or a text reads back empty (a damaged row).
std::optional<RowValue> Decoded(int mdbType, const unsigned char* bytes, size_t size, bool jet3, std::string& text) {
    const auto integer = [](int64_t value) { return RowValue{SQLITE_INTEGER, value, 0, {}}; };
    const auto real = [](double value) { return RowValue{SQLITE_FLOAT, 0, value, {}}; };
    const auto decoded = [&text] { return RowValue{SQLITE_TEXT, 0, 0, text}; };
    switch (mdbType) {
    case MDB_BYTE:
        if (size == 1) return integer(bytes[0]);
        break;
    case MDB_INT:
        if (size == 2) return integer(Load<int16_t>(bytes));
        break;
    case MDB_LONGINT:
        if (size == 4) return integer(Load<int32_t>(bytes));
        break;
    case MDB_MONEY:  // ten-thousandths of the unit
        if (size == 8) return real(static_cast<double>(Load<int64_t>(bytes)) / 10000.0);
        break;
    case MDB_FLOAT: {
        if (size != 4) break;
        return real(query::SingleAsShown(Load<float>(bytes)));
    }
    case MDB_DOUBLE:
        if (size == 8) return real(Load<double>(bytes));
        break;
    case MDB_DATETIME: {
        if (size != 8) break;
        const auto date = JetDateTimeText(Load<double>(bytes));
        if (!date) return RowValue();
        text = *date;
        return decoded();
    }
    case MDB_TEXT:
        DecodeText(bytes, size, jet3, text);
        // A text whose row records more than its mark is damage where nothing of it reads back.
        if (size > 2 && text.empty()) break;
        return decoded();
    default: break;
    }
    return std::nullopt;
}

// A long value (a memo) kept outside its row: the row holds a header of 12 bytes, its length and its kind in the
// first 4, and, where it is kept in pieces, the place of the first piece (page << 8 | row) in the next 4.
constexpr size_t kMemoHeaderBytes = 12;
constexpr uint32_t kMemoLengthMask = 0x3FFFFFFF;
constexpr uint32_t kMemoKindMask = 0xC0000000;  // 0x80... in the row, 0x40... on one page, 0 in pieces

// Whether the pieces of a long value kept in pieces, each starting with the place of the next, end, and hold
// exactly its recorded length. A chain that comes back on itself or runs past that length is damage, which libmdb
// would read round and round up to the length, giving back bits of the value as the value.
bool PiecesAreWhole(std::span<const char> file, size_t pageSize, size_t rowCountOffset, uint32_t next,
                    uint32_t length) {
    const auto word = [&](size_t at) { return Load<uint16_t>(reinterpret_cast<const unsigned char*>(&file[at])); };
    std::set<uint32_t> seen;
    uint64_t held = 0;
    while (next != 0) {
        if (!seen.insert(next).second) return false;
        const size_t page = (next >> 8) * pageSize;
        const size_t row = next & 0xFF;
        if (page + pageSize > file.size() || rowCountOffset + 4 + 2 * row > pageSize ||
            row >= word(page + rowCountOffset))
            return false;
        const size_t start = word(page + rowCountOffset + 2 + 2 * row) & kRowOffsetMask;
        const size_t end = row == 0 ? pageSize : word(page + rowCountOffset + 2 * row) & kRowOffsetMask;
        if (start + 4 > end || end > pageSize) return false;
        held += end - start - 4;
        if (held > length) return false;
        next = Load<uint32_t>(reinterpret_cast<const unsigned char*>(&file[page + start]));
    }
    return held == length;
}

// A text read back empty whose row records bytes for it, or a long value whose pieces do not hold it whole, is a
// text libmdb could not read: the page that held it is damaged.
bool TextIsWhole(MdbHandle* mdb, std::span<const char> file, int mdbType, const MdbField& field, size_t length) {
    const auto pageSize = static_cast<size_t>(mdb->fmt->pg_size);
    const auto size = static_cast<size_t>(std::max(field.siz, 0));
    if (field.start < 0 || static_cast<size_t>(field.start) + size > pageSize) return false;
    const unsigned char* bytes = mdb->pg_buf + field.start;
    if (mdbType != MDB_MEMO) return true;
    if (size < kMemoHeaderBytes) return false;
    const auto header = Load<uint32_t>(bytes);
    const uint32_t recorded = header & kMemoLengthMask;
    if (recorded > 0 && length == 0) return false;
    if ((header & kMemoKindMask) != 0) return true;
    return PiecesAreWhole(file, pageSize, mdb->fmt->row_count_offset, Load<uint32_t>(bytes + 4), recorded);
}

}  // namespace

struct AccessFile::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb) mdb_close(mdb);
    }
};

AccessFile::AccessFile(std::span<const char> bytes) : mHandle(std::make_unique<Handle>()), mBytes(bytes) {
    const std::string_view head(bytes.data(), std::min<size_t>(bytes.size(), kVersionOffset + 1));
    if (head.size() <= kVersionOffset || !sqlite::IsAccessHead(head))
        throw Refusal(NORVANTA_TEXT("access", "non è un database Access (né Jet né ACE)"));
    const size_t page = head[kVersionOffset] == MDB_VER_JET3 ? 2048 : 4096;
    if (bytes.size() % page != 0)
        Damaged(Message(NORVANTA_TEXT("access",
                                      "è lungo %1 byte, che non sono un numero intero di pagine da %2 byte, forse è "
                                      "stato troncato"),
                        bytes.size(), page));

    // libmdb reads from a read-only memory stream over Bytes (fmemopen mode "r"): it never writes to them.
    mHandle->mdb = mdb_open_buffer(const_cast<char*>(bytes.data()), bytes.size(), MDB_NOFLAGS);
    if (!mHandle->mdb) Damaged(NORVANTA_TEXT("access", "la sua intestazione non si legge"));
    MdbHandle* mdb = mHandle->mdb;
    mdb_set_bind_size(mdb, kMaxColumnBytes);
    ReadObjects();
}

AccessFile::~AccessFile() = default;

// The catalog is read here rather than by mdb_read_catalog, which also parses every object's properties (LvProp):
// the reader needs none of them, and on damaged files that parsing is where libmdb runs away with memory.
void AccessFile::ReadObjects() {
    static constexpr std::array<const char*, 6> kNames = {"Id", "Name", "Type", "Flags", "Database", "Connect"};
    std::array<int, 6> at{};
    ReadTable(
        {kCatalogId, "MSysObjects", static_cast<int>(ObjectType::Table), std::nullopt, ""},
        [&](const std::vector<TableColumn>& columns) {
            at = Positions(columns, kNames);
            if (at[0] < 0 || at[1] < 0 || at[2] < 0) Damaged(CatalogUnread());
        },
        [&](const TableRow& row) {
            const auto id = Number(At(row, at[0]));
            const auto name = Text(At(row, at[1]));
            const auto type = Number(At(row, at[2]));
            if (!id || !name || !type) return;
            const auto flags = Number(At(row, at[3]));
            const auto link = Text(At(row, at[4])) ? Text(At(row, at[4])) : Text(At(row, at[5]));
            mObjects.push_back({static_cast<int32_t>(*id), *name, static_cast<int>(*type),
                                flags ? std::optional<int>(static_cast<int>(*flags)) : std::nullopt,
                                link.value_or("")});
        });
    // Every catalog lists itself: one that does not is another table's pages read in its place.
    if (std::none_of(mObjects.begin(), mObjects.end(), [](const AccessObject& object) {
            return object.name == "MSysObjects" && (object.id & kPageBits) == kCatalogId;
        }))
        Damaged(CatalogUnread());
}

const std::vector<QueryRow>& AccessFile::QueryRows(int32_t objectId) {
    if (!mQueries) {
        std::map<int32_t, std::vector<QueryRow>> queries;
        const auto table = std::find_if(mObjects.begin(), mObjects.end(), [](const AccessObject& object) {
            return object.type == static_cast<int>(ObjectType::Table) && object.name == "MSysQueries";
        });
        if (table != mObjects.end()) {
            static constexpr std::array<const char*, 6> kNames = {"ObjectId", "Attribute", "Expression",
                                                                  "Flag",     "Name1",     "Name2"};
            std::array<int, 6> at{};
            ReadTable(
                *table, [&](const std::vector<TableColumn>& columns) { at = Positions(columns, kNames); },
                [&](const TableRow& row) {
                    const auto id = Number(At(row, at[0]));
                    const auto attribute = Number(At(row, at[1]));
                    if (!id || !attribute) return;
                    const auto flag = Number(At(row, at[3]));
                    queries[static_cast<int32_t>(*id)].push_back(
                        {static_cast<int>(*attribute), Text(At(row, at[2])),
                         flag ? std::optional<int>(static_cast<int>(*flag)) : std::nullopt, Text(At(row, at[4])),
                         Text(At(row, at[5]))});
                });
        }
        mQueries = std::move(queries);
    }
    static const std::vector<QueryRow> kNone;
    const auto found = mQueries->find(objectId);
    return found == mQueries->end() ? kNone : found->second;
}

namespace {

// The definition of the table Object with its columns read, through entry, which libmdb reads the table by (its
// name and the page of its definition, and no properties) and which must outlive the definition.
std::unique_ptr<MdbTableDef, TableDefinitionFree> ReadDefinition(MdbHandle* mdb, const AccessObject& object,
                                                                 MdbCatalogEntry& entry) {
    if (object.type != static_cast<int>(ObjectType::Table))
        throw std::logic_error("AccessFile: " + object.name + " is no table");
    const std::string& name = object.name;
    entry = MdbCatalogEntry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = static_cast<unsigned long>(object.id & kPageBits);
    name.copy(entry.object_name, std::min(name.size(), sizeof entry.object_name - 1));
    std::unique_ptr<MdbTableDef, TableDefinitionFree> table(mdb_read_table(&entry));
    // A table without a usage map (the list of its pages) would make libmdb read through a null pointer.
    if (!table || !table->usage_map || table->map_sz < 1 || !mdb_read_columns(table.get()))
        Damaged(Message(NORVANTA_TEXT("access", "la tabella \"%1\" non si legge"), name));
    return table;
}

TableColumn ColumnOf(const MdbTableDef& table, size_t c) {
    const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, c));
    return {column->name, TypeOf(column->col_type)};
}

}  // namespace

std::vector<TableColumn> AccessFile::Columns(const AccessObject& object) {
    MdbCatalogEntry entry;
    const auto table = ReadDefinition(mHandle->mdb, object, entry);
    std::vector<TableColumn> columns;
    for (size_t c = 0; c < table->num_cols; ++c) columns.push_back(ColumnOf(*table, c));
    return columns;
}

void AccessFile::ReadTable(const AccessObject& object,
                           const std::function<void(const std::vector<TableColumn>&)>& onColumns,
                           const std::function<void(const TableRow&)>& onRow) {
    MdbHandle* mdb = mHandle->mdb;
    const std::string& name = object.name;
    MdbCatalogEntry entry;
    const auto table = ReadDefinition(mdb, object, entry);

    const size_t count = table->num_cols;
    std::vector<TableColumn> columns(count);
    std::vector<int> types(count);
    std::vector<Reading> readings(count);
    std::vector<std::vector<char>> buffers(count);
    std::vector<int> lengths(count);
    std::vector<std::string> texts(count);
    const bool jet3 = IS_JET3(mdb);
    for (size_t c = 0; c < count; ++c) {
        columns[c] = ColumnOf(*table, c);
        types[c] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c))->col_type;
        readings[c] = ReadingOf(types[c]);
        if (readings[c] != Reading::Bound) continue;
        buffers[c].resize(kMaxColumnBytes);
        mdb_bind_column(table.get(), static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
    }
    onColumns(columns);

    // A row is cracked (split into its fields) by libmdb, then read here: libmdb writes NULL and an empty text alike,
    // as "", and the row's null mask tells them apart; and the fixed-size values are decoded from the bytes the crack
    // points at.
    std::vector<MdbField> fields(count);
    TableRow row(count);
    const size_t pageSize = static_cast<size_t>(mdb->fmt->pg_size);
    unsigned read = 0;
    const auto take = [&](int start) {
        // A page whose count of rows runs its table of rows into the rows themselves (a damaged count) gives rows
        // that are none of the table's: libmdb reads them from bytes of other rows.
        const size_t rowTableEnd =
            mdb->fmt->row_count_offset + 2 + 2 * size_t{Load<uint16_t>(mdb->pg_buf + mdb->fmt->row_count_offset)};
        if (rowTableEnd > static_cast<size_t>(start & kRowOffsetMask))
            Damaged(Message(
                NORVANTA_TEXT("access", "una pagina della tabella \"%1\" dice di avere più righe di quante ne tenga"),
                name));
        std::fill(row.begin(), row.end(), RowValue());
        for (const MdbField& field : fields) {
            if (field.colnum < 0 || static_cast<size_t>(field.colnum) >= count) continue;
            const auto c = static_cast<size_t>(field.colnum);
            RowValue& value = row[c];
            if (types[c] == MDB_BOOL) {  // a Yes/No value is the null bit itself: set means Yes
                value = {SQLITE_INTEGER, field.is_null ? 0 : -1, 0, {}};
            } else if (field.is_null || readings[c] == Reading::Skipped) {
                continue;
            } else if (readings[c] == Reading::Bound) {
                const size_t length = std::min(static_cast<size_t>(std::max(lengths[c], 0)), kMaxColumnBytes);
                if (!TextIsWhole(mdb, mBytes, types[c], field, length))
                    Damaged(Message(NORVANTA_TEXT("access", "un testo della tabella \"%1\" non si legge per intero"),
                                    name));
                value = {SQLITE_TEXT, 0, 0, std::string_view(buffers[c].data(), length)};
            } else {
                const auto fieldSize = static_cast<size_t>(std::max(field.siz, 0));
                const auto decoded = field.start >= 0 && static_cast<size_t>(field.start) + fieldSize <= pageSize
                                         ? Decoded(types[c], mdb->pg_buf + field.start, fieldSize, jet3, texts[c])
                                         : std::nullopt;
                if (!decoded) Damaged(RowUnread(name));
                value = *decoded;
            }
        }
        onRow(row);
        ++read;
    };
    mdb_rewind_table(table.get());
    if (std::find(readings.begin(), readings.end(), Reading::Bound) != readings.end()) {
        // libmdb fills the bound columns' buffers as it fetches each row; the row just fetched (the one before
        // cur_row, on the page in pg_buf) is then cracked again here.
        while (mdb_fetch_row(table.get())) {
            int start = 0;
            size_t size = 0;
            if (table->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(table->cur_row - 1), &start, &size) != 0 ||
                mdb_crack_row(table.get(), start & kRowOffsetMask, size, fields.data()) < 0)
                Damaged(RowUnread(name));
            take(start);
        }
    } else if (table->num_rows > 0) {
        // With no column to bind, the rows are walked here as mdb_fetch_row walks them, and cracked once rather than
        // twice: the table's data pages in turn, each page's rows in turn, passing over those libmdb passes over (not
        // found on the page, deleted, not cracked). qryPrgmTutte takes 1,311 rather than 1,449 million instructions
        // (callgrind, the helper's work, placesB grown to 150,000 places).
        for (bool first = true; mdb_read_next_dpg(table.get()) != 0; first = false) {
            // As libmdb does, the first row of each page but the table's first is read whatever the page's count of
            // rows says.
            const unsigned count = Load<uint16_t>(mdb->pg_buf + mdb->fmt->row_count_offset);
            const unsigned rows = first ? count : std::max(1u, count);
            for (unsigned r = 0; r < rows; ++r) {
                int start = 0;
                size_t size = 0;
                if (mdb_find_row(mdb, static_cast<int>(r), &start, &size) != 0 || (start & kDeletedRow) != 0 ||
                    mdb_crack_row(table.get(), start & kRowOffsetMask, size, fields.data()) < 0)
                    continue;
                take(start);
            }
        }
    }
    if (read < table->num_rows)
        Damaged(Message(NORVANTA_TEXT("access", "la tabella \"%1\" non si legge per intero (%2 righe su %3)"), name,
                        read, table->num_rows));
}

}  // namespace norvanta::access::reader
