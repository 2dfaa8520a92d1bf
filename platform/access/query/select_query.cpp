/*
 * Rebuilds a stored SELECT from its MSysQueries rows and writes a rebuilt query back out as SQL
 * text. WalkQueryRows hands each statement row to a callback and gathers declared parameters,
 * refusing them once all rows are seen. RebuildSelect uses it to fill a SelectQuery, checks the
 * result with CheckSelect, and only then folds the deferred join rows into nested FromItem trees
 * through AddJoin. JetSql, FromClause and the helpers above them walk those trees recursively, and
 * the FromWriting passed in decides how names and conditions are written, so one walk serves both
 * Jet SQL and SQLite's written-order joins.
 */
#include "platform/access/query/select_query.h"

#include "platform/access/query/names.h"
#include "platform/access/refusal.h"

#include <algorithm>
#include <charconv>

namespace norvanta::access::query {

namespace {

using data::Message;

// Marked [[noreturn]] so that a switch case ending in it, such as RemoteDatabase below, needs no
// return after it.
[[noreturn]] void Refuse(std::string_view queryName, Message what) { throw QueryRefusal(queryName, std::move(what)); }

// An item holds key when it is a table whose Key() matches, or a join with such a table anywhere
// in either branch, so a join row naming a table already inside a join finds that whole join.
bool Holds(const FromItem& item, std::string_view key) {
    if (item.join) return Holds(item.join->left, key) || Holds(item.join->right, key);
    return SameName(item.Key(), key);
}

// The position of the item holding key, or nothing.
std::optional<size_t> Find(const std::vector<FromItem>& items, std::string_view key) {
    // Returns the first match; CheckSelect runs before any join, so no two tables share a key and
    // the match is the only one.
    for (size_t i = 0; i < items.size(); ++i)
        if (Holds(items[i], key)) return i;
    return std::nullopt;
}

// Folds the join rows into the sources, in their stored order (the header says how).
void AddJoin(std::string_view queryName, std::vector<FromItem>& items, const QueryRow& row) {
    const std::string left = row.name1.value_or("");
    const std::string right = row.name2.value_or("");
    const int kind = row.flag.value_or(0);
    // The kind must lie from Inner to Right (1 to 3); a row without a flag reads as 0 and is
    // refused here.
    if (kind < static_cast<int>(JoinKind::Inner) || kind > static_cast<int>(JoinKind::Right))
        Refuse(queryName, Message(NORVANTA_TEXT("access", "ha un join di un tipo sconosciuto (%1)"), kind));
    const std::string& condition =
        NeededExpression(queryName, row, Message(NORVANTA_TEXT("access", "un join tra \"%1\" e \"%2\""), left, right));
    const auto leftItem = Find(items, left);
    const auto rightItem = Find(items, right);
    // The refusal names the side not found: when left was found it is right; otherwise left, even
    // if both are missing.
    if (!leftItem || !rightItem)
        Refuse(queryName, Message(NORVANTA_TEXT("access", "ha un join su \"%1\", che non è tra le sue tabelle"),
                                  leftItem ? right : left));

    // Both names sit in one item, so the row adds a condition to a pair already joined; that item
    // must be a join of the same kind. A plain table here, as for a row joining "A" to "A", has no
    // join to extend and is refused the same way.
    if (*leftItem == *rightItem) {
        JoinNode* join = items[*leftItem].join.get();
        if (!join || static_cast<int>(join->kind) != kind)
            Refuse(queryName, Message(NORVANTA_TEXT("access", "unisce \"%1\" e \"%2\" con due join di tipo diverso"),
                                      left, right));
        // Inserting at the front puts each later row's condition first: rows with c1 then c2 are
        // written (c2) AND (c1), as the header says Access shows them.
        join->conditions.insert(join->conditions.begin(), condition);
        return;
    }
    // The new join takes the whole item holding left as its left branch, even when that item is
    // itself a join. Example: items [A, B, C] and a row joining B to C give [A, (B JOIN C)].
    FromItem joined;
    joined.join = std::make_unique<JoinNode>(
        JoinNode{static_cast<JoinKind>(kind), std::move(items[*leftItem]), std::move(items[*rightItem]), {condition}});
    // The larger position is erased first so the smaller one still points at its item; the joined
    // item goes to the end, so the items' order changes with each join.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::max(*leftItem, *rightItem)));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::min(*leftItem, *rightItem)));
    items.push_back(std::move(joined));
}

// Any value other than Left or Right, Inner included, is written as INNER JOIN.
const char* JoinWord(JoinKind kind) {
    switch (kind) {
    case JoinKind::Left: return "LEFT JOIN";
    case JoinKind::Right: return "RIGHT JOIN";
    case JoinKind::Inner: break;
    }
    return "INNER JOIN";
}

void WriteFromItem(const FromItem& item, const FromWriting& writing, std::string& out) {
    if (!item.join) {
        out += writing.name(item.source);
        if (item.alias) out += " AS " + writing.name(*item.alias);
        return;
    }
    const JoinNode& join = *item.join;
    out += '(';
    WriteFromItem(join.left, writing, out);
    out += ' ';
    // Under inWrittenOrder an inner join becomes CROSS JOIN, which SQLite joins in the written
    // order; its ON condition still filters the rows, and left and right joins keep their own
    // words.
    out += writing.inWrittenOrder && join.kind == JoinKind::Inner ? "CROSS JOIN" : JoinWord(join.kind);
    out += ' ';
    WriteFromItem(join.right, writing, out);
    out += " ON ";
    // One condition c is written bare; two, c1 and c2, as (c1) AND (c2), so each keeps its own
    // operator precedence once joined by AND.
    if (join.conditions.size() == 1) {
        out += writing.condition(join.conditions.front());
    } else {
        for (size_t i = 0; i < join.conditions.size(); ++i)
            out += (i ? ") AND (" : "(") + writing.condition(join.conditions[i]);
        out += ')';
    }
    // Every join is wrapped in parentheses, so nested joins come out as ((A INNER JOIN B ON x)
    // LEFT JOIN C ON y).
    out += ')';
}

// Depth first, left before right, so tables come out in their written order; the pointers point
// into the query and stay valid only while its from list is left unchanged.
void CollectSources(const FromItem& item, std::vector<const FromItem*>& sources) {
    if (item.join) {
        CollectSources(item.join->left, sources);
        CollectSources(item.join->right, sources);
    } else {
        sources.push_back(&item);
    }
}

// Items are separated by ", ", each appended by write; no items give an empty string.
template <typename Item, typename Write>
std::string Listed(const std::vector<Item>& items, Write write) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        write(items[i], out);
    }
    return out;
}

