/*
 * Builds invented Italian-sounding names from weighted syllable lists and keeps each one it hands
 * out unique. RawRoot assembles a root from an onset, a vowel, a middle consonant, an optional
 * second syllable and a flavour's ending, and RawTownName sometimes dresses a root with a saint,
 * landform, prefix or qualifier. Root, RegionName and TownName draw raw names until Take accepts
 * one, and throw after kMaxTries rejections. Take checks the fixed lists and records accepted
 * names in mTaken, which Reserve can fill beforehand. Every pick consumes numbers from the shared
 * SplitMix64, so the same seed and the same order of calls give the same names.
 */
#include "place_names.h"

#include "split_mix.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace norvanta::samplegen {

namespace {

using Words = std::vector<std::string>;

// Root, RegionName and TownName each give up with std::runtime_error after this many rejected
// draws in a single call.
constexpr int kMaxTries = 10000;
// Short roots are the likeliest to hit a real town by chance, so most roots get a second syllable.
constexpr double kRootSecondSyllable = 0.4;  // chief towns and rivers: shorter names
// Towns take a second syllable 60% of the time, against 40% for roots, so town names run longer on
// average.
constexpr double kTownSecondSyllable = 0.6;

// Repeats in these lists weight the pick.
const Words kOnsets{"B", "B", "C", "C", "C", "D", "F",  "G",  "L",  "M",  "M",  "N",  "P",  "P",  "R",  "S",
                    "S", "T", "T", "V", "V", "Z", "Br", "Cr", "Fr", "Gr", "Pr", "Tr", "Sp", "St", "Sc", ""};
// With three "a" and three "o" out of ten entries, each of these is picked 30% of the time, "e"
// 20%, and "i" and "u" 10%.
const Words kVowels{"a", "a", "a", "e", "e", "i", "o", "o", "o", "u"};
// Consonants between two vowels: single ones, doubled ones, and clusters (used only after a one-letter onset, so
// that no root piles cluster on cluster). A second syllable takes a single one, as most Italian names do.
const Words kSingleMiddles{"l", "l", "l", "n", "n", "n", "r", "r", "r", "s", "s", "t", "t",
                           "t", "v", "v", "d", "d", "m", "m", "c", "c", "g", "p", "b", "z"};
const Words kDoubleMiddles{"ll", "nn", "rr", "ss", "tt", "zz", "cc", "pp"};
// These are reached only when the onset is empty or one letter and the draw in RawRoot falls in
// its lowest four of ten.
const Words kClusterMiddles{"rv", "rb", "rc", "rd", "rg", "rm", "rn", "rs", "rt", "lb", "lc", "ld", "lm",
                            "lt", "lv", "nc", "nd", "nt", "ng", "mb", "mp", "sc", "st", "gn", "br", "tr"};

// Returns a static list per flavour, so each list is built once and the reference stays valid. An
// entry listed twice, such as "az" in kAlpine, is picked twice as often. A value outside the
// enumeration falls past the switch and throws std::logic_error.
const Words& Endings(NameFlavour flavour) {
    using F = NameFlavour;
    static const Words kAlpine{"az", "ey", "ès", "ier", "oz", "èns", "elle", "ane", "ina", "az"};
    static const Words kLombard{"ate", "ago", "engo", "asco", "one", "ello", "ino", "ano", "iate", "ona", "era", "ate"};
    static const Words kLigurian{"asco", "ia", "aglia", "ino", "ara", "one", "ello", "iso", "egna", "orno", "asca"};
    static const Words kVenetian{"igo", "ago", "ese", "ole", "ere", "ola", "ano", "edo", "ino", "ego", "aro"};
    static const Words kFriulian{"acco", "icco", "ins", "is", "uzza", "ano", "ons", "ecco", "uz", "ia"};
    static const Words kEmilian{"ara", "olo", "iglio", "ano", "ello", "eto", "ella", "ieri", "ate", "orio"};
    static const Words kTuscan{"ano", "ina", "ena", "aia", "olo", "ignano", "oli", "ello", "aio", "ori", "ata"};
    static const Words kCentral{"ano", "ia", "ona", "eto", "ella", "ino", "ola", "ello", "ara", "ole", "ento"};
    static const Words kSouthern{"ano", "ella", "ello", "ia", "ara", "oli", "ise", "ito", "one", "aro", "ola"};
    static const Words kApulian{"ano", "ella", "ino", "ignano", "ate", "ulo", "ugno", "ero", "ano", "ìa"};
    static const Words kCalabrian{"ia", "ito", "ace", "ese", "ano", "ero", "uso", "ella", "ìa", "ati"};
    static const Words kSicilian{"ara", "eti", "usa", "ello", "ino", "uto", "ona", "ano", "ia", "ica"};
    static const Words kSardinian{"ai", "ulu", "as", "ili", "ui", "ana", "oro", "ùi", "èi", "este", "urru", "us"};
    switch (flavour) {
    case F::Alpine: return kAlpine;
    case F::Lombard: return kLombard;
    case F::Ligurian: return kLigurian;
    case F::Venetian: return kVenetian;
    case F::Friulian: return kFriulian;
    case F::Emilian: return kEmilian;
    case F::Tuscan: return kTuscan;
    case F::Central: return kCentral;
    case F::Southern: return kSouthern;
    case F::Apulian: return kApulian;
    case F::Calabrian: return kCalabrian;
    case F::Sicilian: return kSicilian;
    case F::Sardinian: return kSardinian;
    }
    throw std::logic_error("unknown name flavour");
}

// Saints by how their title is written: San, Santa, Sant' (before a vowel), Santo (before s and a consonant).
const Words kSaintsMale{"Giorgio",  "Martino", "Pietro",    "Vito",     "Marco",   "Biagio",   "Lorenzo",
                        "Donato",   "Felice",  "Benedetto", "Giovanni", "Nicola",  "Paolo",    "Michele",
                        "Gregorio", "Leucio",  "Teodoro",   "Cipriano", "Vittore", "Severino", "Mauro",
                        "Romano",   "Gavino",  "Giuliano",  "Clemente"};
// Picked for "Santa " 4 times in 16 draws; see Saint.
const Words kSaintsFemale{"Maria",    "Lucia",    "Croce", "Caterina", "Margherita", "Giuliana", "Marina", "Teresa",
                          "Vittoria", "Domenica", "Sofia", "Cristina", "Giusta",     "Barbara",  "Paola"};
// Picked for "Sant'" 4 times in 16 draws; these all begin with a vowel, which the apostrophe form
// needs.
const Words kSaintsVowel{"Agata",   "Angelo", "Antonio", "Andrea",  "Anna",    "Elia",      "Eufemia",
                         "Ilario",  "Orsola", "Elpidio", "Urbano",  "Egidio",  "Arcangelo", "Ambrogio",
                         "Alessio", "Ermete", "Onofrio", "Eusebio", "Isidoro", "Ippolito"};
// Only draw 15 of 16 reaches this list, so "Santo" titles are the rarest.
const Words kSaintsSanto{"Stefano", "Spirito"};

// Words set before a root, with "di" or without it.
const Words kLandforms{"Monte",    "Castel",   "Borgo",          "Villa",    "Rocca",   "Torre",
                       "Colle",    "Ponte",    "Casale",         "Serra",    "Poggio",  "Sasso",
                       "Pieve di", "Bagni di", "Castelnuovo di", "Badia di", "Corte di"};
// Used only for flavours where Seaside returns true; for the others, that draw falls through to a
// joined name.
const Words kSeaside{"Marina di", "Lido di", "Porto"};
// Words set before a region's root.
const Words kStretches{"Val", "Alta", "Bassa", "Colli", "Costa", "Marca", "Piana", "Terre"};
// Words joined to a root into one word (Monte + corvo = Montecorvo).
const Words kJoined{"Monte", "Castel", "Rocca", "Villa", "Torre", "Serra", "Pietra", "Fonte"};

// Pieces of rude or unlucky words no generated name may hold.
const Words kBadParts{"cul",   "cazz", "merd", "fic",  "fig",  "troi",  "minch", "stronz", "putt",
                      "fott",  "cess", "porc", "cacc", "zocc", "pip",   "scem",  "negr",   "fess",
                      "chiav", "porn", "nazi", "anal", "pene", "vagin", "tett",  "sega",   "suca"};

// Real Italian towns, and everyday words, that the syllables above can spell: no generated name may be one.
const std::set<std::string> kTaken{
    "Ancona",  "Anello",  "Arezzo",  "Assoro",  "Asti",    "Atella",  "Avorio",   "Baccano", "Baldoria", "Bambola",
    "Barano",  "Bellona", "Bergamo", "Bettola", "Bologna", "Brescia", "Cagliari", "Capito",  "Carano",   "Caruso",
    "Casello", "Catania", "Cattaro", "Cesena",  "Cetina",  "Circolo", "Civate",   "Cogolo",  "Colle",    "Como",
    "Cormano", "Corvino", "Cosenza", "Cossano", "Cozzano", "Crosia",  "Crotone",  "Crucoli", "Cugino",   "Dubino",
    "Faccia",  "Firenze", "Foggia",  "Forcola", "Galati",  "Genova",  "Golia",    "Larino",  "Latina",   "Lecce",
    "Livorno", "Lomello", "Lorena",  "Lucca",   "Macello", "Madone",  "Magnano",  "Mangia",  "Marano",   "Marmara",
    "Marone",  "Masino",  "Massa",   "Matera",  "Matese",  "Matino",  "Mazzano",  "Media",   "Medole",   "Mezzano",
    "Milano",  "Mirano",  "Modena",  "Mondano", "Moria",   "Mossano", "Mulino",   "Muzzano", "Napoli",   "Novara",
    "Olona",   "Padova",  "Pallino", "Parma",   "Pascoli", "Patria",  "Pavia",    "Pereto",  "Perino",   "Perugia",
    "Pesaro",  "Pescara", "Piccoli", "Pisa",    "Pistoia", "Pollica", "Porano",   "Potenza", "Prato",    "Provola",
    "Ragusa",  "Ravenna", "Rimini",  "Roma",    "Salerno", "Salvia",  "Sangano",  "Sangone", "Sarmeto",  "Sassari",
    "Savona",  "Scarola", "Scatola", "Sedano",  "Sessano", "Siena",   "Solano",   "Soncino", "Sondrio",  "Sorano",
    "Spatola", "Spirano", "Stabia",  "Tabella", "Tadino",  "Taranto", "Teramo",   "Terni",   "Tonara",   "Torano",
    "Torino",  "Tortola", "Trapani", "Trento",  "Treviso", "Udine",   "Varano",   "Varese",  "Verona",   "Villano",
    "Visano",  "Viterbo", "Zibello"};

// "Rarara" or "Trilolo": a syllable said twice in a row.
bool Stutters(const std::string& name) {
    // Compares each two-byte pair with the pair right after it; i + 4 <= size keeps both pairs
    // inside the name. For "Rarara", i = 0 compares "Ra" with "ra" (case differs), then i = 1
    // finds "ar" equal to "ar" and returns true. Names shorter than four bytes never stutter.
    for (std::size_t i = 0; i + 4 <= name.size(); ++i)
        if (name.compare(i, 2, name, i + 2, 2) == 0) return true;
    return false;
}

bool StartsWithVowel(const std::string& text) {
    // Tests only the first byte against ASCII vowels, so a name whose first letter is an accented
    // vowel counts as starting with a consonant.
    return !text.empty() && std::string("AEIOUaeiou").find(text.front()) != std::string::npos;
}

// Tests only the last byte, so "Corvina" and "Terraìa" count as feminine and "Corvino" does not.
bool Feminine(const std::string& text) { return !text.empty() && text.back() == 'a'; }

// Lowers only ASCII A-Z and leaves every other byte, including those of accented letters, as it
// is.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// "di Orvano" becomes "d'Orvano", as Italian elides the vowel before another vowel.
std::string Of(const std::string& root) { return StartsWithVowel(root) ? "d'" + root : "di " + root; }

// A landform's word set before a root: "Monte Orvano", "Pieve d'Orvano".
std::string Under(const std::string& landform, const std::string& root) {
    // Drops the trailing " di" and lets Of decide between "di " and "d'": "Pieve di" with "Orvano"
    // gives "Pieve" + " " + "d'Orvano". Landforms without " di" are joined with a single space.
    if (landform.ends_with(" di")) return landform.substr(0, landform.size() - 3) + " " + Of(root);
    return landform + " " + root;
}

// Gives "sul Varno" before a consonant and "sull'Orvano" before a vowel, following
// StartsWithVowel's ASCII-only test.
std::string OnRiver(const std::string& river) { return StartsWithVowel(river) ? "sull'" + river : "sul " + river; }

// The adjective a place lends to its neighbours (Corvisano: Corvisanese).
std::string Adjective(const std::string& root) {
    std::string stem = root;
    // A last byte of 0x80 or above is the final byte of a two-byte accented letter, so two bytes
    // are cut: "Corvisanò" becomes "Corvisan". The loop then strips any trailing plain vowels, so
    // "Corvisano" also becomes "Corvisan", and both give "Corvisanese".
    if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0x80) stem.resize(stem.size() - 2);  // ì, ò, ...
    while (!stem.empty() && std::string("aeiou").find(stem.back()) != std::string::npos) stem.pop_back();
    return stem + "ese";
}

