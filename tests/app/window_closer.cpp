// A Qt plugin that the program's tests load into the real program (QT_QPA_GENERIC_PLUGINS): it plays the person
// who looks at what the program shows and closes it. It writes one line on standard output for what it sees, then
// closes it the way a person would (the window NORVANTA_TEST_CLOSE_AFTER milliseconds after it was seen, when that is
// set), so the program ends on its own:
//   message box "TITLE": TEXT            (then clicks OK; any other window shown is a line "also shown: NAME")
//   window "TITLE" cmbZona=N cmbRegione=N cmbProvincia=N cmbCitta=N map=WxH   (N the items of each list, once
//                                                                             none says they are coming; WxH
//                                                                             the map's picture, "drawn" for a
//                                                                             map the window draws, or "none";
//                                                                             then closes it)
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

void Report(const QString& line) {
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

class WindowCloser : public QObject {
public:
    WindowCloser() : mCloseAfter(qEnvironmentVariableIntValue("NORVANTA_TEST_CLOSE_AFTER")) {
        mTimer.callOnTimeout(this, &WindowCloser::Look);
        mTimer.start(20);
    }

private:
    void Look() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Report(QStringLiteral("message box \"%1\": %2").arg(box->windowTitle(), box->text()));
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != box && window->isVisible()) Report(QStringLiteral("also shown: ") + window->objectName());
            }
            box->button(QMessageBox::Ok)->click();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->objectName() != QLatin1String("frmMain")) continue;
            QString line = QStringLiteral("window \"%1\"").arg(window->windowTitle());
            for (const char* name : {"cmbZona", "cmbRegione", "cmbProvincia", "cmbCitta"}) {
                const auto* list = window->findChild<QComboBox*>(QLatin1String(name));
                // A list whose items are coming shows one line that cannot be picked: looked at again later.
                if (list && list->count() == 1 &&
                    !(list->model()->flags(list->model()->index(0, 0)) & Qt::ItemIsEnabled))
                    return;
                line += QStringLiteral(" %1=%2").arg(QLatin1String(name)).arg(list ? list->count() : -1);
            }
            const QLabel& label = *window->findChild<QLabel*>(QStringLiteral("imgMap"));
            const QPixmap map = label.pixmap();
            // With neither a picture nor the placeholder's note, the map is drawn.
            if (!map.isNull())
                line += QStringLiteral(" map=%1x%2").arg(map.width()).arg(map.height());
            else
                line += label.text().isEmpty() ? QStringLiteral(" map=drawn") : QStringLiteral(" map=none");
            Report(line);
            mTimer.stop();
            QTimer::singleShot(mCloseAfter, window, &QWidget::close);
        }
    }

    const int mCloseAfter;
    QTimer mTimer;
};

}  // namespace

class WindowCloserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_closer.json")

public:
    QObject* create(const QString&, const QString&) override { return new WindowCloser; }
};

#include "window_closer.moc"
