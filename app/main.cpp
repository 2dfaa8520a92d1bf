// norvanta [FILE]: the places of FILE, or of Norvanta.mdb in the current folder, in the window.
//
// Start-up: one thread reads the places and builds the place model from them (a second builds it as they come from
// a large file), another reads fontconfig's configuration and a third the window's pictures from the moment Qt has
// started; then the window is filled and shown, while a thread makes the zone index of a large country; once the window
// is painted another thread learns the lists' order, sorts the other three indexes and makes the search field's index.
// Under a bound on its memory the program does these one after the other on the main thread (MemoryIsBounded). The
// event loop runs until the window is closed, and the program then ends at once. Places that cannot be loaded
// are the one failure a user can meet: it is reported in a message box and on standard error, and no window opens.
// --help, --version and a wrong command line are answered on the terminal before anything starts. Everything is said
// in the language the desktop asks for (platform/language/desktop_language.h).
#include "app/command_line.h"
#include "data/load_error.h"
#include "data/places.h"
#include "platform/files/cache_folder.h"
#include "platform/language/translations.h"
#include "platform/place_file/place_file.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_background.h"
#include "platform/qt/qt_font_configuration.h"
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_toolkit.h"
#include "ui/main_window.h"

#include <malloc.h>
#include <sys/resource.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace {

// Whether the program runs under a bound on its memory (ulimit -v or -d), which the stack of every thread it starts
// counts against, as do the places and what Qt and fontconfig take. Under one, the start-up does one thing at a time,
// each taking what it needs while memory is left: fontconfig's configuration first, as fontconfig crashes when memory
// runs out under it, then Qt, then the places, then the window's pictures.
bool MemoryIsBounded() {
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
    }
    return false;
}

// Starts work on a thread of its own, unless oneAtATime; where there is none, or no thread can be started (no room for
// its stack), the work is done by whoever first waits for its result.
template <typename Work>
std::future<std::invoke_result_t<Work>> Start(bool oneAtATime, const Work& work) {
    if (!oneAtATime) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
            // done when waited for, as under a bound
        }
    }
    return std::async(std::launch::deferred, work);
}

// All the start-up's work on the places that needs no window: the places, the zone index that filling the lists
// walks, and the names in the lists' order. The zone index and the lists' order may still be in the making when the
// window is shown: its first frame shows no list's items, a fill with every name of a level walks no index until its
// items are asked for, and the window holds the person's input, and shows a list's items, only once they are made.
struct Prepared {
    std::shared_ptr<const norvanta::data::Places> places;
    std::future<void> zoneIndex;
    std::shared_future<std::shared_ptr<const norvanta::data::ListOrder>> order;
};

// From this many places on, the zone index is made on a thread of its own, which goes on while the window is filled
// and shown (a memory that ran out there is met again by the first pick, which makes the index anew). With fewer it
// is made once the window is painted, with the other levels' indexes, or by a pick that comes sooner: at 9,000 places
// it takes 0.7 ms, and one more thread would take the processor from the window's at the start. 158.3 million
// instructions from the launch to the painted window instead of 161.2; with the model built on the reading thread too
// (platform/place_file/place_file.cpp), 154.5 and two threads fewer, and offscreen on a busy machine the window painted
// at 1.82-1.85 times the bare window's time instead of 1.85-1.93 (medians of 31 launches in turn, four runs).
constexpr int kZoneIndexBesideThePaintFrom = 50'000;

// The order, then the zone's list tables, are made by the first thread that waits for them: the one that works once
// the window is shown, or a list that needs its items sooner; either comes once Qt has started, as ranking the names
// takes the collator, which reads the process's locale.
Prepared Prepare(const std::string& file) {
    using norvanta::data::Level;
    // An Access file's rows are kept in the person's cache folder from one start-up to the next.
    const std::filesystem::path cache = norvanta::files::PersonsCacheFolder();
    Prepared prepared{std::make_shared<const norvanta::data::Places>(norvanta::place_file::ReadPlaces(
                          file, norvanta::place_file::kPlacesQuery, norvanta::access::DefaultHelperPath(), cache)),
                      {},
                      {}};
    if (prepared.places->RowCount() >= kZoneIndexBesideThePaintFrom)
        prepared.zoneIndex = Start(MemoryIsBounded(), [places = prepared.places] { places->Index(Level::Zone); });
    prepared.order = std::async(std::launch::deferred, [places = prepared.places] {
                         std::shared_ptr<const norvanta::data::ListOrder> order = norvanta::qt::MakeListOrder(places);
                         order->Prepare(Level::Zone);
                         return order;
                     }).share();
    return prepared;
}

