/*
 * Parses scenario text line by line into a Script. Rows, shapes and the one boundary file must
 * come before the first command. Each other line becomes a Command tagged with its line number. A
 * "> " line adds expected output to the last command, or to the load when no command exists yet.
 * Blank lines and lines starting with '#' are skipped. Any malformed line throws ScriptError
 * carrying that line's number through Fail.
 */
#include "tools/scenario/script.h"

#include "tools/scenario/vocabulary.h"

#include <algorithm>
#include <cmath>

namespace norvanta::scenario {

namespace {

using ui::Control;

// "LIST rest" or "F rest": the word before the first space and everything after that space.
struct Split {
    // The text before the first space, or the whole text when there is none.
    std::string_view head;
    // Nothing when the text has no space, but empty when the space ends it: "pick" has no rest,
    // and "pick " has rest "".
    std::optional<std::string_view> rest;
};

// Splits only at the first space, so later spaces stay in rest: "city New York" gives "city" and
// "New York".
Split SplitAtSpace(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, space), text.substr(space + 1)};
}

// An empty line counts as blank (all_of over nothing is true), which keeps line.front() below from
// reading an empty view.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

class Parser {
public:
    // Running while start <= size parses a last line with no newline, and text ending in '\n'
    // yields one more, empty, line that is skipped as blank: "a\nb" gives "a" and "b", and "a\n"
    // gives "a" and "".
    Script Parse(std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            // Lines are counted from 1.
            ++mLine;
            ParseLine(text.substr(start, end - start));
            start = end + 1;
        }
        // The script is moved out, so a Parser parses once.
        return std::move(mScript);
    }

