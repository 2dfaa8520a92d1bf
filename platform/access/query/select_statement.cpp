/*
 * Parses a Jet SQL SELECT text, with its UNIONs and a final ORDER BY, into the same CompoundSelect
 * that stored rows rebuild into. StatementParser walks the token list of its TokenCursor base with
 * one index, mNext: the statement and each SELECT's clauses are read keyword by keyword, FROM
 * items by recursive descent, while expressions are not parsed but cut out of the text whole, up
 * to the word or symbol that ends them. Each SELECT passes CheckSelect as a rebuilt one does, and
 * ParseSelectStatement turns expression errors into query refusals.
 */
#include "platform/access/query/select_statement.h"

#include "platform/access/helper_limits.h"
#include "platform/access/query/jet_expression.h"
#include "platform/access/query/jet_lexer.h"
#include "platform/access/query/names.h"
#include "platform/access/refusal.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvanta::access::query {

namespace {

// Words that end an expression where they stand outside its parentheses, and that are never an alias.
constexpr std::array<std::string_view, 12> kStopWords = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION",
                                                         "WITH", "AS",    "ASC",   "DESC",   "INNER", "JOIN"};

class StatementParser : private TokenCursor {
public:
    StatementParser(std::string_view queryName, std::string_view text)
        : TokenCursor(text), mName(queryName), mText(text) {}

    CompoundSelect Statement() {
        // Only the first token is looked at for PARAMETERS and TRANSFORM; the parameters refusal
        // quotes the text from there on.
        if (IsKeyword(Peek(), "PARAMETERS")) throw ParametersRefusal(mName, Excerpt(Rest()));
        if (IsKeyword(Peek(), "TRANSFORM"))
            Refuse(NORVANTA_TEXT("access",
                                 "è una query a campi incrociati (TRANSFORM ... PIVOT), che il programma non esegue"));
        CompoundSelect statement;
        statement.parts.push_back(Select());
        // Each UNION adds one keepDuplicates flag, so there is one fewer flag than parts, as
        // JetSql reads them.
        while (AcceptKeyword("UNION")) {
            statement.keepDuplicates.push_back(AcceptKeyword("ALL"));
            statement.parts.push_back(Select());
        }
        // ORDER BY is read once, after the last part: with a single SELECT it goes into that part,
        // with a union into the whole.
        if (AcceptKeyword("ORDER")) {
            ExpectKeyword("BY");
            std::vector<OrderTerm> terms;
            do {
                OrderTerm term{Expression()};
                if (AcceptKeyword("DESC"))
                    term.descending = true;
                else
                    AcceptKeyword("ASC");
                terms.push_back(std::move(term));
            } while (Accept(","));
            (statement.parts.size() == 1 ? statement.parts.front().orderBy : statement.orderBy) = std::move(terms);
        }
        // WITH OWNERACCESS OPTION is accepted and dropped.
        if (AcceptKeyword("WITH")) {
            ExpectKeyword("OWNERACCESS");
            ExpectKeyword("OPTION");
        }
        // One trailing semicolon is allowed; any token after it is unreadable.
        Accept(";");
        if (Peek().kind != TokenKind::End) Unreadable();
        return statement;
    }

private:
    void Expect(std::string_view symbol) {
        if (!Accept(symbol)) Unreadable();
    }
    void ExpectKeyword(std::string_view word) {
        if (!AcceptKeyword(word)) Unreadable();
    }

    // The text from the next token on.
    std::string_view Rest() const { return mText.substr(std::min(Peek().begin, mText.size())); }

    [[noreturn]] void Refuse(data::Message what) const { throw QueryRefusal(mName, std::move(what)); }
    [[noreturn]] void Unreadable() const {
        Refuse(data::Message(NORVANTA_TEXT("access", "ha un'istruzione SQL che il programma non sa leggere, da «%1»"),
                             Excerpt(Rest())));
    }

