// The Qt stage: the real window on the Qt toolkit, and a person who drives it through Qt Test's mouse and
// keyboard events. The focus moves by a mouse click on the control; a pick opens the list with a click on its
// arrow and clicks the item; typing is one key press per character into the focused list; a modal dialog is
// read from its own widgets, answered with the keyboard and closed with a click on its buttons.
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_toolkit.h"
#include "tools/scenario/qt_input.h"
#include "tools/scenario/stage.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <deque>
#include <stdexcept>

namespace scenario {

namespace {

using ui::Control;

class QtPerson final : public Person {
public:
    QtPerson(ui::QtToolkit& Window, DialogLog Log) : mWindow(Window), mLog(std::move(Log))
    {
        // Modal dialogs run their own event loop inside the click that opened them; this answers them there.
        mDialogWatch.setInterval(0);
        QObject::connect(&mDialogWatch, &QTimer::timeout, &mDialogWatch, [this] { AnswerOpenDialog(); });
    }

    void Pick(Control List, std::string_view Name) override
    {
        ui::QtComboBox& Box = mWindow.ListBox(List);
        const int Item = FirstItemEqualTo(Box, ui::ToQt(Name));
        if (Item < 0)
            throw ActionError{std::string(ui::ControlName(List)) + " has no item \"" + std::string(Name) + "\""};
        MakeWindowActive();
        OpenList(Box);
        ClickItem(Box, Item);
    }

    void Type(Control List, std::string_view Text) override
    {
        Focus(List);
        QWidget& Box = mWindow.Widget(List);
        for (char32_t Character : ui::ToQt(Text).toUcs4()) {
            // At the end of the text as it stands now: the Change of the last key may have rewritten it.
            QTest::keyClick(&Box, Qt::Key_End);
            TypeCharacter(Box, Character);
        }
    }

    void Focus(Control Which) override
    {
        MakeWindowActive();
        QWidget& Target = mWindow.Widget(Which);
        if (QApplication::focusWidget() == &Target)
            return;
        if (ui::IsList(Which)) {
            ClickCentre(*mWindow.ListBox(Which).lineEdit());
        } else {
            // A press takes the focus; released away from the button, it clicks nothing.
            const QPoint Away(-Target.width(), Target.height() / 2);
            QTest::mousePress(&Target, Qt::LeftButton, Qt::NoModifier, Target.rect().center());
            QTest::mouseMove(&Target, Away);
            QTest::mouseRelease(&Target, Qt::LeftButton, Qt::NoModifier, Away);
        }
        if (QApplication::focusWidget() != &Target)
            throw std::runtime_error(std::string(ui::ControlName(Which)) + " did not take the focus");
    }

    void ClickButton(Control Button) override
    {
        MakeWindowActive();
        QWidget& Target = mWindow.Widget(Button);
        mDialogWatch.start();
        ClickCentre(Target);
        mDialogWatch.stop();
        // Offscreen, and on X with no window manager, no window is active once a modal dialog has closed.
        MakeWindowActive();
        if (!mDialogFault.empty())
            throw ActionError{std::exchange(mDialogFault, {})};
    }

    void QueueAnswer(std::optional<std::string> Text) override { mAnswers.push_back(std::move(Text)); }

    ListView Look(Control List) override
    {
        ui::QtComboBox& Box = mWindow.ListBox(List);
        Box.CommitItems();
        ListView Seen{Box.Text(), {}};
        for (int i = 0; i < Box.count(); ++i)
            Seen.Items.push_back(ui::FromQt(Box.itemText(i)));
        return Seen;
    }

private:
    static int FirstItemEqualTo(ui::QtComboBox& Box, const QString& Name)
    {
        Box.CommitItems();
        for (int i = 0; i < Box.count(); ++i) {
            if (Box.itemText(i) == Name)
                return i;
        }
        return -1;
    }

    void MakeWindowActive()
    {
        QWidget& Window = mWindow.Window();
        if (QApplication::activeWindow() == &Window)
            return;
        Window.activateWindow();
        if (!QTest::qWaitForWindowActive(&Window))
            throw std::runtime_error("the window did not become active");
    }

    void AnswerOpenDialog()
    {
        QWidget* Dialog = QApplication::activeModalWidget();
        if (mInDialog || Dialog == nullptr || !Dialog->isVisible())
            return;
        const QScopedValueRollback Busy(mInDialog, true);
        // No exception may cross the dialog's event loop: a fault is kept, the dialog closed, and the fault
        // thrown once the click that opened it has returned.
        if (auto* Input = qobject_cast<QInputDialog*>(Dialog))
            AnswerInput(*Input);
        else if (auto* Box = qobject_cast<QMessageBox*>(Dialog))
            ReadMessage(*Box);
        else
            mDialogFault = "an unexpected modal window opened: " + ui::FromQt(Dialog->windowTitle());
        if (Dialog->isVisible()) {
            if (mDialogFault.empty())
                mDialogFault = "a dialog stayed open after it was answered";
            Dialog->close();
        }
    }

    void AnswerInput(QInputDialog& Input)
    {
        QDialogButtonBox& Buttons = *Input.findChild<QDialogButtonBox*>();
        if (mAnswers.empty()) {
            mDialogFault = "an input dialog opened with no answer queued";
            Input.reject();
            return;
        }
        const std::optional<std::string> Answer = std::move(mAnswers.front());
        mAnswers.pop_front();
        mLog.Input(ui::FromQt(Input.windowTitle()), ui::FromQt(Input.labelText()), Answer);
        if (Answer)
            TypeText(*Input.findChild<QLineEdit*>(), ui::ToQt(*Answer));
        ClickCentre(*Buttons.button(Answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
    }

    void ReadMessage(QMessageBox& Box)
    {
        mLog.Message(ui::FromQt(Box.windowTitle()), ui::FromQt(Box.text()));
        ClickCentre(*Box.button(QMessageBox::Ok));
    }

    ui::QtToolkit& mWindow;
    DialogLog mLog;
    std::deque<std::optional<std::string>> mAnswers;
    QTimer mDialogWatch;
    bool mInDialog = false;
    std::string mDialogFault;
};

// Qt needs its application object before any widget. The stage makes one, offscreen unless QT_QPA_PLATFORM
// says otherwise, when none exists yet.
std::unique_ptr<ui::QtApplication> MakeApplicationIfNone()
{
    if (QApplication::instance() != nullptr)
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Name[] = "norvanta-scenario";
    static char* Argv[] = {Name, nullptr};
    return std::make_unique<ui::QtApplication>(Argc, Argv);
}

class QtStage final : public Stage {
public:
    explicit QtStage(DialogLog Log) : mApplication(MakeApplicationIfNone()), mPerson(mToolkit, std::move(Log)) {}
    ui::Toolkit& Toolkit() override { return mToolkit; }
    scenario::Person& Person() override { return mPerson; }

private:
    std::unique_ptr<ui::QtApplication> mApplication;
    ui::QtToolkit mToolkit;
    QtPerson mPerson;
};

}  // namespace

std::unique_ptr<Stage> MakeQtStage(DialogLog Log)
{
    return std::make_unique<QtStage>(std::move(Log));
}

}  // namespace scenario