// Every flavour except Alpine and Lombard counts as coastal, which enables the seaside prefixes
// and "Marittima"/"al Mare".
bool Seaside(NameFlavour flavour) { return flavour != NameFlavour::Alpine && flavour != NameFlavour::Lombard; }

}  // namespace

// The vowel after an empty onset is capitalised, since it starts the name. This works because
// kVowels holds only ASCII letters. The Alpine "é" is reached only after a non-empty onset, so it
// is never capitalised.
std::string NameMaker::RawRoot(NameFlavour flavour, double secondSyllable) {
    std::string root = mRandom.Pick(kOnsets);
    std::string vowel = mRandom.Pick(kVowels);
    if (root.empty())
        vowel[0] = static_cast<char>(vowel[0] - 'a' + 'A');
    else if (flavour == NameFlavour::Alpine && mRandom.Chance(0.2))
        vowel = "é";
    // Draws 0-3 give a cluster when the onset is at most one letter; with a longer onset they fall
    // to single middles. Draws 4-7 give a single middle and 8-9 a doubled one. With a two-letter
    // onset, single middles therefore come up 80% of the time and doubled ones 20%.
    const unsigned kind = mRandom.Below(10);
    const bool cluster = root.size() <= 1 && kind < 4;
    std::string middle = mRandom.Pick(cluster ? kClusterMiddles : kind < 8 ? kSingleMiddles : kDoubleMiddles);
    // "Brarr" or "Trur" stumble: after an onset with an r, the next consonants carry none.
    while (root.find('r') != std::string::npos && middle.find('r') != std::string::npos)
        middle = mRandom.Pick(kSingleMiddles);
    root += vowel + middle;
    // The second syllable always uses a single middle, so clusters and doubled consonants appear
    // at most once per root.
    if (mRandom.Chance(secondSyllable)) root += mRandom.Pick(kVowels) + mRandom.Pick(kSingleMiddles);
    // Now and then a stressed final vowel, written with its accent (as in Forlì or Cantù).
    if (mRandom.Chance(0.035)) return root + mRandom.Pick(Words{"à", "ì", "ò", "ù", "è"});
    return root + mRandom.Pick(Endings(flavour));
}