    // LEFT and RIGHT are functions too: they begin a join only before JOIN or OUTER.
    bool StartsJoin(size_t ahead) const {
        // Example: "LEFT(Name, 3)" stays an expression because "(" follows LEFT, while "LEFT OUTER
        // JOIN" starts a join.
        const Token& token = Peek(ahead);
        if (IsKeyword(token, "INNER") || IsKeyword(token, "JOIN")) return true;
        return (IsKeyword(token, "LEFT") || IsKeyword(token, "RIGHT")) &&
               (IsKeyword(Peek(ahead + 1), "JOIN") || IsKeyword(Peek(ahead + 1), "OUTER"));
    }

    // ASC is also the function Asc: it ends nothing where a call's parenthesis follows it.
    bool Stops(size_t ahead) const {
        const Token& token = Peek(ahead);
        // End, ";" and "," always end an expression; ")" is not a stop here but is left to
        // Expression, which weighs it by depth.
        if (token.kind == TokenKind::End || IsSymbol(token, ";") || IsSymbol(token, ",")) return true;
        if (IsKeyword(token, "ASC") && IsSymbol(Peek(ahead + 1), "(")) return false;
        for (const std::string_view word : kStopWords)
            if (IsKeyword(token, word)) return true;
        return StartsJoin(ahead);
    }

    // An expression as it stands in the text, up to the first word, comma or closing parenthesis outside its own
    // parentheses that ends it. Jet reads it later (jet_expression.h), subqueries and all.
    std::string Expression() {
        // depth counts open parentheses, so stop words inside them, as in "(SELECT x FROM y)", do
        // not end the expression. A ")" at depth 0 belongs to an enclosing source and ends it; an
        // unclosed "(" carries the expression to the end of the text.
        const size_t first = mNext;
        int depth = 0;
        while (Peek().kind != TokenKind::End) {
            if (depth == 0 && (Stops(0) || IsSymbol(Peek(), ")"))) break;
            if (IsSymbol(Peek(), "(")) ++depth;
            if (IsSymbol(Peek(), ")")) --depth;
            ++mNext;
        }
        // An empty expression, as in "WHERE ORDER BY", is unreadable.
        if (mNext == first) Unreadable();
        // The result is the text from the first token's start to the last one's end, so spacing
        // and brackets stay as written.
        const size_t begin = mTokens[first].begin;
        return std::string(mText.substr(begin, mTokens[mNext - 1].end - begin));
    }

    std::string Name() {
        const Token& token = Peek();
        // A bracketed name may be any word, such as [From]; an unbracketed one may not be a word
        // that ends an expression.
        if (token.kind != TokenKind::Name || (!token.bracketed && Stops(0))) Unreadable();
        return Next().text;
    }

    SelectQuery Select() {
        // start is kept to quote the whole SELECT when its FROM is missing.
        const size_t start = Peek().begin;
        ExpectKeyword("SELECT");
        SelectQuery query;
        if (AcceptKeyword("DISTINCTROW"))
            query.distinctRow = true;
        else if (AcceptKeyword("DISTINCT"))
            query.distinct = true;
        else
            AcceptKeyword("ALL");
        if (AcceptKeyword("TOP")) {
            // The token after TOP is taken whatever it is and checked by TopCount; a PERCENT after
            // it is refused.
            query.top = TopCount(mName, Next().text);
            if (IsKeyword(Peek(), "PERCENT")) Refuse(TopPercent());
        }
        // "*" is SELECT * only before FROM or ","; otherwise it is read as the start of an
        // expression.
        if (IsSymbol(Peek(), "*") && (IsKeyword(Peek(1), "FROM") || IsSymbol(Peek(1), ","))) {
            Next();
            query.selectStar = true;
        }
        // Columns are read when there is no star, or after "*, "; a column's alias needs AS.
        if (!query.selectStar || Accept(",")) {
            do {
                OutputColumn column{Expression(), std::nullopt};
                if (AcceptKeyword("AS")) column.alias = Name();
                query.columns.push_back(std::move(column));
            } while (Accept(","));
        }
        if (!AcceptKeyword("FROM")) {
            // Reaching a comma, semicolon, clause word or the end instead of FROM gets the
            // missing-FROM refusal; anything else is unreadable.
            if (Stops(0))
                Refuse(data::Message(NORVANTA_TEXT("access", "ha un SELECT senza FROM («%1»)"),
                                     Excerpt(mText.substr(start))));
            Unreadable();
        }
        do query.from.push_back(Joined(0));
        while (Accept(","));
        if (AcceptKeyword("WHERE")) query.where = Expression();
        if (AcceptKeyword("GROUP")) {
            ExpectKeyword("BY");
            do query.groupBy.push_back(Expression());
            while (Accept(","));
        }
        if (AcceptKeyword("HAVING")) query.having = Expression();
        // No ORDER BY is read here: Statement reads it after the last part.
        CheckSelect(mName, query);
        return query;
    }

