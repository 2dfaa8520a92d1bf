// Start-up: reads the places from Norvanta.mdb in the current folder, builds the place model, then opens the
// window on the Qt toolkit; the event loop runs until the window is closed. Places that cannot be loaded are the
// one failure a user can meet: it is reported in a message box and on standard error, and no window opens.
#include "data/load_error.h"
#include "data/places.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/storage/place_file.h"
#include "ui/main_window.h"

#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    ui::QtApplication application(argc, argv);
    ui::QtToolkit toolkit;
    norvanta::Places places;
    try {
        const std::string file(storage::kPlacesFile);
        places = norvanta::Places(storage::ReadPlaceRows(file, storage::kPlacesQuery),
                                  {storage::kPlacesFile, storage::kPlacesQuery});
    } catch (const norvanta::LoadError& failure) {
        std::cerr << failure.what() << '\n';
        toolkit.MsgBox(failure.what(), "Norvanta");
        return 1;
    }
    ui::MainWindow window(toolkit, places);
    window.Open();
    return application.Run();
}
