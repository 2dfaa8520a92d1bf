#include "platform/qt/qt_toolkit.h"

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace ui {

namespace {

constexpr std::array<Control, 6> kControls{Control::cmbZona,  Control::cmbRegione, Control::cmbProvincia,
                                           Control::cmbCitta, Control::cmdTrova,   Control::cmdSuccessivo};

}  // namespace

QtToolkit::QtToolkit() : mForm(BuildForm())
{
    QWidget* Context = mForm.Window.get();
    for (Control Which : kControls) {
        if (IsList(Which)) {
            QtComboBox* Box = &ListBox(Which);
            QObject::connect(Box, &QtComboBox::Picked, Context, [this, Which] { Raise(&FormEvents::Click, Which); });
            QObject::connect(Box, &QtComboBox::Edited, Context, [this, Which] { Raise(&FormEvents::Change, Which); });
        } else {
            auto* Button = static_cast<QPushButton*>(&Widget(Which));
            QObject::connect(Button, &QPushButton::clicked, Context, [this, Which] { Raise(&FormEvents::Click, Which); });
        }
    }
    QObject::connect(qApp, &QApplication::focusChanged, Context,
                     [this](QWidget* Old, QWidget* Now) { OnFocusChanged(Old, Now); });
}

QtToolkit::~QtToolkit() = default;

void QtToolkit::Connect(FormEvents& Handlers)
{
    mHandlers = &Handlers;
}

ComboBox& QtToolkit::List(Control Which)
{
    return ListBox(Which);
}

void QtToolkit::Show()
{
    for (QtComboBox* Box : mForm.Lists)
        Box->CommitItems();
    mForm.Window->show();
}

std::string QtToolkit::InputBox(std::string_view Prompt, std::string_view Title)
{
    bool Answered = false;
    const QString Answer = QInputDialog::getText(mForm.Window.get(), ToQt(Title), ToQt(Prompt),
                                                 QLineEdit::Normal, QString(), &Answered);
    return Answered ? FromQt(Answer) : std::string();
}

void QtToolkit::MsgBox(std::string_view Text, std::string_view Title)
{
    QMessageBox Box(QMessageBox::NoIcon, ToQt(Title), ToQt(Text), QMessageBox::Ok, mForm.Window.get());
    Box.exec();
}

QWidget& QtToolkit::Window() const
{
    return *mForm.Window;
}

QWidget& QtToolkit::Widget(Control Which) const
{
    const auto Slot = static_cast<size_t>(Which);
    if (IsList(Which))
        return *mForm.Lists.at(Slot);
    return *mForm.Buttons.at(Slot - mForm.Lists.size());
}

QtComboBox& QtToolkit::ListBox(Control Which) const
{
    if (!IsList(Which))
        throw std::invalid_argument(std::string(ControlName(Which)) + " is not a list");
    return *mForm.Lists.at(static_cast<size_t>(Which));
}

void QtToolkit::Raise(void (FormEvents::*Event)(Control), Control Which)
{
    if (mHandlers != nullptr)
        (mHandlers->*Event)(Which);
}

// The control that had the focus loses it only to another widget of this window: not to its own popup, to a
// modal dialog, or to nothing when the window is deactivated.
void QtToolkit::OnFocusChanged(QWidget* Old, QWidget* Now)
{
    if (Old == nullptr || Now == nullptr || Old->window() != mForm.Window.get() || Now->window() != Old->window())
        return;
    for (Control Which : kControls) {
        QWidget& Candidate = Widget(Which);
        if (&Candidate == Old || Candidate.isAncestorOf(Old)) {
            Raise(&FormEvents::LostFocus, Which);
            return;
        }
    }
}

}  // namespace ui
