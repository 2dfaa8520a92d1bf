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

// The places, and their names in the lists' order: all the start-up's work that needs no window.
struct Prepared {
    norvanta::Places places;
    ui::ItemOrder order;
};

// Ranking the names takes the collator, which reads the process's locale: it waits for localeSet, which the main
// thread gives once Qt has set the locale.
Prepared Prepare(std::shared_future<void> localeSet) {
    const std::string file(storage::kPlacesFile);
    Prepared prepared{norvanta::Places(storage::ReadPlaceRows(file, storage::kPlacesQuery),
                                       {storage::kPlacesFile, storage::kPlacesQuery}),
                      {}};
    localeSet.wait();
    prepared.order = ui::ItemOrder(prepared.places);
    return prepared;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The places are read, and their names ranked, on a thread of their own from the start; what it throws comes
    // out of get(). It touches no widget. The QtApplication sets the process's locale.
    std::promise<void> localeSet;
    std::future<Prepared> preparing = std::async(std::launch::async, Prepare, localeSet.get_future().share());
    ui::QtApplication application(argc, argv);
    localeSet.set_value();
    ui::QtToolkit toolkit;
    norvanta::Places places;
    try {
        Prepared prepared = preparing.get();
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