private:
    [[noreturn]] void Fail(std::string what) const { throw ScriptError{mLine, std::move(what)}; }

    void ParseLine(std::string_view line) {
        // Only a '#' in the first column marks a comment; " #x" is not blank and fails as the
        // unknown command "".
        if (IsBlank(line) || line.front() == '#') return;
        if (line.front() == '>') return ParseExpected(line);
        // Setup lines return before a Command is made, so they never join the command list.
        const auto [word, rest] = SplitAtSpace(line);
        if (word == "row") return ParseRow(rest);
        if (word == "shape") return ParseShape(rest);
        if (word == "geo") return ParseGeo(rest);
        Command next;
        next.line = mLine;
        if (word == "index")
            ParseIndex(next, rest);
        else if (word == "firstpos")
            ParseData(next, Verb::FirstPos, rest, "firstpos F NAME");
        else if (word == "finder")
            ParseData(next, Verb::Finder, rest, "finder F TEXT");
        else if (word == "pick")
            ParseListAction(next, Verb::Pick, rest, "pick LIST NAME");
        else if (word == "type")
            ParseListAction(next, Verb::Type, rest, "type LIST TEXT");
        else if (word == "focus")
            ParseFocus(next, rest);
        else if (word == "click")
            ParseClick(next, rest);
        else if (word == "answer")
            ParseAnswer(next, rest);
        else if (word == "show")
            ParseShow(next, rest);
        else if (word == "search")
            ParseSearch(next, rest);
        else if (word == "bold")
            ParseBold(next, rest);
        else if (word == "choose")
            ParseChoose(next, rest);
        else if (word == "clickmap")
            ParseClickMap(next, rest);
        else if (word == "mark")
            ParseMark(next, rest);
        else if (word == "clickgeo")
            ParseClickGeo(next, rest);
        else if (word == "mapview")
            ParseMapView(next, rest);
        else
            Fail("unknown command \"" + std::string(word) + "\"");
        // Every branch above either sets the verb or throws, so only complete commands are
        // appended.
        mScript.commands.push_back(std::move(next));
    }

    void ParseExpected(std::string_view line) {
        // ">" alone fails, and "> " gives an empty expected line.
        if (line.substr(0, 2) != "> ") Fail("an expected line starts with \"> \"");
        ExpectedLine expected{mLine, std::string(line.substr(2))};
        if (mScript.commands.empty())
            mScript.loadExpected.push_back(std::move(expected));
        else
            mScript.commands.back().expected.push_back(std::move(expected));
    }

    void ParseRow(std::optional<std::string_view> rest) {
        // A row after any command fails, keeping the place model fixed before the window opens.
        if (!mScript.commands.empty()) Fail("rows come before the first command");
        if (!rest) Fail("row needs four fields: row ZONE|REGION|PROVINCE|CITY, and maybe two more, |LAT|LON");
        std::vector<std::optional<std::string>> fields;
        std::string_view remaining = *rest;
        // Splits at every '|'; a field that is exactly \N becomes nothing. "A|B|C|D|" yields five
        // fields (the last empty) and fails below.
        for (;;) {
            const std::size_t bar = remaining.find('|');
            const std::string_view field = remaining.substr(0, bar);
            fields.push_back(field == "\\N" ? std::nullopt : std::optional<std::string>(field));
            if (bar == std::string_view::npos) break;
            remaining.remove_prefix(bar + 1);
        }
        if (fields.size() != 4 && fields.size() != 6)
            Fail("row has " + std::to_string(fields.size()) + " fields instead of 4, or 6 with LAT|LON");
        data::PlaceRow& row = mScript.rows.emplace_back();
        // Copies the first row.size() fields by index; with six fields, the last two become the
        // coordinates.
        for (std::size_t level = 0; level < row.size(); ++level) row[level] = fields[level];
        if (fields.size() == 6) {
            constexpr std::string_view kUsage = "row ZONE|REGION|PROVINCE|CITY|LAT|LON";
            // A \N latitude or longitude is passed on as empty text.
            row.where = data::Coordinates{ParseDegrees(fields[4].value_or(""), 90, kUsage),
                                          ParseDegrees(fields[5].value_or(""), 180, kUsage)};
        }
        mScript.lastRowLine = mLine;
    }

    // A whole number from 0 to 100000, the map's pixels and then some.
    int ParseNumber(std::string_view text, std::string_view usage) const {
        // The six-digit cap keeps stoi within int before the range check: "999999" passes here and
        // fails below. Leading zeros are accepted: "007" is 7.
        if (text.empty() || text.size() > 6 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            Fail("expected " + std::string(usage) + ", with whole numbers, not \"" + std::string(text) + "\"");
        const int number = std::stoi(std::string(text));
        if (number > 100000) Fail("expected " + std::string(usage) + ", with numbers up to 100000");
        return number;
    }

    void ParseShape(std::optional<std::string_view> rest) {
        constexpr std::string_view kUsage = "shape X Y W H NAME";
        if (!mScript.commands.empty()) Fail("shapes come before the first command");
        ShapeLine shape;
        std::string_view remaining = rest.value_or("");
        // Each of the four numbers needs a space after it, so "shape 1 2 3 4" fails; whatever
        // follows the fourth space is the name, spaces included, and "shape 1 2 3 4 " gives an
        // empty name.
        for (int* number : {&shape.left, &shape.top, &shape.width, &shape.height}) {
            const Split parts = SplitAtSpace(remaining);
            if (!parts.rest) Fail("expected " + std::string(kUsage));
            *number = ParseNumber(parts.head, kUsage);
            remaining = *parts.rest;
        }
        shape.name = std::string(remaining);
        mScript.shapes.push_back(std::move(shape));
    }

    void ParseClickMap(Command& next, std::optional<std::string_view> rest) {
        constexpr std::string_view kUsage = "clickmap X Y";
        const Split parts = SplitAtSpace(rest.value_or(""));
        // Y is everything after the first space, so "clickmap 1 2 3" fails on "2 3" as not a whole
        // number.
        if (!rest || !parts.rest) Fail("expected " + std::string(kUsage));
        next.verb = Verb::ClickMap;
        next.x = ParseNumber(parts.head, kUsage);
        next.y = ParseNumber(*parts.rest, kUsage);
    }

    void ParseGeo(std::optional<std::string_view> rest) {
        if (!mScript.commands.empty()) Fail("the map's boundary file comes before the first command");
        // The file is the rest as written, spaces included; a second geo line fails below.
        if (!rest || rest->empty()) Fail("expected geo FILE");
        if (mScript.boundaryFile) Fail("the map has one boundary file");
        mScript.boundaryFile = std::string(*rest);
        mScript.boundaryLine = mLine;
    }

    // A decimal number of degrees, at most magnitude, as a source writes it (data::ParseDegrees): -45.5, 12, 0.25.
    double ParseDegrees(std::string_view text, double magnitude, std::string_view usage) const {
        const std::optional<double> degrees = data::ParseDegrees(text);
        // Written as !(<=) so a NaN also fails; the bound is inclusive, so 90 and -180 pass.
        if (!degrees || !(std::abs(*degrees) <= magnitude))
            Fail("expected " + std::string(usage) + ", with degrees up to " + std::to_string(int(magnitude)) +
                 ", not \"" + std::string(text) + "\"");
        return *degrees;
    }

    void ParseClickGeo(Command& next, std::optional<std::string_view> rest) {
        constexpr std::string_view kUsage = "clickgeo LAT LON";
        const Split parts = SplitAtSpace(rest.value_or(""));
        if (!rest || !parts.rest) Fail("expected " + std::string(kUsage));
        next.verb = Verb::ClickGeo;
        next.latitude = ParseDegrees(parts.head, 90, kUsage);
        next.longitude = ParseDegrees(*parts.rest, 180, kUsage);
    }

    void ParseMapView(Command& next, std::optional<std::string_view> rest) {
        // Any rest fails, even the empty one from a trailing space: "mapview " is an error.
        if (rest) Fail("mapview takes nothing after it");
        next.verb = Verb::MapView;
    }

    void ParseMark(Command& next, std::optional<std::string_view> rest) {
        if (rest) Fail("mark takes nothing after it");
        next.verb = Verb::Mark;
    }

    data::Level ParseLevel(std::string_view text) const {
        // '1' to '4' map to kLevels[0] to kLevels[3]: "2" gives kLevels[1].
        if (text.size() != 1 || text[0] < '1' || text[0] > '4')
            Fail("the field is a number from 1 to 4, not \"" + std::string(text) + "\"");
        return data::kLevels[static_cast<std::size_t>(text[0] - '1')];
    }

    void ParseIndex(Command& next, std::optional<std::string_view> rest) {
        if (!rest) Fail("index needs a field: index F");
        next.verb = Verb::Index;
        next.level = ParseLevel(*rest);
    }

    void ParseData(Command& next, Verb verb, std::optional<std::string_view> rest, std::string_view usage) {
        const Split parts = SplitAtSpace(rest.value_or(""));
        if (!rest || !parts.rest) Fail("expected " + std::string(usage));
        next.verb = verb;
        next.level = ParseLevel(parts.head);
        // The argument is everything after the field's space and may be empty: "firstpos 1 " gives
        // "".
        next.argument = std::string(*parts.rest);
    }

    Control ParseControl(std::string_view word) const {
        const std::optional<Control> control = ControlNamed(word);
        if (!control) Fail("no control is named \"" + std::string(word) + "\"");
        return *control;
    }

    void ParseListAction(Command& next, Verb verb, std::optional<std::string_view> rest, std::string_view usage) {
        const Split parts = SplitAtSpace(rest.value_or(""));
        if (!rest || !parts.rest) Fail("expected " + std::string(usage));
        next.verb = verb;
        next.target = ParseControl(parts.head);
        // The control must name a list; a button or the search field fails here.
        if (!ui::LevelOf(next.target)) Fail(std::string(parts.head) + " is not a list");
        next.argument = std::string(*parts.rest);
    }

    void ParseFocus(Command& next, std::optional<std::string_view> rest) {
        if (!rest) Fail("focus needs a control: focus CONTROL");
        next.verb = Verb::Focus;
        next.target = ParseControl(*rest);
    }

    void ParseClick(Command& next, std::optional<std::string_view> rest) {
        if (!rest) Fail("click needs a button: click BUTTON");
        next.verb = Verb::Click;
        next.target = ParseControl(*rest);
        // Lists and the search field are refused; any other control counts as a button.
        if (ui::LevelOf(next.target) || next.target == Control::SearchField)
            Fail(std::string(*rest) + " is not a button");
    }

    void ParseAnswer(Command& next, std::optional<std::string_view> rest) {
        next.verb = Verb::Answer;
        // "answer" queues nothing (a cancel), while "answer " queues an empty text.
        if (rest) next.argument = std::string(*rest);
    }

    void ParseShow(Command& next, std::optional<std::string_view> rest) {
        if (rest) Fail("show takes nothing after it");
        next.verb = Verb::Show;
    }

    void ParseSearch(Command& next, std::optional<std::string_view> rest) {
        if (!rest) Fail("search needs a text: search TEXT");
        next.verb = Verb::Search;
        // "search" fails, while "search " searches for empty text.
        next.argument = std::string(*rest);
    }

    void ParseBold(Command& next, std::optional<std::string_view> rest) {
        if (rest) Fail("bold takes nothing after it");
        next.verb = Verb::Bold;
    }

    void ParseChoose(Command& next, std::optional<std::string_view> rest) {
        const std::string_view number = rest.value_or("");
        // No leading zero, so 0 and "01" fail; at most nine digits keeps stoi within int.
        const bool digits = !number.empty() && number.size() <= 9 && number.front() != '0' &&
                            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) Fail("choose needs the number of a result, from 1: choose N");
        next.verb = Verb::Choose;
        next.result = std::stoi(std::string(number));
    }

    Script mScript;
    // The line being parsed; Fail reports it.
    int mLine = 0;
};

}  // namespace

Script ParseScript(std::string_view text) { return Parser().Parse(text); }

}  // namespace norvanta::scenario
