// What a screen reader reads of the window on the demo country, over AT-SPI as Orca reads it: the window on a real X
// server of the test's own (Xvfb) with Qt's AT-SPI bridge, a D-Bus session of its own in which at-spi2-core starts
// the accessibility bus, and screen_reader.py (pyatspi) reading what the bridge serves. Every list's items, closed
// and open, the item under the cursor of an open list as the cursor moves, and the search's results. Skipped, with
// the reason, where one of those programs is not installed or does not start.
#include "data/places.h"
#include "platform/place_file/place_file.h"
#include "platform/qt/qt_search_field.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/x_server.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

using norvanta::data::Level;
using norvanta::support::ChildProcess;

constexpr int kReaderWaitMs = 20'000;
// The items of a list that the reader reads, the first ones.
constexpr int kItemsRead = 30;

// The D-Bus session of the test program: the bus of its own that D-Bus activation starts the accessibility bus from
// (at-spi2-core's at-spi-bus-launcher, then its registry), so that nothing reaches the desktop the tests run on.
class DBusSession {
public:
    DBusSession()
        : mDaemon({.program = *norvanta::support::FindProgram("dbus-daemon"),
                   .arguments = {"--session", "--nofork", "--print-address=1"},
                   .standardError = norvanta::support::StandardError::Nowhere,
                   .timeLimit = norvanta::support::kNoTimeLimit}) {
        const std::optional<std::string> address = mDaemon.ReadLine();
        if (!address || address->empty()) throw std::runtime_error("dbus-daemon did not start");
        mAddress = *address;
    }
    const std::string& Address() const { return mAddress; }

private:
    ChildProcess mDaemon;
    std::string mAddress;
};

constexpr const char* kPython = "/usr/bin/python3";

// Why the test cannot run here; nothing when it can.
std::optional<std::string> MissingProgram() {
    for (const char* program : {"Xvfb", "dbus-daemon"})
        if (!norvanta::support::FindProgram(program)) return std::string(program) + " is not installed";
    if (!std::filesystem::exists("/usr/share/dbus-1/services/org.a11y.Bus.service"))
        return "at-spi2-core is not installed";
    if (norvanta::support::Run({.program = kPython, .arguments = {"-c", "import pyatspi"}}).exitStatus != 0)
        return "python3-pyatspi is not installed";
    return std::nullopt;
}

// screen_reader.py, asked over its standard input while this program's event loop runs, so that the window can
// answer what the reader asks of it over AT-SPI.
class ScreenReader {
public:
    ScreenReader() {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(kPython, {NORVANTA_SCREEN_READER, QString::number(QCoreApplication::applicationPid()),
                                 QString::number(kItemsRead)});
        if (Answer() != QJsonValue("ready")) throw std::runtime_error("the screen reader did not start");
    }
    ~ScreenReader() {
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(5000)) mProcess.kill();
    }

    QJsonValue Ask(const char* command) {
        mProcess.write(QByteArray(command) + '\n');
        return Answer();
    }

private:
    QJsonValue Answer() {
        if (!QTest::qWaitFor([this] { return mProcess.canReadLine() || mProcess.state() == QProcess::NotRunning; },
                             kReaderWaitMs) ||
            !mProcess.canReadLine())
            throw std::runtime_error("the screen reader did not answer");
        return QJsonDocument::fromJson("[" + mProcess.readLine() + "]").array().at(0);
    }

    QProcess mProcess;
};

