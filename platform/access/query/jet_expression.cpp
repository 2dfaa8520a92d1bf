#include "platform/access/query/jet_expression.h"

#include "platform/access/helper_limits.h"
#include "platform/access/query/jet_date.h"
#include "platform/access/query/jet_functions.h"
#include "platform/access/query/jet_lexer.h"
#include "platform/access/query/names.h"
#include "platform/sqlite/quoting.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace norvanta::access::query {

namespace {

constexpr std::array<std::string_view, 20> kKeywords = {"And",  "Or", "Not",  "Xor",     "Eqv",    "Imp",   "Mod",
                                                        "Like", "Is", "Null", "Between", "In",     "True",  "False",
                                                        "Yes",  "No", "On",   "Off",     "Select", "Exists"};

// The length of the quoted identifier sql starts with ("Name", with "" for a quote inside), or 0.
size_t IdentifierLength(std::string_view sql) {
    if (!sql.starts_with('"')) return 0;
    for (size_t i = 1; i < sql.size(); ++i) {
        if (sql[i] != '"') continue;
        if (i + 1 < sql.size() && sql[i + 1] == '"') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return 0;
}

// Whether sql is a column reference as the translation writes one: "Name" or "Table"."Name".
bool IsReference(std::string_view sql) {
    for (int part = 0; part < 2; ++part) {
        const size_t length = IdentifierLength(sql);
        if (length == 0) return false;
        sql.remove_prefix(length);
        if (sql.empty()) return true;
        if (part == 1 || !sql.starts_with('.')) return false;
        sql.remove_prefix(1);
    }
    return false;
}

// The parts one after the other, by appending: GCC 12 warns, wrongly, of overlapping copies in a literal plus a
// string (-Wrestrict) in some of these.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) out += part;
    return out;
}

// Translates one expression by recursive descent over Jet's operator precedence, lowest first: Imp, Eqv, Xor, Or,
// And, Not, the comparisons, &, + and -, Mod, \, * and /, unary minus, ^. Every operation comes out in its own
// parentheses, so SQLite's different precedence (|| binds tightest there) never regroups it.
class Translator : private TokenCursor {
public:
    explicit Translator(std::string_view text) : TokenCursor(text), mText(text) {}

    Translation Whole() {
        mResult.sql = Imp();
        if (Peek().kind != TokenKind::End) Unreadable();
        return std::move(mResult);
    }

    // *, or Table.* (Table!* too), the output columns that stand for several.
    std::optional<Translation> Star() const {
        if (mTokens.size() == 2 && IsSymbol(mTokens[0], "*")) return Translation{"*", false, {}, true};
        if (mTokens.size() == 4 && mTokens[0].kind == TokenKind::Name &&
            (IsSymbol(mTokens[1], ".") || IsSymbol(mTokens[1], "!")) && IsSymbol(mTokens[2], "*"))
            return Translation{CheckedName(mTokens[0].text) + ".*", false, {mTokens[0].text}, false};
        return std::nullopt;
    }

    // The last part of an expression that is nothing but a column reference.
    std::optional<std::string> Reference() {
        if (Peek().kind != TokenKind::Name || IsLiteralOrKeyword(Peek()) || IsSymbol(Peek(1), "(")) return std::nullopt;
        std::string last = Next().text;
        while (IsSymbol(Peek(), ".") || IsSymbol(Peek(), "!")) {
            Next();
            if (Peek().kind != TokenKind::Name) return std::nullopt;
            last = Next().text;
        }
        if (Peek().kind != TokenKind::End) return std::nullopt;
        return last;
    }

private:
    static bool IsLiteralOrKeyword(const Token& token) {
        for (std::string_view word : kKeywords)
            if (IsKeyword(token, word)) return true;
        return false;
    }

    void Expect(std::string_view symbol) {
        if (!Accept(symbol)) Unreadable();
    }

    [[noreturn]] void Unreadable() const {
        throw ExpressionError(data::Message(
            NORVANTA_TEXT("access", "contiene un'espressione che il programma non sa leggere («%1»)"), Excerpt(mText)));
    }
    [[noreturn]] static void Subquery() {
        throw ExpressionError(NORVANTA_TEXT(
            "access", "contiene una sottoquery (SELECT dentro un'espressione), che il programma non esegue"));
    }
    static std::string CheckedName(const std::string& name) {
        if (!ValidName(name))
            throw ExpressionError(data::Message(NORVANTA_TEXT("access", "usa un nome non valido (%1)"), name));
        return sqlite::Identifier(name);
    }

    // Guards one level of recursion.
    struct Nesting {
        explicit Nesting(Translator& owner) : mOwner(owner) {
            if (++mOwner.mDepth > kMaxNesting)
                throw ExpressionError(NORVANTA_TEXT("access", "contiene un'espressione annidata troppo a fondo"));
        }
        ~Nesting() { --mOwner.mDepth; }
        Translator& mOwner;
    };

