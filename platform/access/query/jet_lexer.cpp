/*
 * Splits a Jet expression or statement into tokens in one pass from left to right, choosing each
 * token's kind by its first character, and gives TokenCursor the list to walk. Each token keeps
 * its text without brackets, quotes or #s, plus the [begin, end) bytes it covers in the source.
 * The list ends with an End token at text.size(). An unclosed bracket, quote or date, a number run
 * into a name, or an unknown character throws ExpressionError, which quotes an Excerpt of the
 * whole text.
 */
#include "platform/access/query/jet_lexer.h"

#include "platform/access/query/jet_expression.h"
#include "platform/access/query/names.h"

#include <array>

namespace norvanta::access::query {

namespace {

constexpr size_t kExcerptBytes = 80;

// Any byte from 0x80 up counts as a letter, so the UTF-8 bytes of a name such as Città stay in one
// name token without being decoded.
bool StartsName(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool InName(unsigned char c) { return StartsName(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Unreadable(std::string_view expression) {
    throw ExpressionError(
        data::Message(NORVANTA_TEXT("access", "contiene un'espressione che il programma non sa leggere («%1»)"),
                      Excerpt(expression)));
}

// The end of a number starting at start: digits, a decimal point, an exponent.
size_t NumberEnd(std::string_view text, size_t start) {
    size_t i = start;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    // The exponent is taken only when a digit follows the e and its optional sign. So "2e" ends at
    // the 2, and Tokenize then refuses it because a name character comes next.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            i = j;
            while (i < text.size() && IsDigit(text[i])) ++i;
        }
    }
    return i;
}

}  // namespace

std::string Excerpt(std::string_view expression) {
    // On one line: each run of spaces, tabs and line breaks as one space.
    std::string line;
    // A leading run of spaces is dropped, because line is still empty; a trailing run becomes one
    // trailing space.
    for (const char c : expression) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!space) {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    if (line.size() <= kExcerptBytes) return line;
    // line[80] exists here because line is longer than 80 bytes. If it is a UTF-8 continuation
    // byte, the cut steps back to the start of its character: an è in bytes 79 and 80 is dropped
    // whole, leaving 79 bytes.
    size_t cut = kExcerptBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return line.substr(0, cut) + "…";
}

std::vector<Token> Tokenize(std::string_view text) {
    static constexpr std::array<std::string_view, 3> kPairs = {"<=", ">=", "<>"};
    static constexpr std::string_view kSingles = "=<>+-*/\\^&(),.!?;";
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '[') {
            const size_t close = text.find(']', i + 1);
            // The first ']' closes the name, so brackets do not nest. An empty "[]" is refused.
            if (close == std::string_view::npos || close == i + 1) Unreadable(text);
            // begin and end include the brackets themselves.
            tokens.push_back({TokenKind::Name, std::string(text.substr(i + 1, close - i - 1)), true, i, close + 1});
            i = close + 1;
        } else if (c == '"' || c == '\'') {
            // A quote written twice inside the text stands for one.
            std::string value;
            size_t j = i + 1;
            // Only a doubled quote of the opening kind stands for one, so 'it''s' reads it's. The
            // other kind of quote is plain text: "a'b" reads a'b.
            for (;; ++j) {
                if (j >= text.size()) Unreadable(text);
                if (text[j] != c) {
                    value += text[j];
                } else if (j + 1 < text.size() && text[j + 1] == c) {
                    value += c;
                    ++j;
                } else {
                    break;
                }
            }
            tokens.push_back({TokenKind::Text, std::move(value), false, i, j + 1});
            i = j + 1;
        } else if (c == '#') {
            const size_t close = text.find('#', i + 1);
            if (close == std::string_view::npos) Unreadable(text);
            // The date is kept as written, unparsed. "##" gives an empty date.
            tokens.push_back({TokenKind::Date, std::string(text.substr(i + 1, close - i - 1)), false, i, close + 1});
            i = close + 1;
        } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            const size_t end = NumberEnd(text, i);
            // 12abc is refused rather than read as the number 12 followed by the name abc.
            if (end < text.size() && InName(static_cast<unsigned char>(text[end]))) Unreadable(text);
            tokens.push_back({TokenKind::Number, std::string(text.substr(i, end - i)), false, i, end});
            i = end;
        } else if (StartsName(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < text.size() && InName(static_cast<unsigned char>(text[end]))) ++end;
            tokens.push_back({TokenKind::Name, std::string(text.substr(i, end - i)), false, i, end});
            i = end;
        } else {
            const std::string_view rest = text.substr(i);
            size_t length = 0;
            // The two-character operators are tried before the singles, so "<=" is one token, not
            // '<' then '='.
            for (const std::string_view pair : kPairs)
                if (rest.starts_with(pair)) length = 2;
            if (length == 0 && kSingles.find(c) != std::string_view::npos) length = 1;
            if (length == 0) Unreadable(text);
            tokens.push_back({TokenKind::Symbol, std::string(rest.substr(0, length)), false, i, i + length});
            i += length;
        }
    }
    // Peek and Next clamp to the last token, so a cursor walked past the end keeps returning this
    // End token.
    tokens.push_back({TokenKind::End, {}, false, text.size(), text.size()});
    return tokens;
}

bool TokenCursor::Accept(std::string_view symbol) {
    // Only a Symbol token matches; a quoted text that reads "(" does not.
    if (!IsSymbol(Peek(), symbol)) return false;
    ++mNext;
    return true;
}

bool TokenCursor::AcceptKeyword(std::string_view word) {
    if (!IsKeyword(Peek(), word)) return false;
    ++mNext;
    return true;
}

bool TokenCursor::IsKeyword(const Token& token, std::string_view word) {
    // Bracketed names never match a keyword, whatever their spelling.
    return token.kind == TokenKind::Name && !token.bracketed && SameName(token.text, word);
}

}  // namespace norvanta::access::query
