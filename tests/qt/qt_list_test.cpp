// The contract of one list on the real Qt widgets: what the program's fills and Text writes raise, how the items
// sort, and which of a person's actions are picks and edits.
#include "platform/qt/qt_item_order.h"
#include "tests/qt/qt_test_support.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <thread>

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
        Fill(Control::ZoneList, {"Nord", "Sud"});
        zone.lineEdit()->setText(QString::fromStdString(row.before));
        events.Take();
        zone.SetText(row.written);
        EXPECT_EQ(events.Take(), Strings{"Change cmbZona"});
        EXPECT_EQ(zone.Text(), row.written);
    }
}

// Qt would show the first item of a list filled anew; the text is empty after a fill, and no item is current.
TEST_F(ListContract, FillReplacesTheItemsEmptiesTheTextAndRaisesNothing) {
    norvanta::qt::QtComboBox& city = List(Control::CityList);
    Fill(Control::CityList, {"Roma", "Bari"});
    PickRow(Control::CityList, 1);
    ASSERT_EQ(city.Text(), "Roma");
    events.Take();

    Fill(Control::CityList, {"Lecce", "Asti"});
    EXPECT_EQ(Items(Control::CityList), (Strings{"Asti", "Lecce"}));
    EXPECT_EQ(city.Text(), "");
    EXPECT_EQ(city.currentIndex(), -1);
    city.SetText("zzz");
    events.Take();
    city.Fill({});
    EXPECT_EQ(Items(Control::CityList), Strings{});
    EXPECT_EQ(city.Text(), "");
    EXPECT_EQ(events.Take(), Strings{});
}

TEST_F(ListContract, ItemsSortItalianIgnoringCaseAndEqualItemsKeepTheirOrder) {
    Fill(Control::CityList, {"zeta", "Èrba", "città", "b", "Città", "citta", "Ab", "a", "A", "erba", "", "B", "a"});
    EXPECT_EQ(Items(Control::CityList),
              (Strings{"", "a", "A", "a", "Ab", "b", "B", "citta", "città", "Città", "erba", "Èrba", "zeta"}));
}

// The lists share the tables they show: an order made for other places leaves them as they are, and a fill of items
// of places the order does not know makes their order.
TEST_F(ListContract, ListsKeepTheirItemsWhateverOrderComesLater) {
    Fill(Control::RegionList, {"Lazio", "Abruzzo"});
    const norvanta::data::ListItems others = norvanta::test::ItemsAdded({"Zeta", "Alfa"});
    toolkit.UseListOrder(norvanta::qt::MakeListOrder(others.places));
    EXPECT_EQ(Items(Control::RegionList), (Strings{"Abruzzo", "Lazio"}));
    Fill(Control::ZoneList, {"Sud", "Nord"});
    EXPECT_EQ(Items(Control::ZoneList), (Strings{"Nord", "Sud"}));
    EXPECT_EQ(Items(Control::RegionList), (Strings{"Abruzzo", "Lazio"}));
}

// The window is filled and shown while the lists' order may still be in the making: a fill does not wait for it,
// its items are sorted once the list needs them, and an order whose making ran out of memory is made again.
TEST_F(ListContract, AFillDoesNotWaitForTheOrderItsItemsWaitFor) {
    const norvanta::data::ListItems items = norvanta::test::ItemsAdded({"Sud", "Nord"});
    std::promise<std::shared_ptr<const norvanta::data::ListOrder>> made;
    toolkit.UseListOrder(made.get_future().share());
    // The order comes only once the fill has returned; a fill that waited for it would wait until this thread gave
    // up, which it says.
    std::mutex mutex;
    std::condition_variable changed;
    bool filled = false;
    bool gaveUp = false;
    std::thread maker([&] {
        std::unique_lock lock(mutex);
        gaveUp = !changed.wait_for(lock, std::chrono::seconds(30), [&filled] { return filled; });
        made.set_value(norvanta::qt::MakeListOrder(items.places));
    });
    List(Control::ZoneList).Fill(items);
    {
        const std::lock_guard lock(mutex);
        filled = true;
    }
    changed.notify_all();
    maker.join();
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(List(Control::ZoneList).Text(), "");
    EXPECT_EQ(Items(Control::ZoneList), (Strings{"Nord", "Sud"}));

    std::promise<std::shared_ptr<const norvanta::data::ListOrder>> failed;
    failed.set_exception(std::make_exception_ptr(std::bad_alloc()));
    toolkit.UseListOrder(failed.get_future().share());
    Fill(Control::CityList, {"b", "A"});
    EXPECT_EQ(Items(Control::CityList), (Strings{"A", "b"}));
}

// A fill is in place at once: the list opens with its items, and a key picks among them.
TEST_F(ListContract, FilledItemsAreThereWhenTheListOpensOrAKeyArrives) {
    Fill(Control::ZoneList, {"Sud", "Nord"});
    EXPECT_EQ(OpenList(Control::ZoneList).model()->rowCount(), 2);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    Fill(Control::ZoneList, {"Sud", "Nord"});
    events.Take();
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
