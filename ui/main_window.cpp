#include "ui/main_window.h"

#include "data/bisection.h"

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
    // A name is added once per run of consecutive rows that share it; the trackers start empty, so an empty
    // name is added only after a non-empty one.
    std::string LastZona, LastRegione, LastProvincia;
    for (int32_t k = 1; k <= mRowCount; ++k) {
        const int32_t r = mIdxZona.GetIndex(k);
        const std::string& Zona = mPlaces->Get(r, norvanta::Zona);
        const std::string& Regione = mPlaces->Get(r, norvanta::Regione);
        const std::string& Provincia = mPlaces->Get(r, norvanta::Provincia);
        if (Zona != LastZona) {
            cmbZona.AddItem(Zona);
            LastZona = Zona;
        }
        if (Regione != LastRegione) {
            cmbRegione.AddItem(Regione);
            LastRegione = Regione;
        }
        if (Provincia != LastProvincia) {
            cmbProvincia.AddItem(Provincia);
            LastProvincia = Provincia;
        }
        cmbCitta.AddItem(mPlaces->Get(r, norvanta::Citta));
    }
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
