// frmMain, the program's only window, and all of its state.
//
// Flow: the program calls Form_Load once; it loads the place table and its four indexes from Norvanta.mdb
// (only the first time), fills the four lists and shows the window. From then on every event comes from the
// toolkit: a pick (Click) in a list narrows the lists below it and writes the names above it (cascade.cpp);
// a hand edit (Change) rebuilds that level from the one above; Find and Find next (find.cpp) search the level
// of the list left last. Every text the program writes is bracketed by that list's mute flag, so the Change
// the write raises does nothing.
#pragma once

#include "data/place_table.h"
#include "data/sorted_index.h"
#include "data/substring_finder.h"
#include "platform/dao/dao.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class frmMain : private FormEvents {
public:
    // The window connects itself to Form's events; Form must outlive it.
    explicit frmMain(Toolkit& Form);

    // The Load handler: loads the places the first time only, then refills all four lists and shows the
    // window. Throws dao::DaoError when the places cannot be loaded; the window is then not shown.
    void Form_Load();
    // Clears the four lists and adds every name of every level, walking the zone index once. All four
    // texts end empty.
    void FillAllLists();

    // Read access for tests and the scenario runner's data commands.
    const norvanta::PlaceTable& Places() const { return *mPlaces; }
    int32_t RowCount() const { return mRowCount; }
    const norvanta::OrdHeap& Index(norvanta::PlaceField Field) const;

private:
    void Click(Control Which) override;
    void Change(Control Which) override;
    void LostFocus(Control Which) override;

    void LoadPlaces();

    // cascade.cpp
    void cmbZona_Click();
    void cmbRegione_Click();
    void cmbProvincia_Click();
    void cmbCitta_Click();
    void cmbZona_Change();
    void cmbRegione_Change();
    void cmbProvincia_Change();
    void cmbCitta_Change();

    // find.cpp
    void cmdTrova_Click();
    void cmdSuccessivo_Click();
    void ShowHit(norvanta::PlaceField Level, int32_t Hit);
    void ShowZonaHit(int32_t Hit);
    void ShowRegioneHit(int32_t Hit);
    void ShowProvinciaHit(int32_t Hit);
    void ShowCittaHit(int32_t Hit);
    std::function<bool(int32_t Row)> SameNameIgnoringCase(norvanta::PlaceField Level, const std::string& Name) const;

    // Adds the names of levels FirstLevel..Citta of the rows at positions Start, Start + 1, ... of Index to
    // their lists, for as long as InRun holds for the row: a zone, region or province name once per run of
    // consecutive rows that share it (the trackers start empty), every city.
    void AddNamesFrom(const norvanta::OrdHeap& Index, norvanta::PlaceField FirstLevel, int32_t Start,
                      const std::function<bool(int32_t Row)>& InRun);
    ComboBox& ListOf(norvanta::PlaceField Level);

    // Writes Text into List with its mute flag raised, so the Change the write raises does nothing.
    void WriteMuted(Control List, std::string_view Text);
    bool& MuteFlag(Control List);
    // Field Field of the row at position Position of Index.
    const std::string& FieldAt(const norvanta::OrdHeap& Index, int32_t Position, norvanta::PlaceField Field) const;
    // The first position of Value in its level's index; nothing when the level holds no such name.
    std::optional<int32_t> FindFirstPos(std::string_view Value, norvanta::PlaceField Field) const;

    Toolkit& mForm;
    ComboBox& cmbZona;
    ComboBox& cmbRegione;
    ComboBox& cmbProvincia;
    ComboBox& cmbCitta;

    // Place data, loaded once.
    std::unique_ptr<norvanta::PlaceTable> mPlaces;
    int32_t mRowCount = 0;
    bool mLoaded = false;
    std::unique_ptr<dao::Database> mDatabase;
    std::unique_ptr<dao::Recordset> mRecordset;
    norvanta::OrdHeap mIdxZona;
    norvanta::OrdHeap mIdxRegione;
    norvanta::OrdHeap mIdxProvincia;
    norvanta::OrdHeap mIdxCitta;

    // User-interface state.
    bool mMuteZona = false;
    bool mMuteRegione = false;
    bool mMuteProvincia = false;
    bool mMuteCitta = false;
    std::string mLastFocus;
    int16_t mSearchKind = 0;
    std::string mSearchText;
    std::unique_ptr<norvanta::FindNextStr> mFinder;
};

}  // namespace ui
