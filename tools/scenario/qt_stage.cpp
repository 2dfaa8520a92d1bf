// The Qt stage: the real window on the Qt toolkit, and a person who drives it through Qt Test's mouse and
// keyboard events. The focus moves by a mouse click on the control; a pick opens the list with a click on its
// arrow and clicks the item; typing is one key press per character into the focused list; a modal dialog is
// read from its own widgets, answered with the keyboard and closed with a click on its buttons. The map's shapes
// become a drawing of rectangles, read as the map's file is; a click on the map is a mouse click on it.
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_result_delegate.h"
#include "platform/qt/qt_search_field.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_toolkit.h"
#include "support/qt_input.h"
#include "tools/scenario/stage.h"
#include "tools/scenario/vocabulary.h"
#include "ui/search_texts.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <deque>
#include <future>
#include <stdexcept>

namespace norvanta::scenario {

namespace {

using support::ClickAt;
using support::ClickCentre;
using support::ClickItem;
using support::MakeActive;
using support::OpenList;
using support::TypeCharacter;
using support::TypeText;
using ui::Control;

class QtPerson final : public Person {
public:
    // The longest a search waits for its index, which the scenarios' few places make in a moment.
    static constexpr int kIndexWait = 30'000;  // ms

    QtPerson(qt::QtToolkit& window, DialogLog log) : mWindow(window), mLog(std::move(log)) {
        // Modal dialogs run their own event loop inside the click that opened them; this answers them there.
        mDialogWatch.setInterval(0);
        QObject::connect(&mDialogWatch, &QTimer::timeout, &mDialogWatch, [this] { AnswerOpenDialog(); });
    }

    void Pick(Level list, std::string_view name) override {
        qt::QtComboBox& box = mWindow.ListBox(list);
        const int item = FirstItemEqualTo(box, qt::ToQt(name));
        if (item < 0)
            throw ActionError{std::string(WordFor(ui::ListOf(list))) + " has no item \"" + std::string(name) + "\""};
        MakeActive(mWindow.Window());
        OpenList(box);
        ClickItem(box, item);
    }

    void Type(Level list, std::string_view text) override {
        Focus(ui::ListOf(list));
        QWidget& box = mWindow.ListBox(list);
        for (char32_t character : qt::ToQt(text).toUcs4()) {
            // At the end of the text as it stands now: the Change of the last key may have rewritten it.
            QTest::keyClick(&box, Qt::Key_End);
            TypeCharacter(box, character);
        }
    }

    void Focus(Control control) override {
        MakeActive(mWindow.Window());
        QWidget& target = mWindow.Widget(control);
        if (QApplication::focusWidget() == &target) return;
        if (const std::optional<Level> list = ui::LevelOf(control)) {
            ClickCentre(*mWindow.ListBox(*list).lineEdit());
        } else {
            // A press takes the focus; released away from the button, it clicks nothing.
            const QPoint away(-target.width(), target.height() / 2);
            QTest::mousePress(&target, Qt::LeftButton, Qt::NoModifier, target.rect().center());
            QTest::mouseMove(&target, away);
            QTest::mouseRelease(&target, Qt::LeftButton, Qt::NoModifier, away);
        }
        if (QApplication::focusWidget() != &target)
            throw std::runtime_error(std::string(WordFor(control)) + " did not take the focus");
    }

    void ClickButton(Control button) override {
        MakeActive(mWindow.Window());
        QWidget& target = mWindow.Widget(button);
        mDialogWatch.start();
        ClickCentre(target);
        mDialogWatch.stop();
        // Offscreen, and on X with no window manager, no window is active once a modal dialog has closed.
        MakeActive(mWindow.Window());
        if (!mDialogFault.empty()) throw ActionError{std::exchange(mDialogFault, {})};
    }

