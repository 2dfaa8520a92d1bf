// SELECT statements read from their Jet SQL text, as Access keeps the parts of a union query: the statement each
// text makes, written back as Jet SQL, and the refusal, naming what is not supported, for each text the reader does
// not run.
#include "platform/access/query/select_statement.h"
#include "platform/access/refusal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using norvanta::access::query::ParseSelectStatement;

// Parses the text as a query named "Q" and writes it back as Jet SQL, so each expectation shows
// how the text was normalised.
std::string Parsed(const std::string& text) { return JetSql(ParseSelectStatement("Q", text)); }

// Each case gives the stored text and the exact SQL it must give back.
TEST(SelectStatement, ReadsTheStatementTheTextHolds) {
    struct Case {
        const char* name;
        std::string text;
        std::string sql;
    };
    // The expected output shows how the text is normalised. Line breaks become single spaces,
    // keywords are written in upper case, table names and aliases are bracketed with AS, and
    // OUTER, ASC, a closing semicolon and WITH OWNERACCESS OPTION are dropped. Joins are nested in
    // parentheses from the left. Left, Right and Asc stay function calls, and On stays a value,
    // where no JOIN or parenthesis makes them keywords. A subquery inside an expression is copied
    // unchanged; its Products is not bracketed.
    const Case cases[] = {
        {"a part of Northwind's union, on two lines",
         "SELECT City, CompanyName, ContactName, \"Customers\" AS [Relationship] \r\nFROM Customers",
         "SELECT City, CompanyName, ContactName, \"Customers\" AS [Relationship] FROM [Customers]"},
        {"joins nested in parentheses, two conditions in one ON, ORDER BY and a closing semicolon",
         "SELECT DISTINCT Table1.*, Table2.col1 FROM ((Table1 LEFT JOIN Table3 ON Table1.col1 = Table3.col1) "
         "INNER JOIN Table2 ON (Table3.col1 = Table2.col2) AND (Table3.col1 = Table2.col1)) "
         "WHERE (((Table2.col2)=\"foo\")) ORDER BY Table2.col1;",
         "SELECT DISTINCT Table1.*, Table2.col1 FROM (([Table1] LEFT JOIN [Table3] ON Table1.col1 = Table3.col1) "
         "INNER JOIN [Table2] ON (Table3.col1 = Table2.col2) AND (Table3.col1 = Table2.col1)) WHERE "
         "(((Table2.col2)=\"foo\")) ORDER BY Table2.col1"},
        {"aliases with and without AS, OUTER, RIGHT, and sources apart after a comma",
         "select P.Name from Products as P, Employees LEFT OUTER JOIN [Employees] Boss ON Employees.ReportsTo = "
         "Boss.Id RIGHT JOIN Orders O ON O.EmployeeId = Employees.Id",
         "SELECT P.Name FROM [Products] AS [P], (([Employees] LEFT JOIN [Employees] AS [Boss] ON Employees.ReportsTo "
         "= Boss.Id) RIGHT JOIN [Orders] AS [O] ON O.EmployeeId = Employees.Id)"},
        {"Left and Right are functions where no JOIN follows; On is Yes",
         "SELECT Left(A.x, 2) AS Initial FROM A INNER JOIN B ON Right(A.x, 1) = B.y WHERE A.Flag = On",
         "SELECT Left(A.x, 2) AS [Initial] FROM ([A] INNER JOIN [B] ON Right(A.x, 1) = B.y) WHERE A.Flag = On"},
        {"Asc is a function where its parenthesis follows, the word ASC of ORDER BY elsewhere",
         "SELECT Asc(A.x) AS Code FROM A WHERE Asc (A.x) > 64 ORDER BY Asc(A.x) ASC, A.x ASC",
         "SELECT Asc(A.x) AS [Code] FROM [A] WHERE Asc (A.x) > 64 ORDER BY Asc(A.x), A.x"},
        {"DISTINCTROW, TOP, GROUP BY, HAVING, ASC and DESC, WITH OWNERACCESS OPTION",
         "SELECT DISTINCTROW TOP 5 Orders.Country, Count(*) AS N FROM Orders GROUP BY Orders.Country, Orders.City "
         "HAVING Count(*) > 1 ORDER BY Count(*) DESC, Orders.Country ASC WITH OWNERACCESS OPTION;",
         "SELECT DISTINCTROW TOP 5 Orders.Country, Count(*) AS [N] FROM [Orders] GROUP BY Orders.Country, "
         "Orders.City HAVING Count(*) > 1 ORDER BY Count(*) DESC, Orders.Country"},
        {"SELECT * alone and before other columns", "SELECT * FROM T UNION ALL SELECT *, T.a FROM T",
         "SELECT * FROM [T] UNION ALL SELECT *, T.a FROM [T]"},
        {"UNION and UNION ALL, left to right, and an ORDER BY of the whole",
         "SELECT a FROM T UNION SELECT b FROM U UNION ALL SELECT c FROM V ORDER BY a",
         "SELECT a FROM [T] UNION SELECT b FROM [U] UNION ALL SELECT c FROM [V] ORDER BY a"},
        {"a subquery in an expression is kept whole, for the expression's reader to judge",
         "SELECT Name FROM Products WHERE Price > (SELECT Avg(Price) FROM Products)",
         "SELECT Name FROM [Products] WHERE Price > (SELECT Avg(Price) FROM Products)"},
    };
    // SCOPED_TRACE names the failing case in any mismatch reported inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.text), c.sql);
    }
}