    std::string Imp() {
        Nesting nesting(*this);
        std::string left = Eqv();
        if (IsKeyword(Peek(), "Imp"))
            throw ExpressionError(NORVANTA_TEXT("access", "usa l'operatore Imp, che il programma non conosce"));
        return left;
    }

    std::string Eqv() {
        std::string left = Xor();
        if (IsKeyword(Peek(), "Eqv"))
            throw ExpressionError(NORVANTA_TEXT("access", "usa l'operatore Eqv, che il programma non conosce"));
        return left;
    }

    std::string Xor() {
        std::string left = Or();
        while (AcceptKeyword("Xor")) left = "((NOT " + left + ") <> (NOT " + Or() + "))";
        return left;
    }

    std::string Or() {
        std::string left = And();
        while (AcceptKeyword("Or")) left = "(" + left + " OR " + And() + ")";
        return left;
    }

    std::string And() {
        std::string left = Not();
        while (AcceptKeyword("And")) left = "(" + left + " AND " + Not() + ")";
        return left;
    }

    std::string Not() {
        if (!AcceptKeyword("Not")) return Comparison();
        Nesting nesting(*this);
        return "(NOT " + Not() + ")";
    }

    // Text compares ignoring case in Jet. SQLite compares with the collation of a column on either side (the
    // left one first), and the reader's text columns, and the computed columns of its views, have JET; where
    // neither side is a column, the left side is given JET. Numbers compare as numbers whatever the collation.
    // Leaving a column's comparison alone keeps the joins of integer keys on SQLite's automatic indexes.
    std::string Comparison() {
        std::string left = Concatenation();
        for (;;) {
            static constexpr std::array<std::string_view, 6> kOperators = {"=", "<>", "<", ">", "<=", ">="};
            const Token& token = Peek();
            const auto op = std::find_if(kOperators.begin(), kOperators.end(),
                                         [&](std::string_view o) { return IsSymbol(token, o); });
            if (op != kOperators.end()) {
                Next();
                const std::string right = Concatenation();
                left = Joined({"(", Collated(left, right), " ", *op, " ", right, ")"});
                continue;
            }
            if (AcceptKeyword("Is")) {
                const bool negated = AcceptKeyword("Not");
                if (!AcceptKeyword("Null")) Unreadable();
                left = "(" + left + (negated ? " IS NOT NULL)" : " IS NULL)");
                continue;
            }
            const bool negated = IsKeyword(token, "Not") && (IsKeyword(Peek(1), "Like") ||
                                                             IsKeyword(Peek(1), "Between") || IsKeyword(Peek(1), "In"));
            if (negated) Next();
            std::string test;
            if (AcceptKeyword("Like")) {
                test = "jet_like(" + left + ", " + Concatenation() + ")";
            } else if (AcceptKeyword("Between")) {
                std::string low = Concatenation();
                if (!AcceptKeyword("And")) Unreadable();
                test = Joined({"(", Collated(left, ""), " BETWEEN ", low, " AND ", Concatenation(), ")"});
            } else if (AcceptKeyword("In")) {
                test = Joined({"(", Collated(left, ""), " IN (", List(), "))"});
            } else {
                return left;
            }
            left = negated ? "(NOT " + test + ")" : test;
        }
    }

    // left, given the collation JET unless it or right is a column reference (Comparison says why).
    static std::string Collated(const std::string& left, const std::string& right) {
        return IsReference(left) || IsReference(right) ? left : left + " COLLATE JET";
    }

    // The list of In (...), or of a call's arguments: after "(", up to and with ")".
    std::string List() {
        Expect("(");
        if (IsKeyword(Peek(), "Select")) Subquery();
        std::string list = Imp();
        while (Accept(",")) list += ", " + Imp();
        Expect(")");
        return list;
    }

    std::string Concatenation() {
        std::string left = Additive();
        while (Accept("&")) left = "jet_concat(" + left + ", " + Additive() + ")";
        return left;
    }

    std::string Additive() {
        std::string left = Modulo();
        for (;;) {
            if (Accept("+"))
                left = "jet_add(" + left + ", " + Modulo() + ")";
            else if (Accept("-"))
                left = "(" + left + " - " + Modulo() + ")";
            else
                return left;
        }
    }

    std::string Modulo() {
        std::string left = IntegerDivision();
        while (AcceptKeyword("Mod")) left = "jet_mod(" + left + ", " + IntegerDivision() + ")";
        return left;
    }

    std::string IntegerDivision() {
        std::string left = Multiplicative();
        while (Accept("\\")) left = "jet_whole_divide(" + left + ", " + Multiplicative() + ")";
        return left;
    }

    std::string Multiplicative() {
        std::string left = Unary();
        for (;;) {
            if (Accept("*"))
                left = "(" + left + " * " + Unary() + ")";
            else if (Accept("/"))
                left = "jet_divide(" + left + ", " + Unary() + ")";
            else
                return left;
        }
    }

