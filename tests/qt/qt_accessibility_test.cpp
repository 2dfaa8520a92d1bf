// What a screen reader is told about the window, through Qt's accessibility interfaces (which AT-SPI serves to
// Orca): each list is named by its label and labelled by it, the label coming first; the buttons say what they do
// and their keys; the map has a name and says what it shows; the search field is named, and its results are the
// items of a list that says how many there are.
#include "platform/qt/qt_search_field.h"
#include "support/temp_folder.h"
#include "tests/qt/qt_test_support.h"
#include "ui/search_texts.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QListWidget>

namespace {

using WindowForAScreenReader = norvanta::test::ShownWindow;

QAccessibleInterface& Accessible(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (accessible == nullptr) throw std::runtime_error("no accessible interface");
    return *accessible;
}

TEST_F(WindowForAScreenReader, EachListIsNamedAndLabelledByItsLabelWhichComesFirst) {
    QAccessibleInterface& window = Accessible(toolkit.Window());
    const struct {
        norvanta::ui::Control list;
        const char* label;
    } lists[] = {{norvanta::ui::Control::ZoneList, "Zona"},
                 {norvanta::ui::Control::RegionList, "Regione"},
                 {norvanta::ui::Control::ProvinceList, "Provincia"},
                 {norvanta::ui::Control::CityList, "Città"}};
    for (const auto& each : lists) {
        SCOPED_TRACE(each.label);
        QAccessibleInterface& list = Accessible(toolkit.Widget(each.list));
        EXPECT_EQ(list.role(), QAccessible::ComboBox);
        EXPECT_EQ(list.text(QAccessible::Name).toStdString(), each.label);
        const auto labels = list.relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        QAccessibleInterface* label = labels.front().first;
        EXPECT_EQ(label->role(), QAccessible::StaticText);
        EXPECT_EQ(label->text(QAccessible::Name).toStdString(), each.label);
        EXPECT_LT(window.indexOfChild(label), window.indexOfChild(&list));
    }
}

TEST_F(WindowForAScreenReader, ButtonsSayWhatTheyDoAndTheirKeys) {
    const struct {
        norvanta::ui::Control button;
        const char* name;
        const char* description;
    } buttons[] = {{norvanta::ui::Control::FindButton, "Trova", "Tasto: Ctrl+F"},
                   {norvanta::ui::Control::FindNextButton, "Trova successivo", "Tasto: F3"}};
    for (const auto& each : buttons) {
        QAccessibleInterface& button = Accessible(toolkit.Widget(each.button));
        EXPECT_EQ(button.role(), QAccessible::Button);
        EXPECT_EQ(button.text(QAccessible::Name).toStdString(), each.name);
        EXPECT_EQ(button.text(QAccessible::Description).toStdString(), each.description);
    }
}

TEST_F(WindowForAScreenReader, SearchFieldIsNamedAndItsResultsAreCountedListItems) {
    QAccessibleInterface& field = Accessible(toolkit.SearchBox());
    EXPECT_EQ(field.role(), QAccessible::EditableText);
    EXPECT_EQ(field.text(QAccessible::Name).toStdString(), "Cerca");
    QAccessibleInterface& list = Accessible(toolkit.SearchBox().ResultList());
    EXPECT_EQ(list.role(), QAccessible::List);
    EXPECT_EQ(list.text(QAccessible::Name).toStdString(), "Risultati");

    using norvanta::data::Message;
    const norvanta::ui::FoundResult fabro{Message::Verbatim("Fabro, Perla, Umbria, Sud"), {}};
    toolkit.Search().ShowResults({{Message::Verbatim("Abriola, Ossa, Val Tèrmia, Nord"), {{0, 3}}}, fabro},
                                 norvanta::ui::kNothingFound);
    EXPECT_EQ(field.text(QAccessible::Description).toStdString(), "2 risultati");
    EXPECT_EQ(list.text(QAccessible::Description).toStdString(), "2 risultati");
    ASSERT_EQ(list.childCount(), 2);
    EXPECT_EQ(list.child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(list.child(1)->text(QAccessible::Name).toStdString(), "Fabro, Perla, Umbria, Sud");

    toolkit.Search().ShowResults({fabro}, norvanta::ui::kNothingFound);
    EXPECT_EQ(field.text(QAccessible::Description).toStdString(), "1 risultato");
    toolkit.Search().ShowResults({}, norvanta::ui::kNothingFound);
    EXPECT_EQ(field.text(QAccessible::Description).toStdString(), "Nessun luogo trovato");
    // With no list, the field is described by its placeholder, which gives its key.
    toolkit.Search().HideResults();
    EXPECT_EQ(field.text(QAccessible::Description).toStdString(), "Cerca un luogo (Ctrl+K)");
}

// The map read in a folder of its own, with no picture and with one.
TEST(MapForAScreenReader, IsNamedAndSaysWhatItShows) {
    norvanta::test::EnsureApplication();
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "with Norvanta.png" : "without a picture");
        const norvanta::support::TempFolder folder;
        const norvanta::support::InFolder here(folder.Path());
        if (picture) {
            ASSERT_TRUE(QImage(50, 40, QImage::Format_RGB32).save(QStringLiteral("Norvanta.png")));
        }
        norvanta::qt::QtToolkit toolkit;
        toolkit.Show();
        QAccessibleInterface& map = Accessible(*toolkit.Window().findChild<QLabel*>(QStringLiteral("imgMap")));
        EXPECT_EQ(map.text(QAccessible::Name).toStdString(), "Mappa");
        EXPECT_EQ(map.text(QAccessible::Description).toStdString(),
                  picture
                      ? "La mappa dei luoghi, dall'immagine Norvanta.png"
                      : "Nessuna mappa: per vederne una, mettere il disegno Norvanta.svg, i confini Norvanta.geojson "
                        "o Norvanta.shp o l'immagine Norvanta.png accanto a Norvanta.mdb");
        EXPECT_EQ(map.role(), picture ? QAccessible::Graphic : QAccessible::StaticText);
    }
}

}  // namespace
