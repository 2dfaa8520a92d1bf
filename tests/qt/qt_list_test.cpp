// The contract of one list on the real Qt widgets: what the program's Clear, AddItem and Text writes raise,
// how the items sort, and which of a person's actions are picks and edits.
#include "tests/qt/qt_test_support.h"

#include <functional>
#include <stdexcept>

#include <qtestspontaneevent.h>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWindow>

namespace {

using norvanta::test::ShownWindow;
using norvanta::ui::Control;
using Strings = std::vector<std::string>;

using ListContract = ShownWindow;

TEST_F(ListContract, TextWriteRaisesExactlyOneChangeAndNoClick) {
    struct Case {
        const char* name;
        std::string before;
        std::string written;
    };
    for (const Case& row : {Case{"new text", "", "Nord"}, Case{"same text again", "Nord", "Nord"},
                            Case{"text of a non-current item", "", "Sud"}, Case{"empty over text", "Sud", ""}}) {
        SCOPED_TRACE(row.name);
        norvanta::qt::QtComboBox& zone = List(Control::ZoneList);
        zone.Clear();
        Fill(Control::ZoneList, {"Nord", "Sud"});
        QCoreApplication::processEvents();
        zone.lineEdit()->setText(QString::fromStdString(row.before));
        events.Take();
        zone.SetText(row.written);
        EXPECT_EQ(events.Take(), Strings{"Change cmbZona"});
        EXPECT_EQ(zone.Text(), row.written);
    }
}

TEST_F(ListContract, ClearAndAddItemRaiseNothingAndLeaveTheTextAlone) {
    norvanta::qt::QtComboBox& city = List(Control::CityList);
    Fill(Control::CityList, {"Roma", "Bari"});
    PickRow(Control::CityList, 1);
    ASSERT_EQ(city.Text(), "Roma");
    events.Take();

    city.Clear();
    EXPECT_EQ(city.Text(), "");
    EXPECT_EQ(Items(Control::CityList), Strings{});

    // Qt would show the first item added to an empty list; the text stays as the program left it.
    city.SetText("zzz");
    events.Take();
    Fill(Control::CityList, {"Lecce", "Asti"});
    EXPECT_EQ(Items(Control::CityList), (Strings{"Asti", "Lecce"}));
    EXPECT_EQ(city.Text(), "zzz");
    city.Clear();
    Fill(Control::CityList, {"Lecce", "Asti"});
    EXPECT_EQ(Items(Control::CityList), (Strings{"Asti", "Lecce"}));
    EXPECT_EQ(city.Text(), "");
    EXPECT_EQ(city.currentIndex(), -1);
    EXPECT_EQ(events.Take(), Strings{});
}

TEST_F(ListContract, ItemsSortItalianIgnoringCaseAndEqualItemsKeepTheirOrder) {
    Fill(Control::CityList, {"zeta", "Èrba", "città", "b", "Città", "citta", "Ab", "a", "A", "erba", ""});
    EXPECT_EQ(Items(Control::CityList),
              (Strings{"", "a", "A", "Ab", "b", "citta", "città", "Città", "erba", "Èrba", "zeta"}));
    // Added later, equal items go after those already there.
    Fill(Control::CityList, {"B", "CITTÀ", "a"});
    EXPECT_EQ(Items(Control::CityList),
              (Strings{"", "a", "A", "a", "Ab", "b", "B", "citta", "città", "Città", "CITTÀ", "erba", "Èrba", "zeta"}));
}

// The lists hold the learnt order's own items: a new order is refused while any list holds an item, queued or not.
TEST_F(ListContract, TheOrderChangesOnlyWhileTheListsAreEmpty) {
    Fill(Control::RegionList, {"Lazio"});
    EXPECT_THROW(toolkit.UseItemOrder(norvanta::qt::ItemOrder()), std::logic_error);
    QCoreApplication::processEvents();
    EXPECT_THROW(toolkit.UseItemOrder(norvanta::qt::ItemOrder()), std::logic_error);
    List(Control::RegionList).Clear();
    EXPECT_NO_THROW(toolkit.UseItemOrder(norvanta::qt::ItemOrder()));
}

// Queued items are in place before anyone can see or pick them, without waiting for the event loop.
TEST_F(ListContract, AddedItemsAreInPlaceWhenTheListOpensOrAKeyArrives) {
    Fill(Control::ZoneList, {"Sud", "Nord"});
    EXPECT_EQ(OpenList(Control::ZoneList).model()->rowCount(), 2);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    List(Control::ZoneList).Clear();
    events.Take();

    Fill(Control::ZoneList, {"Sud", "Nord"});
    Key(Control::ZoneList, Qt::Key_Down);
    EXPECT_EQ(events.Take(), Strings{"Click cmbZona \"Nord\""});
}

TEST_F(ListContract, PersonsPickRaisesOneClickWithTheTextSetAndNoChange) {
    Fill(Control::RegionList, {"Alpina", "Marina", "Piana"});
    PickRow(Control::RegionList, 1);
    EXPECT_EQ(events.Take(), (Strings{"LostFocus cmbZona", "Click cmbRegione \"Marina\""}));

    // Picking the current item again after the program wrote another text still shows the item.
    List(Control::RegionList).SetText("altro");
    events.Take();
    PickRow(Control::RegionList, 1);
    EXPECT_EQ(events.Take(), Strings{"Click cmbRegione \"Marina\""});

    // Return on the item highlighted in the open list.
    QWindow* popup = OpenList(Control::RegionList).window()->windowHandle();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(events.Take(), Strings{"Click cmbRegione \"Piana\""});

    // Each Up or Down with the list closed.
    Key(Control::RegionList, Qt::Key_Up);
    Key(Control::RegionList, Qt::Key_Up);
    Key(Control::RegionList, Qt::Key_Up);
    EXPECT_EQ(events.Take(), (Strings{"Click cmbRegione \"Marina\"", "Click cmbRegione \"Alpina\""}));
}

TEST_F(ListContract, EachKeystrokeIsOneChangeWithNoCompletionAndNoInsert) {
    Fill(Control::ZoneList, {"banana", "Nord"});
    QTest::keyClicks(&List(Control::ZoneList), "ba");
    EXPECT_EQ(List(Control::ZoneList).Text(), "ba");
    QTest::keyClick(&List(Control::ZoneList), Qt::Key_Backspace);
    EXPECT_EQ(events.Take(), (Strings{"Change cmbZona", "Change cmbZona", "Change cmbZona"}));
    Key(Control::ZoneList, Qt::Key_Return);
    EXPECT_EQ(Items(Control::ZoneList), (Strings{"banana", "Nord"}));
    EXPECT_EQ(List(Control::ZoneList).Text(), "b");
    EXPECT_EQ(events.Take(), Strings{});
}

// Qt reports a text equal to an item as activated when Return is pressed in the text field or the focus leaves;
// neither is a pick.
TEST_F(ListContract, ReturnInTheTextAndLeavingTheListPickNothing) {
    struct Case {
        const char* name;
        std::function<void()> finish;
        Strings raised;
    };
    const Case cases[] = {
        {"Return", [this] { Key(Control::ZoneList, Qt::Key_Return); }, {}},
        {"Enter", [this] { Key(Control::ZoneList, Qt::Key_Enter); }, {}},
        {"Tab", [this] { Key(Control::ZoneList, Qt::Key_Tab); }, {"LostFocus cmbZona"}},
        {"click on a button", [this] { Click(Control::FindButton); }, {"LostFocus cmbZona", "Click cmdTrova"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        List(Control::ZoneList).Clear();
        Fill(Control::ZoneList, {"Nord", "Sud"});
        ClickText(Control::ZoneList);
        QTest::keyClicks(&List(Control::ZoneList), "Sud");
        events.Take();
        row.finish();
        EXPECT_EQ(events.Take(), row.raised);
        EXPECT_EQ(List(Control::ZoneList).Text(), "Sud");
    }
}

TEST_F(ListContract, TheWheelChangesNoListAndTakesNoFocus) {
    for (Control control : {Control::ZoneList, Control::RegionList}) {
        SCOPED_TRACE(List(control).objectName().toStdString());
        Fill(control, {"Nord", "Sud"});
        QCoreApplication::processEvents();
        norvanta::qt::QtComboBox& box = List(control);
        const QPoint over = box.mapTo(&toolkit.Window(), box.rect().center());
        for (int notch : {-120, 120, -120}) {
            QWheelEvent wheel(over, toolkit.Window().mapToGlobal(over), {}, {0, notch}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // As the window system delivers it (sendEvent would drop the mark), so that Qt routes it as a
            // person's wheel: to the widget under the mouse, then up to its parents.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(toolkit.Window().windowHandle(), &wheel);
        }
        EXPECT_EQ(box.Text(), "");
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_EQ(QApplication::focusWidget(), &List(Control::ZoneList));
    }
    EXPECT_EQ(events.Take(), Strings{});
}

}  // namespace
