#include "place_names.h"

#include "split_mix.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace samplegen {

namespace {

using Words = std::vector<std::string>;

constexpr int kMaxTries = 10000;
// Short roots are the likeliest to hit a real town by chance, so most roots get a second syllable.
constexpr double kRootSecondSyllable = 0.4;  // chief towns and rivers: shorter names
constexpr double kTownSecondSyllable = 0.6;

// Repeats in these lists weight the pick.
const Words kOnsets{"B", "B", "C", "C", "C", "D", "F", "G", "L", "M", "M", "N", "P", "P", "R", "S", "S", "T", "T",
                    "V", "V", "Z", "Br", "Cr", "Fr", "Gr", "Pr", "Tr", "Sp", "St", "Sc", ""};
const Words kVowels{"a", "a", "a", "e", "e", "i", "o", "o", "o", "u"};
// Consonants between two vowels: single ones, doubled ones, and clusters (used only after a one-letter onset, so
// that no root piles cluster on cluster). A second syllable takes a single one, as most Italian names do.
const Words kSingleMiddles{"l", "l", "l", "n", "n", "n", "r", "r", "r", "s", "s", "t", "t", "t", "v", "v", "d", "d",
                           "m", "m", "c", "c", "g", "p", "b", "z"};
const Words kDoubleMiddles{"ll", "nn", "rr", "ss", "tt", "zz", "cc", "pp"};
const Words kClusterMiddles{"rv", "rb", "rc", "rd", "rg", "rm", "rn", "rs", "rt", "lb", "lc", "ld", "lm", "lt",
                            "lv", "nc", "nd", "nt", "ng", "mb", "mp", "sc", "st", "gn", "br", "tr"};

const Words& Endings(NameFlavour Flavour) {
    using F = NameFlavour;
    static const Words Alpine{"az", "ey", "ès", "ier", "oz", "èns", "elle", "ane", "ina", "az"};
    static const Words Lombard{"ate", "ago", "engo", "asco", "one", "ello", "ino", "ano", "iate", "ona", "era", "ate"};
    static const Words Ligurian{"asco", "ia", "aglia", "ino", "ara", "one", "ello", "iso", "egna", "orno", "asca"};
    static const Words Venetian{"igo", "ago", "ese", "ole", "ere", "ola", "ano", "edo", "ino", "ego", "aro"};
    static const Words Friulian{"acco", "icco", "ins", "is", "uzza", "ano", "ons", "ecco", "uz", "ia"};
    static const Words Emilian{"ara", "olo", "iglio", "ano", "ello", "eto", "ella", "ieri", "ate", "orio"};
    static const Words Tuscan{"ano", "ina", "ena", "aia", "olo", "ignano", "oli", "ello", "aio", "ori", "ata"};
    static const Words Central{"ano", "ia", "ona", "eto", "ella", "ino", "ola", "ello", "ara", "ole", "ento"};
    static const Words Southern{"ano", "ella", "ello", "ia", "ara", "oli", "ise", "ito", "one", "aro", "ola"};
    static const Words Apulian{"ano", "ella", "ino", "ignano", "ate", "ulo", "ugno", "ero", "ano", "ìa"};
    static const Words Calabrian{"ia", "ito", "ace", "ese", "ano", "ero", "uso", "ella", "ìa", "ati"};
    static const Words Sicilian{"ara", "eti", "usa", "ello", "ino", "uto", "ona", "ano", "ia", "ica"};
    static const Words Sardinian{"ai", "ulu", "as", "ili", "ui", "ana", "oro", "ùi", "èi", "este", "urru", "us"};
    switch (Flavour) {
    case F::Alpine: return Alpine;
    case F::Lombard: return Lombard;
    case F::Ligurian: return Ligurian;
    case F::Venetian: return Venetian;
    case F::Friulian: return Friulian;
    case F::Emilian: return Emilian;
    case F::Tuscan: return Tuscan;
    case F::Central: return Central;
    case F::Southern: return Southern;
    case F::Apulian: return Apulian;
    case F::Calabrian: return Calabrian;
    case F::Sicilian: return Sicilian;
    case F::Sardinian: return Sardinian;
    }
    throw std::logic_error("unknown name flavour");
}

// Saints by how their title is written: San, Santa, Sant' (before a vowel), Santo (before s and a consonant).
const Words kSaintsMale{"Giorgio", "Martino", "Pietro", "Vito", "Marco", "Biagio", "Lorenzo", "Donato", "Felice",
                        "Benedetto", "Giovanni", "Nicola", "Paolo", "Michele", "Gregorio", "Leucio", "Teodoro",
                        "Cipriano", "Vittore", "Severino", "Mauro", "Romano", "Gavino", "Giuliano", "Clemente"};
const Words kSaintsFemale{"Maria", "Lucia", "Croce", "Caterina", "Margherita", "Giuliana", "Marina", "Teresa",
                          "Vittoria", "Domenica", "Sofia", "Cristina", "Giusta", "Barbara", "Paola"};
const Words kSaintsVowel{"Agata", "Angelo", "Antonio", "Andrea", "Anna", "Elia", "Eufemia", "Ilario", "Orsola",
                         "Elpidio", "Urbano", "Egidio", "Arcangelo", "Ambrogio", "Alessio", "Ermete", "Onofrio",
                         "Eusebio", "Isidoro", "Ippolito"};
const Words kSaintsSanto{"Stefano", "Spirito"};

// Words set before a root, with "di" or without it.
const Words kLandforms{"Monte", "Castel", "Borgo", "Villa", "Rocca", "Torre", "Colle", "Ponte", "Casale", "Serra",
                       "Poggio", "Sasso", "Pieve di", "Bagni di", "Castelnuovo di", "Badia di", "Corte di"};
const Words kSeaside{"Marina di", "Lido di", "Porto"};
// Words joined to a root into one word (Monte + corvo = Montecorvo).
const Words kJoined{"Monte", "Castel", "Rocca", "Villa", "Torre", "Serra", "Pietra", "Fonte"};

// Pieces of rude or unlucky words no generated name may hold.
const Words kBadParts{"cul",  "cazz", "merd", "fic",  "fig",  "troi", "minch", "stronz", "putt", "fott",
                      "cess", "porc", "cacc", "zocc", "pip",  "scem", "negr",  "fess",   "chiav", "porn",
                      "nazi", "anal", "pene", "vagin", "tett", "sega", "suca"};

// Real Italian towns, and everyday words, that the syllables above can spell: no generated name may be one.
const std::set<std::string> kTaken{
    "Ancona", "Anello", "Arezzo", "Assoro", "Asti", "Atella", "Avorio", "Baccano", "Baldoria", "Bambola", "Barano",
    "Bellona", "Bergamo", "Bettola", "Bologna", "Brescia", "Cagliari", "Capito", "Carano", "Caruso", "Casello",
    "Catania", "Cattaro", "Cesena", "Cetina", "Circolo", "Civate", "Cogolo", "Colle", "Como", "Cormano", "Corvino",
    "Cosenza", "Cossano", "Cozzano", "Crosia", "Crotone", "Crucoli", "Cugino", "Dubino", "Faccia", "Firenze", "Foggia",
    "Forcola", "Galati", "Genova", "Golia", "Larino", "Latina", "Lecce", "Livorno", "Lomello", "Lorena", "Lucca",
    "Macello", "Madone", "Magnano", "Mangia", "Marano", "Marmara", "Marone", "Masino", "Massa", "Matera", "Matese",
    "Matino", "Mazzano", "Media", "Medole", "Mezzano", "Milano", "Mirano", "Modena", "Mondano", "Moria", "Mossano",
    "Mulino", "Muzzano", "Napoli", "Novara", "Olona", "Padova", "Pallino", "Parma", "Pascoli", "Patria", "Pavia",
    "Pereto", "Perino", "Perugia", "Pesaro", "Pescara", "Piccoli", "Pisa", "Pistoia", "Pollica", "Porano", "Potenza",
    "Prato", "Provola", "Ragusa", "Ravenna", "Rimini", "Roma", "Salerno", "Salvia", "Sangano", "Sangone", "Sarmeto",
    "Sassari", "Savona", "Scarola", "Scatola", "Sedano", "Sessano", "Siena", "Solano", "Soncino", "Sondrio", "Sorano",
    "Spatola", "Spirano", "Stabia", "Tabella", "Tadino", "Taranto", "Teramo", "Terni", "Tonara", "Torano", "Torino",
    "Tortola", "Trapani", "Trento", "Treviso", "Udine", "Varano", "Varese", "Verona", "Villano", "Visano", "Viterbo",
    "Zibello"};

// "Rarara" or "Trilolo": a syllable said twice in a row.
bool Stutters(const std::string& Name) {
    for (std::size_t I = 0; I + 4 <= Name.size(); ++I)
        if (Name.compare(I, 2, Name, I + 2, 2) == 0) return true;
    return false;
}

bool StartsWithVowel(const std::string& Text) {
    return !Text.empty() && std::string("AEIOUaeiou").find(Text.front()) != std::string::npos;
}

bool Feminine(const std::string& Text) { return !Text.empty() && Text.back() == 'a'; }

std::string Lowered(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; });
    return Text;
}

