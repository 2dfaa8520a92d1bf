// norvanta-frame-probe FIGURE SAMPLES: the window on the Qt toolkit with the places of Norvanta.mdb in the current
// folder, read as the program reads them, on the platform that QT_QPA_PLATFORM names. Times FIGURE
// SAMPLES times and writes each time as soon as it is taken, on a line of its own: milliseconds on the wall clock,
// then of the main thread's CPU time. On a fault it writes "error: WHAT" and ends with status 1.
// input_to_frame_bench.cpp runs it once for each figure.
//
// A time runs from the moment the input event that makes the change is sent (a Qt Test mouse or key event, as
// the scenario runner sends them) to the end of the first frame painted with the result in the widgets, or of a
// flush that follows it before the window settles (see frame_clock.h). Each sample starts from the same state,
// reached by input that is not timed and then left to settle; a rehearsal before the first sample shows what
// the window looks like once the input has had its effect.
#include "bench/frame_probe/frame_clock.h"
#include "bench/search_texts.h"
#include "data/place_search.h"
#include "data/places.h"
#include "data/substring_finder.h"
#include "data/text.h"
#include "platform/place_file/place_file.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_search_field.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_toolkit.h"
#include "support/qt_input.h"
#include "ui/main_window.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using norvanta::bench::Instant;
using norvanta::data::Level;
using norvanta::qt::QtSearchField;
using norvanta::ui::Control;

std::shared_ptr<const norvanta::data::Places> ThePlaces() {
    return std::make_shared<const norvanta::data::Places>(norvanta::place_file::ReadPlaces(
        std::string(norvanta::place_file::kPlacesFile), norvanta::place_file::kPlacesQuery));
}

