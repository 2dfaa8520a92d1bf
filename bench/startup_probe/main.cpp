// norvanta-startup-probe norvanta|bare FOLDER: starts one window in FOLDER and, once it is shown, writes its
// resident memory ("VmRSS VmHWM", kB) on standard output and ends. "norvanta" starts exactly as the program
// does (app/main.cpp) on FOLDER's Norvanta.mdb; "bare" is the floor: a window with the same six controls, no
// pictures, no fonts and no data. startup_bench.cpp times both from their launch to that line.
#include "data/places.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/storage/place_file.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The two lines of /proc/self/status that say how much memory is resident now and at most so far.
void ReportMemory() {
    std::ifstream status("/proc/self/status");
    std::string line, rss, peak;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            rss = line.substr(6);
        else if (line.starts_with("VmHWM:"))
            peak = line.substr(6);
    }
    std::cout << std::stol(rss) << ' ' << std::stol(peak) << std::endl;
}

void WaitShownThenReport(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window was never shown");
    ReportMemory();
}

int StartNorvanta(int& argc, char** argv) {
    ui::QtApplication application(argc, argv);
    ui::QtToolkit toolkit;
    const norvanta::Places places(storage::ReadPlaceRows(std::string(storage::kPlacesFile), storage::kPlacesQuery),
                                  {storage::kPlacesFile, storage::kPlacesQuery});
    ui::MainWindow window(toolkit, places);
    window.Open();
    WaitShownThenReport(toolkit.Window());
    return 0;
}

int StartBare(int& argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(503, 703);
    for (int top : {464, 512, 560, 608}) {
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        list->setGeometry(104, top, 377, 27);
    }
    for (int left : {168, 272}) (new QPushButton(&window))->setGeometry(left, 656, 57, 25);
    window.show();
    WaitShownThenReport(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "norvanta" && std::string(argv[1]) != "bare")) {
        std::cerr << "usage: norvanta-startup-probe norvanta|bare FOLDER\n";
        return 2;
    }
    std::filesystem::current_path(argv[2]);
    int qtArgc = 1;
    return std::string(argv[1]) == "norvanta" ? StartNorvanta(qtArgc, argv) : StartBare(qtArgc, argv);
}
