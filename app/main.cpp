// Start-up: the Qt application, the toolkit and the main window; the window's Load handler reads the places
// and shows it, then the event loop runs until the window is closed. A database that cannot be read is the
// one failure a user can meet: it is reported in a message box and on standard error, and no window opens.
#include "platform/dao/dao.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_toolkit.h"
#include "ui/main_window.h"

#include <iostream>

int main(int argc, char* argv[])
{
    ui::QtApplication Application(argc, argv);
    ui::QtToolkit Toolkit;
    ui::frmMain Form(Toolkit);
    try {
        Form.Form_Load();
    } catch (const dao::DaoError& Failure) {
        std::cerr << Failure.what() << '\n';
        Toolkit.MsgBox(Failure.what(), "Norvanta");
        return 1;
    }
    return Application.Run();
}
