// The window's side of the contract on the real Qt widgets: which focus moves raise LostFocus and in what
// order, what the buttons answer, and the two modal dialogs.
#include "tests/qt/qt_test_support.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using qt_test::ShownWindow;
using ui::Control;
using Strings = std::vector<std::string>;

using WindowContract = ShownWindow;

// Runs Act on the modal dialog as soon as it opens, inside its event loop.
void WhenModalOpens(std::function<void(QWidget& Dialog)> Act)
{
    QTimer::singleShot(0, qApp, [Act = std::move(Act)] {
        QWidget* Dialog = QApplication::activeModalWidget();
        ASSERT_NE(Dialog, nullptr);
        Act(*Dialog);
    });
}

TEST_F(WindowContract, FocusOpensInZonaAndLostFocusComesBeforeTheClickOfTheControlThatTookIt)
{
    EXPECT_EQ(QApplication::focusWidget(), &Toolkit.Widget(Control::cmbZona));
    Fill(Control::cmbCitta, {"Roma"});
    Click(Control::cmdTrova);
    Click(Control::cmdTrova);
    Click(Control::cmdSuccessivo);
    PickRow(Control::cmbCitta, 0);
    ClickText(Control::cmbProvincia);
    Key(Control::cmbProvincia, Qt::Key_Tab);
    Key(Control::cmbCitta, Qt::Key_Backtab);
    EXPECT_EQ(Events.Take(),
              (Strings{"LostFocus cmbZona", "Click cmdTrova", "Click cmdTrova", "LostFocus cmdTrova",
                       "Click cmdSuccessivo", "LostFocus cmdSuccessivo", "Click cmbCitta \"Roma\"", "LostFocus cmbCitta",
                       "LostFocus cmbProvincia", "LostFocus cmbCitta"}));
}

TEST_F(WindowContract, ListsOwnPopupAndModalDialogsRaiseNoLostFocus)
{
    Fill(Control::cmbZona, {"Nord"});
    OpenList(Control::cmbZona);
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    WhenModalOpens([](QWidget& Dialog) { static_cast<QDialog&>(Dialog).reject(); });
    Toolkit.InputBox("prompt", "title");
    WhenModalOpens([](QWidget& Dialog) { static_cast<QDialog&>(Dialog).accept(); });
    Toolkit.MsgBox("text", "title");
    Activate();

    EXPECT_EQ(QApplication::focusWidget(), &Toolkit.Widget(Control::cmbZona));
    EXPECT_EQ(Events.Take(), Strings{});
}

TEST_F(WindowContract, ButtonsIgnoreEnterAndEscAndSpaceClicksTheFocusedOne)
{
    Click(Control::cmdSuccessivo);
    Events.Take();
    for (Qt::Key Pressed : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(Toolkit.Window().windowHandle(), Pressed);
    EXPECT_EQ(Events.Take(), Strings{});
    QTest::keyClick(Toolkit.Window().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(Events.Take(), Strings{"Click cmdSuccessivo"});
}

TEST_F(WindowContract, ButtonsShowPicturesWithNoCaptionAndSayWhatTheyDo)
{
    for (auto [Which, Says] : {std::pair{Control::cmdTrova, "Trova"}, std::pair{Control::cmdSuccessivo, "Trova successivo"}}) {
        auto& Button = static_cast<QPushButton&>(Toolkit.Widget(Which));
        EXPECT_TRUE(Button.text().isEmpty());
        EXPECT_FALSE(Button.icon().isNull());
        EXPECT_EQ(Button.toolTip(), Says);
        EXPECT_EQ(Button.accessibleName(), Says);
    }
}

TEST_F(WindowContract, InputBoxOpensEmptyWithItsTextsAndReturnsTheAnswerOrNothing)
{
    struct Case {
        const char* Name;
        const char* Typed;
        QDialogButtonBox::StandardButton Closes;
        std::string Returned;
    };
    for (const Case& Row : {Case{"answered", "città", QDialogButtonBox::Ok, "città"},
                            Case{"cancelled", "roma", QDialogButtonBox::Cancel, ""},
                            Case{"nothing typed", "", QDialogButtonBox::Ok, ""}}) {
        SCOPED_TRACE(Row.Name);
        WhenModalOpens([&Row](QWidget& Dialog) {
            auto& Input = static_cast<QInputDialog&>(Dialog);
            EXPECT_EQ(Input.windowTitle(), "Trova una città");
            EXPECT_EQ(Input.labelText(), "Immetti la città da trovare");
            QLineEdit& Entry = *Input.findChild<QLineEdit*>();
            EXPECT_EQ(Entry.text(), "");
            scenario::TypeText(Entry, QString::fromUtf8(Row.Typed));
            scenario::ClickCentre(*Input.findChild<QDialogButtonBox*>()->button(Row.Closes));
        });
        EXPECT_EQ(Toolkit.InputBox("Immetti la città da trovare", "Trova una città"), Row.Returned);
    }
}

TEST_F(WindowContract, MsgBoxHasNoIconAndOnlyOk)
{
    WhenModalOpens([](QWidget& Dialog) {
        auto& Box = static_cast<QMessageBox&>(Dialog);
        EXPECT_EQ(Box.windowTitle(), "Altra zona non trovata");
        EXPECT_EQ(Box.text(), "Non ci sono altre zone così.");
        EXPECT_EQ(Box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(Box.buttons().size(), 1);
        scenario::ClickCentre(*Box.button(QMessageBox::Ok));
    });
    Toolkit.MsgBox("Non ci sono altre zone così.", "Altra zona non trovata");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
