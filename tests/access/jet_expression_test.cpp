// Jet expressions translated and then run by SQLite with the Jet functions added: each case states what Access
// computes, and the test checks what SQLite computes from the translation, never the translated text. Then the
// expressions the reader refuses, and the collation JET's order.
#include "platform/access/query/jet_expression.h"
#include "platform/access/query/jet_date.h"
#include "platform/language/translations.h"
#include "tests/access/jet_database.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using norvanta::access::query::AppendJetEqualityKey;
using norvanta::access::query::ExpressionError;
using norvanta::access::query::TranslateExpression;
using norvanta::data::Message;
using norvanta::language::Translations;

// An in-memory database with the Jet functions and one row in a table t: Città 'Forlì', n 3, Flag a Yes.
class Jet : public norvanta::test::JetDatabase {
public:
    Jet()
        : JetDatabase(
              "CREATE TABLE t (\"Città\" TEXT COLLATE JET, n INTEGER, Flag INTEGER); "
              "INSERT INTO t VALUES ('Forlì', 3, -1)") {}

    // The value of sql's first column in its first row, as text, or nothing for NULL.
    std::optional<std::string> Value(const std::string& sql) const {
        const norvanta::sqlite::Statement statement = Prepare(sql);
        if (sqlite3_step(statement.get()) != SQLITE_ROW) Fail(sql);
        if (sqlite3_column_type(statement.get(), 0) == SQLITE_NULL) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    }

    std::optional<std::string> Evaluate(const std::string& jet) const {
        return Value("SELECT " + TranslateExpression(jet).sql + " FROM t");
    }

    // What running the expression gives: its value as text, "Null", or "! " and the failure that refuses the query.
    std::string Outcome(const std::string& jet) const {
        const norvanta::sqlite::Statement statement = Prepare("SELECT " + TranslateExpression(jet).sql);
        if (sqlite3_step(statement.get()) != SQLITE_ROW) return "! " + std::string(sqlite3_errmsg(Connection()));
        if (sqlite3_column_type(statement.get(), 0) == SQLITE_NULL) return "Null";
        return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    }

    // Why running the expression fails, as the reader tells it.
    Message Failure(const std::string& jet) const {
        const norvanta::sqlite::Statement statement = Prepare("SELECT " + TranslateExpression(jet).sql);
        EXPECT_NE(sqlite3_step(statement.get()), SQLITE_ROW) << "it runs";
        return StatementError();
    }
};

constexpr std::nullopt_t Null = std::nullopt;

