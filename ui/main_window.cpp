#include "ui/main_window.h"

#include "data/bisection.h"

#include <array>
#include <stdexcept>

namespace ui {

frmMain::frmMain(Toolkit& Form)
    : mForm(Form),
      cmbZona(Form.List(Control::cmbZona)),
      cmbRegione(Form.List(Control::cmbRegione)),
      cmbProvincia(Form.List(Control::cmbProvincia)),
      cmbCitta(Form.List(Control::cmbCitta)),
      mPlaces(std::make_unique<norvanta::PlaceTable>())
{
    mForm.Connect(*this);
}

void frmMain::Form_Load()
{
    if (!mLoaded)
        LoadPlaces();
    FillAllLists();
    mForm.Show();
}

void frmMain::LoadPlaces()
{
    mDatabase = dao::DBEngine::OpenDatabase("Norvanta.mdb", true);
    mRecordset = mDatabase->OpenRecordset("qryPrgmTutte");
    mRowCount = norvanta::ReadPlaces(*mRecordset, *mPlaces);
    mIdxZona = norvanta::BuildIndexZona(*mPlaces, mRowCount);
    mIdxRegione = norvanta::BuildIndexRegione(*mPlaces, mRowCount);
    mIdxProvincia = norvanta::BuildIndexProvincia(*mPlaces, mRowCount);
    mIdxCitta = norvanta::BuildIndexCitta(*mPlaces, mRowCount);
    mLoaded = true;
}

void frmMain::FillAllLists()
{
    cmbZona.Clear();
    cmbRegione.Clear();
    cmbProvincia.Clear();
    cmbCitta.Clear();
    AddNamesFrom(mIdxZona, norvanta::Zona, 1, [](int32_t) { return true; });
}

void frmMain::AddNamesFrom(const norvanta::OrdHeap& Index, norvanta::PlaceField FirstLevel, int32_t Start,
                           const std::function<bool(int32_t Row)>& InRun)
{
    // Trackers of the last zone, region and province added; a city is added for every row.
    std::array<std::string, 3> Last;
    for (int32_t k = Start; k <= mRowCount; ++k) {
        const int32_t r = Index.GetIndex(k);
        if (!InRun(r))
            break;
        for (int16_t Level = FirstLevel; Level < norvanta::Citta; ++Level) {
            const std::string& Name = mPlaces->Get(r, Level);
            if (Name != Last[Level - 1]) {
                ListOf(static_cast<norvanta::PlaceField>(Level)).AddItem(Name);
                Last[Level - 1] = Name;
            }
        }
        cmbCitta.AddItem(mPlaces->Get(r, norvanta::Citta));
    }
}

ComboBox& frmMain::ListOf(norvanta::PlaceField Level)
{
    switch (Level) {
    case norvanta::Zona: return cmbZona;
    case norvanta::Regione: return cmbRegione;
    case norvanta::Provincia: return cmbProvincia;
    case norvanta::Citta: return cmbCitta;
    }
    throw std::invalid_argument("no list for field " + std::to_string(Level));
}

const norvanta::OrdHeap& frmMain::Index(norvanta::PlaceField Field) const
{
    switch (Field) {
    case norvanta::Zona: return mIdxZona;
    case norvanta::Regione: return mIdxRegione;
    case norvanta::Provincia: return mIdxProvincia;
    case norvanta::Citta: return mIdxCitta;
    }
    throw std::invalid_argument("no index for field " + std::to_string(Field));
}

void frmMain::Click(Control Which)
{
    switch (Which) {
    case Control::cmbZona: return cmbZona_Click();
    case Control::cmbRegione: return cmbRegione_Click();
    case Control::cmbProvincia: return cmbProvincia_Click();
    case Control::cmbCitta: return cmbCitta_Click();
    case Control::cmdTrova: return cmdTrova_Click();
    case Control::cmdSuccessivo: return cmdSuccessivo_Click();
    }
}

void frmMain::Change(Control Which)
{
    switch (Which) {
    case Control::cmbZona: return cmbZona_Change();
    case Control::cmbRegione: return cmbRegione_Change();
    case Control::cmbProvincia: return cmbProvincia_Change();
    case Control::cmbCitta: return cmbCitta_Change();
    case Control::cmdTrova:
    case Control::cmdSuccessivo: break;
    }
    throw std::logic_error("a button has no text to change: " + std::string(ControlName(Which)));
}

// Find searches the level of the control left last; Find next has no LostFocus handler, so leaving it
// keeps the name of the control left before.
void frmMain::LostFocus(Control Which)
{
    if (Which != Control::cmdSuccessivo)
        mLastFocus = ControlName(Which);
}

void frmMain::WriteMuted(Control List, std::string_view Text)
{
    bool& Mute = MuteFlag(List);
    Mute = true;
    mForm.List(List).SetText(Text);
    Mute = false;
}

bool& frmMain::MuteFlag(Control List)
{
    switch (List) {
    case Control::cmbZona: return mMuteZona;
    case Control::cmbRegione: return mMuteRegione;
    case Control::cmbProvincia: return mMuteProvincia;
    case Control::cmbCitta: return mMuteCitta;
    case Control::cmdTrova:
    case Control::cmdSuccessivo: break;
    }
    throw std::logic_error("a button has no mute flag: " + std::string(ControlName(List)));
}

const std::string& frmMain::FieldAt(const norvanta::OrdHeap& Index, int32_t Position,
                                    norvanta::PlaceField Field) const
{
    return mPlaces->Get(Index.GetIndex(Position), Field);
}

std::optional<int32_t> frmMain::FindFirstPos(std::string_view Value, norvanta::PlaceField Field) const
{
    return norvanta::FindFirstPos(Value, Field, Index(Field), *mPlaces, mRowCount);
}

}  // namespace ui