// "di Orvano" becomes "d'Orvano", as Italian elides the vowel before another vowel.
std::string Of(const std::string& Root) { return StartsWithVowel(Root) ? "d'" + Root : "di " + Root; }

// A landform's word set before a root: "Monte Orvano", "Pieve d'Orvano".
std::string Under(const std::string& Landform, const std::string& Root) {
    if (Landform.ends_with(" di")) return Landform.substr(0, Landform.size() - 3) + " " + Of(Root);
    return Landform + " " + Root;
}

std::string OnRiver(const std::string& River) { return StartsWithVowel(River) ? "sull'" + River : "sul " + River; }

// The adjective a place lends to its neighbours (Corvisano: Corvisanese).
std::string Adjective(const std::string& Root) {
    std::string Stem = Root;
    if (!Stem.empty() && static_cast<unsigned char>(Stem.back()) >= 0x80) Stem.resize(Stem.size() - 2);  // ì, ò, ...
    while (!Stem.empty() && std::string("aeiou").find(Stem.back()) != std::string::npos) Stem.pop_back();
    return Stem + "ese";
}

bool Seaside(NameFlavour Flavour) { return Flavour != NameFlavour::Alpine && Flavour != NameFlavour::Lombard; }

}  // namespace

std::string NameMaker::RawRoot(NameFlavour Flavour, double SecondSyllable) {
    std::string Root = mRandom.Pick(kOnsets);
    std::string Vowel = mRandom.Pick(kVowels);
    if (Root.empty())
        Vowel[0] = static_cast<char>(Vowel[0] - 'a' + 'A');
    else if (Flavour == NameFlavour::Alpine && mRandom.Chance(0.2))
        Vowel = "é";
    const unsigned Kind = mRandom.Below(10);
    const bool Cluster = Root.size() <= 1 && Kind < 4;
    std::string Middle = mRandom.Pick(Cluster ? kClusterMiddles : Kind < 8 ? kSingleMiddles : kDoubleMiddles);
    // "Brarr" or "Trur" stumble: after an onset with an r, the next consonants carry none.
    while (Root.find('r') != std::string::npos && Middle.find('r') != std::string::npos)
        Middle = mRandom.Pick(kSingleMiddles);
    Root += Vowel + Middle;
    if (mRandom.Chance(SecondSyllable)) Root += mRandom.Pick(kVowels) + mRandom.Pick(kSingleMiddles);
    // Now and then a stressed final vowel, written with its accent (as in Forlì or Cantù).
    if (mRandom.Chance(0.035)) return Root + mRandom.Pick(Words{"à", "ì", "ò", "ù", "è"});
    return Root + mRandom.Pick(Endings(Flavour));
}

