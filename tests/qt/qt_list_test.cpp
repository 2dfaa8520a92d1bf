// The contract of one list on the real Qt widgets: what the program's Clear, AddItem and Text writes raise,
// how the items sort, and which of a person's actions are picks and edits.
#include "tests/qt/qt_test_support.h"

#include <functional>

#include <QLineEdit>
#include <QWheelEvent>
#include <QWindow>
#include <qtestspontaneevent.h>

namespace {

using qt_test::ShownWindow;
using ui::Control;
using Strings = std::vector<std::string>;

using ListContract = ShownWindow;

TEST_F(ListContract, TextWriteRaisesExactlyOneChangeAndNoClick)
{
    struct Case {
        const char* Name;
        std::string Before;
        std::string Written;
    };
    for (const Case& Row : {Case{"new text", "", "Nord"}, Case{"same text again", "Nord", "Nord"},
                            Case{"text of a non-current item", "", "Sud"}, Case{"empty over text", "Sud", ""}}) {
        SCOPED_TRACE(Row.Name);
        ui::QtComboBox& Zona = List(Control::cmbZona);
        Zona.Clear();
        Fill(Control::cmbZona, {"Nord", "Sud"});
        QCoreApplication::processEvents();
        Zona.lineEdit()->setText(QString::fromStdString(Row.Before));
        Events.Take();
        Zona.SetText(Row.Written);
        EXPECT_EQ(Events.Take(), Strings{"Change cmbZona"});
        EXPECT_EQ(Zona.Text(), Row.Written);
    }
}

TEST_F(ListContract, ClearAndAddItemRaiseNothingAndLeaveTheTextAlone)
{
    ui::QtComboBox& Citta = List(Control::cmbCitta);
    Fill(Control::cmbCitta, {"Roma", "Bari"});
    PickRow(Control::cmbCitta, 1);
    ASSERT_EQ(Citta.Text(), "Roma");
    Events.Take();

    Citta.Clear();
    EXPECT_EQ(Citta.Text(), "");
    EXPECT_EQ(Items(Control::cmbCitta), Strings{});

    // Qt would show the first item added to an empty list; the text stays as the program left it.
    Citta.SetText("zzz");
    Events.Take();
    Fill(Control::cmbCitta, {"Lecce", "Asti"});
    EXPECT_EQ(Items(Control::cmbCitta), (Strings{"Asti", "Lecce"}));
    EXPECT_EQ(Citta.Text(), "zzz");
    Citta.Clear();
    Fill(Control::cmbCitta, {"Lecce", "Asti"});
    EXPECT_EQ(Items(Control::cmbCitta), (Strings{"Asti", "Lecce"}));
    EXPECT_EQ(Citta.Text(), "");
    EXPECT_EQ(Citta.currentIndex(), -1);
    EXPECT_EQ(Events.Take(), Strings{});
}

TEST_F(ListContract, ItemsSortItalianIgnoringCaseAndEqualItemsKeepTheirOrder)
{
    Fill(Control::cmbCitta, {"zeta", "Èrba", "città", "b", "Città", "citta", "Ab", "a", "A", "erba", ""});
    EXPECT_EQ(Items(Control::cmbCitta),
              (Strings{"", "a", "A", "Ab", "b", "citta", "città", "Città", "erba", "Èrba", "zeta"}));
    // Added later, equal items go after those already there.
    Fill(Control::cmbCitta, {"B", "CITTÀ", "a"});
    EXPECT_EQ(Items(Control::cmbCitta), (Strings{"", "a", "A", "a", "Ab", "b", "B", "citta", "città", "Città",
                                                 "CITTÀ", "erba", "Èrba", "zeta"}));
}

// Queued items are in place before anyone can see or pick them, without waiting for the event loop.
TEST_F(ListContract, AddedItemsAreInPlaceWhenTheListOpensOrAKeyArrives)
{
    Fill(Control::cmbZona, {"Sud", "Nord"});
    EXPECT_EQ(OpenList(Control::cmbZona).model()->rowCount(), 2);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    List(Control::cmbZona).Clear();
    Events.Take();

    Fill(Control::cmbZona, {"Sud", "Nord"});
    Key(Control::cmbZona, Qt::Key_Down);
    EXPECT_EQ(Events.Take(), Strings{"Click cmbZona \"Nord\""});
}

TEST_F(ListContract, PersonsPickRaisesOneClickWithTheTextSetAndNoChange)
{
    Fill(Control::cmbRegione, {"Alpina", "Marina", "Piana"});
    PickRow(Control::cmbRegione, 1);
    EXPECT_EQ(Events.Take(), (Strings{"LostFocus cmbZona", "Click cmbRegione \"Marina\""}));

    // Picking the current item again after the program wrote another text still shows the item.
    List(Control::cmbRegione).SetText("altro");
    Events.Take();
    PickRow(Control::cmbRegione, 1);
    EXPECT_EQ(Events.Take(), Strings{"Click cmbRegione \"Marina\""});

    // Return on the item highlighted in the open list.
    QWindow* Popup = OpenList(Control::cmbRegione).window()->windowHandle();
    QTest::keyClick(Popup, Qt::Key_Down);
    QTest::keyClick(Popup, Qt::Key_Return);
    EXPECT_EQ(Events.Take(), Strings{"Click cmbRegione \"Piana\""});

    // Each Up or Down with the list closed.
    Key(Control::cmbRegione, Qt::Key_Up);
    Key(Control::cmbRegione, Qt::Key_Up);
    Key(Control::cmbRegione, Qt::Key_Up);
    EXPECT_EQ(Events.Take(), (Strings{"Click cmbRegione \"Marina\"", "Click cmbRegione \"Alpina\""}));
}

TEST_F(ListContract, EachKeystrokeIsOneChangeWithNoCompletionAndNoInsert)
{
    Fill(Control::cmbZona, {"banana", "Nord"});
    QTest::keyClicks(&List(Control::cmbZona), "ba");
    EXPECT_EQ(List(Control::cmbZona).Text(), "ba");
    QTest::keyClick(&List(Control::cmbZona), Qt::Key_Backspace);
    EXPECT_EQ(Events.Take(), (Strings{"Change cmbZona", "Change cmbZona", "Change cmbZona"}));
    Key(Control::cmbZona, Qt::Key_Return);
    EXPECT_EQ(Items(Control::cmbZona), (Strings{"banana", "Nord"}));
    EXPECT_EQ(List(Control::cmbZona).Text(), "b");
    EXPECT_EQ(Events.Take(), Strings{});
}

// Qt reports a text equal to an item as activated when Return is pressed in the text field or the focus leaves;
// neither is a pick.
TEST_F(ListContract, ReturnInTheTextAndLeavingTheListPickNothing)
{
    struct Case {
        const char* Name;
        std::function<void()> Finish;
        Strings Raised;
    };
    const Case Cases[] = {
        {"Return", [this] { Key(Control::cmbZona, Qt::Key_Return); }, {}},
        {"Enter", [this] { Key(Control::cmbZona, Qt::Key_Enter); }, {}},
        {"Tab", [this] { Key(Control::cmbZona, Qt::Key_Tab); }, {"LostFocus cmbZona"}},
        {"click on a button", [this] { Click(Control::cmdTrova); }, {"LostFocus cmbZona", "Click cmdTrova"}},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        List(Control::cmbZona).Clear();
        Fill(Control::cmbZona, {"Nord", "Sud"});
        ClickText(Control::cmbZona);
        QTest::keyClicks(&List(Control::cmbZona), "Sud");
        Events.Take();
        Row.Finish();
        EXPECT_EQ(Events.Take(), Row.Raised);
        EXPECT_EQ(List(Control::cmbZona).Text(), "Sud");
    }
}

TEST_F(ListContract, TheWheelChangesNoListAndTakesNoFocus)
{
    for (Control Which : {Control::cmbZona, Control::cmbRegione}) {
        SCOPED_TRACE(std::string(ui::ControlName(Which)));
        Fill(Which, {"Nord", "Sud"});
        QCoreApplication::processEvents();
        ui::QtComboBox& Box = List(Which);
        const QPoint Over = Box.mapTo(&Toolkit.Window(), Box.rect().center());
        for (int Notch : {-120, 120, -120}) {
            QWheelEvent Wheel(Over, Toolkit.Window().mapToGlobal(Over), {}, {0, Notch}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // As the window system delivers it (sendEvent would drop the mark), so that Qt routes it as a
            // person's wheel: to the widget under the mouse, then up to its parents.
            QSpontaneKeyEvent::setSpontaneous(&Wheel);
            qApp->notify(Toolkit.Window().windowHandle(), &Wheel);
        }
        EXPECT_EQ(Box.Text(), "");
        EXPECT_EQ(Box.currentIndex(), -1);
        EXPECT_EQ(QApplication::focusWidget(), &List(Control::cmbZona));
    }
    EXPECT_EQ(Events.Take(), Strings{});
}

}  // namespace
