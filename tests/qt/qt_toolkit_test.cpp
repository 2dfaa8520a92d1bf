// The window's side of the contract on the real Qt widgets: which focus moves raise LostFocus and in what
// order, what the buttons answer, and the two modal dialogs.
#include "tests/qt/qt_test_support.h"
#include "ui/level_texts.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using norvanta::test::ShownWindow;
using norvanta::ui::Control;
using Strings = std::vector<std::string>;

using WindowContract = ShownWindow;

// Runs act on the modal dialog as soon as it opens, inside its event loop.
void WhenModalOpens(std::function<void(QWidget& dialog)> act) {
    // The zero-delay timer fires only when an event loop next runs, so this must be set before the
    // call that opens the dialog. That call's own loop then runs act while the dialog is still
    // shown.
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // If no modal widget is active when the timer fires, the test fails and act is not run.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(WindowContract, FocusOpensInZonaAndLostFocusComesBeforeTheClickOfTheControlThatTookIt) {
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(Control::ZoneList));
    Fill(Control::CityList, {"Roma"});
    Click(Control::FindButton);
    // The second click on the button that already has the focus raises only its Click, with no
    // LostFocus.
    Click(Control::FindButton);
    // The focus leaves cmdTrova before cmdSuccessivo's Click, so LostFocus cmdTrova is logged
    // first.
    Click(Control::FindNextButton);
    // The list's Click carries "Roma", the text it holds once the row is picked.
    PickRow(Control::CityList, 0);
    // This takes the focus from cmbCitta and logs its LostFocus, but raises no Click for
    // cmbProvincia.
    ClickText(Control::ProvinceList);
    Key(Control::ProvinceList, Qt::Key_Tab);
    // Tab from cmbProvincia reached cmbCitta, and Backtab now leaves it, giving the last two
    // LostFocus entries.
    Key(Control::CityList, Qt::Key_Backtab);
    EXPECT_EQ(events.Take(), (Strings{"LostFocus cmbZona", "Click cmdTrova", "Click cmdTrova", "LostFocus cmdTrova",
                                      "Click cmdSuccessivo", "LostFocus cmdSuccessivo", "Click cmbCitta \"Roma\"",
                                      "LostFocus cmbCitta", "LostFocus cmbProvincia", "LostFocus cmbCitta"}));
}

TEST_F(WindowContract, ListsOwnPopupAndModalDialogsRaiseNoLostFocus) {
    Fill(Control::ZoneList, {"Nord"});
    OpenList(Control::ZoneList);
    // Escape is sent to the popup's own window, because the popup, not the main window, holds the
    // keyboard while it is open.
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    WhenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    const auto& zone = norvanta::ui::kLevelTexts[0];
    toolkit.InputBox(zone.prompt, zone.title);
    WhenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    toolkit.MsgBox(zone.notFound, zone.notFoundTitle);
    // The dialogs took the active window, so the window is made active again before its focus
    // widget is checked.
    Activate();

    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(Control::ZoneList));
    EXPECT_EQ(events.Take(), Strings{});
}

TEST_F(WindowContract, ButtonsIgnoreEnterAndEscAndSpaceClicksTheFocusedOne) {
    Click(Control::FindNextButton);
    // This discards the Click and LostFocus events raised so far. The focus stays on cmdSuccessivo
    // for the keys below.
    events.Take();
    for (Qt::Key pressed : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(toolkit.Window().windowHandle(), pressed);
    EXPECT_EQ(events.Take(), Strings{});
    // Space reaches cmdSuccessivo, the button focused by the click above, and raises exactly one
    // Click.
    QTest::keyClick(toolkit.Window().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(events.Take(), Strings{"Click cmdSuccessivo"});
}

TEST_F(WindowContract, ButtonsShowPicturesWithNoCaptionAndTooltipsNameWhatTheyDoAndTheirKeys) {
    for (auto [control, tooltip] : {std::pair{Control::FindButton, "Trova (Ctrl+F)"},
                                    std::pair{Control::FindNextButton, "Trova successivo (F3)"}}) {
        auto& button = static_cast<QPushButton&>(toolkit.Widget(control));
        EXPECT_TRUE(button.text().isEmpty());
        EXPECT_FALSE(button.icon().isNull());
        EXPECT_EQ(button.toolTip(), tooltip);
    }
}

TEST_F(WindowContract, InputBoxOpensEmptyWithItsTextsAndReturnsTheAnswerOrNothing) {
    struct Case {
        const char* name;
        const char* typed;
        QDialogButtonBox::StandardButton closes;
        std::string returned;
    };
    // Cancel returns the empty string even with text typed, so an empty result stands both for no
    // answer and for a cancelled dialog.
    for (const Case& row : {Case{"answered", "città", QDialogButtonBox::Ok, "città"},
                            Case{"cancelled", "roma", QDialogButtonBox::Cancel, ""},
                            Case{"nothing typed", "", QDialogButtonBox::Ok, ""}}) {
        // The trace also labels failures inside the lambda, which runs later, within InputBox's
        // dialog.
        SCOPED_TRACE(row.name);
        // The lambda runs and finishes inside the InputBox call of this same iteration, so
        // capturing row by reference stays valid.
        WhenModalOpens([&row](QWidget& dialog) {
            auto& input = static_cast<QInputDialog&>(dialog);
            EXPECT_EQ(input.windowTitle(), "Trova una città");
            EXPECT_EQ(input.labelText(), "Immetti la città da trovare");
            QLineEdit& entry = *input.findChild<QLineEdit*>();
            EXPECT_EQ(entry.text(), "");
            // The case texts are UTF-8 literals, so "città" keeps its accented letter only when
            // read with fromUtf8.
            norvanta::support::TypeText(entry, QString::fromUtf8(row.typed));
            norvanta::support::ClickCentre(*input.findChild<QDialogButtonBox*>()->button(row.closes));
        });
        EXPECT_EQ(toolkit.InputBox(norvanta::ui::kLevelTexts[3].prompt, norvanta::ui::kLevelTexts[3].title),
                  row.returned);
    }
}

TEST_F(WindowContract, MsgBoxHasNoIconAndOnlyOk) {
    WhenModalOpens([](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.windowTitle(), "Altra zona non trovata");
        EXPECT_EQ(box.text(), "Non ci sono altre zone così.");
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        // With Ok as its only button, the box offers no other way to answer.
        EXPECT_EQ(box.buttons().size(), 1);
        norvanta::support::ClickCentre(*box.button(QMessageBox::Ok));
    });
    toolkit.MsgBox(norvanta::ui::kLevelTexts[0].noMore, norvanta::ui::kLevelTexts[0].noMoreTitle);
    // Once MsgBox has returned, its box has closed and no modal widget is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
