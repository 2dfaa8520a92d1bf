// A stored query as the reader runs it: its kind, told by the file's catalog, and the statement its MSysQueries
// rows make, a SELECT or a union of SELECTs (select_query.h).
#pragma once

#include "platform/access/query/query_row.h"
#include "platform/access/query/select_query.h"

#include <optional>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

// The kind of the stored query name: from catalogFlags, the Flags of its entry in MSysObjects, where the catalog
// has them, and from its kind row in MSysQueries only where it has none. Throws Refusal naming the query when
// neither tells a kind, or the catalog tells one Access does not have.
QueryKind KindOf(std::string_view name, std::optional<int> catalogFlags, const std::vector<QueryRow>& rows);

// The statement of the stored query name, of the kind KindOf tells: a select query as its rows make it, a union
// query from the SQL text Access keeps of each of its parts (select_statement.h), joined by UNION, or by UNION ALL
// where its flags keep duplicates, and ordered by its ORDER BY rows. Throws Refusal, naming the query and the
// cause, for every other kind (crosstab, action, pass-through and data-definition queries), and for whatever
// RebuildSelect and ParseSelectStatement refuse.
CompoundSelect RebuildQuery(std::string_view name, std::optional<int> catalogFlags, const std::vector<QueryRow>& rows);

}  // namespace norvanta::access::query
