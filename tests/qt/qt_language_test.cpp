// The window in each language it speaks, its translations installed as the program installs them: its labels, its
// buttons' tooltips, names and keys, the map's name and note, the search field's words, the Find dialog and its
// message, with Qt's own buttons in the same language. The places' names stay as they are in every language, even
// those that are words the window says.
#include "data/places.h"
#include "platform/language/translations.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_search_field.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

#include <memory>

namespace {

using norvanta::ui::Control;

// What a dialog showed: its title, its text, and its buttons' captions.
struct Dialog {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

// Clicks Find with the zone list left last, answers the input dialog with answer and closes the message that follows;
// returns what each showed.
std::vector<Dialog> FindZone(norvanta::qt::QtToolkit& toolkit, const QString& answer) {
    std::vector<Dialog> seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&seen, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        Dialog shown{dialog->windowTitle().toStdString(), "", {}};
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            shown.buttons.push_back(button->text().remove(QLatin1Char('&')).toStdString());
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            shown.text = input->labelText().toStdString();
            norvanta::support::TypeText(*input->findChild<QLineEdit*>(), answer);
            norvanta::support::ClickCentre(*input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        } else {
            shown.text = static_cast<QMessageBox*>(dialog)->text().toStdString();
            static_cast<QDialog*>(dialog)->accept();
        }
        seen.push_back(shown);
    });
    watch.start();
    toolkit.ListBox(norvanta::data::Level::Zone).setFocus();
    QTest::keyClick(toolkit.Window().windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return seen;
}

std::vector<std::string> Shown(const QListWidget& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.count(); ++row) rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

TEST(WindowLanguage, EveryTextIsInTheLanguageSpokenAndEveryNameAsItIs) {
    norvanta::test::EnsureApplication();
    struct Spoken {
        const char* language;
        std::vector<std::string> labels;
        std::string findTooltip;
        std::string findNextName;
        std::string findKey;
        std::string mapName;
        std::string noMap;  // how the map's note starts
        std::string placeholder;
        std::string searchName;
        std::vector<Dialog> find;
        std::string nothingFound;
        std::vector<std::string> results;  // of a search for "città"
    };
    const Spoken spoken[] = {
        {"it",
         {"Zona", "Regione", "Provincia", "Città"},
         "Trova (Ctrl+F)",
         "Trova successivo",
         "Tasto: Ctrl+F",
         "Mappa",
         "Nessuna mappa\n\nPer vederne una, mettere il disegno Norvanta.svg",
         "Cerca un luogo (Ctrl+K)",
         "Cerca",
         {{"Trova una zona", "Immetti la zona da trovare", {"OK", "Annulla"}},
          {"Zona non trovata", "Questa zona non esiste.", {"OK"}}},
         "Nessun luogo trovato",
         {"Città (zona)", "Zona, Città (regione)", "Trova, Zona, Città (provincia)", "Mappa, Trova, Zona, Città"}},
        {"en",
         {"Zone", "Region", "Province", "City"},
         "Find (Ctrl+F)",
         "Find next",
         "Key: Ctrl+F",
         "Map",
         "No map\n\nTo see one, put the drawing Norvanta.svg",
         "Find a place (Ctrl+K)",
         "Search",
         {{"Find a zone", "Enter the zone to find", {"OK", "Cancel"}},
          {"Zone not found", "This zone does not exist.", {"OK"}}},
         "No place found",
         {"Città (zone)", "Zona, Città (region)", "Trova, Zona, Città (province)", "Mappa, Trova, Zona, Città"}},
    };
    const auto places = std::make_shared<const norvanta::data::Places>(
        std::vector<norvanta::data::PlaceRow>{{"Città", "Zona", "Trova", "Mappa"}});
    places->Search();  // as the program makes it once the window is shown, before a person types
    for (const Spoken& s : spoken) {
        SCOPED_TRACE(s.language);
        norvanta::language::Translations translations(s.language);
        translations.Install();
        norvanta::qt::QtToolkit toolkit;
        norvanta::ui::MainWindow window(toolkit, places);
        window.Open();
        norvanta::support::MakeActive(toolkit.Window());

        std::vector<std::string> labels;
        for (const char* label : {"Label1", "Label2", "Label3", "Label4"})
            labels.push_back(toolkit.Window().findChild<QLabel*>(label)->text().toStdString());
        EXPECT_EQ(labels, s.labels);
        for (Control list : {Control::ZoneList, Control::CityList})
            EXPECT_EQ(toolkit.Widget(list).accessibleName().toStdString(), s.labels[static_cast<std::size_t>(list)]);
        const QWidget& find = toolkit.Widget(Control::FindButton);
        EXPECT_EQ(find.toolTip().toStdString(), s.findTooltip);
        EXPECT_EQ(find.accessibleDescription().toStdString(), s.findKey);
        EXPECT_EQ(toolkit.Widget(Control::FindNextButton).accessibleName().toStdString(), s.findNextName);
        EXPECT_EQ(toolkit.Map().accessibleName().toStdString(), s.mapName);
        EXPECT_TRUE(toolkit.Map().text().toStdString().starts_with(s.noMap)) << toolkit.Map().text().toStdString();
        EXPECT_EQ(toolkit.SearchBox().placeholderText().toStdString(), s.placeholder);
        EXPECT_EQ(toolkit.SearchBox().accessibleName().toStdString(), s.searchName);
        EXPECT_EQ(toolkit.ListBox(norvanta::data::Level::Zone).itemText(0).toStdString(), "Città");

        const std::vector<Dialog> dialogs = FindZone(toolkit, QStringLiteral("zz"));
        ASSERT_EQ(dialogs.size(), s.find.size());
        for (std::size_t d = 0; d < dialogs.size(); ++d) {
            EXPECT_EQ(dialogs[d].title, s.find[d].title);
            EXPECT_EQ(dialogs[d].text, s.find[d].text);
            EXPECT_EQ(dialogs[d].buttons, s.find[d].buttons);
        }

        norvanta::qt::QtSearchField& search = toolkit.SearchBox();
        search.setFocus();
        norvanta::support::TypeText(search, QStringLiteral("qqq"));
        EXPECT_EQ(Shown(search.ResultList()), std::vector<std::string>{s.nothingFound});
        search.clear();
        norvanta::support::TypeText(search, QStringLiteral("città"));
        EXPECT_EQ(Shown(search.ResultList()), s.results);
    }
}

}  // namespace
