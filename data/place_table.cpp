#include "data/place_table.h"

#include <stdexcept>
#include <string>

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

}  // namespace norvanta
