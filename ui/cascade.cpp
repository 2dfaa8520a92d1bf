// The cascade of the four lists: a pick narrows the lists below and writes the names above; a hand edit
// rebuilds its level from the level above. Every walk compares names exactly, by code unit, and starts at the
// first position of the picked name in its level's own index, where the rows of one name lie together.
#include "ui/main_window.h"

namespace ui {

using norvanta::Citta;
using norvanta::Provincia;
using norvanta::Regione;
using norvanta::Zona;

void frmMain::cmbZona_Click()
{
    cmbRegione.Clear();
    cmbProvincia.Clear();
    cmbCitta.Clear();
    const std::string z = cmbZona.Text();
    const std::optional<int32_t> a = FindFirstPos(z, Zona);
    if (!a)
        return;
    AddNamesFrom(mIdxZona, Regione, *a, [&](int32_t Row) { return !(mPlaces->Get(Row, Zona) > z); });
}

void frmMain::cmbRegione_Click()
{
    cmbProvincia.Clear();
    cmbCitta.Clear();
    const std::string g = cmbRegione.Text();
    const std::optional<int32_t> a = FindFirstPos(g, Regione);
    if (!a)
        return;
    AddNamesFrom(mIdxRegione, Provincia, *a, [&](int32_t Row) { return !(mPlaces->Get(Row, Regione) > g); });
    WriteMuted(Control::cmbZona, FieldAt(mIdxRegione, *a, Zona));
}

void frmMain::cmbProvincia_Click()
{
    cmbCitta.Clear();
    const std::string p = cmbProvincia.Text();
    const std::optional<int32_t> a = FindFirstPos(p, Provincia);
    if (!a)
        return;
    AddNamesFrom(mIdxProvincia, Citta, *a, [&](int32_t Row) { return !(mPlaces->Get(Row, Provincia) > p); });
    WriteMuted(Control::cmbZona, FieldAt(mIdxProvincia, *a, Zona));
    WriteMuted(Control::cmbRegione, FieldAt(mIdxProvincia, *a, Regione));
}

void frmMain::cmbCitta_Click()
{
    const std::string c = cmbCitta.Text();
    const std::optional<int32_t> a = FindFirstPos(c, Citta);
    if (!a)
        return;
    WriteMuted(Control::cmbZona, FieldAt(mIdxCitta, *a, Zona));
    WriteMuted(Control::cmbRegione, FieldAt(mIdxCitta, *a, Regione));
    WriteMuted(Control::cmbProvincia, FieldAt(mIdxCitta, *a, Provincia));
}

void frmMain::cmbZona_Change()
{
    if (mMuteZona)
        return;
    Form_Load();
}

void frmMain::cmbRegione_Change()
{
    if (mMuteRegione)
        return;
    if (!cmbZona.Text().empty())
        cmbZona_Click();
    else
        WriteMuted(Control::cmbRegione, "");
}

void frmMain::cmbProvincia_Change()
{
    if (mMuteProvincia)
        return;
    if (!cmbRegione.Text().empty())
        cmbRegione_Click();
    else
        WriteMuted(Control::cmbProvincia, "");
}

void frmMain::cmbCitta_Change()
{
    if (mMuteCitta)
        return;
    if (!cmbProvincia.Text().empty())
        cmbProvincia_Click();
    else
        WriteMuted(Control::cmbCitta, "");
}

}  // namespace ui