// " ORDER BY a, b DESC", or nothing.
std::string OrderBy(const std::vector<OrderTerm>& terms) {
    if (terms.empty()) return "";
    return " ORDER BY " + Listed(terms, [](const OrderTerm& term, std::string& out) {
               out += term.expression;
               if (term.descending) out += " DESC";
           });
}

}  // namespace

void WalkQueryRows(std::string_view name, const std::vector<QueryRow>& rows,
                   const std::function<bool(const QueryRow&)>& take) {
    // Parameter names gather into one list, such as "a, b", a row without a name adding "?", so
    // one refusal names them all.
    std::string parameters;
    for (const QueryRow& row : rows) {
        switch (static_cast<QueryAttribute>(row.attribute)) {
        case QueryAttribute::Start:
        case QueryAttribute::Kind:
        case QueryAttribute::End: break;
        case QueryAttribute::Parameter: parameters += (parameters.empty() ? "" : ", ") + row.name1.value_or("?"); break;
        // Any other attribute, known or not, goes to take; a refusal that take throws, or that
        // follows its false, comes before the parameters refusal.
        default:
            if (!take(row))
                Refuse(name, Message(NORVANTA_TEXT("access",
                                                   "ha in MSysQueries una parte che il programma non conosce "
                                                   "(attributo %1)"),
                                     row.attribute));
        }
    }
    // Thrown only once every row has passed, so a query that has parameters and also an
    // unsupported part is refused for that part.
    if (!parameters.empty()) throw ParametersRefusal(name, parameters);
}