// Checks where an ORDER BY is placed, which the SQL text alone cannot show.
TEST(SelectStatement, AnOrderByAfterOneSelectIsItsOwnAndAfterSeveralTheWholes) {
    // With a single SELECT, the ORDER BY belongs to that part, beside its TOP, and the whole-query
    // list stays empty.
    const auto single = ParseSelectStatement("Q", "SELECT TOP 2 a FROM T ORDER BY a DESC");
    // The ASSERT stops the test before parts[0] is indexed if no part was read.
    ASSERT_EQ(single.parts.size(), 1u);
    EXPECT_EQ(single.parts[0].orderBy.size(), 1u);
    EXPECT_TRUE(single.orderBy.empty());
    // With a UNION, the same trailing ORDER BY goes to the whole query, and the last part is left
    // with none.
    const auto both = ParseSelectStatement("Q", "SELECT a FROM T UNION SELECT b FROM U ORDER BY a DESC");
    ASSERT_EQ(both.parts.size(), 2u);
    EXPECT_TRUE(both.parts[1].orderBy.empty());
    EXPECT_EQ(both.orderBy.size(), 1u);
}

// Each text must be refused with a message matching exactly; parsing without a throw is a failure.
TEST(SelectStatement, RefusesWhatTheReaderDoesNotRunSayingWhat) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string query = "la query \"Q\" ";
    // The prefix for text the reader cannot follow. The message goes on with the rest of the text
    // from where reading stopped, then closes with ». For "SELECT a FROM T; DROP TABLE T" that
    // rest is "DROP TABLE T"; for a clause, join or parenthesis left open it is empty; and for
    // "DELETE FROM T" it is the whole text.
    const std::string unreadable = query + "ha un'istruzione SQL che il programma non sa leggere, da «";
    // Refusals for known but unsupported features quote the text differently. PARAMETERS quotes
    // the whole statement. A SELECT without FROM quotes it with its CR LF turned into one space.
    // The 200 nested parentheses must give the nesting message, not an error from deep parsing.
    const Case cases[] = {
        {"parameters", "PARAMETERS [Start] DateTime; SELECT a FROM T WHERE d > [Start]",
         query + "chiede dei parametri (PARAMETERS [Start] DateTime; SELECT a FROM T WHERE d > [Start]), e il "
                 "programma non chiede valori a nessuno"},
        {"a crosstab", "TRANSFORM Sum(x) SELECT a FROM T GROUP BY a PIVOT b",
         query + "è una query a campi incrociati (TRANSFORM ... PIVOT), che il programma non esegue"},
        {"TOP n PERCENT", "SELECT TOP 5 PERCENT a FROM T", query + "usa TOP ... PERCENT, che il programma non esegue"},
        {"a TOP that is no count", "SELECT TOP x a FROM T", query + "ha un TOP non valido (x)"},
        {"a table in another database", "SELECT a FROM T IN 'C:\\other.mdb'",
         query + "legge \"T\" da un altro database ('C:\\other.mdb'), che il programma non apre"},
        {"a SELECT as a source", "SELECT a FROM (SELECT a FROM T) AS S",
         query + "legge da una sottoquery (SELECT dentro FROM), che il programma non esegue"},
        {"a SELECT without FROM, as the queryTest files' union has it",
         "Select Table1.col1, Table1.col2\r\nwhere Table1.col1 = \"foo\"",
         query + "ha un SELECT senza FROM («Select Table1.col1, Table1.col2 where Table1.col1 = \"foo\"»)"},
        {"two sources under one name", "SELECT T.a FROM T, U AS T",
         query + "usa due volte il nome \"T\" per le sue tabelle"},
        {"no SELECT", "DELETE FROM T", unreadable + "DELETE FROM T»"},
        {"a clause left empty", "SELECT a FROM T WHERE", unreadable + "»"},
        {"words after the end", "SELECT a FROM T; DROP TABLE T", unreadable + "DROP TABLE T»"},
        {"a join without ON", "SELECT a FROM T INNER JOIN U", unreadable + "»"},
        {"a parenthesis left open", "SELECT a FROM (T INNER JOIN U ON T.a = U.a", unreadable + "»"},
        {"a text left open", "SELECT \"a FROM T",
         query + "contiene un'espressione che il programma non sa leggere («SELECT \"a FROM T»)"},
        {"sources nested deeper than the reader follows",
         "SELECT a FROM " + std::string(200, '(') + "T" + std::string(200, ')'),
         query + "annida le sue tabelle tra parentesi troppo a fondo"},
    };
    // Runs each text and accepts only a Refusal carrying the expected message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reaching the next line means the text was accepted; its rebuilt SQL is shown in the
            // failure.
            const std::string sql = Parsed(c.text);
            ADD_FAILURE() << "read as " << sql;
        } catch (const norvanta::access::Refusal& refusal) {
            EXPECT_EQ(refusal.what(), c.message);
        }
    }
}

}  // namespace