std::string NameMaker::Saint() {
    const unsigned Kind = mRandom.Below(16);
    if (Kind < 7) return "San " + mRandom.Pick(kSaintsMale);
    if (Kind < 11) return "Santa " + mRandom.Pick(kSaintsFemale);
    if (Kind < 15) return "Sant'" + mRandom.Pick(kSaintsVowel);
    return "Santo " + mRandom.Pick(kSaintsSanto);
}

std::string NameMaker::RawTownName(NameFlavour Flavour, const std::string& River) {
    const std::string Base = RawRoot(Flavour, kTownSecondSyllable);
    const unsigned Kind = mRandom.Below(100);
    if (Kind < 54) return Base;
    if (Kind < 59) return Saint() + " " + (mRandom.Chance(0.5) ? Base : Adjective(Base));
    if (Kind < 62) return Saint() + " " + Of(Base);
    if (Kind < 72) return Under(mRandom.Pick(kLandforms), Base);
    if (Kind < 76 && Seaside(Flavour)) return Under(mRandom.Pick(kSeaside), Base);
    if (Kind < 80) {
        std::string Joined = mRandom.Pick(kJoined);
        if (StartsWithVowel(Base)) Joined.pop_back();  // Monte + Orso = Montorso
        return Joined + Lowered(Base.substr(0, 1)) + Base.substr(1);
    }
    if (Kind < 88) {
        const bool She = Feminine(Base);
        switch (mRandom.Below(7)) {
        case 0: return Base + (She ? " Superiore" : " Inferiore");
        case 1: return Base + (She ? " Alta" : " Alto");
        case 2: return Base + (She ? " Nuova" : " Vecchio");
        case 3: return Base + " di Sopra";
        case 4: return Base + " di Sotto";
        case 5: return Base + (Seaside(Flavour) ? (She ? " Marittima" : " al Mare") : " Terme");
        default: return Base + " " + OnRiver(River);
        }
    }
    if (Kind < 92) return Base + " " + Adjective(RawRoot(Flavour, 0));
    if (Kind < 95) return Base + "-" + RawRoot(Flavour, 0);
    if (Flavour == NameFlavour::Venetian && Kind < 98) return "Ca' " + Base;
    if (Flavour == NameFlavour::Alpine) return mRandom.Chance(0.5) ? "Pré-" + Base : Base + "-la-Tour";
    return Base;
}

bool NameMaker::Take(const std::string& Name) {
    if (kTaken.contains(Name) || Stutters(Name)) return false;
    const std::string Lower = Lowered(Name);
    for (const std::string& Bad : kBadParts)
        if (Lower.find(Bad) != std::string::npos) return false;
    return mTaken.insert(Name).second;
}

std::string NameMaker::Root(NameFlavour Flavour) {
    for (int Try = 0; Try < kMaxTries; ++Try) {
        std::string Name = RawRoot(Flavour, kRootSecondSyllable);
        if (Take(Name)) return Name;
    }
    throw std::runtime_error("no new root name left");
}

std::string NameMaker::TownName(NameFlavour Flavour, const std::string& River) {
    for (int Try = 0; Try < kMaxTries; ++Try) {
        std::string Name = RawTownName(Flavour, River);
        if (Take(Name)) return Name;
    }
    throw std::runtime_error("no new town name left");
}

void NameMaker::Reserve(const std::string& Name) { mTaken.insert(Name); }

}  // namespace samplegen
