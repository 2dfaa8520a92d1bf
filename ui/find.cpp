// Find and Find next: search one level for names that contain a text, ignoring case, and show each hit.
// A hit is shown much as a pick, but its walk starts at the hit itself and goes on while the names are equal
// once lower-cased, so names that differ only in case are walked together.
#include "ui/main_window.h"

#include "data/text.h"

#include <array>

namespace ui {

using norvanta::Citta;
using norvanta::PlaceField;
using norvanta::Provincia;
using norvanta::Regione;
using norvanta::Zona;

namespace {

// The texts of one level's search. The level is chosen by the name of the list left last.
struct SearchLevel {
    std::string_view ListName;
    PlaceField Field;
    std::string_view Prompt;
    std::string_view Title;
    std::string_view NotFoundText;
    std::string_view NotFoundTitle;
    std::string_view NoMoreText;
    std::string_view NoMoreTitle;
};

constexpr std::array<SearchLevel, 4> kSearchLevels{{
    {"cmbZona", Zona, "Immetti la zona da trovare", "Trova una zona", "Questa zona non esiste.",
     "Zona non trovata", "Non ci sono altre zone così.", "Altra zona non trovata"},
    {"cmbRegione", Regione, "Immetti la regione da trovare", "Trova una regione", "Questa regione non esiste.",
     "Regione non trovata", "Non ci sono altre regioni così.", "Altra regione non trovata"},
    {"cmbProvincia", Provincia, "Immetti la provincia da trovare", "Trova una provincia",
     "Questa provincia non esiste.", "Provincia non trovata", "Non ci sono altre provincie così.",
     "Altra provincia non trovata"},
    {"cmbCitta", Citta, "Immetti la città da trovare", "Trova una città", "Questa città non esiste.",
     "Città non trovata", "Non ci sono altre città così.", "Altra città non trovata"},
}};

const SearchLevel* LevelOfList(std::string_view ListName)
{
    for (const SearchLevel& Level : kSearchLevels) {
        if (Level.ListName == ListName)
            return &Level;
    }
    return nullptr;
}

const SearchLevel& LevelOfField(int16_t Field)
{
    return kSearchLevels.at(static_cast<size_t>(Field - 1));
}

}  // namespace

void frmMain::cmdTrova_Click()
{
    const SearchLevel* Level = LevelOfList(mLastFocus);
    if (Level == nullptr)
        return;
    const std::string Answer = mForm.InputBox(Level->Prompt, Level->Title);
    if (Answer.empty())
        return;  // cancelled: the previous search stays as it was
    mSearchText = Answer;
    mSearchKind = Level->Field;
    if (!mFinder)
        mFinder = std::make_unique<norvanta::FindNextStr>();
    mFinder->Reset(*mPlaces, Level->Field, Index(Level->Field), 1, mRowCount);
    int32_t Hit = 0;
    if (mFinder->FindNext(Answer, Hit))
        ShowHit(Level->Field, Hit);
    else
        mForm.MsgBox(Level->NotFoundText, Level->NotFoundTitle);
}

void frmMain::cmdSuccessivo_Click()
{
    if (mSearchKind < Zona || mSearchKind > Citta)
        return;
    if (mSearchText.empty())
        return;
    const SearchLevel& Level = LevelOfField(mSearchKind);
    int32_t Hit = 0;
    if (mFinder->FindNext(mSearchText, Hit))
        ShowHit(Level.Field, Hit);
    else
        mForm.MsgBox(Level.NoMoreText, Level.NoMoreTitle);
}

void frmMain::ShowHit(PlaceField Level, int32_t Hit)
{
    switch (Level) {
    case Zona: return ShowZonaHit(Hit);
    case Regione: return ShowRegioneHit(Hit);
    case Provincia: return ShowProvinciaHit(Hit);
    case Citta: return ShowCittaHit(Hit);
    }
}

// A hit's walk goes on while a row's name, lower-cased, equals the hit's name lower-cased: names that differ
// only in case and lie next to each other are walked together, and the walk never runs on into another name
// whose place in the code-unit order differs from its place once lower-cased (zones B and a).
std::function<bool(int32_t Row)> frmMain::SameNameIgnoringCase(PlaceField Level, const std::string& Name) const
{
    return [this, Level, LowerName = norvanta::ToLower(Name), LowerField = std::string()](int32_t Row) mutable {
        norvanta::ToLowerInto(mPlaces->Get(Row, Level), LowerField);
        return LowerField == LowerName;
    };
}

void frmMain::ShowZonaHit(int32_t Hit)
{
    const std::string n = FieldAt(mIdxZona, Hit, Zona);
    WriteMuted(Control::cmbZona, n);
    cmbRegione.Clear();
    cmbProvincia.Clear();
    cmbCitta.Clear();
    AddNamesFrom(mIdxZona, Regione, Hit, SameNameIgnoringCase(Zona, n));
}

void frmMain::ShowRegioneHit(int32_t Hit)
{
    const std::string n = FieldAt(mIdxRegione, Hit, Regione);
    WriteMuted(Control::cmbRegione, n);
    cmbProvincia.Clear();
    cmbCitta.Clear();
    AddNamesFrom(mIdxRegione, Provincia, Hit, SameNameIgnoringCase(Regione, n));
    WriteMuted(Control::cmbZona, FieldAt(mIdxRegione, Hit, Zona));
}

void frmMain::ShowProvinciaHit(int32_t Hit)
{
    const std::string n = FieldAt(mIdxProvincia, Hit, Provincia);
    WriteMuted(Control::cmbProvincia, n);
    cmbCitta.Clear();
    AddNamesFrom(mIdxProvincia, Citta, Hit, SameNameIgnoringCase(Provincia, n));
    WriteMuted(Control::cmbZona, FieldAt(mIdxProvincia, Hit, Zona));
    WriteMuted(Control::cmbRegione, FieldAt(mIdxProvincia, Hit, Regione));
}

void frmMain::ShowCittaHit(int32_t Hit)
{
    WriteMuted(Control::cmbCitta, FieldAt(mIdxCitta, Hit, Citta));
    WriteMuted(Control::cmbZona, FieldAt(mIdxCitta, Hit, Zona));
    WriteMuted(Control::cmbRegione, FieldAt(mIdxCitta, Hit, Regione));
    WriteMuted(Control::cmbProvincia, FieldAt(mIdxCitta, Hit, Provincia));
}

}  // namespace ui
