#include "data/place_table.h"

#include "data/text.h"
#include "platform/dao/dao.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta {

PlaceTable::PlaceTable() : mCells(kMaxPlaces) {}

namespace {
void CheckCell(int32_t Row, int16_t Field) {
    if (Row < 1 || Row > kMaxPlaces || Field < 1 || Field > 4)
        throw std::out_of_range("place table: no cell at row " + std::to_string(Row) + ", field " + std::to_string(Field));
}
}  // namespace

const std::string& PlaceTable::Get(int32_t Row, int16_t Field) const {
    CheckCell(Row, Field);
    return mCells[Row - 1][Field - 1];
}

void PlaceTable::Set(int32_t Row, int16_t Field, std::string Value) {
    CheckCell(Row, Field);
    mCells[Row - 1][Field - 1] = std::move(Value);
}

namespace {

// A value as the table holds it: invalid UTF-8 repaired, and each U+0000 replaced by U+FFFD as well. The index
// keys join names with U+0000, so a name holding one would sort apart from the other rows of its name (norvanta-mkdb
// never writes one, but any file may hold one).
std::string NameOf(std::string Value) {
    // Most names are plain ASCII without U+0000, already as the table holds them.
    if (std::all_of(Value.begin(), Value.end(), [](unsigned char c) { return c != 0 && c < 0x80; })) return Value;
    std::string name = RepairUtf8(Value);
    for (size_t at = name.find('\0'); at != std::string::npos; at = name.find('\0', at))
        name.replace(at, 1, "\xEF\xBF\xBD");
    return name;
}

// All the names together may take this many bytes. Each name is bounded by SQLite (dao::kMaxValueBytes), but
// 9000 rows of such names, and the four indexes built from them, would not fit in memory.
constexpr size_t kMaxPlaceBytes = 16 << 20;
}  // namespace

int32_t ReadPlaces(dao::Recordset& Source, PlaceTable& Places) {
    const auto refuse = [&Source](const std::string& What) {
        throw dao::DaoError(Source.FileName() + ": la query \"" + Source.Name() + "\" " + What + ", il massimo che il programma legge.");
    };
    int32_t r = 0;
    size_t bytes = 0;
    for (; !Source.Eof(); Source.MoveNext()) {
        if (r == kMaxPlaces) refuse("ha più di " + std::to_string(kMaxPlaces) + " righe");
        ++r;
        for (int16_t f = Zona; f <= Citta; ++f) {
            std::string name = NameOf(Source.Fields(f).Value());
            bytes += name.size();
            if (bytes > kMaxPlaceBytes) refuse("ha nomi che occupano più di " + std::to_string(kMaxPlaceBytes >> 20) + " MB");
            Places.Set(r, f, std::move(name));
        }
    }
    return r;
}

namespace {

// The key of Row for the index of level From: fields From..Citta joined by U+0000. U+0000 is the smallest
// code unit and names hold none (norvanta-mkdb refuses it), so all rows of a name sort before those of
// any longer name it is a prefix of.
std::string KeyFrom(const PlaceTable& Places, int32_t Row, int16_t From) {
    size_t length = Citta - From;
    for (int16_t f = From; f <= Citta; ++f) length += Places.Get(Row, f).size();
    std::string key;
    key.reserve(length);
    key += Places.Get(Row, From);
    for (int16_t f = From + 1; f <= Citta; ++f) {
        key += '\0';
        key += Places.Get(Row, f);
    }
    return key;
}

OrdHeap BuildIndex(const PlaceTable& Places, int32_t RowCount, int16_t From) {
    OrdHeap index;
    index.Reset(RowCount);
    for (int32_t r = 1; r <= RowCount; ++r) index.SetAry(r, KeyFrom(Places, r, From));
    index.CreaIndice();
    return index;
}

}  // namespace

OrdHeap BuildIndexZona(const PlaceTable& Places, int32_t RowCount) { return BuildIndex(Places, RowCount, Zona); }
OrdHeap BuildIndexRegione(const PlaceTable& Places, int32_t RowCount) { return BuildIndex(Places, RowCount, Regione); }
OrdHeap BuildIndexProvincia(const PlaceTable& Places, int32_t RowCount) { return BuildIndex(Places, RowCount, Provincia); }
OrdHeap BuildIndexCitta(const PlaceTable& Places, int32_t RowCount) { return BuildIndex(Places, RowCount, Citta); }

}  // namespace norvanta