template <typename Duration>
double Milliseconds(Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The name of the level that the most places have: the pick that refills the most items.
std::string HeaviestName(const norvanta::data::Places& places, Level level) {
    std::map<std::string, int> count;
    for (int row = 0; row < places.RowCount(); ++row) ++count[std::string(places.Name(row, level))];
    return std::max_element(count.begin(), count.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The names of the level that Find and its Find nexts show one after the other for text.
std::vector<std::string> Hits(const norvanta::data::Places& places, Level level, const std::string& text) {
    std::vector<std::string> hits;
    norvanta::data::SubstringFinder finder(places, level);
    while (const std::optional<int> position = finder.Next(text))
        hits.emplace_back(places.NameAt(level, *position, level));
    return hits;
}

// What a person can see of one list: its text, how many items it holds, and whether its list is open, with
// which item highlighted and how far scrolled.
struct ListLook {
    QString text;
    int items;
    bool open;
    int highlighted;
    int scrolled;
    bool operator==(const ListLook&) const = default;
};

// The search field's text and the results it shows (none when its list is hidden).
struct SearchLook {
    QString text;
    QStringList results;
    bool operator==(const SearchLook&) const = default;
};

struct WindowLook {
    std::array<ListLook, 4> lists;
    SearchLook search;
    bool dialogOpen;
    bool operator==(const WindowLook&) const = default;
};

// One figure: how the window gets to where the timed input starts, and that input.
struct Figure {
    std::function<void()> prepare;
    // Sends the timed input; returns the moment it was sent.
    std::function<Instant()> act;
    // The window whose frame shows the result: the main window or a list's popup.
    const QWidget* window;
};

class Probe {
public:
    explicit Probe(norvanta::bench::FrameClock& clock) : mClock(clock) {
        // The pointer starts away from the window, not where an earlier probe on the same X server left it,
        // where it would light up a control.
        QCursor::setPos(0, 0);
        // As the program does before it opens the window.
        const std::shared_ptr<const norvanta::data::ListOrder> order = norvanta::qt::MakeListOrder(mPlaces);
        order->Prepare(Level::Zone);
        mToolkit.UseListOrder(order);
        mWindow.Open();
        if (!QTest::qWaitForWindowExposed(&mToolkit.Window())) throw std::runtime_error("the window was never shown");
        mPlaces->Search();  // as the program makes it once the window is shown, before a person can type
    }

    // The figure called name, as input_to_frame_bench.cpp asks for it. Throws for a name no figure has.
    Figure Named(const std::string& name) {
        const std::map<std::string, std::function<Figure()>> figures{
            {"pick_zone", [this] { return HeaviestPick(Level::Zone); }},
            {"pick_region", [this] { return HeaviestPick(Level::Region); }},
            {"pick_province", [this] { return HeaviestPick(Level::Province); }},
            {"pick_city", [this] { return HeaviestPick(Level::City); }},
            {"find", [this] { return FindLargestZone(); }},
            {"find_next", [this] { return FindNextToLargestZone(); }},
            {"type_zone", [this] { return TypeIntoZone(); }},
            {"search_first_letter", [this] { return TypeIntoSearch("", U'a'); }},
            {"search_rare_letter", [this] { return TypeIntoSearch("", U'q'); }},
            {"search_letter", [this] { return TypeIntoSearch("ab", U'r'); }},
            {"search_second_word", [this] { return TypeIntoSearch("val t", U'e'); }},
            {"search_misspelt_word", [this] { return TypeIntoSearch(MisspeltBeforeItsLastLetter(), LastMisspelt()); }},
            {"open_zone", [this] { return OpenList(Level::Zone, false); }},
            {"open_city", [this] { return OpenList(Level::City, false); }},
            {"open_city_after_zone_pick", [this] { return OpenList(Level::City, true); }},
            {"page_city", [this] { return PageDownCities(false); }},
            {"page_city_after_zone_pick", [this] { return PageDownCities(true); }},
        };
        const auto figure = figures.find(name);
        if (figure == figures.end()) throw std::runtime_error("no figure is called " + name);
        return figure->second();
    }

    // Writes the times of samples inputs of figure, each from the figure's start to the frame that shows its
    // result. Throws when the input changes nothing, or the window cannot be brought back to the start.
    void Take(const Figure& figure, int samples) {
        figure.prepare();
        mClock.Settle();
        const WindowLook start = Look();
        figure.act();
        mClock.Settle();
        const WindowLook result = Look();
        if (result == start) throw std::runtime_error("the input changes nothing that can be seen");
        for (int sample = 0; sample < samples; ++sample) {
            figure.prepare();
            mClock.Settle();
            if (Look() != start) throw std::runtime_error("the window did not come back to where the figure starts");
            mClock.Watch(*figure.window, [this, &result] { return Look() == result; });
            const Instant sent = figure.act();
            const Instant shown = mClock.WaitForFrame();
            std::cout << Milliseconds(shown.wall - sent.wall) << ' ' << Milliseconds(shown.cpu - sent.cpu) << std::endl;
        }
    }

private:
    // A click on the item of the level's list that the most places have, from full lists.
    Figure HeaviestPick(Level level) {
        return {[this, level, name = HeaviestName(*mPlaces, level)] {
                    StartWithFullLists();
                    mSpot = PointAtItem(level, name);
                },
                [this, level] { return SendClick(*Box(level).view()->viewport(), mSpot); }, &mToolkit.Window()};
    }

    // Find in the zone list, timed from the click on the dialog's OK, that shows the largest zone.
    Figure FindLargestZone() {
        return {[this] { StartWithFullLists(); },
                [this, text = WalkTo(mLargestZone, 0).text] {
                    Instant sent{};
                    FindInZone(text, [&sent] { sent = Instant::Now(); });
                    return sent;
                },
                &mToolkit.Window()};
    }

    // A Find next that shows the largest zone; the Find and the Find nexts before it are not timed.
    Figure FindNextToLargestZone() {
        return {[this, walk = WalkTo(mLargestZone, 1)] {
                    StartWithFullLists();
                    FindInZone(walk.text, [] {});
                    for (int step = 1; step < walk.steps; ++step) SendClick(Button(Control::FindNextButton));
                    norvanta::support::MakeActive(mToolkit.Window());
                    QTest::mouseMove(&Button(Control::FindNextButton));
                },
                [this] { return SendClick(Button(Control::FindNextButton)); }, &mToolkit.Window()};
    }

    // A letter typed at the end of the largest zone's name in the zone list, which refills every list.
    Figure TypeIntoZone() {
        return {[this] {
                    StartWithFullLists();
                    Pick(Level::Zone, mLargestZone);
                    QTest::keyClick(&Box(Level::Zone), Qt::Key_End);
                },
                [this] {
                    const Instant sent = Instant::Now();
                    norvanta::support::TypeCharacter(Box(Level::Zone), U'x');
                    return sent;
                },
                &mToolkit.Window()};
    }

    // The misspelt word's last letter, the second typo's, the slowest of its letters (BM_SearchLetters' misspelt_max_ms
    // gives every letter's), and the letters before it.
    static QString MisspeltBeforeItsLastLetter() {
        return QString::fromUtf8(norvanta::bench::kMisspeltWord).chopped(1);
    }
    static char32_t LastMisspelt() { return QString::fromUtf8(norvanta::bench::kMisspeltWord).back().unicode(); }

    // A letter typed at the end of typed in the search field, reached by Ctrl+K and emptied by Escape first.
    Figure TypeIntoSearch(QString typed, char32_t letter) {
        return {[this, typed] {
                    StartWithFullLists();
                    QTest::keyClick(mToolkit.Window().windowHandle(), Qt::Key_K, Qt::ControlModifier);
                    QtSearchField& field = mToolkit.SearchBox();
                    if (QApplication::focusWidget() != &field) throw std::runtime_error("Ctrl+K left the search field");
                    while (field.ResultList().isVisible() || !field.text().isEmpty())
                        QTest::keyClick(&field, Qt::Key_Escape);
                    norvanta::support::TypeText(field, typed);
                },
                [this, letter] {
                    const Instant sent = Instant::Now();
                    norvanta::support::TypeCharacter(mToolkit.SearchBox(), letter);
                    return sent;
                },
                &mToolkit.Window()};
    }

    // A click on the arrow of the level's list, with every list full or after the largest zone's pick.
    Figure OpenList(Level level, bool afterZonePick) {
        return {[this, afterZonePick] {
                    StartWithFullLists();
                    if (afterZonePick) Pick(Level::Zone, mLargestZone);
                },
                [this, level] { return SendClick(Box(level), norvanta::support::ArrowSpot(Box(level))); },
                Box(level).view()->window()};
    }

    // Page Down in the city list just opened, with every list full or after the largest zone's pick.
    Figure PageDownCities(bool afterZonePick) {
        return {[this, afterZonePick] {
                    StartWithFullLists();
                    if (afterZonePick) Pick(Level::Zone, mLargestZone);
                    norvanta::support::OpenList(Box(Level::City));
                },
                [] {
                    const Instant sent = Instant::Now();
                    QTest::keyClick(&PopupFocus(), Qt::Key_PageDown);
                    return sent;
                },
                Box(Level::City).view()->window()};
    }

    norvanta::qt::QtComboBox& Box(Level level) { return mToolkit.ListBox(level); }
    QWidget& Button(Control button) { return mToolkit.Widget(button); }

    static QWidget& PopupFocus() {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) throw std::runtime_error("no list is open");
        return popup->focusWidget() != nullptr ? *popup->focusWidget() : *popup;
    }

    // Sends a click at spot of target; returns the moment it was sent.
    static Instant SendClick(QWidget& target, QPoint spot) {
        const Instant sent = Instant::Now();
        QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, spot);
        return sent;
    }

    static Instant SendClick(QWidget& target) { return SendClick(target, target.rect().center()); }

    // Where every figure starts: no list open, and a letter typed into the zone list, which fills every list
    // with every name and empties every text. The zone list has the focus.
    void StartWithFullLists() {
        if (QApplication::activePopupWidget() != nullptr) QTest::keyClick(&PopupFocus(), Qt::Key_Escape);
        norvanta::support::MakeActive(mToolkit.Window());
        norvanta::qt::QtComboBox& zone = Box(Level::Zone);
        if (QApplication::focusWidget() != &zone) norvanta::support::ClickCentre(*zone.lineEdit());
        QTest::keyClick(&zone, Qt::Key_End);
        norvanta::support::TypeCharacter(zone, U'x');
    }

    int ItemOf(Level level, const std::string& name) {
        const norvanta::qt::QtComboBox& box = Box(level);
        const int item = box.findText(norvanta::qt::ToQt(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item < 0) throw std::runtime_error("no list item is called " + name);
        return item;
    }

    // Opens the level's list and rests the mouse on the item called name; returns its spot.
    QPoint PointAtItem(Level level, const std::string& name) {
        const int item = ItemOf(level, name);
        norvanta::support::OpenList(Box(level));
        return norvanta::support::PointAtItem(Box(level), item);
    }

    void Pick(Level level, const std::string& name) {
        const int item = ItemOf(level, name);
        norvanta::support::OpenList(Box(level));
        norvanta::support::ClickItem(Box(level), item);
    }

    // A text that Find in the zone list finds and the number of Find nexts after which it shows zone.
    struct FindWalk {
        std::string text;
        int steps;
    };

    // The shortest walk of at least leastSteps Find nexts to zone, for the zone's whole name or one of its letters.
    FindWalk WalkTo(const std::string& zone, int leastSteps) const {
        std::vector<std::string> texts{norvanta::data::ToLower(zone)};
        for (char letter : texts.front()) texts.emplace_back(1, letter);
        std::optional<FindWalk> shortest;
        for (const std::string& text : texts) {
            const std::vector<std::string> hits = Hits(*mPlaces, Level::Zone, text);
            const auto steps = static_cast<int>(std::find(hits.begin(), hits.end(), zone) - hits.begin());
            if (steps < static_cast<int>(hits.size()) && steps >= leastSteps && (!shortest || steps < shortest->steps))
                shortest = FindWalk{text, steps};
        }
        if (!shortest) throw std::runtime_error("no Find reaches " + zone);
        return *shortest;
    }

    // Clicks Find with the focus in the zone list, answers the input dialog with text and clicks its OK: the
    // answer is typed and the mouse rests on OK, all left to settle, before beforeOk runs and the click is sent.
    void FindInZone(const std::string& text, const std::function<void()>& beforeOk) {
        QWidget& find = Button(Control::FindButton);
        QTest::mouseMove(&find);
        std::exception_ptr fault;
        bool answered = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            watch.stop();
            answered = true;
            // No exception may cross the dialog's event loop: it is kept, and thrown once the click has returned.
            try {
                norvanta::support::TypeText(*dialog->findChild<QLineEdit*>(), norvanta::qt::ToQt(text));
                QPushButton& ok = *dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
                QTest::mouseMove(&ok);
                mClock.Settle();
                beforeOk();
                SendClick(ok);
            } catch (...) {
                fault = std::current_exception();
                dialog->reject();
            }
        });
        watch.start();
        SendClick(find);
        watch.stop();
        if (fault) std::rethrow_exception(fault);
        if (!answered) throw std::runtime_error("Find opened no input dialog");
    }

    WindowLook Look() const {
        WindowLook look{{}, {}, QApplication::activeModalWidget() != nullptr};
        const norvanta::qt::QtSearchField& field = mToolkit.SearchBox();
        look.search.text = field.text();
        if (field.ResultList().isVisible())
            for (int row = 0; row < field.ResultList().count(); ++row)
                look.search.results.push_back(field.ResultList().item(row)->text());
        for (Level level : norvanta::data::kLevels) {
            const norvanta::qt::QtComboBox& box = mToolkit.ListBox(level);
            const QAbstractItemView& popup = *box.view();
            const bool open = popup.isVisible();
            look.lists[norvanta::data::Ordinal(level)] = {box.lineEdit()->text(), box.count(), open,
                                                          open ? popup.currentIndex().row() : -1,
                                                          open ? popup.verticalScrollBar()->value() : -1};
        }
        return look;
    }

    norvanta::bench::FrameClock& mClock;
    const std::shared_ptr<const norvanta::data::Places> mPlaces = ThePlaces();
    norvanta::qt::QtToolkit mToolkit;
    norvanta::ui::MainWindow mWindow{mToolkit, mPlaces};
    const std::string mLargestZone = HeaviestName(*mPlaces, Level::Zone);
    QPoint mSpot;  // where the timed click of a pick goes
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: norvanta-frame-probe FIGURE SAMPLES\n";
        return 2;
    }
    try {
        const std::string figure = argv[1];
        const int samples = std::stoi(argv[2]);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        norvanta::bench::FrameClock clock(qtArgc, argv);
        Probe probe(clock);
        probe.Take(probe.Named(figure), samples);
        return 0;
    } catch (const std::exception& fault) {
        std::cout << "error: " << fault.what() << std::endl;
        return 1;
    }
}
