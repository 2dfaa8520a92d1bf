// The helper's reply as the program reads it: what the writer makes reads back the same, however many rows, and
// every reply that breaks the layout or the rules of a source of the file's size is refused as garbage, not taken
// for rows.
#include "platform/access/reply.h"
#include "platform/access/helper_limits.h"
#include "platform/access/refusal.h"
#include "platform/access/sent_message.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

namespace reply = norvanta::access::reply;
using norvanta::data::Message;
using norvanta::data::PlaceRow;

std::string Le32(uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// Degrees as the reply holds them: the double's bits, little-endian.
std::string Degrees(double degrees) {
    const auto bits = std::bit_cast<uint64_t>(degrees);
    std::string out;
    for (int shift = 0; shift < 64; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
    return out;
}

const std::string kMagic("NVAR\2", 5);
// The size of the file the replies come from: a small one, of a few hundred kilobytes.
constexpr uint64_t kFileBytes = 188416;
// Rows that weigh more than a file of kFileBytes may give: each NULL row weighs data::kRowWeight.
const uint64_t kTooManyNullRows = norvanta::data::SourceRules::MaxWeight(kFileBytes) / norvanta::data::kRowWeight + 1;

// What a reply holds: its rows, or its refusal.
struct Read {
    std::vector<PlaceRow> rows;
    std::optional<Message> refusal;
};

Read Parse(std::string_view bytes) {
    norvanta::data::RowCollector rows;
    reply::Reader reader(kFileBytes, rows);
    reader.Add(bytes);
    std::optional<Message> refusal = reader.End();
    return {rows.TakeRows(), std::move(refusal)};
}

TEST(Reply, ReadsBackWhatTheWriterWrote) {
    std::vector<PlaceRow> rows = {{"Nord", "Alpina", "Ab", "a"},
                                  {std::nullopt, "", std::string("n\0ul", 4), "Città"},
                                  {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                                  {"Sud", "Isole", "Cd", "c"},
                                  {"Ovest", "Mare", "Ef", "e"}};
    // Where a place is, when the row says, to the last bit of each double.
    rows[3].where = norvanta::data::Coordinates{-33.8688197, 151.2092955};
    rows[4].where = norvanta::data::Coordinates{90, -180};
    reply::Writer writer(kFileBytes);
    for (const PlaceRow& row : rows) writer.Row(norvanta::data::ValuesOf(row));
    const Read read = Parse(writer.Done());
    EXPECT_EQ(read.rows, rows);
    EXPECT_FALSE(read.refusal);

    // Any number of rows the rules allow: far more than 9000 here.
    reply::Writer many(kFileBytes);
    for (int i = 0; i < 100'000; ++i) many.Row({"Nord", "Alpina", "Ab", "a"});
    EXPECT_EQ(Parse(many.Done()).rows.size(), 100'000u);

    EXPECT_TRUE(Parse(reply::Writer(kFileBytes).Done()).rows.empty());
}

// A refusal reads back as the message the helper meant, its source texts and arguments apart, for the program to put
// into the words of the language it speaks.
TEST(Reply, ARefusalIsTheMessageAsTheHelperSaidIt) {
    const Message said =
        norvanta::access::QueryRefusal("x", Message(NORVANTA_TEXT("access",
                                                                  "usa la funzione %1 con %2 argomenti, che "
                                                                  "il programma non conosce"),
                                                    "Format", 3))
            .Said();
    EXPECT_EQ(Parse(reply::Writer::Refuse(said)).refusal, said);
    const Message translated = *Parse(reply::Writer::Refuse(said)).refusal;
    EXPECT_EQ(translated.Words([](const std::string& context, const std::string& source) -> std::string {
        if (context != "access") return {};
        if (source == "la query \"%1\" %2") return "the query \"%1\" %2";
        if (source.starts_with("usa la funzione")) return "uses the function %1 with %2 arguments";
        return {};
    }),
              "the query \"x\" uses the function Format with 3 arguments");
}

// The helper sends rows as it makes them, and the program reads them as they come: a reply taken in pieces and read
// in pieces cut anywhere gives the same rows, and a refusal met after rows were sent is the answer.
TEST(Reply, ReadsAReplyInPiecesAsItComes) {
    std::vector<PlaceRow> rows = {{"Nord", "Alpina", "Ab", "a"}, {std::nullopt, "", "", "Città"}};
    rows[1].where = norvanta::data::Coordinates{45.4642035, 9.19};
    reply::Writer writer(kFileBytes);
    std::string sent;
    for (const PlaceRow& row : rows) {
        writer.Row(norvanta::data::ValuesOf(row));
        sent += writer.Take();
    }
    const std::string whole = sent + writer.Done();
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{7}, whole.size()}) {
        SCOPED_TRACE(piece);
        norvanta::data::RowCollector read;
        reply::Reader reader(kFileBytes, read);
        for (size_t at = 0; at < whole.size(); at += piece) reader.Add(std::string_view(whole).substr(at, piece));
        EXPECT_FALSE(reader.End());
        EXPECT_EQ(read.TakeRows(), rows);
    }

    reply::Writer refused(kFileBytes);
    refused.Row({"Nord", "Alpina", "Ab", "a"});
    const std::string before = refused.Take();
    const Message cause = Message::Verbatim("x");
    const Read read = Parse(before + refused.Refused(cause));
    EXPECT_EQ(read.refusal, cause);
    // Nothing taken yet: the refusal is the whole reply.
    EXPECT_EQ(reply::Writer(kFileBytes).Refused(cause), reply::Writer::Refuse(cause));
}

TEST(Reply, TheWriterMakesEachTextOfACauseOneLineOfUtf8WithinBounds) {
    struct Case {
        const char* name;
        std::string cause;
        std::string sent;
    };
    const Case cases[] = {
        {"line breaks and tabs become spaces", "a\nb\tc", "a b c"},
        {"other control characters and bytes that are not UTF-8 become U+FFFD",
         "a\x01"
         "b\xC3(",
         "a\uFFFDb\uFFFD("},
        {"a long text is cut at a character", "a" + std::string(300, 'e') + "\u00E8",
         "a" + std::string(norvanta::access::kMaxSentTextBytes - 1, 'e')},
        {"and one that ends in a character of two bytes is cut before it", std::string(255, 'e') + "\u00E8",
         std::string(255, 'e')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Message sent = Message(NORVANTA_TEXT("access", "non si può eseguire (%1)"), c.cause);
        EXPECT_EQ(Parse(reply::Writer::Refuse(sent)).refusal,
                  Message(NORVANTA_TEXT("access", "non si può eseguire (%1)"), c.sent));
    }
}

TEST(Reply, TheWriterRefusesRowsThatBreakTheRulesOfTheFilesSize) {
    reply::Writer writer(kFileBytes);
    const std::string longName(norvanta::data::kMaxNameBytes + 1, 'x');
    try {
        writer.Row({longName, "", "", ""});
        ADD_FAILURE() << "a name of " << longName.size() << " bytes taken";
    } catch (const norvanta::access::Refusal& refusal) {
        EXPECT_EQ(refusal.Said().Italian(), "dà un nome di 1000001 byte, più dei 1000000 che il programma legge");
    }
    reply::Writer heavy(kFileBytes);
    for (uint64_t i = 0; i + 1 < kTooManyNullRows; ++i) heavy.Row({});
    EXPECT_THROW(heavy.Row({}), norvanta::access::Refusal);
}

// The bytes of a message as the helper sends it: a text of kind ('V', shown as it is)...
std::string Sent(char kind, std::string_view text) {
    return std::string(1, kind) + static_cast<char>(text.size() & 0xFF) + static_cast<char>(text.size() >> 8) +
           std::string(text);
}

// ...or a source text of context with its arguments, each already sent.
std::string Marked(std::string_view context, std::string_view source, const std::vector<std::string>& arguments) {
    std::string out = Sent('M', context) + Sent('V', source).substr(1) + static_cast<char>(arguments.size());
    for (const std::string& argument : arguments) out += argument;
    return out;
}

// A message whose arguments nest depth deep.
std::string Nested(int depth) {
    std::string sent = Sent('V', "a");
    for (int i = 0; i < depth; ++i) sent = Marked("access", "(%1)", {sent});
    return sent;
}

// A reply whose refusal is sent.
std::string Refusal(const std::string& sent) { return kMagic + "E" + Le32(static_cast<uint32_t>(sent.size())) + sent; }

TEST(Reply, RefusesGarbage) {
    const std::string row = "R" + std::string(4, '\0');  // four NULLs
    const std::string tooMany = [&] {
        std::string out = kMagic;
        for (uint64_t i = 0; i < kTooManyNullRows; ++i) out += row;
        return out + "D" + Le32(static_cast<uint32_t>(kTooManyNullRows));
    }();
    const std::string kUnreadable = "ha un messaggio che il programma non sa leggere";
    const std::string offTheEarth =
        "ha coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180";
    struct Case {
        const char* name;
        std::string bytes;
        std::string why;
    };
    const Case cases[] = {
        {"nothing", "", "non comincia come una risposta del lettore"},
        {"another magic", "NVAR\1D" + Le32(0), "non comincia come una risposta del lettore"},
        {"no end", kMagic + row, "si interrompe a metà"},
        {"a row cut short", kMagic + "R\1" + Le32(5) + "ab", "si interrompe a metà"},
        {"a count cut short", kMagic + "D\0\0", "si interrompe a metà"},
        {"an unknown record", kMagic + "X", "ha un elemento sconosciuto"},
        {"an unknown value tag", kMagic + "R\2", "ha un valore di tipo sconosciuto"},
        {"a length near 4 GB", kMagic + "R\1" + Le32(0xFFFFFFFF), "si interrompe a metà"},
        {"a name longer than the rules allow",
         kMagic + "R\1" + Le32(1'000'001) + std::string(1'000'001, 'x') + std::string(3, '\0') + "D" + Le32(1),
         "dà un nome di 1000001 byte, più dei 1000000 che il programma legge"},
        {"rows heavier than a file of its size may give", tooMany,
         "dà luoghi per più di 18 MB, più di quanto un file di 184 KB possa contenerne: il file è forse danneggiato"},
        {"a count that differs", kMagic + row + "D" + Le32(2), "dice di avere 2 righe, ma ne ha 1"},
        {"a place's coordinates cut short", kMagic + "L" + std::string(4, '\0') + Degrees(45) + "D",
         "si interrompe a metà"},
        {"a latitude off the earth", kMagic + "L" + std::string(4, '\0') + Degrees(90.5) + Degrees(0) + "D" + Le32(1),
         offTheEarth},
        {"a longitude that is no number",
         kMagic + "L" + std::string(4, '\0') + Degrees(0) + Degrees(NAN) + "D" + Le32(1), offTheEarth},
        {"bytes after the end", kMagic + "D" + Le32(0) + "x", "continua dopo la fine"},
        {"an empty refusal", kMagic + "E" + Le32(0), "ha un messaggio di lunghezza non valida"},
        {"a refusal over the bound", kMagic + "E" + Le32(norvanta::access::kMaxCauseBytes + 1),
         "ha un messaggio di lunghezza non valida"},
        {"a refusal with a line break", Refusal(Sent('V', "a\nb")), kUnreadable},
        {"a refusal that is not UTF-8", Refusal(Sent('V', "\xC3(")), kUnreadable},
        {"a refusal with a C1 control character (U+0085)", Refusal(Sent('V', "\xC2\x85")), kUnreadable},
        {"a refusal of an unknown kind", Refusal(Sent('X', "a")), kUnreadable},
        {"a refusal cut short", Refusal(Sent('V', "abc").substr(0, 4)), kUnreadable},
        {"a refusal with bytes after its message", Refusal(Sent('V', "a") + "V"), kUnreadable},
        {"a text in a context the helper does not speak in", Refusal(Marked("ui", "Trova", {})), kUnreadable},
        {"an empty source", Refusal(Marked("access", "", {})), kUnreadable},
        {"a %2 without its argument", Refusal(Marked("access", "%1 e %2", {Sent('V', "a")})), kUnreadable},
        {"ten arguments", Refusal(Marked("access", "%1", std::vector<std::string>(10, Sent('V', "a")))), kUnreadable},
        {"arguments nested past the bound", Refusal(Nested(norvanta::access::kMaxSentNesting + 1)), kUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Parse(c.bytes);
            ADD_FAILURE() << "taken for a reply";
        } catch (const reply::ReplyError& error) {
            EXPECT_EQ(error.Said().Italian(), c.why);
        }
    }
}

}  // namespace