TEST(JetExpression, ComputesWhatAccessComputes) {
    struct Case {
        const char* jet;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        // & treats Null as empty, and binds looser than + but tighter than =
        {"\"a\" & Null", "a"},
        {"Null & Null", Null},
        {"\"n=\" & 1.5", "n=1.5"},
        {"1 + 2 & 3", "33"},
        {"\"a\" & 1 = \"a1\"", "1"},
        // + joins two texts and adds numbers; / divides as reals; \ and Mod round first; ^ before unary minus
        {"\"1\" + \"2\"", "12"},
        {"1 + \"2\"", "3"},
        {"Null + 1", Null},
        {"5 / 2", "2.5"},
        {"7 \\ 2", "3"},
        {"7.6 Mod 3", "2"},
        {"-2 ^ 2", "-4.0"},
        {"2 ^ -1", "0.5"},
        {"2 * 3 + 4 * 5", "26"},
        // names, literals and truth
        {"t!n * 2", "6"},
        {"[t].[Città] & \"!\"", "Forlì!"},
        {"[Città]", "Forlì"},
        {"Yes", "-1"},
        {"Flag = True", "1"},
        {"Not Flag", "0"},
        {"True Xor False", "1"},
        {"n > 1 And Not n > 2 Or n = 3", "1"},
        {"#1/31/95#", "1995-01-31 00:00:00"},
        {"#2024-02-29 2:30 PM#", "2024-02-29 14:30:00"},
        {"#1/1/29#", "2029-01-01 00:00:00"},
        {"#12/31/30 23:59:59#", "1930-12-31 23:59:59"},
        // text compares ignoring case, accents kept
        {"\"Città\" = \"CITTÀ\"", "1"},
        {"\"Città\" = \"Citta\"", "0"},
        {"\"b\" > \"A\"", "1"},
        {"[Città] = \"FORLÌ\"", "1"},
        {"\"b\" Between \"A\" And \"C\"", "1"},
        {"\"x\" In (\"X\", \"y\")", "1"},
        {"\"x\" Not In (\"X\")", "0"},
        {"n Not Between 4 And 9", "1"},
        // Like: * ? # [list] [!list], ignoring case
        {"\"Perugia\" Like \"p*A\"", "1"},
        {"\"ab\" Like \"a?\"", "1"},
        {"\"a1\" Like \"a#\"", "1"},
        {"\"b\" Like \"[a-c]\"", "1"},
        {"\"b\" Like \"[!a-c]\"", "0"},
        {"\"x*\" Like \"x[*]\"", "1"},
        {"\"FORLÌ\" Like \"forl?\"", "1"},
        {"\"abc\" Not Like \"a\"", "1"},
        {"Null Like \"a\"", Null},
        {"Null Is Null", "1"},
        {"n Is Not Null", "1"},
        // functions
        {"IIf(1 > 2, \"y\", \"n\")", "n"},
        {"IIf(Null, 1, 2)", "2"},
        {"Nz(Null, \"d\")", "d"},
        {"Nz(Null)", ""},
        {"IsNull(n)", "0"},
        {"Left(\"Forlì\", 5)", "Forlì"},
        {"Right(\"Forlì\", 2)", "lì"},
        {"Mid(\"Perugia\", 2, 3)", "eru"},
        {"Mid(\"Perugia\", 5)", "gia"},
        {"Len(\"Forlì\")", "5"},
        {"Trim(\"  a b  \")", "a b"},
        {"LTrim(\"  a \") & \"|\"", "a |"},
        {"UCase(\"forlì\")", "FORLÌ"},
        {"LCase(\"ÀB\")", "àb"},
        {"InStr(\"Reggio Emilia\", \"EMI\")", "8"},
        {"InStr(9, \"Reggio Emilia\", \"e\")", "0"},
        {"Replace(\"a-b-c\", \"-\", \"+\")", "a+b+c"},
        {"Val(\" 1 2.5x\")", "12.5"},
        {"Val(\"x\")", "0"},
        {"Str(5)", " 5"},
        {"Str(-5)", "-5"},
        {"CStr(n)", "3"},
        {"CInt(2.6)", "3"},
        {"Int(-2.5)", "-3.0"},
        {"Fix(-2.5)", "-2"},
        {"CCur(1.23456)", "1.2346"},
        {"Abs(-3)", "3"},
        {"Year(#3/4/1995#)", "1995"},
        {"Month(#3/4/1995#) * 100 + Day(#3/4/1995#)", "304"},
        {"Space(2) & \"x\"", "  x"},
        {"Asc(\"A\")", "65"},
        {"Chr(97)", "a"},
    };
    const Jet jet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(jet.Evaluate(c.jet), c.value);
    }
}