SelectQuery RebuildSelect(std::string_view name, const std::vector<QueryRow>& rows) {
    SelectQuery query;
    // Join rows are kept as pointers into rows and applied after every row is read, so each join
    // finds its sources whatever order the rows come in.
    std::vector<const QueryRow*> joins;
    WalkQueryRows(name, rows, [&](const QueryRow& row) {
        switch (static_cast<QueryAttribute>(row.attribute)) {
        case QueryAttribute::Flags: {
            // A row without a flag reads as no bits set, and a repeated Flags row overwrites the
            // earlier one; kOwnerAccess is not read. PERCENT is refused before the count is
            // parsed, so TOP 10 PERCENT never reaches TopCount.
            const int flags = row.flag.value_or(0);
            query.selectStar = flags & QueryFlag::kSelectStar;
            query.distinct = flags & QueryFlag::kDistinct;
            query.distinctRow = flags & QueryFlag::kDistinctRow;
            if (flags & QueryFlag::kPercent) Refuse(name, TopPercent());
            if (flags & QueryFlag::kTop) query.top = TopCount(name, row.name1.value_or(""));
            return true;
        }
        case QueryAttribute::RemoteDatabase:
            Refuse(name, Message(NORVANTA_TEXT("access", "legge un altro database (%1), che il programma non apre"),
                                 row.name1.value_or(row.expression.value_or(""))));
        case QueryAttribute::Source: {
            // A Source row carrying an expression names another database, so it is refused rather
            // than read as a local table.
            if (row.expression) Refuse(name, FromAnotherDatabase(row.name1.value_or(""), *row.expression));
            if (!row.name1 || row.name1->empty())
                throw DamageRefusal(
                    Message(NORVANTA_TEXT("access", "la query \"%1\" ha in MSysQueries una tabella senza nome"), name));
            FromItem item;
            item.source = *row.name1;
            // An empty alias counts as none, so Key() falls back to the table's name.
            if (row.name2 && !row.name2->empty()) item.alias = *row.name2;
            query.from.push_back(std::move(item));
            return true;
        }
        case QueryAttribute::Column:
            query.columns.push_back({NeededExpression(name, row, NORVANTA_TEXT("access", "una colonna")), row.name1});
            return true;
        case QueryAttribute::Join: joins.push_back(&row); return true;
        // A repeated WHERE or HAVING row replaces the earlier expression rather than adding to it.
        case QueryAttribute::Where:
            query.where = NeededExpression(name, row, NORVANTA_TEXT("access", "un WHERE"));
            return true;
        case QueryAttribute::GroupBy:
            query.groupBy.push_back(NeededExpression(name, row, NORVANTA_TEXT("access", "un GROUP BY")));
            return true;
        case QueryAttribute::Having:
            query.having = NeededExpression(name, row, NORVANTA_TEXT("access", "un HAVING"));
            return true;
        case QueryAttribute::OrderBy: query.orderBy.push_back(OrderTermOf(name, row)); return true;
        // Returning false makes WalkQueryRows refuse the row with its attribute number; Start,
        // Kind, End and Parameter rows never get here.
        default: return false;
        }
    });
    // Checked before the joins fold the tables together: Sources() yields the same tables either
    // way, and a duplicate key is refused here before Find could take the first of two matches.
    CheckSelect(name, query);
    for (const QueryRow* join : joins) AddJoin(name, query.from, *join);
    return query;
}

OrderTerm OrderTermOf(std::string_view name, const QueryRow& row) {
    // Name1 is compared with "D" by SameName; any other Name1, or none, means ascending.
    return {NeededExpression(name, row, NORVANTA_TEXT("access", "un ORDER BY")),
            row.name1 && SameName(*row.name1, "D")};
}

void CheckSelect(std::string_view name, const SelectQuery& query) {
    if (query.columns.empty() && !query.selectStar) Refuse(name, NORVANTA_TEXT("access", "non ha colonne"));
    if (query.from.empty()) Refuse(name, NORVANTA_TEXT("access", "non legge nessuna tabella"));
    for (const OutputColumn& column : query.columns)
        if (column.alias && !ValidName(*column.alias))
            Refuse(name, Message(NORVANTA_TEXT("access", "usa un nome di colonna non valido (%1)"), *column.alias));
    // Each table is checked by both its own name and its key, so an invalid name is refused even
    // under a valid alias; each key is compared with every earlier one, and the later of a
    // duplicate pair is named.
    const std::vector<const FromItem*> sources = Sources(query);
    for (size_t i = 0; i < sources.size(); ++i) {
        const FromItem& item = *sources[i];
        if (!ValidName(item.source) || !ValidName(item.Key()))
            Refuse(name, Message(NORVANTA_TEXT("access", "usa un nome di tabella non valido (%1)"), item.Key()));
        for (size_t j = 0; j < i; ++j)
            if (SameName(sources[j]->Key(), item.Key()))
                Refuse(name,
                       Message(NORVANTA_TEXT("access", "usa due volte il nome \"%1\" per le sue tabelle"), item.Key()));
    }
}

