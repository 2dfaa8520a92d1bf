#include "platform/access/query/select_query.h"

#include "platform/access/query/names.h"
#include "platform/access/refusal.h"

#include <algorithm>
#include <charconv>

namespace norvanta::access::query {

namespace {

[[noreturn]] void Refuse(std::string_view queryName, const std::string& what) {
    throw Refusal("la query " + Quoted(queryName) + " " + what);
}

// What a kind of query is called, for the refusal of anything but a SELECT.
std::string KindName(int kind) {
    switch (static_cast<QueryKind>(kind)) {
    case QueryKind::MakeTable: return "di creazione tabella (SELECT ... INTO)";
    case QueryKind::Append: return "di accodamento (INSERT INTO)";
    case QueryKind::Update: return "di aggiornamento (UPDATE)";
    case QueryKind::Delete: return "di eliminazione (DELETE)";
    case QueryKind::Crosstab: return "a campi incrociati (TRANSFORM ... PIVOT)";
    case QueryKind::DataDefinition: return "di definizione dei dati (CREATE, ALTER, DROP)";
    case QueryKind::PassThrough: return "pass-through (SQL mandato a un server ODBC)";
    case QueryKind::Union: return "di unione (UNION)";
    default: return "di un tipo sconosciuto (" + std::to_string(kind) + ")";
    }
}

bool Holds(const FromItem& item, std::string_view key) {
    if (item.join) return Holds(item.join->left, key) || Holds(item.join->right, key);
    return SameName(item.Key(), key);
}

// The position of the item holding key, or nothing.
std::optional<size_t> Find(const std::vector<FromItem>& items, std::string_view key) {
    for (size_t i = 0; i < items.size(); ++i)
        if (Holds(items[i], key)) return i;
    return std::nullopt;
}

// Folds the join rows into the sources, in their stored order (the header says how).
void AddJoin(std::string_view queryName, std::vector<FromItem>& items, const QueryRow& row) {
    const std::string left = row.name1.value_or("");
    const std::string right = row.name2.value_or("");
    const int kind = row.flag.value_or(0);
    if (kind < static_cast<int>(JoinKind::Inner) || kind > static_cast<int>(JoinKind::Right))
        Refuse(queryName, "ha un join di un tipo sconosciuto (" + std::to_string(kind) + ")");
    if (!row.expression || row.expression->empty())
        Refuse(queryName, "ha un join senza condizione tra " + Quoted(left) + " e " + Quoted(right));
    const auto leftItem = Find(items, left);
    const auto rightItem = Find(items, right);
    if (!leftItem || !rightItem)
        Refuse(queryName, "ha un join su " + Quoted(leftItem ? right : left) + ", che non è tra le sue tabelle");

    if (*leftItem == *rightItem) {
        JoinNode* join = items[*leftItem].join.get();
        if (!join || static_cast<int>(join->kind) != kind)
            Refuse(queryName, "unisce " + Quoted(left) + " e " + Quoted(right) + " con due join di tipo diverso");
        join->conditions.insert(join->conditions.begin(), *row.expression);
        return;
    }
    FromItem joined;
    joined.join = std::make_unique<JoinNode>(JoinNode{
        static_cast<JoinKind>(kind), std::move(items[*leftItem]), std::move(items[*rightItem]), {*row.expression}});
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::max(*leftItem, *rightItem)));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::min(*leftItem, *rightItem)));
    items.push_back(std::move(joined));
}

long TopCount(std::string_view queryName, const std::optional<std::string>& text) {
    long count = 0;
    const std::string_view digits = text ? std::string_view(*text) : std::string_view();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || count <= 0)
        Refuse(queryName, "ha un TOP non valido (" + std::string(digits) + ")");
    return count;
}

const char* JoinWord(JoinKind kind) {
    switch (kind) {
    case JoinKind::Left: return "LEFT JOIN";
    case JoinKind::Right: return "RIGHT JOIN";
    case JoinKind::Inner: break;
    }
    return "INNER JOIN";
}

void WriteFromItem(const FromItem& item, const std::function<std::string(const std::string&)>& condition,
                   std::string& out) {
    if (!item.join) {
        out += Bracketed(item.source);
        if (item.alias) out += " AS " + Bracketed(*item.alias);
        return;
    }
    const JoinNode& join = *item.join;
    out += '(';
    WriteFromItem(join.left, condition, out);
    out += ' ';
    out += JoinWord(join.kind);
    out += ' ';
    WriteFromItem(join.right, condition, out);
    out += " ON ";
    if (join.conditions.size() == 1) {
        out += condition(join.conditions.front());
    } else {
        for (size_t i = 0; i < join.conditions.size(); ++i)
            out += (i ? ") AND (" : "(") + condition(join.conditions[i]);
        out += ')';
    }
    out += ')';
}

void CollectSources(const FromItem& item, std::vector<const FromItem*>& sources) {
    if (item.join) {
        CollectSources(item.join->left, sources);
        CollectSources(item.join->right, sources);
    } else {
        sources.push_back(&item);
    }
}

template <typename Item, typename Write>
std::string Listed(const std::vector<Item>& items, Write write) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        write(items[i], out);
    }
    return out;
}

}  // namespace