// Access's own arithmetic where SQLite's differs, at the edges of each function's arguments: a half rounds to the
// even neighbour in every conversion, in Round and in \ and Mod; conversions keep to their type's range; Asc and Chr
// count in code page 1252, AscW and ChrW in UTF-16; an argument Access takes as invalid, a number past a range or a
// division by zero fails, and so refuses the query.
TEST(JetExpression, ComputesWhatAccessComputesAtTheEdgesOfEachFunction) {
    struct Case {
        const char* jet;
        const char* outcome;
    };
    const Case cases[] = {
        // conversions to a whole number: a half to the even one, within the type's range
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CInt(-2.5)", "-2"},
        {"CInt(\"2.5\")", "2"},
        {"CInt(32767.4)", "32767"},
        {"CInt(32767.5)", "! CInt: 32767.5 è fuori dell'intervallo da -32768 a 32767 (overflow)"},
        {"CInt(1e10)", "! CInt: 10000000000 è fuori dell'intervallo da -32768 a 32767 (overflow)"},
        {"CInt(\"abc\")", "! CInt: il valore non è un numero"},
        {"CInt(Null)", "Null"},
        {"CLng(-2147483648.5)", "-2147483648"},
        {"CLng(2147483647.5)", "! CLng: 2147483647.5 è fuori dell'intervallo da -2147483648 a 2147483647 (overflow)"},
        {"CByte(-0.5)", "0"},
        {"CByte(300)", "! CByte: 300 è fuori dell'intervallo da 0 a 255 (overflow)"},
        {"CCur(0.03125)", "0.0312"},
        {"CCur(1e15)", "! CCur: 1e+15 è fuori dell'intervallo di Currency (overflow)"},
        {"CBool(5)", "-1"},
        {"CBool(\"False\")", "0"},
        {"CBool(\"x\")", "! CBool: il valore non è un numero"},
        {"CDbl(\"1.5\")", "1.5"},
        {"CSng(0.1)", "0.1"},
        {"CSng(1e39)", "! CSng: 1e+39 è fuori dell'intervallo di Single (overflow)"},
        {"Fix(1e20)", "1.0e+20"},
        // Round: a half to the even neighbour, at its digits
        {"Round(2.5)", "2.0"},
        {"Round(-3.5)", "-4.0"},
        {"Round(0.125, 2)", "0.12"},
        {"Round(0.375, 2)", "0.38"},
        {"Round(7, 2)", "7"},
        {"Round(1.5, -1)", "! Round: numero di decimali negativo"},
        {"Round(2.5, Null)", "Null"},
        // \ and Mod round both sides first; a division by zero fails, as does one of a text
        {"6.5 \\ 2", "3"},
        {"7.5 \\ 2", "4"},
        {"-7 \\ 2", "-3"},
        {"6.5 Mod 4", "2"},
        {"-7 Mod 2", "-1"},
        {"1 Mod 0.4", "! Mod: divisione per zero"},
        {"1 \\ 0", "! \\: divisione per zero"},
        {"1 / 0", "! /: divisione per zero"},
        {"\"a\" / 2", "! /: tipi non compatibili"},
        {"Null / 0", "Null"},
        // Asc and Chr in code page 1252, AscW and ChrW in UTF-16, as Access's signed Integer
        {"Asc(\"€uro\")", "128"},
        {"Asc(\"Łódź\")", "63"},
        {"Asc(\"\")", "! Asc: testo vuoto"},
        {"AscW(\"€\")", "8364"},
        {"AscW(\"😀\")", "-10179"},
        {"AscW(ChrW(-1))", "-1"},
        {"Chr(128) & Chr(233)", "€é"},
        {"Chr(65.5)", "B"},
        {"Chr(256)", "! Chr: codice fuori dell'intervallo da 0 a 255"},
        {"ChrW(8364)", "€"},
        {"ChrW(55296)", "\uFFFD"},
        {"ChrW(65536)", "! ChrW: codice fuori dell'intervallo da -32768 a 65535"},
        // Left, Right, Mid, InStr and Space take whole counts and starts, and refuse those Access refuses
        {"Left(\"Forlì\", 10)", "Forlì"},
        {"Left(12345, 2.5)", "12"},
        {"Left(\"abc\", -1)", "! Left: lunghezza negativa"},
        {"Left(\"Roma\", InStr(\"Roma\", \" \") - 1)", "! Left: lunghezza negativa"},
        {"Right(\"abc\", -1)", "! Right: lunghezza negativa"},
        {"Left(Null, -1)", "Null"},
        {"Mid(\"Forlì\", 5, 9)", "ì"},
        {"Mid(\"abc\", 5)", ""},
        {"Mid(\"abc\", 0)", "! Mid: inizio minore di 1"},
        {"Mid(\"abc\", -1, 2)", "! Mid: inizio minore di 1"},
        {"Mid(\"abc\", 2, -1)", "! Mid: lunghezza negativa"},
        {"InStr(1.5, \"abcb\", \"b\")", "2"},
        {"InStr(0, \"abc\", \"b\")", "! InStr: inizio minore di 1"},
        {"Space(-1)", "! Space: lunghezza negativa"},
        {"Len(Space(2.5))", "2"},
        // dates from Access's first day to its last
        {"#1/1/100#", "0100-01-01 00:00:00"},
        {"#12/31/9999#", "9999-12-31 00:00:00"},
    };
    const Jet jet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(jet.Outcome(c.jet), c.outcome);
    }
}