    // Ctrl+K puts the focus in the field with its text selected, which the first key typed replaces (or Backspace
    // deletes, for no text).
    std::vector<std::string> Search(std::string_view text) override {
        MakeActive(mWindow.Window());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        qt::QtSearchField& field = mWindow.SearchBox();
        if (QApplication::focusWidget() != &field) throw std::runtime_error("Ctrl+K did not reach the search field");
        if (text.empty() && !field.text().isEmpty()) QTest::keyClick(&field, Qt::Key_Backspace);
        TypeText(field, qt::ToQt(text));
        // The results come once the search's index, made on another thread, is there.
        const QListWidget& list = field.ResultList();
        const auto coming = [&list] {
            return list.count() == 1 && list.item(0)->text() == qt::ToQt(ui::kResultsComing);
        };
        if (!QTest::qWaitFor([&] { return !coming(); }, kIndexWait))
            throw std::runtime_error("the search's results did not come");
        return Results();
    }

    std::vector<ui::ResultLine> Offered() override {
        const QListWidget& list = mWindow.SearchBox().ResultList();
        std::vector<ui::ResultLine> lines;
        if (!list.isVisible()) return lines;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem& item = *list.item(row);
            if (!item.flags().testFlag(Qt::ItemIsSelectable)) continue;
            const QString text = item.text();
            ui::ResultLine line{qt::FromQt(text), {}};
            for (const QVariant& range : item.data(qt::kBoldRole).toList()) {
                const QPoint part = range.toPoint();
                line.bold.push_back({qt::FromQt(text.left(part.x())).size(), qt::FromQt(text.left(part.y())).size()});
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // Down to the result, then Return.
    void Choose(int index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= Results().size())
            throw ActionError{"the search field offers no result " + std::to_string(index + 1)};
        QWidget& field = mWindow.SearchBox();
        for (int step = 0; step <= index; ++step) QTest::keyClick(&field, Qt::Key_Down);
        QTest::keyClick(&field, Qt::Key_Return);
    }

    void QueueAnswer(std::optional<std::string> text) override { mAnswers.push_back(std::move(text)); }

    // As a person clicks once the map shows its shapes, which are worked out after its first frame.
    void ClickMap(int x, int y) override {
        MakeActive(mWindow.Window());
        qt::QtMap& map = mWindow.Map();
        if (!QTest::qWaitFor([&map] { return map.ShapesReady(); }, 10'000))
            throw ActionError{"the map's shapes were not worked out within 10 seconds"};
        ClickAt(map, map.FromPicture(QPointF(x, y) * map.pixmap().devicePixelRatio()).toPoint());
    }

    std::optional<ui::MapPlace> Marked() override { return mWindow.Map().Marked(); }
    const geo::ShownMap* DrawnMap() override { return mWindow.Map().DrawnMap(); }

    ListView Look(Level list) override {
        const qt::QtComboBox& box = mWindow.ListBox(list);
        ListView seen{box.Text(), {}};
        for (int i = 0; i < box.count(); ++i) seen.items.push_back(qt::FromQt(box.itemText(i)));
        return seen;
    }

private:
    // What the search field's open list offers to choose: its items, unless it says that nothing was found (an item
    // that cannot be selected).
    std::vector<std::string> Results() const {
        const QListWidget& list = mWindow.SearchBox().ResultList();
        std::vector<std::string> results;
        if (!list.isVisible()) return results;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->flags().testFlag(Qt::ItemIsSelectable))
                results.push_back(qt::FromQt(list.item(row)->text()));
        return results;
    }

    static int FirstItemEqualTo(const qt::QtComboBox& box, const QString& name) {
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i) == name) return i;
        return -1;
    }

