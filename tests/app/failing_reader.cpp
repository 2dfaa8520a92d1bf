// Preloaded into the program (LD_PRELOAD) by the tests of a failed load: SQLite's sqlite3_step, which throws the
// moment the program steps its query of the places, as no file can make the reader throw. NORVANTA_TEST_THROW says
// what: "bad_alloc" throws std::bad_alloc, memory that ran out; any other text throws std::runtime_error with that
// text. Every other statement is stepped by SQLite itself.
#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string_view>

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
    using Step = int (*)(sqlite3_stmt*);
    static const auto real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    const char* what = std::getenv("NORVANTA_TEST_THROW");
    const char* sql = sqlite3_sql(statement);
    if (what != nullptr && sql != nullptr && std::string_view(sql).starts_with("SELECT * FROM ")) {
        if (std::string_view(what) == "bad_alloc") throw std::bad_alloc();
        throw std::runtime_error(what);
    }
    return real(statement);
}