    // A source, then the sources joined to it, each with its ON condition.
    FromItem Joined(int depth) {
        FromItem left = Source(depth);
        // Joins nest to the left: A INNER JOIN B ON x LEFT JOIN C ON y becomes ((A INNER JOIN B ON
        // x) LEFT JOIN C ON y). Each ON is kept as one condition, ANDs and all.
        while (StartsJoin(0)) {
            JoinKind kind = JoinKind::Inner;
            if (AcceptKeyword("LEFT"))
                kind = JoinKind::Left;
            else if (AcceptKeyword("RIGHT"))
                kind = JoinKind::Right;
            else
                ExpectKeyword("INNER");
            // OUTER is optional, and only after LEFT or RIGHT.
            if (kind != JoinKind::Inner) AcceptKeyword("OUTER");
            ExpectKeyword("JOIN");
            FromItem right = Source(depth);
            ExpectKeyword("ON");
            std::string condition = Expression();
            FromItem joined;
            joined.join = std::make_unique<JoinNode>(JoinNode{kind, std::move(left), std::move(right), {condition}});
            left = std::move(joined);
        }
        return left;
    }

    // A table or saved query with its alias, or sources joined in parentheses.
    FromItem Source(int depth) {
        if (Accept("(")) {
            if (IsKeyword(Peek(), "SELECT"))
                Refuse(NORVANTA_TEXT("access",
                                     "legge da una sottoquery (SELECT dentro FROM), che il programma non esegue"));
            // Each parenthesized level raises depth, and past kMaxNesting the query is refused,
            // which bounds the recursion between Joined and Source.
            if (depth >= kMaxNesting)
                Refuse(NORVANTA_TEXT("access", "annida le sue tabelle tra parentesi troppo a fondo"));
            FromItem item = Joined(depth + 1);
            Expect(")");
            return item;
        }
        FromItem item;
        item.source = Name();
        // IN names another database; it is refused, quoting the text from there on.
        if (AcceptKeyword("IN")) Refuse(FromAnotherDatabase(item.source, Excerpt(Rest())));
        // Without AS, a following name is an alias only when bracketed or when it neither ends an
        // expression nor is ON: "Orders o" gives alias o, while "Orders WHERE" and "Orders ON"
        // give none.
        if (AcceptKeyword("AS"))
            item.alias = Name();
        else if (Peek().kind == TokenKind::Name && (Peek().bracketed || (!Stops(0) && !IsKeyword(Peek(), "ON"))))
            item.alias = Name();
        return item;
    }

    std::string_view mName;
    std::string_view mText;
};

}  // namespace

CompoundSelect ParseSelectStatement(std::string_view queryName, std::string_view text) {
    // An ExpressionError raised while reading the text becomes a refusal naming the query, with
    // the error's own message.
    try {
        return StatementParser(queryName, text).Statement();
    } catch (const ExpressionError& error) {
        throw QueryRefusal(queryName, error.Said());
    }
}

}  // namespace norvanta::access::query
