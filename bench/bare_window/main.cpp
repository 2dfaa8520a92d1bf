// The floor of the start-up benchmark: a window with the same six controls as the program's, of the same sizes,
// and nothing else: no data, no pictures, no fonts of its own.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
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
    return QApplication::exec();
}