SelectQuery RebuildSelect(std::string_view name, const std::vector<QueryRow>& rows) {
    // The kind comes first: a union or a crosstab is refused as such, whatever else its rows hold.
    const auto kindRow = std::find_if(rows.begin(), rows.end(), [](const QueryRow& row) {
        return row.attribute == static_cast<int>(QueryAttribute::Kind);
    });
    if (kindRow == rows.end()) Refuse(name, "non ha in MSysQueries una definizione che il programma sappia leggere");
    const int kind = kindRow->flag.value_or(0);
    if (kind != static_cast<int>(QueryKind::Select))
        Refuse(name, "è una query " + KindName(kind) + ", che il programma non esegue: esegue solo query di selezione");

    SelectQuery query;
    std::string parameters;
    std::vector<const QueryRow*> joins;
    for (const QueryRow& row : rows) {
        switch (static_cast<QueryAttribute>(row.attribute)) {
        case QueryAttribute::Start:
        case QueryAttribute::Kind:
        case QueryAttribute::End: break;
        case QueryAttribute::Parameter: parameters += (parameters.empty() ? "" : ", ") + row.name1.value_or("?"); break;
        case QueryAttribute::Flags: {
            const int flags = row.flag.value_or(0);
            query.selectStar = flags & QueryFlag::kSelectStar;
            query.distinct = flags & QueryFlag::kDistinct;
            query.distinctRow = flags & QueryFlag::kDistinctRow;
            if (flags & QueryFlag::kPercent) Refuse(name, "usa TOP ... PERCENT, che il programma non esegue");
            if (flags & QueryFlag::kTop) query.top = TopCount(name, row.name1);
            break;
        }
        case QueryAttribute::RemoteDatabase:
            Refuse(name, "legge un altro database (" + row.name1.value_or(row.expression.value_or("")) +
                             "), che il programma non apre");
        case QueryAttribute::Source: {
            if (row.expression)
                Refuse(name, "legge " + Quoted(row.name1.value_or("")) + " da un altro database (" + *row.expression +
                                 "), che il programma non apre");
            if (!row.name1 || row.name1->empty()) Refuse(name, "ha una tabella senza nome");
            FromItem item;
            item.source = *row.name1;
            if (row.name2 && !row.name2->empty()) item.alias = *row.name2;
            if (!ValidName(item.source) || !ValidName(item.Key()))
                Refuse(name, "usa un nome di tabella non valido (" + item.Key() + ")");
            if (Find(query.from, item.Key()))
                Refuse(name, "usa due volte il nome " + Quoted(item.Key()) + " per le sue tabelle");
            query.from.push_back(std::move(item));
            break;
        }
        case QueryAttribute::Column:
            if (!row.expression || row.expression->empty()) Refuse(name, "ha una colonna senza espressione");
            if (row.name1 && !ValidName(*row.name1))
                Refuse(name, "usa un nome di colonna non valido (" + *row.name1 + ")");
            query.columns.push_back({*row.expression, row.name1});
            break;
        case QueryAttribute::Join: joins.push_back(&row); break;
        case QueryAttribute::Where:
            if (row.expression && !row.expression->empty()) query.where = *row.expression;
            break;
        case QueryAttribute::GroupBy:
            if (row.expression && !row.expression->empty()) query.groupBy.push_back(*row.expression);
            break;
        case QueryAttribute::Having:
            if (row.expression && !row.expression->empty()) query.having = *row.expression;
            break;
        case QueryAttribute::OrderBy:
            if (row.expression && !row.expression->empty())
                query.orderBy.push_back({*row.expression, row.name1 && SameName(*row.name1, "D")});
            break;
        default:
            Refuse(name, "ha in MSysQueries una parte che il programma non conosce (attributo " +
                             std::to_string(row.attribute) + ")");
        }
    }
    if (!parameters.empty())
        Refuse(name, "chiede dei parametri (" + parameters + "), e il programma non chiede valori a nessuno");
    if (query.columns.empty() && !query.selectStar) Refuse(name, "non ha colonne");
    if (query.from.empty()) Refuse(name, "non legge nessuna tabella");
    for (const QueryRow* join : joins) AddJoin(name, query.from, *join);
    return query;
}

std::string JetSql(const SelectQuery& query) {
    std::string sql = "SELECT";
    if (query.distinct) sql += " DISTINCT";
    if (query.distinctRow) sql += " DISTINCTROW";
    if (query.top) sql += " TOP " + std::to_string(*query.top);
    sql += ' ';
    if (query.selectStar) sql += query.columns.empty() ? "*" : "*, ";
    sql += Listed(query.columns, [](const OutputColumn& column, std::string& out) {
        out += column.expression;
        if (column.alias) out += " AS " + Bracketed(*column.alias);
    });
    sql += " FROM " + FromClause(query, [](const std::string& condition) { return condition; });
    if (query.where) sql += " WHERE " + *query.where;
    if (!query.groupBy.empty())
        sql += " GROUP BY " + Listed(query.groupBy, [](const std::string& term, std::string& out) { out += term; });
    if (query.having) sql += " HAVING " + *query.having;
    if (!query.orderBy.empty())
        sql += " ORDER BY " + Listed(query.orderBy, [](const OrderTerm& term, std::string& out) {
                   out += term.expression;
                   if (term.descending) out += " DESC";
               });
    return sql;
}

std::string FromClause(const SelectQuery& query, const std::function<std::string(const std::string&)>& condition) {
    std::string out;
    for (size_t i = 0; i < query.from.size(); ++i) {
        if (i) out += ", ";
        WriteFromItem(query.from[i], condition, out);
    }
    return out;
}

std::vector<const FromItem*> Sources(const SelectQuery& query) {
    std::vector<const FromItem*> sources;
    for (const FromItem& item : query.from) CollectSources(item, sources);
    return sources;
}

std::vector<std::string> SourceNames(const SelectQuery& query) {
    std::vector<std::string> names;
    for (const FromItem* source : Sources(query))
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, source->source); }))
            names.push_back(source->source);
    return names;
}

}  // namespace norvanta::access::query
