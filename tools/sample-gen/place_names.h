// Invented place names that sound Italian: a root built from syllables in the sound of its region, sometimes
// dressed with a saint, a landform or a qualifier ("Sant'Agata di ...", "Monte ...", "... sul Varno"). Every name
// made is new: none repeats an earlier one or a reserved one.
#pragma once

#include "country_layout.h"

#include <set>
#include <string>

namespace samplegen {

class SplitMix64;

class NameMaker {
public:
    explicit NameMaker(SplitMix64& Random) : mRandom(Random) {}

    // A one-word name, as a river or a province's chief town carries.
    std::string Root(NameFlavour Flavour);

    // A town's name; River is the region's river, which some towns stand on.
    std::string TownName(NameFlavour Flavour, const std::string& River);

    // Marks Name as taken, so that no later name repeats it.
    void Reserve(const std::string& Name);

private:
    std::string RawRoot(NameFlavour Flavour, double SecondSyllable);
    std::string RawTownName(NameFlavour Flavour, const std::string& River);
    std::string Saint();
    bool Take(const std::string& Name);

    SplitMix64& mRandom;
    std::set<std::string> mTaken;
};

}  // namespace samplegen