// Draws 0-6 give San, 7-10 Santa, 11-14 Sant' and 15 Santo, which is 7, 4, 4 and 1 in 16.
std::string NameMaker::Saint() {
    const unsigned kind = mRandom.Below(16);
    if (kind < 7) return "San " + mRandom.Pick(kSaintsMale);
    if (kind < 11) return "Santa " + mRandom.Pick(kSaintsFemale);
    if (kind < 15) return "Sant'" + mRandom.Pick(kSaintsVowel);
    return "Santo " + mRandom.Pick(kSaintsSanto);
}

// One draw of 0-99 chooses the form: 0-53 bare root, 54-58 saint with root or adjective, 59-61
// saint with "di", 62-71 landform, 72-75 seaside prefix, 76-79 joined prefix, 80-87 qualifier,
// 88-91 adjective of a second root, 92-94 hyphenated pair, and 95-99 depends on the flavour.
std::string NameMaker::RawTownName(NameFlavour flavour, const std::string& river) {
    const std::string base = RawRoot(flavour, kTownSecondSyllable);
    const unsigned kind = mRandom.Below(100);
    if (kind < 54) return base;
    if (kind < 59) return Saint() + " " + (mRandom.Chance(0.5) ? base : Adjective(base));
    if (kind < 62) return Saint() + " " + Of(base);
    if (kind < 72) return Under(mRandom.Pick(kLandforms), base);
    // For flavours that are not coastal, draws 72-75 skip this branch and fall to the joined
    // prefix, which then covers 72-79.
    if (kind < 76 && Seaside(flavour)) return Under(mRandom.Pick(kSeaside), base);
    if (kind < 80) {
        std::string joined = mRandom.Pick(kJoined);
        if (StartsWithVowel(base)) joined.pop_back();  // Monte + Orso = Montorso
        // The root's first letter is always an ASCII capital, so lowering one byte is enough:
        // "Castel" with "Varno" gives "Castelvarno".
        return joined + Lowered(base.substr(0, 1)) + base.substr(1);
    }
    if (kind < 88) {
        // The ending of the root picks the gender of the adjective: "Corvina Alta" but "Corvino
        // Alto".
        const bool she = Feminine(base);
        switch (mRandom.Below(7)) {
        case 0: return base + (she ? " Superiore" : " Inferiore");
        case 1: return base + (she ? " Alta" : " Alto");
        case 2: return base + (she ? " Nuova" : " Vecchio");
        case 3: return base + " di Sopra";
        case 4: return base + " di Sotto";
        case 5: return base + (Seaside(flavour) ? (she ? " Marittima" : " al Mare") : " Terme");
        default: return base + " " + OnRiver(river);
        }
    }
    // A secondSyllable of 0 never passes Chance, since Unit() is at least 0, so this root is one
    // syllable. The call still consumes a draw.
    if (kind < 92) return base + " " + Adjective(RawRoot(flavour, 0));
    if (kind < 95) return base + "-" + RawRoot(flavour, 0);
    // For Venetian, draws 95-97 give "Ca'" and 98-99 fall through to the bare root. For flavours
    // other than Venetian and Alpine, all of 95-99 give the bare root.
    if (flavour == NameFlavour::Venetian && kind < 98) return "Ca' " + base;
    if (flavour == NameFlavour::Alpine) return mRandom.Chance(0.5) ? "Pré-" + base : base + "-la-Tour";
    return base;
}