Refusal ParametersRefusal(std::string_view name, std::string_view parameters) {
    return QueryRefusal(
        name, Message(NORVANTA_TEXT("access", "chiede dei parametri (%1), e il programma non chiede valori a nessuno"),
                      parameters));
}

Message TopPercent() { return NORVANTA_TEXT("access", "usa TOP ... PERCENT, che il programma non esegue"); }

Message FromAnotherDatabase(std::string_view source, std::string_view at) {
    return Message(NORVANTA_TEXT("access", "legge \"%1\" da un altro database (%2), che il programma non apre"), source,
                   at);
}

const std::string& NeededExpression(std::string_view name, const QueryRow& row, data::Message what) {
    // An expression of only spaces, tabs, CR or LF counts as missing. The reference returned
    // points into row and is valid only while row lives.
    if (!row.expression || row.expression->find_first_not_of(" \t\r\n") == std::string::npos)
        throw DamageRefusal(Message(NORVANTA_TEXT("access", "la query \"%1\" ha in MSysQueries %2 senza espressione"),
                                    name, std::move(what)));
    return *row.expression;
}

long TopCount(std::string_view name, std::string_view text) {
    long count = 0;
    // from_chars takes an optional leading minus and digits only: "10" gives 10, while "+10", "
    // 10", "10%", "0", "-3" and a number beyond long's range are all refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || count <= 0)
        Refuse(name, Message(NORVANTA_TEXT("access", "ha un TOP non valido (%1)"), text));
    return count;
}

std::string JetSql(const SelectQuery& query) {
    std::string sql = "SELECT";
    if (query.distinct) sql += " DISTINCT";
    if (query.distinctRow) sql += " DISTINCTROW";
    if (query.top) sql += " TOP " + std::to_string(*query.top);
    sql += ' ';
    // With the star and no columns the list is just "*"; with both, "*, " comes before the
    // columns.
    if (query.selectStar) sql += query.columns.empty() ? "*" : "*, ";
    sql += Listed(query.columns, [](const OutputColumn& column, std::string& out) {
        out += column.expression;
        if (column.alias) out += " AS " + Bracketed(*column.alias);
    });
    // Jet's FROM brackets the names, keeps each condition as stored and separates items with
    // commas, as inWrittenOrder stays false.
    sql += " FROM " + FromClause(query, {Bracketed, [](const std::string& condition) { return condition; }});
    if (query.where) sql += " WHERE " + *query.where;
    if (!query.groupBy.empty())
        sql += " GROUP BY " + Listed(query.groupBy, [](const std::string& term, std::string& out) { out += term; });
    if (query.having) sql += " HAVING " + *query.having;
    return sql + OrderBy(query.orderBy);
}

std::string JetSql(const CompoundSelect& query) {
    std::string sql;
    for (size_t p = 0; p < query.parts.size(); ++p) {
        // keepDuplicates is read with at(), which throws std::out_of_range if it has fewer than
        // parts.size() - 1 entries. Each part writes its own ORDER BY, if any, before the whole's.
        // Example: parts A, B, C with flags false, true give "A UNION B UNION ALL C".
        if (p > 0) sql += query.keepDuplicates.at(p - 1) ? " UNION ALL " : " UNION ";
        sql += JetSql(query.parts[p]);
    }
    return sql + OrderBy(query.orderBy);
}

std::string FromClause(const SelectQuery& query, const FromWriting& writing) {
    std::string out;
    for (size_t i = 0; i < query.from.size(); ++i) {
        // Under inWrittenOrder the items are joined by CROSS JOIN, fixing SQLite's loop order;
        // otherwise they are separated by commas, as Jet writes them.
        if (i) out += writing.inWrittenOrder ? " CROSS JOIN " : ", ";
        WriteFromItem(query.from[i], writing, out);
    }
    return out;
}

std::vector<const FromItem*> Sources(const SelectQuery& query) {
    std::vector<const FromItem*> sources;
    for (const FromItem& item : query.from) CollectSources(item, sources);
    return sources;
}

// Names are compared with SameName and the first spelling met is kept; the table names are listed,
// not aliases, so a table read twice under two aliases appears once.
std::vector<std::string> SourceNames(const CompoundSelect& query) {
    std::vector<std::string> names;
    for (const SelectQuery& part : query.parts)
        for (const FromItem* source : Sources(part))
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& n) { return SameName(n, source->source); }))
                names.push_back(source->source);
    return names;
}

}  // namespace norvanta::access::query
