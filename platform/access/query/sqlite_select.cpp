#include "platform/access/query/sqlite_select.h"

#include "platform/access/query/jet_expression.h"
#include "platform/access/query/names.h"
#include "platform/access/refusal.h"
#include "platform/sqlite/quoting.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace norvanta::access::query {

namespace {

struct Column {
    Translation translation;
    std::optional<std::string> name;  // the name to write out, when SQLite would not give the column Jet's
    bool collated = false;            // given the collation JET (a plain column has its own)
};

std::vector<Column> Columns(const SelectQuery& query) {
    std::vector<Column> columns;
    int unnamed = 0;
    for (const OutputColumn& output : query.columns) {
        Column column{TranslateOutputColumn(output.expression), output.alias};
        if (column.translation.sql.ends_with('*')) {
            columns.push_back(std::move(column));
            continue;
        }
        const std::optional<std::string> referenced = ReferencedColumn(output.expression);
        if (!column.name && !referenced) column.name = "Expr" + std::to_string(1000 + unnamed++);
        // COLLATE hides a plain column's own name from SQLite, so DISTINCT writes that name out.
        if (query.distinct && !column.name) column.name = referenced;
        column.collated = query.distinct || !referenced;
        columns.push_back(std::move(column));
    }
    return columns;
}

// The GROUP BY that DISTINCTROW comes to (the header says when), or nothing.
std::optional<std::string> DistinctRowGroups(const SelectQuery& query, const std::vector<Column>& columns,
                                             const std::optional<Translation>& having, const TableTest& isTable) {
    if (!query.distinctRow || query.distinct || query.selectStar || !query.groupBy.empty()) return std::nullopt;
    if (having && having->aggregate) return std::nullopt;
    std::vector<std::string> shown;
    for (const Column& column : columns) {
        if (column.translation.aggregate || column.translation.unqualified) return std::nullopt;
        for (const std::string& qualifier : column.translation.qualifiers)
            if (std::none_of(shown.begin(), shown.end(), [&](const std::string& s) { return SameName(s, qualifier); }))
                shown.push_back(qualifier);
    }
    const std::vector<const FromItem*> sources = Sources(query);
    if (shown.size() >= sources.size()) return std::nullopt;
    std::string groups;
    for (const std::string& key : shown) {
        const auto source = std::find_if(sources.begin(), sources.end(),
                                         [&](const FromItem* item) { return SameName(item->Key(), key); });
        if (source == sources.end() || !isTable((*source)->source)) return std::nullopt;
        groups += (groups.empty() ? "" : ", ") + sqlite::Identifier((*source)->Key()) + "._rowid_";
    }
    return groups;
}

template <typename Term, typename Write>
std::string Listed(const std::vector<Term>& terms, Write write) {
    std::string out;
    for (const Term& term : terms) out += (out.empty() ? "" : ", ") + write(term);
    return out;
}

std::string OrderByClause(const std::vector<OrderTerm>& terms) {
    return " ORDER BY " + Listed(terms, [](const OrderTerm& term) {
               return TranslateExpression(term.expression).sql + " COLLATE JET" + (term.descending ? " DESC" : "");
           });
}

}  // namespace