    std::string Unary() {
        if (Accept("-")) {
            Nesting nesting(*this);
            return "(- " + Unary() + ")";
        }
        if (Accept("+")) {
            Nesting nesting(*this);
            return Unary();
        }
        return Power();
    }

    // ^ binds tighter than a unary minus before it (-2 ^ 2 is -4), and its exponent may carry its own minus.
    std::string Power() {
        std::string left = Primary();
        while (Accept("^")) {
            const bool negative = Accept("-");
            const std::string exponent = Primary();
            left = "jet_power(" + left + ", " + (negative ? "(- " + exponent + ")" : exponent) + ")";
        }
        return left;
    }

    std::string Primary() {
        const Token token = Next();
        switch (token.kind) {
        case TokenKind::Number: return token.text;
        case TokenKind::Text: return sqlite::TextLiteral(token.text);
        case TokenKind::Date: {
            const auto date = JetDateText(token.text);
            if (!date) Unreadable();
            return sqlite::TextLiteral(*date);
        }
        case TokenKind::Symbol:
            if (token.text == "(") {
                if (IsKeyword(Peek(), "Select")) Subquery();
                std::string inner = Imp();
                Expect(")");
                // (Table.Column) is still the column, for Collated.
                return IsReference(inner) ? inner : "(" + inner + ")";
            }
            if (token.text == "?")
                throw ExpressionError(
                    NORVANTA_TEXT("access", "chiede un parametro (?), e il programma non chiede valori a nessuno"));
            Unreadable();
        case TokenKind::Name: return NameOrCall(token);
        case TokenKind::End: break;
        }
        Unreadable();
    }

    std::string NameOrCall(const Token& token) {
        if (!token.bracketed) {
            if (SameName(token.text, "Null")) return "NULL";
            for (std::string_view word : {"True", "Yes", "On"})
                if (SameName(token.text, word)) return "-1";
            for (std::string_view word : {"False", "No", "Off"})
                if (SameName(token.text, word)) return "0";
            if (SameName(token.text, "Select") || SameName(token.text, "Exists")) Subquery();
            if (IsLiteralOrKeyword(token)) Unreadable();
            if (IsSymbol(Peek(), "(")) return Call(token.text);
        }
        // A reference: Name, Table.Name, Table!Name. Forms!... and Reports!... read a value from an open form or
        // report, which Access asks the user for when none is open: a parameter.
        std::string sql = CheckedName(token.text);
        int parts = 1;
        while (IsSymbol(Peek(), ".") || IsSymbol(Peek(), "!")) {
            const bool bang = Next().text == "!";
            if (bang && (SameName(token.text, "Forms") || SameName(token.text, "Reports")))
                throw ExpressionError(data::Message(NORVANTA_TEXT("access",
                                                                  "chiede un valore a una maschera o a un report "
                                                                  "(%1), e il programma non chiede valori a nessuno"),
                                                    Excerpt(mText)));
            const Token& part = Next();
            if (part.kind != TokenKind::Name || ++parts > 2) Unreadable();
            sql += '.';
            sql += CheckedName(part.text);
        }
        if (parts == 1)
            mResult.unqualified = true;
        else
            mResult.qualifiers.push_back(token.text);
        return sql;
    }

    std::string Call(const std::string& name) {
        std::vector<std::string> arguments;
        Expect("(");
        if (IsKeyword(Peek(), "Select")) Subquery();
        if (SameName(name, "Count") && IsSymbol(Peek(), "*") && IsSymbol(Peek(1), ")")) {
            mNext += 2;
            mResult.aggregate = true;
            return "count(*)";
        }
        if (!Accept(")")) {
            arguments.push_back(Imp());
            while (Accept(",")) arguments.push_back(Imp());
            Expect(")");
        }
        mResult.aggregate = mResult.aggregate || IsAggregate(name);
        if (auto sql = TranslateCall(name, arguments)) return *sql;
        if (IsJetFunction(name))
            throw ExpressionError(
                arguments.size() == 1
                    ? data::Message(
                          NORVANTA_TEXT("access", "usa la funzione %1 con 1 argomento, che il programma non conosce"),
                          name)
                    : data::Message(
                          NORVANTA_TEXT("access", "usa la funzione %1 con %2 argomenti, che il programma non conosce"),
                          name, arguments.size()));
        throw ExpressionError(
            data::Message(NORVANTA_TEXT("access", "usa la funzione %1, che il programma non conosce"), name));
    }

    std::string_view mText;
    int mDepth = 0;
    Translation mResult;
};

}  // namespace

Translation TranslateExpression(std::string_view jet) { return Translator(jet).Whole(); }

Translation TranslateOutputColumn(std::string_view jet) {
    Translator translator(jet);
    if (auto star = translator.Star()) return *star;
    return translator.Whole();
}

std::optional<std::string> ReferencedColumn(std::string_view jet) {
    try {
        return Translator(jet).Reference();
    } catch (const ExpressionError&) {
        return std::nullopt;
    }
}

}  // namespace norvanta::access::query
