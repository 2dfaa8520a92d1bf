// The tokens of a Jet SQL expression: names (plain or in brackets), texts in double or single quotes, numbers,
// #date# literals and the operator symbols.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

enum class TokenKind { End, Name, Text, Number, Date, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // a name without its brackets, a text without quotes, a date between the #s, a symbol
    bool bracketed = false;
};

// The tokens of expression, ending with one of kind End. Throws ExpressionError on a text, name or date left
// open, and on a character that has no place in an expression.
std::vector<Token> Tokenize(std::string_view expression);

// The expression cut to a length that reads well inside a message, at a character's boundary.
std::string Excerpt(std::string_view expression);

}  // namespace norvanta::access::query
