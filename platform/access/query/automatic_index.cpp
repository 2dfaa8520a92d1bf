#include "platform/access/query/automatic_index.h"

#include "platform/storage/sqlite_handles.h"

#include <algorithm>

namespace norvanta::access::query {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// SQLite matches names ignoring the case of ASCII letters only.
bool StartsWithName(std::string_view text, std::string_view name) {
    return text.size() >= name.size() &&
           std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

// Whether line names name as a word of its own (the names of other tables and columns may hold it).
bool Mentions(std::string_view line, std::string_view name) {
    for (size_t at = 0; at + name.size() <= line.size(); ++at) {
        const size_t end = at + name.size();
        if ((at == 0 || line[at - 1] == ' ' || line[at - 1] == '(') &&
            (end == line.size() || line[end] == ' ' || line[end] == '=' || line[end] == ')') &&
            StartsWithName(line.substr(at), name))
            return true;
    }
    return false;
}

bool Take(std::string_view& text, std::string_view start) {
    if (!text.starts_with(start)) return false;
    text.remove_prefix(start.size());
    return true;
}

// The columns of "a=? AND b=?)", the end of a plan's line, which may go on with " LEFT-JOIN" (the right side of a
// LEFT JOIN, looked up as any other); nothing for anything else (a range, an IN, an expression, the right side of a
// RIGHT JOIN, whose rows SQLite also reads in their own order).
std::optional<std::vector<size_t>> EqualityColumns(std::string_view list, const std::vector<std::string>& columns) {
    std::vector<size_t> found;
    for (;;) {
        // The longest name that reads there: a name may start another.
        std::optional<size_t> best;
        for (size_t c = 0; c < columns.size(); ++c)
            if (list.starts_with(columns[c] + "=?") && (!best || columns[c].size() > columns[*best].size())) best = c;
        if (!best) return std::nullopt;
        found.push_back(*best);
        list.remove_prefix(columns[*best].size() + 2);
        if (list == ")" || list == ") LEFT-JOIN") return found;
        if (!Take(list, " AND ")) return std::nullopt;
    }
}

// The index of a line "SEARCH label USING AUTOMATIC [PARTIAL] [COVERING] INDEX (a=? AND b=?)", or of one that
// names the table before its alias: "SEARCH table AS label USING ...".
std::optional<AutomaticIndex> AutomaticSearch(std::string_view line, std::string_view table, std::string_view label,
                                              const std::vector<std::string>& columns) {
    if (!Take(line, "SEARCH ")) return std::nullopt;
    if (StartsWithName(line, table) && line.substr(table.size()).starts_with(" AS ")) {
        line.remove_prefix(table.size() + 4);
        if (!StartsWithName(line, label)) return std::nullopt;
    } else if (!StartsWithName(line, label)) {
        return std::nullopt;
    }
    line.remove_prefix(label.size());
    if (!Take(line, " USING AUTOMATIC ")) return std::nullopt;
    AutomaticIndex index;
    index.partial = Take(line, "PARTIAL ");
    index.covering = Take(line, "COVERING ");
    if (!Take(line, "INDEX (")) return std::nullopt;
    std::optional<std::vector<size_t>> found = EqualityColumns(line, columns);
    if (!found) return std::nullopt;
    index.columns = std::move(*found);
    return index;
}

}  // namespace

std::optional<std::vector<std::string>> QueryPlan(sqlite3* connection, const std::string& sql) {
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, explain.c_str(), static_cast<int>(explain.size()), &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    const storage::SqliteStatement plan(raw);
    // Each line's number, the number of the line it is part of, and its text (the plan's fourth column).
    constexpr int kId = 0, kParent = 1, kDetail = 3;
    std::vector<int> ids;
    std::vector<std::string> lines;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(plan.get())) == SQLITE_ROW) {
        const auto at = std::find(ids.begin(), ids.end(), sqlite3_column_int(plan.get(), kParent));
        const long partOf = at == ids.end() ? 0 : at - ids.begin() + 1;
        const auto* text = sqlite3_column_text(plan.get(), kDetail);
        ids.push_back(sqlite3_column_int(plan.get(), kId));
        lines.push_back(std::to_string(partOf) + " " +
                        std::string(text ? reinterpret_cast<const char*>(text) : "",
                                    static_cast<size_t>(sqlite3_column_bytes(plan.get(), kDetail))));
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return lines;
}

std::optional<AutomaticIndex> AutomaticIndexOf(const std::vector<std::string>& plan, std::string_view table,
                                               std::string_view label, const std::vector<std::string>& columns) {
    std::optional<AutomaticIndex> found;
    int lines = 0;
    for (const std::string& numbered : plan) {
        const std::string_view line = std::string_view(numbered).substr(numbered.find(' ') + 1);
        if (!Mentions(line, table) && !Mentions(line, label)) continue;
        found = AutomaticSearch(line, table, label, columns);
        if (!found || ++lines > 1) return std::nullopt;
    }
    return found;
}

}  // namespace norvanta::access::query
