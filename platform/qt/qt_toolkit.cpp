/*
 * Builds the main window's form and turns its widgets' Qt signals into ui::WindowEvents calls,
 * each through Raise, which drops them while no events are connected. Each list sorts its items
 * through Sorted, which uses a ListOrder handed over by UseListOrder or made on the spot; while
 * MadeElsewhere's futures are still running it never blocks, and instead records the list in
 * mComing and polls it with a timer until RefreshComingLists can fill it. Show places the pictures
 * once, shows the window, and then hands any WhenShown work to FirstFrameWatch or to a zero-delay
 * timer.
 */
#include "platform/qt/qt_toolkit.h"

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_held_input.h"
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_search_field.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <new>

namespace norvanta::qt {

namespace {

// Waits for the window's first expose, in whose handling the window is painted, then runs the work once the event
// loop turns again, and goes.
class FirstFrameWatch final : public QObject {
public:
    // Parented to the window, so the watch is deleted with it even if the window is never exposed.
    FirstFrameWatch(QWindow& window, std::function<void()> work) : QObject(&window), mWork(std::move(work)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An Expose event also arrives when the window is hidden, so only one that leaves it
        // exposed counts.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // The work moves into the timer's lambda, and deleteLater defers deleting this filter
            // until after its own eventFilter call returns. Returning false lets the window still
            // handle the expose and paint.
            QTimer::singleShot(0, watched, [work = std::move(mWork)] { work(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> mWork;
};

}  // namespace

// mDetached is built from the window that mForm holds, which relies on mForm being declared before
// mDetached.
QtToolkit::QtToolkit() : mForm(BuildForm()), mDetached(*mForm.window) {
    QWidget* context = mForm.window.get();
    for (ui::Level level : data::kLevels) {
        QtComboBox* box = &ListBox(level);
        // The sorter may answer nothing, and the list then shows that its items are coming (see
        // Sorted).
        box->UseSorter([this, box](const data::ListItems& items) { return Sorted(*box, items); });
        QObject::connect(box, &QtComboBox::Picked, context,
                         [this, level] { Raise(&ui::WindowEvents::Click, ui::ListOf(level)); });
        QObject::connect(box, &QtComboBox::Edited, context, [this, level] { Raise(&ui::WindowEvents::Change, level); });
    }
    for (ui::Control control : {ui::Control::FindButton, ui::Control::FindNextButton}) {
        auto* button = static_cast<QPushButton*>(&Widget(control));
        QObject::connect(button, &QPushButton::clicked, context,
                         [this, control] { Raise(&ui::WindowEvents::Click, control); });
    }
    // SearchEdited takes no argument, so it is called directly rather than through Raise.
    QObject::connect(mForm.search, &QtSearchField::Edited, context, [this] {
        if (mEvents != nullptr) mEvents->SearchEdited();
    });
    QObject::connect(mForm.search, &QtSearchField::Chosen, context,
                     [this](int result) { Raise(&ui::WindowEvents::ResultChosen, result); });
    QObject::connect(mForm.map, &QtMap::Clicked, context,
                     [this](const ui::MapPlace& place) { Raise(&ui::WindowEvents::MapClick, place); });
    QObject::connect(mForm.map, &QtMap::DotClicked, context,
                     [this](int row) { Raise(&ui::WindowEvents::MapDotClick, row); });
    // With the window as the context object, this connection ends when the window is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, context,
                     [this](QWidget* old, QWidget* now) { OnFocusChanged(old, now); });
}

QtToolkit::~QtToolkit() = default;

ui::ComboBox& QtToolkit::List(ui::Level level) { return ListBox(level); }

ui::SearchField& QtToolkit::Search() { return SearchBox(); }

void QtToolkit::Focus(ui::Control control) { Widget(control).setFocus(Qt::OtherFocusReason); }

void QtToolkit::UseListOrder(std::shared_ptr<const data::ListOrder> order) {
    std::promise<std::shared_ptr<const data::ListOrder>> made;
    // Wrapping the order in an already-set future means both overloads feed mOrdering, and IsReady
    // sees it as ready at once.
    made.set_value(std::move(order));
    UseListOrder(made.get_future().share());
}

namespace {

template <typename Value>
bool IsReady(const std::shared_future<Value>& future) {
    // wait_for with zero time never blocks, and a future that was never given counts as not ready.
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Checked this often while a list's items are coming: they are shown at most this long after they are ready.
constexpr std::chrono::milliseconds kComingWatch(20);

}  // namespace

void QtToolkit::MadeElsewhere(std::shared_future<void> indexesMade, std::shared_future<void> everythingMade) {
    mIndexesMade = std::move(indexesMade);
    mEverythingMade = std::move(everythingMade);
    // The search field shows its results, or that they are coming, without the indexes; choosing one needs them.
    if (!IsReady(mIndexesMade)) new HeldInput(*mForm.window, mIndexesMade, mForm.search);
}

std::optional<data::SortedItems> QtToolkit::Sorted(QtComboBox& box, const data::ListItems& items) {
    // While everything is still being made elsewhere, the main thread never waits. It sorts now
    // only if a ready order covers these places and items.order; otherwise it registers the box
    // and restarts the 20 ms watch.
    if (mEverythingMade.valid() && !IsReady(mEverythingMade)) {
        std::shared_ptr<const data::ListOrder> order;
        try {
            // get rethrows the maker's bad_alloc. The order then stays null, and the box keeps
            // waiting until everythingMade is ready, when the order is made below.
            if (IsReady(mOrdering)) order = mOrdering.get();
        } catch (const std::bad_alloc&) {
            // Made again once everything else is, now that the memory may be there.
        }
        if (order && order->Ordered() == items.places && order->Ready(items.order)) return order->Sorted(items);
        // A box already waiting is not added twice.
        if (std::find(mComing.begin(), mComing.end(), &box) == mComing.end()) mComing.emplace_back(&box);
        if (!mComingWatch) {
            mComingWatch = new QTimer(mForm.window.get());
            mComingWatch->callOnTimeout(mForm.window.get(), [this] { RefreshComingLists(); });
        }
        mComingWatch->start(kComingWatch);
        return std::nullopt;
    }
    // Reached once everythingMade is ready or was never given. The pending order is taken once and
    // then cleared, so later calls use mOrder. Here get waits if the order is still being made.
    if (mOrdering.valid()) {
        try {
            mOrder = mOrdering.get();
        } catch (const std::bad_alloc&) {
            // Made again below, now that the memory may be there.
        }
        mOrdering = {};
    }
    // If there is no order, or it is for other places, one is made for the current places.
    if (!mOrder || mOrder->Ordered() != items.places) mOrder = MakeListOrder(items.places);
    return mOrder->Sorted(items);
}

void QtToolkit::RefreshComingLists() {
    // A box leaves the queue when it has been destroyed or when its RefreshItems returns true. The
    // others are tried again at the next tick.
    std::erase_if(mComing, [](const QPointer<QtComboBox>& box) { return !box || box->RefreshItems(); });
    if (mComing.empty()) mComingWatch->stop();
}

void QtToolkit::PlacePictures() {
    if (mPicturesShown) return;
    // A std::future can be read only once, and mPicturesShown ensures that calling PlacePictures
    // and then Show reads it a single time.
    const Pictures pictures = mPictures.valid() ? mPictures.get() : ReadPictures(MapArea(), "Norvanta.mdb");
    ShowPictures(mForm, pictures);
    mMapProblem = pictures.map.problem;
    mPicturesShown = true;
}

void QtToolkit::Show() {
    PlacePictures();
    mForm.window->show();
    if (mWhenShown) WatchFirstFrame();
}

void QtToolkit::WhenShown(std::function<void()> work) { mWhenShown = std::move(work); }

void QtToolkit::WatchFirstFrame() {
    // The native window exists once show has run.
    QWindow& window = *mForm.window->windowHandle();
    // If the window is already exposed, no later Expose may arrive, so the work is queued
    // directly. Exchanging empties mWhenShown, so the work runs only once.
    if (window.isExposed())
        QTimer::singleShot(0, &window, std::exchange(mWhenShown, {}));
    else
        new FirstFrameWatch(window, std::exchange(mWhenShown, {}));
}

void QtToolkit::NameDocument(const std::string& placesFile) {
    // filename drops the folder: "/data/a.mdb" gives the caption "a.mdb - Norvanta".
    const QString name = QFile::decodeName(std::filesystem::path(placesFile).filename().c_str());
    mForm.window->setWindowTitle(QStringLiteral("%1 - Norvanta").arg(name));
}

std::string QtToolkit::InputBox(const data::Message& prompt, const data::Message& title) {
    bool answered = false;
    const QString answer =
        QInputDialog::getText(mForm.window.get(), ToQt(title), ToQt(prompt), QLineEdit::Normal, QString(), &answered);
    // Cancel gives an empty string, the same as confirming an empty entry.
    return answered ? FromQt(answer) : std::string();
}

void QtToolkit::MsgBox(const data::Message& text, const data::Message& title) {
    QMessageBox box(QMessageBox::NoIcon, ToQt(title), ToQt(text), QMessageBox::Ok, mForm.window.get());
    box.exec();
}

ui::MapShapeNames QtToolkit::MapShapes() { return mForm.map->ShapeNames(); }

void QtToolkit::NameMapShapes(const std::vector<std::optional<ui::MapPlace>>& places) { mForm.map->NameShapes(places); }

ui::MapCoordinates QtToolkit::ShowPlacesOnMap(std::shared_ptr<const data::Places> places) {
    return mForm.map->ShowPlaces(std::move(places),
                                 ToQt(NORVANTA_TEXT("qt", "La mappa dei luoghi, dalle loro coordinate")));
}

void QtToolkit::MarkOnMap(const ui::MapMark& mark) { mForm.map->Mark(mark); }

void QtToolkit::InBackground(std::function<void()> work, std::function<void()> then) {
    mDetached.Start(std::move(work), std::move(then));
}

QWidget& QtToolkit::Window() const { return *mForm.window; }

QWidget& QtToolkit::Widget(ui::Control control) const {
    if (const std::optional<ui::Level> level = ui::LevelOf(control)) return ListBox(*level);
    if (control == ui::Control::SearchField) return SearchBox();
    // Any other control is a button: index 0 for FindButton and 1 for every other one. at throws
    // if the form has fewer buttons.
    return *mForm.buttons.at(control == ui::Control::FindButton ? 0 : 1);
}

QtComboBox& QtToolkit::ListBox(ui::Level level) const { return *mForm.lists.at(data::Ordinal(level)); }

QtSearchField& QtToolkit::SearchBox() const { return *mForm.search; }

template <typename Event, typename Which>
void QtToolkit::Raise(Event event, Which which) {
    // event is a pointer to a member function of WindowEvents.
    if (mEvents != nullptr) (mEvents->*event)(which);
}

// The control that had the focus loses it only to another widget of this window: not to its own popup, to a
// modal dialog, or to nothing when the window is deactivated.
void QtToolkit::OnFocusChanged(QWidget* old, QWidget* now) {
    // Nothing is raised when focus comes from or goes to no widget, leaves another window, or
    // moves to a different window.
    if (old == nullptr || now == nullptr || old->window() != mForm.window.get() || now->window() != old->window())
        return;
    for (ui::Control control : ui::kControls) {
        QWidget& candidate = Widget(control);
        // isAncestorOf also catches focus held by a child of the control. The first control in
        // kControls that matches is the one reported.
        if (&candidate == old || candidate.isAncestorOf(old)) {
            Raise(&ui::WindowEvents::LostFocus, control);
            return;
        }
    }
}

}  // namespace norvanta::qt
