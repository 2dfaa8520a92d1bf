#include "data/substring_finder.h"

#include "data/text.h"

#include <stdexcept>
#include <string>

namespace norvanta {

void FindNextStr::Reset(const PlaceTable& Ary, PlaceField NumOfField, const OrdHeap& objIndex, int32_t First,
                        int32_t Last) {
    if (First < 1 || Last < First - 1 || Last > objIndex.Count())
        throw std::out_of_range("FindNextStr: walk " + std::to_string(First) + ".." + std::to_string(Last) +
                                " outside the index's positions 1.." + std::to_string(objIndex.Count()));
    mAry = &Ary;
    mNumOfField = NumOfField;
    mIndex = &objIndex;
    mLast = Last;
    mCurrent = First - 1;
    mLastFoundLower.clear();
}

// The loop ends on reaching mLast, not on passing it: once there, every further call returns false at once.
// A name counts as a repeat when it equals the last hit once both are lower-cased, so names that differ only
// in case, next to each other, are one hit.
bool FindNextStr::FindNext(std::string_view StrToFind, int32_t& NumOfFirst) {
    if (mCurrent == mLast) return false;
    const std::string wanted = ToLower(StrToFind);
    while (mCurrent != mLast) {
        ++mCurrent;
        const std::string& name = mAry->Get(mIndex->GetIndex(mCurrent), mNumOfField);
        ToLowerInto(name, mNameLower);
        const bool contains = mNameLower.find(wanted) != std::string::npos;
        const bool differs = mNameLower != mLastFoundLower;
        if (contains && differs) {
            NumOfFirst = mCurrent;
            mLastFoundLower = mNameLower;
            return true;
        }
    }
    return false;
}

}  // namespace norvanta