    void AnswerOpenDialog() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (mInDialog || dialog == nullptr || !dialog->isVisible()) return;
        const QScopedValueRollback busy(mInDialog, true);
        // No exception may cross the dialog's event loop: a fault is kept, the dialog closed, and the fault
        // thrown once the click that opened it has returned.
        if (auto* input = qobject_cast<QInputDialog*>(dialog))
            AnswerInput(*input);
        else if (auto* box = qobject_cast<QMessageBox*>(dialog))
            ReadMessage(*box);
        else
            mDialogFault = "an unexpected modal window opened: " + qt::FromQt(dialog->windowTitle());
        if (dialog->isVisible()) {
            if (mDialogFault.empty()) mDialogFault = "a dialog stayed open after it was answered";
            dialog->close();
        }
    }

    void AnswerInput(QInputDialog& input) {
        QDialogButtonBox& buttons = *input.findChild<QDialogButtonBox*>();
        if (mAnswers.empty()) {
            mDialogFault = "an input dialog opened with no answer queued";
            input.reject();
            return;
        }
        const std::optional<std::string> answer = std::move(mAnswers.front());
        mAnswers.pop_front();
        mLog.input(qt::FromQt(input.windowTitle()), qt::FromQt(input.labelText()), answer);
        if (answer) TypeText(*input.findChild<QLineEdit*>(), qt::ToQt(*answer));
        ClickCentre(*buttons.button(answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
    }

    void ReadMessage(QMessageBox& box) {
        mLog.message(qt::FromQt(box.windowTitle()), qt::FromQt(box.text()));
        ClickCentre(*box.button(QMessageBox::Ok));
    }

    qt::QtToolkit& mWindow;
    DialogLog mLog;
    std::deque<std::optional<std::string>> mAnswers;
    QTimer mDialogWatch;
    bool mInDialog = false;
    std::string mDialogFault;
};

// Qt needs its application object before any widget. The stage makes one, offscreen unless QT_QPA_PLATFORM
// says otherwise, when none exists yet.
std::unique_ptr<qt::QtApplication> MakeApplicationIfNone() {
    if (QApplication::instance() != nullptr) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "norvanta-scenario";
    static char* argv[] = {name, nullptr};
    return std::make_unique<qt::QtApplication>(argc, argv);
}

class QtStage final : public Stage {
public:
    // No map until the scenario draws one: not one that the folder it runs in may hold.
    explicit QtStage(DialogLog log) : mApplication(MakeApplicationIfNone()), mPerson(mToolkit, std::move(log)) {
        UsePictures(qt::ReadPicturesWithoutMap());
    }
    void Learn(const std::shared_ptr<const data::Places>& places) override {
        mToolkit.UseListOrder(qt::MakeListOrder(places));
    }
    void Draw(const std::vector<ShapeLine>& shapes) override {
        QString drawing = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">")
                              .arg(qt::kMapWidth)
                              .arg(qt::kMapHeight);
        for (const ShapeLine& shape : shapes) {
            drawing +=
                QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" data-name=\"%5\" fill=\"#ddd\"/>")
                    .arg(shape.left)
                    .arg(shape.top)
                    .arg(shape.width)
                    .arg(shape.height)
                    .arg(qt::ToQt(shape.name).toHtmlEscaped());
        }
        UsePictures(
            qt::ReadPicturesDrawing(qt::MapArea(), (drawing + QStringLiteral("</svg>")).toUtf8(), "Norvanta.svg"));
    }
    void UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> map) override {
        UsePictures(qt::ReadPicturesBoundaries(std::move(map), "Norvanta.geojson"));
    }
    ui::Toolkit& Toolkit() override { return mToolkit; }
    scenario::Person& Person() override { return mPerson; }

private:
    void UsePictures(qt::Pictures read) {
        std::promise<qt::Pictures> pictures;
        pictures.set_value(std::move(read));
        mToolkit.UsePictures(pictures.get_future());
    }

    std::unique_ptr<qt::QtApplication> mApplication;
    qt::QtToolkit mToolkit;
    QtPerson mPerson;
};

}  // namespace

std::unique_ptr<Stage> MakeQtStage(DialogLog log) { return std::make_unique<QtStage>(std::move(log)); }

}  // namespace norvanta::scenario