namespace {

// Appends to sql, the list of query's output columns, each of its ORDER BY's terms that is not the same expression as
// one of them after the last star, and gives where each term's value is (OrderedApart::termsFromEnd). A term read from
// its output column rather than again as a further column: qryPrgmTutte takes 1,311 rather than 1,375 million
// instructions (callgrind, the helper's work, placesB grown to 150,000 places).
std::vector<size_t> AppendTermsApart(const SelectQuery& query, const std::vector<Column>& columns, std::string& sql) {
    std::vector<std::optional<size_t>> outputFromEnd;  // of each term, of its output column, if it has one
    size_t further = 0;
    for (const OrderTerm& term : query.orderBy) {
        const std::string expression = TranslateExpression(term.expression).sql;
        std::optional<size_t>& fromEnd = outputFromEnd.emplace_back();
        for (size_t c = columns.size(); c > 0 && !fromEnd; --c) {
            const std::string& output = columns[c - 1].translation.sql;
            if (output.ends_with('*')) break;
            if (output == expression) fromEnd = columns.size() - c;
        }
        if (fromEnd) continue;
        sql += ", " + expression;
        ++further;
    }
    std::vector<size_t> termsFromEnd;
    size_t furtherBefore = 0;
    for (const std::optional<size_t>& fromEnd : outputFromEnd)
        termsFromEnd.push_back(fromEnd ? further + *fromEnd : further - ++furtherBefore);
    return termsFromEnd;
}

// SqliteSelect, or, given termsFromEnd, in the written order of its FROM clause and without its ORDER BY, the terms'
// values among the columns as termsFromEnd says.
std::string Select(std::string_view queryName, const SelectQuery& query, const TableTest& isTable,
                   std::vector<size_t>* termsFromEnd = nullptr) {
    try {
        const std::vector<Column> columns = Columns(query);
        const std::optional<Translation> having =
            query.having ? std::optional<Translation>(TranslateExpression(*query.having)) : std::nullopt;

        std::string sql = query.distinct ? "SELECT DISTINCT " : "SELECT ";
        if (query.selectStar) sql += columns.empty() ? "*" : "*, ";
        sql += Listed(columns, [&](const Column& column) {
            std::string expression = column.translation.sql;
            if (column.collated) expression += " COLLATE JET";
            return column.name ? expression + " AS " + sqlite::Identifier(*column.name) : expression;
        });
        if (termsFromEnd) *termsFromEnd = AppendTermsApart(query, columns, sql);
        sql += " FROM " +
               FromClause(query, {sqlite::Identifier,
                                  [](const std::string& condition) { return TranslateExpression(condition).sql; },
                                  termsFromEnd != nullptr});
        if (query.where) sql += " WHERE " + TranslateExpression(*query.where).sql;
        if (const auto groups = DistinctRowGroups(query, columns, having, isTable)) {
            sql += " GROUP BY " + *groups;
        } else if (!query.groupBy.empty()) {
            sql += " GROUP BY " + Listed(query.groupBy, [](const std::string& term) {
                       return TranslateExpression(term).sql + " COLLATE JET";
                   });
        }
        if (having) sql += " HAVING " + having->sql;
        if (!query.orderBy.empty() && !termsFromEnd) sql += OrderByClause(query.orderBy);
        if (query.top) sql += " LIMIT " + std::to_string(*query.top);
        return sql;
    } catch (const ExpressionError& error) {
        throw QueryRefusal(queryName, error.Said());
    }
}

// Whether an ORDER BY term means the same as an output column: it names columns only with their tables (alone, a
// name may be an output column's after ORDER BY) and is no number (the output column of that place there).
bool MeansTheSameAsAColumn(const OrderTerm& term) {
    const Translation translation = TranslateExpression(term.expression);
    return !translation.unqualified && !translation.qualifiers.empty() && !translation.aggregate;
}

// Whether item joins tables one to the next: a table, or a join by INNER or LEFT JOIN of such an item and a table.
bool JoinsOneToTheNext(const FromItem& item, const TableTest& isTable) {
    if (!item.join) return isTable(item.source);
    return item.join->kind != JoinKind::Right && !item.join->right.join && isTable(item.join->right.source) &&
           JoinsOneToTheNext(item.join->left, isTable);
}

}  // namespace

std::string SqliteSelect(std::string_view queryName, const SelectQuery& query, const TableTest& isTable) {
    return Select(queryName, query, isTable);
}

std::optional<OrderedApart> SqliteSelectInWrittenOrder(std::string_view queryName, const SelectQuery& query,
                                                       const TableTest& isTable) {
    try {
        if (query.orderBy.empty() || query.top || !query.groupBy.empty() || query.having ||
            !std::all_of(query.orderBy.begin(), query.orderBy.end(), MeansTheSameAsAColumn) ||
            DistinctRowGroups(query, Columns(query), std::nullopt, isTable))
            return std::nullopt;
    } catch (const ExpressionError&) {
        return std::nullopt;
    }
    for (size_t i = 0; i < query.from.size(); ++i)
        if (i == 0 ? !JoinsOneToTheNext(query.from[i], isTable) : query.from[i].join || !isTable(query.from[i].source))
            return std::nullopt;
    OrderedApart apart;
    apart.sql = Select(queryName, query, isTable, &apart.termsFromEnd);
    return apart;
}

// Each part is read as a table of its own, so that its ORDER BY and TOP stay its own: SQLite allows neither on
// a part of a union. The union is read as one too, so that its ORDER BY may hold any expression of its columns.
std::string SqliteUnion(std::string_view queryName, const CompoundSelect& compound,
                        const std::vector<std::string>& parts) {
    if (parts.size() != compound.parts.size() || compound.keepDuplicates.size() + 1 != parts.size())
        throw std::logic_error("SqliteUnion: the parts do not match the union");
    std::string sql;
    for (size_t p = 0; p < parts.size(); ++p) {
        if (p > 0) sql += compound.keepDuplicates[p - 1] ? " UNION ALL " : " UNION ";
        sql += "SELECT * FROM (" + parts[p] + ")";
    }
    if (compound.orderBy.empty()) return sql;
    try {
        return "SELECT * FROM (" + sql + ")" + OrderByClause(compound.orderBy);
    } catch (const ExpressionError& error) {
        throw QueryRefusal(queryName, error.Said());
    }
}

}  // namespace norvanta::access::query