// JSON as text, which a failure shows as it is.
std::string Json(const QJsonValue& value) {
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// The names of the first items of count, as the reader reads them.
QJsonArray FirstItems(int count, const std::function<QString(int)>& itemAt) {
    QJsonArray names;
    for (int row = 0; row < std::min(count, kItemsRead); ++row) names.append(itemAt(row));
    return names;
}

class ScreenReaderOnTheDemo : public ::testing::Test {
protected:
    // The X server and the D-Bus session are the test program's, started before its application, which takes
    // its display and its bus at its start.
    static void SetUpTestSuite() {
        sCannotRun = MissingProgram();
        if (sCannotRun) return;
        try {
            sXServer = std::make_unique<norvanta::support::XServer>();
            // The accessibility bus's socket goes into the runtime folder, which a test program run beside this
            // one would share: this one has its own.
            sRuntimeFolder = std::make_unique<norvanta::support::TempFolder>();
            setenv("XDG_RUNTIME_DIR", sRuntimeFolder->Path().c_str(), 1);
            sSession = std::make_unique<DBusSession>();
        } catch (const std::exception& e) {
            sCannotRun = e.what();
            return;
        }
        setenv("DISPLAY", sXServer->Display().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", sSession->Address().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Qt serves AT-SPI only when the desktop says a screen reader runs; here nobody says it.
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        norvanta::test::EnsureApplication();
    }

    void SetUp() override {
        if (sCannotRun) GTEST_SKIP() << *sCannotRun;
        mToolkit = std::make_unique<norvanta::qt::QtToolkit>();
        mMainWindow = std::make_unique<norvanta::ui::MainWindow>(*mToolkit, mPlaces);
        mMainWindow->Open();
        norvanta::support::MakeActive(mToolkit->Window());
        mReader.emplace();
    }

    norvanta::qt::QtComboBox& List(Level level) { return mToolkit->ListBox(level); }

    // What a list should read as: the role, the count and the first items of a list of list items.
    static QJsonObject ReadAs(const QComboBox& list) {
        return {{"role", "list"},
                {"count", list.count()},
                {"items", FirstItems(list.count(), [&](int row) { return list.itemText(row); })},
                {"itemRoles", QJsonArray{"list item"}}};
    }

    // What the reader reads of the lists, once it reads each of levels as it shows, or as it last read them when
    // it has not within a while: the reader may read before the bridge has caught up with the window.
    QJsonObject ReadLists(std::initializer_list<Level> levels) {
        QJsonObject read;
        // The caller's expectations then say how it differs when it never agrees.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                read = mReader->Ask("lists").toObject();
                return std::all_of(levels.begin(), levels.end(), [&](Level level) {
                    return read.value(kLabels[static_cast<int>(level)]) == ReadAs(List(level));
                });
            },
            kReaderWaitMs));
        return read;
    }

    void ExpectReadAsShown(const QJsonObject& lists, Level level) {
        const char* label = kLabels[static_cast<int>(level)];
        EXPECT_EQ(Json(lists.value(label)), Json(ReadAs(List(level)))) << label;
    }

    // Whether the reader hears, within a while, announcements that end with last; heard gets all it heard.
    bool HearsAnnounced(const QJsonArray& last, QJsonArray& heard) {
        return QTest::qWaitFor(
            [&] {
                for (const QJsonValue& each : mReader->Ask("focus").toArray()) heard.append(each);
                return heard.size() >= last.size() && std::equal(last.begin(), last.end(), heard.end() - last.size());
            },
            kReaderWaitMs);
    }

    static constexpr const char* kLabels[] = {"Zona", "Regione", "Provincia", "Città"};

    inline static std::optional<std::string> sCannotRun;
    inline static std::unique_ptr<norvanta::support::XServer> sXServer;
    inline static std::unique_ptr<norvanta::support::TempFolder> sRuntimeFolder;
    inline static std::unique_ptr<DBusSession> sSession;

    const std::shared_ptr<const norvanta::data::Places> mPlaces = std::make_shared<const norvanta::data::Places>(
        norvanta::place_file::ReadPlaces(NORVANTA_BUILD_DIR "/Norvanta.mdb", norvanta::place_file::kPlacesQuery));
    std::unique_ptr<norvanta::qt::QtToolkit> mToolkit;
    std::unique_ptr<norvanta::ui::MainWindow> mMainWindow;
    std::optional<ScreenReader> mReader;
};

constexpr Level kLevels[] = {Level::Zone, Level::Region, Level::Province, Level::City};

// Closed, each list holds its items as list items named as they show: the demo's five zones, its 7,900 towns.
TEST_F(ScreenReaderOnTheDemo, ReadsTheItemsOfEveryClosedList) {
    const QJsonObject lists = ReadLists({Level::Zone, Level::Region, Level::Province, Level::City});
    for (const Level level : kLevels) ExpectReadAsShown(lists, level);
    EXPECT_EQ(lists.value("Zona").toObject().value("count").toInt(), 5);
}

// Open, the list reads as it shows, and the item under the cursor is focused, and announced, as the cursor moves.
TEST_F(ScreenReaderOnTheDemo, AnnouncesTheItemUnderTheCursorOfAnOpenList) {
    QAbstractItemView& view = norvanta::support::OpenList(List(Level::City));
    ExpectReadAsShown(ReadLists({Level::City}), Level::City);

    // With a reader listening, the bridge hands each key to the reader's registry first and to the window once the
    // registry has answered: a key has been pressed once the cursor has moved.
    const auto down = [&] {
        const int row = view.currentIndex().row();
        QTest::keyClick(&view, Qt::Key_Down);
        return QTest::qWaitFor([&] { return view.currentIndex().row() != row; }, kReaderWaitMs);
    };
    // The bridge announces once it has learnt, in its own time, that a reader listens: the cursor moves on until
    // the reader hears something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return down() && !mReader->Ask("focus").toArray().isEmpty(); }, kReaderWaitMs))
        << "the reader heard nothing as the cursor moved";
    const int from = view.currentIndex().row();
    ASSERT_TRUE(down() && down()) << "the cursor did not move";
    const QJsonArray expected{QJsonArray{"list item", List(Level::City).itemText(from + 1)},
                              QJsonArray{"list item", List(Level::City).itemText(from + 2)}};
    QJsonArray heard;
    EXPECT_TRUE(HearsAnnounced(expected, heard)) << Json(heard) << " heard, ending with " << Json(expected) << "?";
    QTest::keyClick(&view, Qt::Key_Escape);
}

// The search's results are the items of the list "Risultati", named as they show.
TEST_F(ScreenReaderOnTheDemo, ReadsTheSearchsResults) {
    QWindow& window = *mToolkit->Window().windowHandle();
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    for (const char letter : {'A', 'b', 'r'}) QTest::keyClick(&window, letter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mToolkit->Search().Text() == "Abr"; }));

    // What the list shows, once the reader reads the same: the results may still be on their way.
    const QListWidget& shown = mToolkit->SearchBox().ResultList();
    const auto shownItems = [&] { return FirstItems(shown.count(), [&](int row) { return shown.item(row)->text(); }); };
    QJsonObject read;
    const bool agreed = QTest::qWaitFor([&] {
        read = mReader->Ask("results").toObject();
        return shown.isVisible() && shown.count() > 0 && Json(read.value("items")) == Json(shownItems());
    });
    EXPECT_TRUE(agreed) << Json(read.value("items")) << " read, " << Json(shownItems()) << " shown";
    EXPECT_EQ(Json(read.value("role")), Json("list"));
    EXPECT_EQ(read.value("count").toInt(), shown.count());
    EXPECT_EQ(Json(read.value("itemRoles")), Json(QJsonArray{"list item"}));
}

}  // namespace
