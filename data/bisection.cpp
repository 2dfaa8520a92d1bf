#include "data/bisection.h"

#include "data/text.h"

namespace norvanta {

SearchOutcome DichotomSearch::DichotomStringSearch(std::string_view InSearchString, std::string_view InMiddleString,
                                                   int32_t& FirstIndex, int32_t& MiddleIndex,
                                                   int32_t& LastIndex) const {
    return NarrowRange(CompareStr(InSearchString, InMiddleString), FirstIndex, MiddleIndex, LastIndex);
}

SearchOutcome DichotomSearch::DichotomLngSearch(int32_t InSearchLng, int32_t InMiddleLng, int32_t& FirstIndex,
                                                int32_t& MiddleIndex, int32_t& LastIndex) const {
    return NarrowRange(CompareLng(InSearchLng, InMiddleLng), FirstIndex, MiddleIndex, LastIndex);
}

int DichotomSearch::CompareStr(std::string_view a, std::string_view b) {
    return CompareUpper(a, b);
}

int DichotomSearch::CompareLng(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// r is the comparison of the searched value with the middle one: -1 keeps the lower half, 1 the upper half,
// 0 is a hit and leaves the bounds alone.
SearchOutcome DichotomSearch::NarrowRange(int r, int32_t& FirstIndex, int32_t& MiddleIndex, int32_t& LastIndex) {
    if (r == -1) LastIndex = MiddleIndex - 1;
    if (r == 1) FirstIndex = MiddleIndex + 1;
    if (r == 0) return Found;
    // The upper of the two middles when the range has an even length.
    MiddleIndex = FirstIndex + (LastIndex - FirstIndex + 1) / 2;
    return (LastIndex >= MiddleIndex && MiddleIndex >= FirstIndex) ? GoOn : NotFound;
}

namespace {

// The entry at a position of a level's index: the level's field of the row found there.
class LevelEntries {
public:
    LevelEntries(PlaceField Field, const OrdHeap& Index, const PlaceTable& Places)
        : mField(Field), mIndex(Index), mPlaces(Places) {}
    const std::string& At(int32_t Position) const { return mPlaces.Get(mIndex.GetIndex(Position), mField); }

private:
    PlaceField mField;
    const OrdHeap& mIndex;
    const PlaceTable& mPlaces;
};

// Bisects case-insensitively to a position whose entry equals Value once upper-cased, then steps back two
// positions at a time, comparing by code unit, to the first position of the run. Returns nothing where the
// bisection ends without a hit or the stepping finds no entry >= Value.
std::optional<int32_t> BisectAndStepBack(std::string_view Value, const LevelEntries& Entries, int32_t RowCount) {
    const DichotomSearch search;
    int32_t first = 1;
    int32_t last = RowCount;
    int32_t middle = RowCount / 2 + 1;
    SearchOutcome outcome = GoOn;
    while (outcome == GoOn) outcome = search.DichotomStringSearch(Value, Entries.At(middle), first, middle, last);
    if (outcome != Found) return std::nullopt;

    int32_t c = middle;
    do {
        c -= 2;
    } while (c > 0 && Entries.At(c) >= Value);
    if (c < 0) return 1;  // the stepping went back past position 1 (or the hit was at 1)
    // c is 0 when the stepping stopped just before position 1, which is then examined like any other.
    c += 1;
    if (Entries.At(c) >= Value) return c;
    c += 1;
    if (Entries.At(c) >= Value) return c;
    return std::nullopt;
}

// The first position whose entry is >= Value by code unit, or RowCount + 1 when there is none. Keys join a
// row's fields with U+0000, so in a level's own index the level's names ascend by code unit and a plain
// binary search applies: an entry < Value discards it and everything before it, any other the rest after it.
int32_t LowerBound(std::string_view Value, const LevelEntries& Entries, int32_t RowCount) {
    int32_t low = 1;
    int32_t high = RowCount + 1;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (Entries.At(mid) < Value)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

}  // namespace

// The bisection ignores case while the index orders by code unit, so where upper-casing changes the order
// of two names it can miss a name the index holds, and a value differing only in case can make the backward
// steps land on another name. The stepped result is kept only when it holds exactly Value; any other outcome
// falls back to the binary search by code unit, whose answer is the first position of Value or nothing.
std::optional<int32_t> FindFirstPos(std::string_view Value, PlaceField Field, const OrdHeap& Index,
                                    const PlaceTable& Places, int32_t RowCount) {
    if (RowCount <= 0) return std::nullopt;
    const LevelEntries entries(Field, Index, Places);
    const auto stepped = BisectAndStepBack(Value, entries, RowCount);
    if (stepped && entries.At(*stepped) == Value) return stepped;
    const int32_t position = LowerBound(Value, entries, RowCount);
    if (position <= RowCount && entries.At(position) == Value) return position;
    return std::nullopt;
}

}  // namespace norvanta
