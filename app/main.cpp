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
struct ReadPlaces {
    norvanta::Places places;
    ui::ItemOrder order;
};

ReadPlaces Read() {
    const std::string file(storage::kPlacesFile);
    ReadPlaces read{norvanta::Places(storage::ReadPlaceRows(file, storage::kPlacesQuery),
                                     {storage::kPlacesFile, storage::kPlacesQuery}),
                    {}};
    read.order = ui::ItemOrder(read.places);
    return read;
}

}  // namespace

int main(int argc, char* argv[]) {
    // It touches no widget; what it throws comes out of get().
    std::future<ReadPlaces> reading = std::async(std::launch::async, Read);
    ui::QtApplication application(argc, argv);
    ui::QtToolkit toolkit;
    norvanta::Places places;
    try {
        ReadPlaces read = reading.get();
        places = std::move(read.places);
        toolkit.UseItemOrder(std::move(read.order));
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
