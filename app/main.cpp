// Start-up: reads the places from Norvanta.mdb in the current folder and builds the place model on a thread of its
// own, while the main thread starts Qt and builds the window; then fills the window and shows it, filled. The event
// loop runs until the window is closed. Places that cannot be loaded are the one failure a user can meet: it is
// reported in a message box and on standard error, and no window opens.
#include "data/load_error.h"
#include "data/places.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/storage/place_file.h"
#include "ui/main_window.h"

#include <future>
#include <iostream>
#include <string>

namespace {

norvanta::Places ReadPlaces() {
    const std::string file(storage::kPlacesFile);
    return norvanta::Places(storage::ReadPlaceRows(file, storage::kPlacesQuery),
                            {storage::kPlacesFile, storage::kPlacesQuery});
}

// The places, and their names in the lists' order: all the start-up's work that needs no window.
struct Prepared {
    norvanta::Places places;
    ui::ItemOrder order;
};

}  // namespace

int main(int argc, char* argv[]) {
    // The places are read on a thread of their own from the start; what it throws comes out of get(). Ranking
    // their names takes the collator, which reads the process's locale, so it waits until Qt has set that (in
    // the QtApplication) to go on. Neither touches a widget.
    std::future<norvanta::Places> reading = std::async(std::launch::async, ReadPlaces);
    ui::QtApplication application(argc, argv);
    std::future<Prepared> ranking = std::async(std::launch::async, [&reading] {
        Prepared prepared{reading.get(), {}};
        prepared.order = ui::ItemOrder(prepared.places);
        return prepared;
    });
    ui::QtToolkit toolkit;
    norvanta::Places places;
    try {
        Prepared prepared = ranking.get();
        places = std::move(prepared.places);
        toolkit.UseItemOrder(std::move(prepared.order));
    } catch (const norvanta::LoadError& failure) {
        std::cerr << failure.what() << '\n';
        toolkit.MsgBox(failure.what(), "Norvanta");
        return 1;
    }
    ui::MainWindow window(toolkit, places);
    window.Open();
    if (!toolkit.MapProblem().empty()) std::cerr << toolkit.MapProblem() << '\n';
    return application.Run();
}