void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Does work, then fulfils done, with what work threw if it threw.
template <typename Work>
void Fulfil(std::promise<void>& done, Work work) {
    try {
        work();
        done.set_value();
    } catch (...) {
        done.set_exception(std::current_exception());
    }
}

// Ends the program once its window has closed, without waiting for the work still under way on other threads (the
// indexes and lists of a large country, the map's shapes, a picture being kept), which is of no use any more, nor
// freeing what the places took: at 20 million places either kept the closed window's process running for over a
// minute. What was written to the terminal goes out first. Nothing is left half-made: what the program keeps in the
// cache folder is written under another name and renamed into place once whole.
[[noreturn]] void EndAtOnce(int status) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // as a normal exit would have
#endif
    std::_Exit(status);
}

}  // namespace

int main(int argc, char* argv[]) {
    norvanta::language::Translations translations = norvanta::language::Translations::OfDesktop();
    norvanta::app::CommandLine command;
    try {
        command = norvanta::app::ParseCommandLine(argc, argv);
    } catch (const norvanta::app::UsageError& wrong) {
        Write(stderr, "norvanta: " + translations.Words(wrong.what) + "\n");
        Write(stderr, translations.Words(norvanta::app::kUsage));
        return 2;
    }
    switch (command.action) {
    case norvanta::app::CommandLine::Action::Help:
        Write(stdout, translations.Words(norvanta::app::kUsage) + "\n" + translations.Words(norvanta::app::kHelp));
        return 0;
    case norvanta::app::CommandLine::Action::Version: Write(stdout, "norvanta " NORVANTA_VERSION "\n"); return 0;
    case norvanta::app::CommandLine::Action::Run: break;
    }
    const std::string file = command.file.value_or(std::string(norvanta::place_file::kPlacesFile));

    // glibc maps each large block on its own and gives it back when freed, but raises that threshold to the size
    // of each mapped block freed (up to 32 MB): once the start-up has freed its scratch vectors, the later ones,
    // the search's and the lists', are carved from the heaps, where what is freed stays with the process. A fixed
    // threshold keeps large blocks given back: at a million places, a peak of 139 MB instead of 175 without this
    // call once the work after the window is shown is done (BM_Settled/places_1000000), and no slower to show the
    // window.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);

    // The work on the places starts at once, so that it uses the processor while the main thread starts Qt; what it
    // throws comes out of get(). It touches no widget.
    const bool oneAtATime = MemoryIsBounded();
    std::future<Prepared> preparing = Start(oneAtATime, [&file] { return Prepare(file); });
    // Read beside the QApplication's construction rather than on the main thread once the window asks for its first
    // font; the window and the pictures wait for it. Offscreen on a quiet machine, the window is painted 2.2-3.9 ms
    // sooner: 45.0 ms instead of 47.2-47.8 at 9,000 places, 43.0-44.2 instead of 46.6-46.9 on the demo (the bare
    // window 31.7-32.7; medians of 31 launches in turn, twice).
    const std::shared_future<void> fontsRead = Start(oneAtATime, [] { norvanta::qt::ReadFontConfiguration(); }).share();
    norvanta::qt::QtApplication application(argc, argv);
    translations.Install();
    fontsRead.wait();
    // The pictures need Qt started (a drawing's text, its fonts) and the map's size on the screen; they are read beside
    // the window's construction rather than after the places, so that drawing the map no longer lengthens the way to
    // the first frame: with the demo map and 9,000 places on a busy machine, the built window waited for them up to
    // 9-31 ms when they came after the places, at most 0.1 ms now (medians of 15 launches in turn, load 6 to 9). They
    // start once fontconfig's configuration is read, which the window waits for, rather than beside that reading: with
    // the map's picture kept (qt_kept_map.h), offscreen on a quiet machine, the window is painted at 1.214-1.225 times
    // the bare window's time instead of 1.242-1.284 at 9,000 places and 1.213-1.226 instead of 1.228-1.261 on the demo
    // (150 launches of each in turn, four runs). A drawing rendered for the first time then waits a little longer on
    // the demo (1.356 against 1.312), as long on 9,000 places (1.342 against 1.361).
    const auto readPictures = [file, area = norvanta::qt::MapArea()] { return norvanta::qt::ReadPictures(area, file); };
    std::future<norvanta::qt::Pictures> pictures =
        oneAtATime ? std::async(std::launch::deferred, readPictures) : norvanta::qt::StartInBackground(readPictures);
    norvanta::qt::QtToolkit toolkit;
    if (command.file) toolkit.NameDocument(*command.file);
    toolkit.UsePictures(std::move(pictures));
    // Put in place while the places are read, so that a map the window draws is painted then rather than in the
    // first frame (qt_map.h).
    if (!oneAtATime) toolkit.PlacePictures();
    std::shared_ptr<const norvanta::data::Places> places;
    std::future<void> zoneIndex;
    std::shared_future<std::shared_ptr<const norvanta::data::ListOrder>> order;
    try {
        Prepared prepared = preparing.get();
        places = std::move(prepared.places);
        zoneIndex = std::move(prepared.zoneIndex);
        order = std::move(prepared.order);
        toolkit.UseListOrder(order);
    } catch (...) {
        // Whatever the load throws is a failed load: a LoadError as it is, memory that ran out or a fault in words.
        const norvanta::data::LoadError failure = norvanta::data::LoadFailure(file, std::current_exception());
        std::fprintf(stderr, "%s\n", translations.Words(failure.Said()).c_str());
        toolkit.MsgBox(failure.Said(), norvanta::data::Message::Verbatim("Norvanta"));
        return 1;
    }
    // Once the window has been painted, a helper thread sorts the indexes that picks walk (beside the zone index,
    // which it may wait for), then makes the lists' order and the tables of the lists picks fill, then the search
    // field's index. The window waits for none of it: the person's input is held until the indexes are made, and a
    // list shows its items once they are ready (qt_toolkit.h); at 20 million places the indexes take seconds and the
    // order more. What fails there (memory that ran out) is made again by the pick, list or search that needs it;
    // where no thread can be started, all of it is. Made before the paint, the order would take the processor from
    // it: at 150,000 places its collation alone is some 40 ms.
    std::promise<void> indexesMade, everythingMade;
    toolkit.MadeElsewhere(indexesMade.get_future().share(), everythingMade.get_future().share());
    std::future<void> madeAfterShown;
    toolkit.WhenShown([&madeAfterShown, &places, &order, &indexesMade, &everythingMade] {
        try {
            madeAfterShown = std::async(std::launch::async, [&places, &order, &indexesMade, &everythingMade] {
                Fulfil(indexesMade, [&places] {
                    for (norvanta::data::Level level : norvanta::data::kLevels) places->Runs(level);
                });
                Fulfil(everythingMade, [&order] {
                    for (norvanta::data::Level level : norvanta::data::kLevels) order.get()->Prepare(level);
                });
                // After what the window waits for, as it takes a few milliseconds: the cache folder keeps to its
                // bound and drops what belonged to files that are gone.
                if (const auto cache = norvanta::files::CacheFolder::Open(norvanta::files::PersonsCacheFolder()))
                    cache->Trim();
                places->Search();
            });
        } catch (const std::system_error&) {
            indexesMade.set_value();
            everythingMade.set_value();
        }
    });
    norvanta::ui::MainWindow window(toolkit, places);
    window.Open();
    if (toolkit.MapProblem()) std::fprintf(stderr, "%s\n", translations.Words(*toolkit.MapProblem()).c_str());
    EndAtOnce(application.Run());
}