// kTaken is matched against the whole name, case-sensitively, so "Monte Roma" is still accepted.
// Bad parts are searched in the lowered name, so a capital at the start does not hide one. Only a
// name that passes every check is recorded, and insert returns false for a name already handed out
// or reserved.
bool NameMaker::Take(const std::string& name) {
    if (kTaken.contains(name) || Stutters(name)) return false;
    const std::string lower = Lowered(name);
    for (const std::string& bad : kBadParts)
        if (lower.find(bad) != std::string::npos) return false;
    return mTaken.insert(name).second;
}

std::string NameMaker::Root(NameFlavour flavour) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        std::string name = RawRoot(flavour, kRootSecondSyllable);
        if (Take(name)) return name;
    }
    throw std::runtime_error("no new root name left");
}

std::string NameMaker::RegionName(NameFlavour flavour) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        std::string name = RawRoot(flavour, kRootSecondSyllable);
        // The stretch word is added before Take, so "Val Corvina" and "Corvina" are checked and
        // recorded as different names.
        if (mRandom.Chance(0.5)) name = mRandom.Pick(kStretches) + " " + name;
        if (Take(name)) return name;
    }
    throw std::runtime_error("no new region name left");
}

std::string NameMaker::TownName(NameFlavour flavour, const std::string& river) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        std::string name = RawTownName(flavour, river);
        if (Take(name)) return name;
    }
    throw std::runtime_error("no new town name left");
}

// Skips Take's checks, so a reserved name is recorded even if it is in kTaken or holds a bad part.
// Later draws that equal it are rejected.
void NameMaker::Reserve(const std::string& name) { mTaken.insert(name); }

}  // namespace norvanta::samplegen
