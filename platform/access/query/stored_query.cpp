#include "platform/access/query/stored_query.h"

#include "platform/access/query/names.h"
#include "platform/access/query/select_statement.h"
#include "platform/access/refusal.h"

#include <string>
#include <utility>

namespace norvanta::access::query {

namespace {

using data::Message;

[[noreturn]] void Refuse(std::string_view queryName, Message what) { throw QueryRefusal(queryName, std::move(what)); }

// The Flags of a query's catalog entry hold its kind in these bits; the others say something else (a query Access
// keeps hidden behind a form or report has 3, one of Northwind's 8), and Access sets them aside too.
constexpr int kCatalogKindBits = 0xF0;

// The catalog's kinds, in the numbering of the kind row; nothing for a value Access does not write.
std::optional<QueryKind> CatalogKind(int flags) {
    switch (flags & kCatalogKindBits) {
    case 0: return QueryKind::Select;
    case 16: return QueryKind::Crosstab;
    case 32: return QueryKind::Delete;
    case 48: return QueryKind::Update;
    case 64: return QueryKind::Append;
    case 80: return QueryKind::MakeTable;
    case 96: return QueryKind::DataDefinition;
    case 112: return QueryKind::PassThrough;
    case 128: return QueryKind::Union;
    default: return std::nullopt;
    }
}

Message KindName(QueryKind kind) {
    switch (kind) {
    case QueryKind::MakeTable: return NORVANTA_TEXT("access", "di creazione tabella (SELECT ... INTO)");
    case QueryKind::Append: return NORVANTA_TEXT("access", "di accodamento (INSERT INTO)");
    case QueryKind::Update: return NORVANTA_TEXT("access", "di aggiornamento (UPDATE)");
    case QueryKind::Delete: return NORVANTA_TEXT("access", "di eliminazione (DELETE)");
    case QueryKind::Crosstab: return NORVANTA_TEXT("access", "a campi incrociati (TRANSFORM ... PIVOT)");
    case QueryKind::DataDefinition: return NORVANTA_TEXT("access", "di definizione dei dati (CREATE, ALTER, DROP)");
    case QueryKind::PassThrough: return NORVANTA_TEXT("access", "pass-through (SQL mandato a un server ODBC)");
    case QueryKind::Select: return NORVANTA_TEXT("access", "di selezione");
    case QueryKind::Union: return NORVANTA_TEXT("access", "di unione (UNION)");
    }
    return Message(NORVANTA_TEXT("access", "di un tipo sconosciuto (%1)"), static_cast<int>(kind));
}

// A union query's rows: the SQL text of each part (Source rows, in their stored order), its flags, and the ORDER BY
// of the whole. A part's text may itself join SELECTs with UNION: Access keeps "A UNION B UNION ALL C" as the
// parts "A UNION B" and "C", joined as its flags say.
CompoundSelect RebuildUnion(std::string_view name, const std::vector<QueryRow>& rows) {
    std::vector<const std::string*> texts;
    std::vector<OrderTerm> orderBy;
    int flags = 0;
    WalkQueryRows(name, rows, [&](const QueryRow& row) {
        switch (static_cast<QueryAttribute>(row.attribute)) {
        case QueryAttribute::Flags: flags = row.flag.value_or(0); return true;
        case QueryAttribute::Source:
            texts.push_back(&NeededExpression(name, row, NORVANTA_TEXT("access", "una parte dell'unione")));
            return true;
        case QueryAttribute::OrderBy: orderBy.push_back(OrderTermOf(name, row)); return true;
        default: return false;
        }
    });
    if (texts.empty()) Refuse(name, NORVANTA_TEXT("access", "è una query di unione senza parti"));

    // Between the stored parts, UNION unless the flags keep duplicates: the bit that makes a SELECT DISTINCT is
    // set in a UNION (Northwind's "Customers and Suppliers by City") and clear in a UNION ALL.
    const bool keepDuplicates = (flags & QueryFlag::kDistinct) == 0;
    CompoundSelect whole;
    for (size_t t = 0; t < texts.size(); ++t) {
        CompoundSelect part = ParseSelectStatement(name, *texts[t]);
        // An ORDER BY at the end of a part's text orders the whole union, as in Jet SQL, after one SELECT too.
        if (part.parts.size() == 1 && part.orderBy.empty()) std::swap(part.orderBy, part.parts.front().orderBy);
        if (t > 0) whole.keepDuplicates.push_back(keepDuplicates);
        for (SelectQuery& select : part.parts) whole.parts.push_back(std::move(select));
        whole.keepDuplicates.insert(whole.keepDuplicates.end(), part.keepDuplicates.begin(), part.keepDuplicates.end());
        if (part.orderBy.empty()) continue;
        if (t + 1 < texts.size() || !orderBy.empty())
            Refuse(name, NORVANTA_TEXT("access", "ha un ORDER BY in mezzo all'unione, che Access non accetta"));
        orderBy = std::move(part.orderBy);
    }
    whole.orderBy = std::move(orderBy);
    return whole;
}

}  // namespace

// Where the catalog and the kind row disagree, the catalog is taken: it is the entry Access itself keeps of every
// object and lists the query by, and a file saved by a recent Access has no kind row at all.
QueryKind KindOf(std::string_view name, std::optional<int> catalogFlags, const std::vector<QueryRow>& rows) {
    if (catalogFlags) {
        if (const auto kind = CatalogKind(*catalogFlags)) return *kind;
        Refuse(name, Message(NORVANTA_TEXT("access",
                                           "è una query di un tipo sconosciuto (%1 in MSysObjects), che il programma "
                                           "non esegue"),
                             *catalogFlags & kCatalogKindBits));
    }
    for (const QueryRow& row : rows)
        if (row.attribute == static_cast<int>(QueryAttribute::Kind))
            return static_cast<QueryKind>(row.flag.value_or(0));
    Refuse(name,
           NORVANTA_TEXT("access", "non ha né nel catalogo né in MSysQueries un tipo che il programma sappia leggere"));
}

CompoundSelect RebuildQuery(std::string_view name, std::optional<int> catalogFlags, const std::vector<QueryRow>& rows) {
    const QueryKind kind = KindOf(name, catalogFlags, rows);
    if (kind == QueryKind::Select) {
        CompoundSelect select;
        select.parts.push_back(RebuildSelect(name, rows));
        return select;
    }
    if (kind == QueryKind::Union) return RebuildUnion(name, rows);
    Refuse(name, Message(NORVANTA_TEXT("access",
                                       "è una query %1, che il programma non esegue: esegue solo query di selezione "
                                       "e di unione"),
                         KindName(kind)));
}

}  // namespace norvanta::access::query