// A function's failure reaches the reader as its message, which the user reads in the language spoken; a failure of
// SQLite's own, even after a function's, is SQLite's words.
TEST(JetExpression, AFunctionsFailureIsSaidInTheLanguageSpoken) {
    struct Case {
        const char* jet;
        const char* english;
    };
    const Case cases[] = {
        {"CInt(\"abc\")", "CInt: the value is not a number"},
        {"\"a\" Like \"[a\"", "Like: the pattern has a [ that is not closed"},
        {"\"a\" + 1", "+: the types do not match"},
        {"CByte(300)", "CByte: 300 is outside the range 0 to 255 (overflow)"},
        {"Len(Space(2000000000))", "string or blob too big"},
    };
    const Jet jet;
    const Translations english("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(english.Words(jet.Failure(c.jet)), c.english);
    }
}

TEST(JetExpression, FirstAndLastKeepTheFirstAndLastValueOfAGroup) {
    const Jet jet;
    jet.Run("CREATE TABLE v (g, x); INSERT INTO v VALUES (1, NULL), (1, 'b'), (1, 'c'), (2, 'd')");
    EXPECT_EQ(jet.Value("SELECT " + TranslateExpression("First(x)").sql + " FROM v WHERE g = 1"), Null);
    EXPECT_EQ(jet.Value("SELECT " + TranslateExpression("Last(x)").sql + " FROM v WHERE g = 1"), "c");
}

