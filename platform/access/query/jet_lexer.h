// The tokens of Jet SQL: names (plain or in brackets), texts in double or single quotes, numbers, #date# literals
// and the symbols of operators and statements.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

enum class TokenKind { End, Name, Text, Number, Date, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // a name without its brackets, a text without quotes, a date between the #s, a symbol
    bool bracketed = false;
    size_t begin = 0;  // where the token stands in the text: [begin, end)
    size_t end = 0;
};

// The tokens of text, ending with one of kind End. Throws ExpressionError on a text, name or date left
// open, and on a character that has no place in an expression.
std::vector<Token> Tokenize(std::string_view text);

// The tokens of a text read front to back, as the readers of expressions and statements walk them. Past the
// last token it stays on the End token.
class TokenCursor {
public:
    // Throws ExpressionError where Tokenize does.
    explicit TokenCursor(std::string_view text) : mTokens(Tokenize(text)) {}

    const Token& Peek(size_t ahead = 0) const { return mTokens[std::min(mNext + ahead, mTokens.size() - 1)]; }
    const Token& Next() { return mTokens[std::min(mNext++, mTokens.size() - 1)]; }
    // Steps over the next token where it is symbol (Accept) or the word (AcceptKeyword); false where it is not.
    bool Accept(std::string_view symbol);
    bool AcceptKeyword(std::string_view word);

    static bool IsSymbol(const Token& token, std::string_view symbol) {
        return token.kind == TokenKind::Symbol && token.text == symbol;
    }
    // A name out of brackets that is word, ignoring case: [Select] is a name, never the keyword.
    static bool IsKeyword(const Token& token, std::string_view word);

protected:
    std::vector<Token> mTokens;
    size_t mNext = 0;
};

// The expression on one line, cut to a length that reads well inside a message, at a character's boundary.
std::string Excerpt(std::string_view expression);

}  // namespace norvanta::access::query
