// The Qt stage: the real window on the Qt toolkit, and a person who drives it through Qt Test's mouse and
// keyboard events. The focus moves by a mouse click on the control; a pick opens the list with a click on its
// arrow and clicks the item; typing is one key press per character into the focused list; a modal dialog is
// read from its own widgets, answered with the keyboard and closed with a click on its buttons.
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_toolkit.h"
#include "tools/scenario/stage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <deque>
#include <stdexcept>

namespace scenario {

namespace {

using ui::Control;

QString FromUtf8(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Types one character into Target as a person would: a key press for a printable character, and for one a
// key cannot carry (outside the Basic Multilingual Plane, or not printable) what an input method commits.
void TypeCharacter(QWidget& Target, char32_t Character)
{
    const QString Text = QString::fromUcs4(&Character, 1);
    if (Text.size() == 1 && Text.front().isPrint()) {
        QTest::sendKeyEvent(QTest::Click, &Target, Qt::Key_unknown, Text, Qt::NoModifier);
        return;
    }
    QInputMethodEvent Commit;
    Commit.setCommitString(Text);
    QApplication::sendEvent(&Target, &Commit);
}

void TypeText(QWidget& Target, const QString& Text)
{
    for (char32_t Character : Text.toUcs4())
        TypeCharacter(Target, Character);
}

void ClickAt(QWidget& Target, QPoint Spot)
{
    QTest::mouseMove(&Target, Spot);
    QTest::mouseClick(&Target, Qt::LeftButton, Qt::NoModifier, Spot);
}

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
        const int Item = FirstItemEqualTo(Box, FromUtf8(Name));
        if (Item < 0)
            throw ActionError{std::string(ui::ControlName(List)) + " has no item \"" + std::string(Name) + "\""};
        MakeWindowActive();
        // The click on the arrow moves the focus and opens the list.
        QStyleOptionComboBox Option;
        Option.initFrom(&Box);
        Option.editable = true;
        Option.subControls = QStyle::SC_All;
        const QRect Arrow = Box.style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, &Box);
        QTest::mouseClick(&Box, Qt::LeftButton, Qt::NoModifier, Arrow.center());
        QAbstractItemView& Popup = *Box.view();
        if (!Popup.isVisible())
            throw std::runtime_error(std::string(ui::ControlName(List)) + " did not open its list");
        const QModelIndex Index = Popup.model()->index(Item, Box.modelColumn());
        Popup.scrollTo(Index);
        // The open list takes a click only after the mouse has moved in it, and the mouse may already rest
        // on the item's spot from an earlier pick: it comes in from the side.
        const QPoint Spot = Popup.visualRect(Index).center();
        QTest::mouseMove(Popup.viewport(), Spot - QPoint(Spot.x() / 2, 0));
        ClickAt(*Popup.viewport(), Spot);
    }

    void Type(Control List, std::string_view Text) override
    {
        Focus(List);
        QWidget& Box = mWindow.Widget(List);
        for (char32_t Character : FromUtf8(Text).toUcs4()) {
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
            QLineEdit& Entry = *mWindow.ListBox(Which).lineEdit();
            ClickAt(Entry, Entry.rect().center());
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
        ClickAt(Target, Target.rect().center());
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
            Seen.Items.push_back(Box.itemText(i).toStdString());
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
            mDialogFault = "an unexpected modal window opened: " + Dialog->windowTitle().toStdString();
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
        mLog.Input(Input.windowTitle().toStdString(), Input.labelText().toStdString(), Answer);
        if (Answer)
            TypeText(*Input.findChild<QLineEdit*>(), FromUtf8(*Answer));
        QPushButton& Close = *Buttons.button(Answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        ClickAt(Close, Close.rect().center());
    }

    void ReadMessage(QMessageBox& Box)
    {
        mLog.Message(Box.windowTitle().toStdString(), Box.text().toStdString());
        QAbstractButton& Ok = *Box.button(QMessageBox::Ok);
        ClickAt(Ok, Ok.rect().center());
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