TEST(JetExpression, RefusesWhatTheReaderDoesNotRunSayingWhat) {
    struct Case {
        const char* jet;
        std::string message;
    };
    const std::string subquery = "contiene una sottoquery (SELECT dentro un'espressione), che il programma non esegue";
    const Case cases[] = {
        {"(SELECT Max(n) FROM t)", subquery},
        {"n In (SELECT n FROM t)", subquery},
        {"Exists (SELECT 1)", subquery},
        {"Max((SELECT n FROM t))", subquery},
        {"n = ?", "chiede un parametro (?), e il programma non chiede valori a nessuno"},
        {"[Forms]![Orders]![OrderID]",
         "chiede un valore a una maschera o a un report ([Forms]![Orders]![OrderID]), e il programma non chiede valori "
         "a "
         "nessuno"},
        {"True Eqv False", "usa l'operatore Eqv, che il programma non conosce"},
        {"True Imp False", "usa l'operatore Imp, che il programma non conosce"},
        {"Format(n, \"0\")", "usa la funzione Format, che il programma non conosce"},
        {"Left(\"a\")", "usa la funzione Left con 1 argomento, che il programma non conosce"},
        {"\"open", "contiene un'espressione che il programma non sa leggere («\"open»)"},
        {"#13/1/95#", "contiene un'espressione che il programma non sa leggere («#13/1/95#»)"},
        {"#2/29/95#", "contiene un'espressione che il programma non sa leggere («#2/29/95#»)"},
        {"#1/1/099#", "contiene un'espressione che il programma non sa leggere («#1/1/099#»)"},
        {"n +", "contiene un'espressione che il programma non sa leggere («n +»)"},
        {"a.b.c", "contiene un'espressione che il programma non sa leggere («a.b.c»)"},
        {"n; DROP TABLE t", "contiene un'espressione che il programma non sa leggere («n; DROP TABLE t»)"},
        {"[a]]", "contiene un'espressione che il programma non sa leggere («[a]]»)"},
        {"3x", "contiene un'espressione che il programma non sa leggere («3x»)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        try {
            const std::string sql = TranslateExpression(c.jet).sql;
            ADD_FAILURE() << "translated as " << sql;
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(JetExpression, RefusesNestingDeeperThanItFollows) {
    const std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    EXPECT_THROW(TranslateExpression(deep), ExpressionError);
    const std::string negations = [] {
        std::string out;
        for (int i = 0; i < 1000; ++i) out += "Not ";
        return out + "True";
    }();
    EXPECT_THROW(TranslateExpression(negations), ExpressionError);
    EXPECT_NO_THROW(TranslateExpression(std::string(50, '(') + "1" + std::string(50, ')')));
}

TEST(JetCollation, OrdersByLettersThenAccentsThenCaseIgnored) {
    const Jet jet;
    jet.Run(
        "CREATE TABLE w (x TEXT COLLATE JET); INSERT INTO w VALUES ('Zara'), ('éclair'), ('cittadino'), ('fine'), "
        "('Città'), ('eclair'), ('citta'), ('Ancona')");
    EXPECT_EQ(jet.Value("SELECT group_concat(x, ',') FROM (SELECT x FROM w ORDER BY x)"),
              "Ancona,citta,Città,cittadino,eclair,éclair,fine,Zara");
    EXPECT_EQ(jet.Value("SELECT 'ROMA' = 'Roma' COLLATE JET"), "1");
    EXPECT_EQ(
        jet.Value(
            "SELECT count(*) FROM (SELECT DISTINCT x COLLATE JET FROM (SELECT 'Forlì' AS x UNION ALL SELECT 'FORLÌ'))"),
        "1");
}

}  // namespace

namespace {

// The collation's order, and the key of its equality, against a plain oracle on texts made of parts that share
// starts, differ in case and in accents, and cut characters in two where their bytes part (à and á share their
// first byte).
TEST(JetCollation, AgreesWithTheOrderOfLettersThenLowerCaseOnAnyTexts) {
    const auto key = [](const std::string& text) {
        std::pair<std::vector<int32_t>, std::vector<int32_t>> out;
        utf8proc_int32_t c = 0;
        for (size_t at = 0; at < text.size();) {
            const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                                 static_cast<utf8proc_ssize_t>(text.size() - at), &c);
            at += static_cast<size_t>(length);
            utf8proc_int32_t parts[8];
            int boundary = 0;
            const int32_t lower = utf8proc_tolower(c);
            utf8proc_decompose_char(lower, parts, 8, UTF8PROC_DECOMPOSE, &boundary);
            out.first.push_back(parts[0]);
            out.second.push_back(lower);
        }
        return out;
    };
    // Runs of ASCII longer than a word, in either case and with the bytes beside A-Z ('@', '[', '`', '{').
    const std::vector<std::string> pieces = {"a", "A",        "à", "À", "á", "b",           "é",           "É",
                                             "e", "Comune 0", "1", "ì", "Ì", "NELL'EMILIA", "nell'emilia", "@[@[`{`{@"};
    std::mt19937 random(7);
    const auto text = [&] {
        std::string out;
        for (int n = static_cast<int>(random() % 5); n > 0; --n) out += pieces[random() % pieces.size()];
        return out;
    };
    const Jet jet;
    const norvanta::sqlite::Statement compare = jet.Prepare("SELECT (?1 COLLATE JET) < ?2, ?1 = ?2 COLLATE JET");
    // A text beside another, beside itself with the case of its ASCII letters turned round (alike to JET), and
    // beside itself with '@', or '[', which lie beside A-Z, turned into '`', or '{' (which differ).
    const auto turned = [](std::string out, const std::string& which) {
        for (char& c : out)
            if (which.find(c) != std::string::npos) c ^= 0x20;
        return out;
    };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int pair = 0; pair < 3000; ++pair) {
        const std::string x = text();
        const std::string y = pair % 4 == 0 ? text() : turned(x, pair % 4 == 1 ? letters : pair % 4 == 2 ? "@" : "[");
        SCOPED_TRACE(x + " | " + y);
        sqlite3_bind_text(compare.get(), 1, x.data(), static_cast<int>(x.size()), SQLITE_STATIC);
        sqlite3_bind_text(compare.get(), 2, y.data(), static_cast<int>(y.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(compare.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(compare.get(), 0) == 1, key(x) < key(y));
        EXPECT_EQ(sqlite3_column_int(compare.get(), 1) == 1, key(x) == key(y));
        std::string keyX, keyY;
        AppendJetEqualityKey(x, keyX);
        AppendJetEqualityKey(y, keyY);
        EXPECT_EQ(keyX == keyY, key(x) == key(y));
        sqlite3_reset(compare.get());
    }
}

TEST(JetDate, WritesADateColumnsValueAsText) {
    struct Case {
        double days;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {0, "1899-12-30 00:00:00"},
        {36526, "2000-01-01 00:00:00"},
        {35065.5, "1996-01-01 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {2.9999999999, "1900-01-02 00:00:00"},  // a time that rounds to midnight is the next day's
        {-657434, "0100-01-01 00:00:00"},
        {2958465.5, "9999-12-31 12:00:00"},
        {2958466, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(norvanta::access::query::JetDateTimeText(c.days), c.text);
    }
}

}  // namespace
