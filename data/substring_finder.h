// The engine behind Find and Find next: walks one level's index in ascending order and stops at each next
// position whose name contains a text, ignoring case, skipping repeats of the name it stopped at last.
//
// The finder shares the place table and the index read-only: both belong to the main window and never change
// after loading, so they outlive every finder the window makes.
#pragma once

#include "data/place_table.h"
#include "data/sorted_index.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace norvanta {

class FindNextStr {
public:
    // Starts a new walk over positions First..Last of objIndex. Last may be First - 1 (nothing to walk).
    // Throws std::out_of_range when the bounds do not lie inside the index.
    void Reset(const PlaceTable& Ary, PlaceField NumOfField, const OrdHeap& objIndex, int32_t First, int32_t Last);

    // Goes on from the last position examined. Returns true and sets NumOfFirst to the position of the next
    // matching name; returns false, leaving NumOfFirst untouched, once the walk has reached Last (and on a
    // finder never Reset).
    // (C++ does not allow a member to carry its class's name, hence FindNext.)
    bool FindNext(std::string_view StrToFind, int32_t& NumOfFirst);

private:
    const PlaceTable* mAry = nullptr;
    PlaceField mNumOfField = Zona;
    const OrdHeap* mIndex = nullptr;
    int32_t mLast = 0;
    int32_t mCurrent = 0;  // the last position examined
    std::string mLastFoundLower;  // the name found last, lower-cased: only that form is ever compared
    std::string mNameLower;       // reused for each name walked, so the walk does not allocate
};

}  // namespace norvanta
