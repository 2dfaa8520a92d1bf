// The place table: rows 1..kMaxPlaces of four names (zone, region, province, city), filled once from the
// database's stored query and only read afterwards. Also the loader that fills it and the builders of the
// four sorted indexes, one per level.
#pragma once

#include "data/sorted_index.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dao { class Recordset; }

namespace norvanta {

inline constexpr int32_t kMaxPlaces = 9000;

enum PlaceField : int16_t { Zona = 1, Regione = 2, Provincia = 3, Citta = 4 };

// A fixed block of kMaxPlaces rows by 4 fields; rows beyond those loaded hold empty texts.
class PlaceTable {
public:
    PlaceTable();
    // Throws std::out_of_range for a row outside 1..kMaxPlaces or a field outside 1..4.
    const std::string& Get(int32_t Row, int16_t Field) const;
    void Set(int32_t Row, int16_t Field, std::string Value);

private:
    std::vector<std::array<std::string, 4>> mCells;
};

// Reads every row of Source into Places, columns 1..4 as fields 1..4 (column 0 is never read), NULL as an
// empty text, invalid UTF-8 and U+0000 replaced by U+FFFD. Returns the number of rows read. Throws dao::DaoError naming the
// file when the source holds more than kMaxPlaces rows, names of more than 16 MB in all, or a read fails.
int32_t ReadPlaces(dao::Recordset& Source, PlaceTable& Places);

// Each index holds one key per row: the row's fields from the index's level down to the city, joined by
// U+0000 so that a name that is a proper prefix of another (Ab, Abc) never splits the rows of its level.
OrdHeap BuildIndexZona(const PlaceTable& Places, int32_t RowCount);
OrdHeap BuildIndexRegione(const PlaceTable& Places, int32_t RowCount);
OrdHeap BuildIndexProvincia(const PlaceTable& Places, int32_t RowCount);
OrdHeap BuildIndexCitta(const PlaceTable& Places, int32_t RowCount);

}  // namespace norvanta
