// The window toolkit on Qt 6 Widgets: the main window (see qt_form.h) and its modal dialogs. Qt's signals become
// the contract's events: a list's Picked and Edited become Click and Change, a button's clicked becomes Click, the
// search field's Edited and Chosen become SearchEdited and ResultChosen, the map's Clicked and DotClicked become
// MapClick and MapDotClick, and QApplication::focusChanged becomes LostFocus of the control that had the focus,
// raised only when the focus goes to another widget of the same window. So a list's own popup, a modal dialog or
// another application taking the focus raises nothing, and a clicked button takes the focus on the press, before its
// Click.
//
// The window's pictures (see qt_pictures.h) are put in when it is shown: read on another thread and handed over
// as they are being read, or else read then.
//
// The places' indexes and the lists' order may be made on another thread while the window is up (MadeElsewhere):
// the main thread then never waits for them. Input is held until the indexes are made (qt_held_input.h), and a list
// whose items are not ready shows that they are coming and fills once they are.
//
// A QtApplication must exist first. Events go to the connected window; with none connected they are dropped.
#pragma once

#include "data/list_order.h"
#include "platform/qt/qt_detached_work.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_pictures.h"
#include "ui/toolkit.h"

#include <QPointer>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::qt {

class QtToolkit final : public ui::Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    void Connect(ui::WindowEvents& events) override { mEvents = &events; }
    ui::ComboBox& List(ui::Level level) override;
    ui::SearchField& Search() override;
    // Gives control the focus (the reason is OtherFocusReason).
    void Focus(ui::Control control) override;
    // Puts the pictures in place, then shows the window.
    void Show() override;
    // A QInputDialog over the window: empty entry, OK and Cancel.
    std::string InputBox(const data::Message& prompt, const data::Message& title) override;
    // A QMessageBox over the window: no icon, OK only.
    void MsgBox(const data::Message& text, const data::Message& title) override;
    ui::MapShapeNames MapShapes() override;
    void NameMapShapes(const std::vector<std::optional<ui::MapPlace>>& places) override;
    // The places' dots are the map where the window shows no map.
    ui::MapCoordinates ShowPlacesOnMap(std::shared_ptr<const data::Places> places) override;
    void MarkOnMap(const ui::MapMark& mark) override;
    // On a thread of its own, which the window's closing does not wait for (DetachedWork).
    void InBackground(std::function<void()> work, std::function<void()> then) override;

    // The order of the lists' items for the places the window shows, made beforehand (on any thread), or still
    // being made: the first list that needs its items sorted waits for it. Without it, for other places, or when
    // making it failed (memory that ran out), the first list that needs it makes one.
    void UseListOrder(std::shared_ptr<const data::ListOrder> order);
    void UseListOrder(std::shared_future<std::shared_ptr<const data::ListOrder>> order) {
        mOrdering = std::move(order);
    }
    // The places' indexes are being made on another thread until indexesMade is ready, and the lists' order and tables
    // until everythingMade is: meanwhile the window waits for neither, holding the person's input until the indexes
    // are made, and showing a list's items once they are ready (data::ListOrder::Ready). Once everythingMade is
    // ready, what is still missing (making it failed) is made by the first list that needs it. Call before Show.
    void MadeElsewhere(std::shared_future<void> indexesMade, std::shared_future<void> everythingMade);
    // The window's pictures, being read on another thread for the area MapArea gives; Show waits for them. Without
    // them, Show reads them itself, the map beside Norvanta.mdb in the current folder.
    void UsePictures(std::future<Pictures> pictures) { mPictures = std::move(pictures); }
    // Waits for those pictures, or reads them as Show would, and puts them in place, so that a map the window draws
    // is painted before the places are given to the window rather than in its first frame; Show then only shows it.
    void PlacePictures();
    // The window's caption names the places' file it shows, "NAME - Norvanta" (NAME without its folder), instead of
    // "Norvanta" alone.
    void NameDocument(const std::string& placesFile);

    // Runs work on this thread once the window has been shown and painted for the first time, at the event loop's
    // next turn: for work that must not hold up the window's first frame. Call before Show.
    void WhenShown(std::function<void()> work);

    // Why the map's picture, which is there, could not be shown (the window shows a placeholder instead); nothing
    // when there is no such problem. Known once the window has been shown.
    const std::optional<data::Message>& MapProblem() const { return mMapProblem; }

    // The widgets, for tests and the scenario stage.
    QWidget& Window() const;
    QWidget& Widget(ui::Control control) const;
    QtComboBox& ListBox(ui::Level level) const;
    QtMap& Map() const { return *mForm.map; }
    QtSearchField& SearchBox() const;

private:
    template <typename Event, typename Which>
    void Raise(Event event, Which which);
    void OnFocusChanged(QWidget* old, QWidget* now);
    void WatchFirstFrame();

    // The items in their list's order; nothing while the order is made elsewhere and not ready for them, when
    // box is refreshed once it is.
    std::optional<data::SortedItems> Sorted(QtComboBox& box, const data::ListItems& items);
    // Shows the items of the lists whose items were coming, as far as they are ready.
    void RefreshComingLists();

    std::shared_future<std::shared_ptr<const data::ListOrder>> mOrdering;
    std::shared_ptr<const data::ListOrder> mOrder;
    std::shared_future<void> mIndexesMade;
    std::shared_future<void> mEverythingMade;
    std::vector<QPointer<QtComboBox>> mComing;  // lists whose items are coming
    QTimer* mComingWatch = nullptr;
    QtForm mForm;
    DetachedWork mDetached;  // with the window as its receiver, whose thread is this one
    std::future<Pictures> mPictures;
    bool mPicturesShown = false;
    std::optional<data::Message> mMapProblem;
    std::function<void()> mWhenShown;
    ui::WindowEvents* mEvents = nullptr;
};

}  // namespace norvanta::qt
