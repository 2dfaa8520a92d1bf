/*
 * Formats each kind of line a scenario's transcript holds as plain strings, with every name, title
 * or text passed through Quote so that spaces and quotes inside it stay unambiguous. Formatters
 * that take several results return one line per result, numbered from 1, or a single "none" line
 * when there are none.
 */
#include "tools/scenario/transcript.h"

#include <cstdio>

#include "tools/scenario/vocabulary.h"

#include <algorithm>

namespace norvanta::scenario {

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string ShowLine(data::Level list, const ListView& view) {
    std::vector<std::string> items = view.items;
    // The sort works on a copy, so the shown order of items never affects the line; equal items
    // stay as repeats.
    std::sort(items.begin(), items.end());
    std::string line = std::string(WordFor(ui::ListOf(list))) + " " + Quote(view.text) + " [";
    for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? "" : ", ") + Quote(items[i]);
    return line + "]";
}

std::string InputLine(std::string_view title, std::string_view prompt, const std::optional<std::string>& answer) {
    return "input " + Quote(title) + " " + Quote(prompt) + " -> " + (answer ? Quote(*answer) : "cancel");
}

std::string MessageLine(std::string_view title, std::string_view text) {
    return "message " + Quote(title) + " " + Quote(text);
}

std::vector<std::string> ResultLines(const std::vector<std::string>& results) {
    // An empty list still gives one line, so the transcript records that there was nothing.
    if (results.empty()) return {"result none"};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < results.size(); ++i)
        lines.push_back("result " + std::to_string(i + 1) + " " + Quote(results[i]));
    return lines;
}

std::vector<std::string> BoldLines(const std::vector<ui::ResultLine>& results) {
    if (results.empty()) return {"bold none"};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::string_view text = results[i].text;
        std::string marked;
        std::size_t at = 0;
        // Each span is taken from where the previous one ended, so spans must come in ascending,
        // non-overlapping order within the text: "Roma" with span {1, 3} gives "R" + "[om]", and
        // the tail then adds "a".
        for (const data::TextSpan& part : results[i].bold) {
            marked += std::string(text.substr(at, part.first - at)) + "[" +
                      std::string(text.substr(part.first, part.end - part.first)) + "]";
            at = part.end;
        }
        marked += text.substr(at);
        lines.push_back("bold " + std::to_string(i + 1) + " " + Quote(marked));
    }
    return lines;
}

std::string MarkLine(const std::optional<ui::MapPlace>& marked) {
    if (!marked) return "mark none";
    return "mark " + std::string(WordFor(marked->level)) + " " + Quote(marked->name);
}

std::string NumbersLine(std::string_view head, const std::vector<int>& numbers) {
    std::string line = std::string(head) + ":";
    // Every number is preceded by one space, so an empty list gives just "HEAD:".
    for (int n : numbers) line.append(" ").append(std::to_string(n));
    return line;
}

std::string MapViewLine(const geo::Box& degrees) {
    char line[96];
    std::snprintf(line, sizeof line, "mapview %.2f %.2f %.2f %.2f", degrees.bottom, degrees.left, degrees.top,
                  degrees.right);
    return line;
}

}  // namespace norvanta::scenario
