// One step of a bisection (DichotomSearch), and FindFirstPos, which drives it over a level's index to find
// where a name's rows begin.
#pragma once

#include "data/place_table.h"
#include "data/sorted_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta {

// The result of one bisection step.
enum SearchOutcome : int16_t { Found = -1, NotFound = 0, GoOn = 1 };

// Stateless: the caller owns the three bounds and fetches the middle element itself.
class DichotomSearch {
public:
    // Compares upper-cased texts by code unit, so the bisection ignores case.
    SearchOutcome DichotomStringSearch(std::string_view InSearchString, std::string_view InMiddleString,
                                       int32_t& FirstIndex, int32_t& MiddleIndex, int32_t& LastIndex) const;
    SearchOutcome DichotomLngSearch(int32_t InSearchLng, int32_t InMiddleLng,
                                    int32_t& FirstIndex, int32_t& MiddleIndex, int32_t& LastIndex) const;

private:
    static int CompareStr(std::string_view a, std::string_view b);
    static int CompareLng(int32_t a, int32_t b);
    static SearchOutcome NarrowRange(int r, int32_t& FirstIndex, int32_t& MiddleIndex, int32_t& LastIndex);
};

// Returns the first position of Index (1..RowCount) whose entry, field Field of the row there, equals Value
// by code unit; nothing when the index holds no such entry.
std::optional<int32_t> FindFirstPos(std::string_view Value, PlaceField Field, const OrdHeap& Index,
                                    const PlaceTable& Places, int32_t RowCount);

}  // namespace norvanta
