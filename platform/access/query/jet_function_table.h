// The Jet functions the reader runs, each as the SQLite expression that computes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access {

// The SQLite expression for the call name(arguments...), with the arguments already translated. Names are
// matched ignoring case. Throws ExpressionError for a function the table does not hold, or a count of arguments
// it does not take.
std::string TranslateCall(std::string_view name, const std::vector<std::string>& arguments);

// Whether name is one of the aggregates (Sum, Avg, Count, Min, Max, First, Last).
bool IsAggregate(std::string_view name);

}  // namespace norvanta::access
