/*
 * Turns argv into a CommandLine: ParseCommandLine first looks for --help, -h or --version before
 * any `--`, then walks every argument. Each argument that is no option, or that stands after `--`,
 * is taken as a file, and each Qt option in kQtOptions is passed over with its value. Anything
 * else, a value-less Qt option given '=value', or more than one file ends in a UsageError. When
 * the one file is a file: URL, it becomes the local path LocalFileOf decodes from it.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace norvanta::app {

const data::MarkedText kUsage = NORVANTA_TEXT("app", "uso: norvanta [FILE]\n     norvanta --help | --version\n");

// main prints this after kUsage and a blank line; the exit statuses it lists are main's own
// returns, so the two change together.
const data::MarkedText kHelp = NORVANTA_TEXT(
    "app",
    "Mostra i luoghi di FILE (zone, regioni, province e città) in una finestra con una mappa e quattro elenchi.\n"
    "Senza FILE legge Norvanta.mdb nella cartella corrente. FILE è un database di Norvanta (fatto con\n"
    "norvanta-mkdb) o un file Access (.mdb, .accdb) con la query qryPrgmTutte: che cosa sia lo dice il suo\n"
    "contenuto, non il suo nome.\n"
    "\n"
    "La mappa è il disegno, i confini o l'immagine accanto a FILE, con il suo nome: per Luoghi.mdb,\n"
    "Luoghi.svg, Luoghi.geojson, Luoghi.shp o Luoghi.png; se non c'è, Norvanta.svg, Norvanta.geojson,\n"
    "Norvanta.shp o Norvanta.png nella stessa cartella.\n"
    "\n"
    "  --help     mostra questo aiuto\n"
    "  --version  mostra la versione\n"
    "\n"
    "Valgono anche le opzioni di Qt, come -platform NOME e -style NOME.\n"
    "\n"
    "I testi sono in italiano o in inglese, come chiede il desktop: la prima delle variabili LC_ALL,\n"
    "LC_MESSAGES e LANG che abbia un valore, e LANGUAGE (per esempio LANGUAGE=en o LANG=it_IT.UTF-8).\n"
    "\n"
    "Uscita: 0 finestra chiusa, 1 FILE non si può leggere, 2 uso sbagliato.\n");

namespace {

// Qt's own options that the application object takes out of the arguments, each with one dash or two, and
// whether a value follows (as the next argument, or after '=').
struct QtOption {
    // Without its dashes, compared with the whole name before any '='.
    std::string_view name;
    // When true, a value with no '=' is the next argument, whatever it looks like.
    bool takesValue;
};

constexpr std::array<QtOption, 22> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
}};

// The Qt option arg names, or nothing. inlineValue tells whether arg holds its value after '='.
const QtOption* QtOptionOf(std::string_view arg, bool& inlineValue) {
    // One dash or two are dropped: --style=fusion and -style=fusion both give style with
    // inlineValue set, and -platform gives platform with none.
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    inlineValue = equals != std::string_view::npos;
    name = name.substr(0, equals);
    const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : &*found;
}

// The value of a hexadecimal digit; -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local file a file: URL names (file:///home/..., or file://localhost/...), its %XX escapes decoded; nothing when
// argument is no URL. A file manager hands a URL where a path was asked for (%u in place of %f), and a URL is what
// a person copies from a browser's address bar. Throws UsageError for a URL of another kind or of another machine.
std::optional<std::string> LocalFileOf(std::string_view argument) {
    const std::size_t scheme = argument.find("://");
    if (scheme == std::string_view::npos || scheme == 0 ||
        argument.substr(0, scheme).find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = argument.substr(scheme + 3);
    if (argument.substr(0, scheme) != "file")
        throw UsageError{data::Message(NORVANTA_TEXT("app",
                                                     "%1 non è un file: il programma apre solo file di questo "
                                                     "computer; scaricalo, poi aprilo."),
                                       argument)};
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/'))
        throw UsageError{data::Message(NORVANTA_TEXT("app",
                                                     "%1 è un file di un altro computer: il programma apre solo "
                                                     "file di questo computer; copialo qui, poi aprilo."),
                                       argument)};
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    // argv[0] is left out.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Only the first `--` ends the options; any later one is a file.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    const auto given = [&](std::string_view a, std::string_view b) {
        return std::any_of(args.begin(), optionsEnd, [&](std::string_view arg) { return arg == a || arg == b; });
    };
    if (given("--help", "-h")) return {CommandLine::Action::Help, std::nullopt};
    // Only the long form; a -v is met below as an unknown option.
    if (given("--version", "--version")) return {CommandLine::Action::Version, std::nullopt};

    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (arg == optionsEnd) continue;
        // A lone '-' is taken as a file, not as an option.
        if (arg > optionsEnd || *arg == "-" || !arg->starts_with("-")) {
            files.push_back(*arg);
            continue;
        }
        bool inlineValue = false;
        const QtOption* qt = QtOptionOf(*arg, inlineValue);
        if (qt == nullptr || (inlineValue && !qt->takesValue))
            throw UsageError{data::Message(
                NORVANTA_TEXT("app", "opzione sconosciuta %1 (norvanta --help elenca le opzioni)."), *arg)};
        // The value is passed over by the loop's own increment; reaching `--` or the end instead
        // means it is missing, so -style fusion passes and -style alone throws.
        if (qt->takesValue && !inlineValue && ++arg == optionsEnd)
            throw UsageError{data::Message(NORVANTA_TEXT("app", "%1 vuole un valore (%1 VALORE)."), *(arg - 1))};
    }
    // Every file is named in the message, joined with ', '.
    if (files.size() > 1) {
        std::string named(files.front());
        for (auto file = files.begin() + 1; file != files.end(); ++file) named += ", " + std::string(*file);
        throw UsageError{data::Message(NORVANTA_TEXT("app", "più di un file (%1): se ne apre uno alla volta."), named)};
    }
    CommandLine line;
    // A file: URL gives its decoded path; any other argument is kept as given.
    if (!files.empty()) line.file = LocalFileOf(files.front()).value_or(std::string(files.front()));
    return line;
}

}  // namespace norvanta::app
