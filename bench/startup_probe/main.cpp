// norvanta-startup-probe norvanta|bare FOLDER: starts one window in FOLDER and, once it is shown, writes its
// resident memory ("VmRSS VmHWM", kB) on standard output and ends. "norvanta" starts exactly as the program
// does (app/main.cpp) on FOLDER's Norvanta.mdb; "bare" is the floor: a window with the same six controls, no
// pictures, no fonts and no data. startup_bench.cpp times both from their launch to that line.
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_toolkit.h"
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
void ReportMemory()
{
    std::ifstream Status("/proc/self/status");
    std::string Line, Rss, Peak;
    while (std::getline(Status, Line)) {
        if (Line.starts_with("VmRSS:"))
            Rss = Line.substr(6);
        else if (Line.starts_with("VmHWM:"))
            Peak = Line.substr(6);
    }
    std::cout << std::stol(Rss) << ' ' << std::stol(Peak) << std::endl;
}

void WaitShownThenReport(QWidget& Window)
{
    if (!QTest::qWaitForWindowExposed(&Window))
        throw std::runtime_error("the window was never shown");
    ReportMemory();
}

int StartNorvanta(int& Argc, char** Argv)
{
    ui::QtApplication Application(Argc, Argv);
    ui::QtToolkit Toolkit;
    ui::frmMain Form(Toolkit);
    Form.Form_Load();
    WaitShownThenReport(Toolkit.Window());
    return 0;
}

int StartBare(int& Argc, char** Argv)
{
    QApplication Application(Argc, Argv);
    QWidget Window;
    Window.setFixedSize(503, 703);
    for (int Top : {464, 512, 560, 608}) {
        auto* List = new QComboBox(&Window);
        List->setEditable(true);
        List->setGeometry(104, Top, 377, 27);
    }
    for (int Left : {168, 272})
        (new QPushButton(&Window))->setGeometry(Left, 656, 57, 25);
    Window.show();
    WaitShownThenReport(Window);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "norvanta" && std::string(argv[1]) != "bare")) {
        std::cerr << "usage: norvanta-startup-probe norvanta|bare FOLDER\n";
        return 2;
    }
    std::filesystem::current_path(argv[2]);
    int QtArgc = 1;
    return std::string(argv[1]) == "norvanta" ? StartNorvanta(QtArgc, argv) : StartBare(QtArgc, argv);
}
