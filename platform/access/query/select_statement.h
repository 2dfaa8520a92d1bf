// A SELECT statement of Jet SQL read from its text, as Access keeps each part of a union query: SELECTs joined by
// UNION and UNION ALL, and an ORDER BY over them all. Each SELECT becomes the SelectQuery its MSysQueries rows would
// make, with its expressions kept as Jet SQL, cut from the text as they stand; jet_expression.h reads those.
//
//   SELECT [ALL | DISTINCT | DISTINCTROW] [TOP n] *, Table.*, expression [AS name], ...
//   FROM sources: Table [[AS] alias], and (A INNER | LEFT [OUTER] | RIGHT [OUTER] JOIN B ON condition), nested as
//        deep as parentheses nest them, separated by commas
//   [WHERE condition] [GROUP BY expression, ...] [HAVING condition]
//   [UNION [ALL] SELECT ...] ... [ORDER BY expression [ASC | DESC], ...] [WITH OWNERACCESS OPTION] [;]
//
// An ORDER BY after a single SELECT is that SELECT's own (its TOP counts rows in that order); after several, it
// orders their union.
#pragma once

#include "platform/access/query/select_query.h"

#include <string_view>

namespace norvanta::access::query {

// The statement text, of the stored query queryName (named in refusals). Throws Refusal, naming the query and what,
// for PARAMETERS, TRANSFORM, TOP n PERCENT, a source in another database (IN), a SELECT as a source, a SELECT
// without FROM, what CheckSelect refuses, and for text that is not such a statement.
CompoundSelect ParseSelectStatement(std::string_view queryName, std::string_view text);

}  // namespace norvanta::access::query
