// Invented place names that sound Italian: a root built from syllables in the sound of its region, sometimes
// dressed with a saint, a landform or a qualifier ("Sant'Agata di ...", "Monte ...", "... sul Varno"). Every name
// made is new: none repeats an earlier one or a reserved one.
#pragma once

#include "country_layout.h"

#include <set>
#include <string>

namespace norvanta::samplegen {

class SplitMix64;

class NameMaker {
public:
    explicit NameMaker(SplitMix64& random) : mRandom(random) {}

    // A one-word name, as a river or a province's chief town carries.
    std::string Root(NameFlavour flavour);

    // A region's name: a root, now and then after a word for a stretch of land ("Val Corvina", "Colli Sarmeni").
    std::string RegionName(NameFlavour flavour);

    // A town's name; river is the region's river, which some towns stand on.
    std::string TownName(NameFlavour flavour, const std::string& river);

    // Marks name as taken, so that no later name repeats it.
    void Reserve(const std::string& name);

private:
    std::string RawRoot(NameFlavour flavour, double secondSyllable);
    std::string RawTownName(NameFlavour flavour, const std::string& river);
    std::string Saint();
    bool Take(const std::string& name);

    SplitMix64& mRandom;
    std::set<std::string> mTaken;
};

}  // namespace norvanta::samplegen
