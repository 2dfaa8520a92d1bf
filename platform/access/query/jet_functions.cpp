#include "platform/access/query/jet_functions.h"

#include "data/code_page_1252.h"
#include "data/text.h"
#include "platform/access/query/jet_numbers.h"
#include "platform/access/query/names.h"

#include <sqlite3.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

namespace {

constexpr int32_t kReplacement = 0xFFFD;

// Decodes UTF-8 one code point at a time; each byte outside a valid sequence gives U+FFFD.
class CodePoints {
public:
    CodePoints(const void* text, int size)
        : mText(static_cast<const char*>(text), text ? static_cast<size_t>(size) : 0) {}

    bool Next(int32_t& codePoint) {
        if (mAt >= mText.size()) return false;
        codePoint = static_cast<int32_t>(data::NextCodePoint(mText, mAt).value_or(kReplacement));
        return true;
    }

private:
    std::string_view mText;
    size_t mAt = 0;
};

int32_t Lower(int32_t codePoint) {
    return codePoint < 0x80 ? (codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint)
                            : utf8proc_tolower(codePoint);
}

// The letter with case and accents set aside: the lower case's first code point once decomposed ("À" gives "a").
int32_t Base(int32_t codePoint) {
    // Looked up once for the alphabets of Europe, which are nearly every name a place file holds.
    static const std::array<int32_t, 0x800> kTable = [] {
        std::array<int32_t, 0x800> table{};
        for (int32_t c = 0; c < static_cast<int32_t>(table.size()); ++c) {
            utf8proc_int32_t parts[8];
            int boundary = 0;
            const int32_t lower = utf8proc_tolower(c);
            const utf8proc_ssize_t count = utf8proc_decompose_char(lower, parts, 8, UTF8PROC_DECOMPOSE, &boundary);
            table[static_cast<size_t>(c)] = count > 0 ? parts[0] : lower;
        }
        return table;
    }();
    if (codePoint >= 0 && codePoint < static_cast<int32_t>(kTable.size()))
        return kTable[static_cast<size_t>(codePoint)];
    utf8proc_int32_t parts[8];
    int boundary = 0;
    const int32_t lower = utf8proc_tolower(codePoint);
    const utf8proc_ssize_t count = utf8proc_decompose_char(lower, parts, 8, UTF8PROC_DECOMPOSE, &boundary);
    return count > 0 ? parts[0] : lower;
}

template <int32_t (*Key)(int32_t)>
int CompareBy(const void* a, int aSize, const void* b, int bSize) {
    CodePoints left(a, aSize), right(b, bSize);
    int32_t x = 0, y = 0;
    for (;;) {
        const bool moreLeft = left.Next(x);
        const bool moreRight = right.Next(y);
        if (!moreLeft || !moreRight) return moreLeft - moreRight;
        const int32_t kx = Key(x), ky = Key(y);
        if (kx != ky) return kx < ky ? -1 : 1;
    }
}

int CompareJet(void*, int aSize, const void* a, int bSize, const void* b) {
    // Bytes alike are alike in both passes, and over ASCII letters and lower case are the same key: one pass over
    // the texts decides while they differ only there. At the first other byte, from the start of its character, the
    // two passes go on, as everything before it is equal for both.
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    const int common = std::min(aSize, bSize);
    int i = 0;
    for (;; ++i) {
        while (i < common && x[i] == y[i]) ++i;
        if (i == common) return (i < aSize) - (i < bSize);
        if (x[i] >= 0x80 || y[i] >= 0x80) break;
        const int32_t kx = Lower(x[i]), ky = Lower(y[i]);
        if (kx != ky) return kx < ky ? -1 : 1;
    }
    while (i > 0 && ((x[i] & 0xC0) == 0x80 || (y[i] & 0xC0) == 0x80)) --i;  // a continuation byte: 10xxxxxx
    const int letters = CompareBy<Base>(x + i, aSize - i, y + i, bSize - i);
    return letters != 0 ? letters : CompareBy<Lower>(x + i, aSize - i, y + i, bSize - i);
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void ResultText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The value as a number, the way Jet converts a text that reads as one; false when it does not.
bool AsNumber(sqlite3_value* value) {
    const int type = sqlite3_value_numeric_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A function's failure, which refuses the query that called it: "Name: what".
void Failed(sqlite3_context* context, std::string_view function, data::Message what) {
    static_cast<JetFunctionErrors*>(sqlite3_user_data(context))
        ->Fail(context, data::Message(NORVANTA_TEXT("access", "%1: %2"), function, std::move(what)));
}

// The failures several functions share.
constexpr data::MarkedText kNotANumber = NORVANTA_TEXT("access", "il valore non è un numero");
constexpr data::MarkedText kMismatch = NORVANTA_TEXT("access", "tipi non compatibili");
constexpr data::MarkedText kDivisionByZero = NORVANTA_TEXT("access", "divisione per zero");
constexpr data::MarkedText kNegativeLength = NORVANTA_TEXT("access", "lunghezza negativa");
constexpr data::MarkedText kStartBelowOne = NORVANTA_TEXT("access", "inizio minore di 1");

std::string NumberText(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER) return std::to_string(sqlite3_value_int64(value));
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", sqlite3_value_double(value));
    return text;
}

// The whole number that an argument of Access's type Long takes, or that a conversion to a whole number gives:
// the value rounded, a half to the even neighbour, within [low, high]. Nothing, with the function failed, for a
// value that is no number (a type mismatch in Access) or one past the range (an overflow).
std::optional<sqlite3_int64> Whole(sqlite3_context* context, std::string_view function, sqlite3_value* value,
                                   sqlite3_int64 low, sqlite3_int64 high) {
    if (!AsNumber(value)) {
        Failed(context, function, kNotANumber);
        return std::nullopt;
    }
    const std::optional<sqlite3_int64> whole =
        sqlite3_value_type(value) == SQLITE_INTEGER
            ? std::optional<sqlite3_int64>(sqlite3_value_int64(value))
            : std::optional<sqlite3_int64>(WholeWithin(sqlite3_value_double(value),
                                                       std::numeric_limits<sqlite3_int64>::min(),
                                                       std::numeric_limits<sqlite3_int64>::max()));
    if (!whole || *whole < low || *whole > high) {
        Failed(context, function,
               data::Message(NORVANTA_TEXT("access", "%1 è fuori dell'intervallo da %2 a %3 (overflow)"),
                             NumberText(value), low, high));
        return std::nullopt;
    }
    return whole;
}

constexpr sqlite3_int64 kLongLow = std::numeric_limits<int32_t>::min(), kLongHigh = std::numeric_limits<int32_t>::max();

// An argument of type Long that counts characters or says where they start, as Left, Mid, InStr and Space take it.
std::optional<sqlite3_int64> LongArgument(sqlite3_context* context, std::string_view function, sqlite3_value* value) {
    return Whole(context, function, value, kLongLow, kLongHigh);
}

// A text argument's characters, each byte outside a valid UTF-8 sequence as U+FFFD.
std::u32string CodePointsOf(sqlite3_value* value) {
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                static_cast<size_t>(sqlite3_value_bytes(value)));
    std::u32string out;
    for (size_t at = 0; at < text.size();) out += data::NextCodePoint(text, at).value_or(kReplacement);
    return out;
}

// The same, each in lower case.
std::u32string LowerCodePoints(sqlite3_value* value) {
    std::u32string out = CodePointsOf(value);
    for (char32_t& c : out) c = static_cast<char32_t>(Lower(static_cast<int32_t>(c)));
    return out;
}

void ResultCodePoints(sqlite3_context* context, std::u32string_view codePoints) {
    std::string text;
    for (const char32_t c : codePoints) data::AppendUtf8(c, text);
    ResultText(context, text);
}

// --- Like ------------------------------------------------------------------------------------------------

// One element of a Like pattern: * ? # [set] [!set] or a character, compared in lower case.
struct PatternPart {
    enum Kind { AnyRun, AnyOne, Digit, Set, Character } kind = Character;
    int32_t character = 0;
    bool negated = false;
    std::vector<std::pair<int32_t, int32_t>> ranges;

    bool Matches(int32_t c) const {
        switch (kind) {
        case AnyOne: return true;
        case Digit: return c >= '0' && c <= '9';
        case Set: {
            bool inSet = false;
            for (const auto& [low, high] : ranges) inSet = inSet || (c >= low && c <= high);
            return inSet != negated;
        }
        case Character: return c == character;
        case AnyRun: break;
        }
        return false;
    }
};

using Pattern = std::vector<PatternPart>;

// Nothing for a pattern with a [ left open, which Jet refuses too.
std::optional<Pattern> Compile(const std::u32string& text) {
    Pattern pattern;
    for (size_t i = 0; i < text.size(); ++i) {
        PatternPart part;
        switch (text[i]) {
        case '*': part.kind = PatternPart::AnyRun; break;
        case '?': part.kind = PatternPart::AnyOne; break;
        case '#': part.kind = PatternPart::Digit; break;
        case '[': {
            size_t j = i + 1;
            part.kind = PatternPart::Set;
            if (j < text.size() && text[j] == '!') {
                part.negated = true;
                ++j;
            }
            for (; j < text.size() && text[j] != ']'; ++j) {
                if (j + 2 < text.size() && text[j + 1] == '-' && text[j + 2] != ']') {
                    part.ranges.emplace_back(text[j], text[j + 2]);
                    j += 2;
                } else {
                    part.ranges.emplace_back(text[j], text[j]);
                }
            }
            if (j >= text.size()) return std::nullopt;
            i = j;
            if (part.ranges.empty() && !part.negated) continue;  // [] stands for nothing
            break;
        }
        default: part.character = text[i]; break;
        }
        pattern.push_back(std::move(part));
    }
    return pattern;
}

// Matching with backtracking to the last *: time bounded by the product of the two lengths.
bool Matches(const Pattern& pattern, const std::u32string& text) {
    size_t t = 0, p = 0;
    std::optional<size_t> star;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternPart::AnyRun) {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && pattern[p].Matches(text[t])) {
            ++p;
            ++t;
        } else if (star) {
            p = *star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternPart::AnyRun) ++p;
    return p == pattern.size();
}

void JetLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    // A constant pattern is compiled once per statement, not once per row.
    auto* pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        auto compiled = Compile(LowerCodePoints(argv[1]));
        if (!compiled) return Failed(context, "Like", NORVANTA_TEXT("access", "modello con una [ non chiusa"));
        pattern = new Pattern(std::move(*compiled));
        sqlite3_set_auxdata(context, 1, pattern, [](void* p) { delete static_cast<Pattern*>(p); });
        pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 1));
        if (!pattern) return sqlite3_result_error_nomem(context);
    }
    sqlite3_result_int(context, Matches(*pattern, LowerCodePoints(argv[0])) ? 1 : 0);
}

// --- operators -------------------------------------------------------------------------------------------

void JetConcat(sqlite3_context* context, int, sqlite3_value** argv) {
    const bool leftNull = sqlite3_value_type(argv[0]) == SQLITE_NULL;
    const bool rightNull = sqlite3_value_type(argv[1]) == SQLITE_NULL;
    if (leftNull && rightNull) return sqlite3_result_null(context);
    std::string text;
    for (sqlite3_value* value : {argv[0], argv[1]}) {
        const unsigned char* bytes = sqlite3_value_text(value);
        if (bytes) text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(sqlite3_value_bytes(value)));
    }
    ResultText(context, text);
}

// + joins two texts and adds anything else as numbers; Null gives Null.
void JetAdd(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        return JetConcat(context, argc, argv);
    if (!AsNumber(argv[0]) || !AsNumber(argv[1])) return Failed(context, "+", kMismatch);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 sum = 0;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &sum))
            return sqlite3_result_int64(context, sum);
    }
    sqlite3_result_double(context, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

void JetPower(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0]) || !AsNumber(argv[1])) return Failed(context, "^", kMismatch);
    sqlite3_result_double(context, std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

// / divides as reals: 5 / 2 is 2.5, where SQLite would divide integers. Access reports a division by zero, where
// SQLite gives Null.
void JetDivide(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0]) || !AsNumber(argv[1])) return Failed(context, "/", kMismatch);
    const double divisor = sqlite3_value_double(argv[1]);
    if (divisor == 0) return Failed(context, "/", kDivisionByZero);
    sqlite3_result_double(context, sqlite3_value_double(argv[0]) / divisor);
}

// \ and Mod round both sides to whole numbers first, a half to the even one (6.5 \ 2 is 6 \ 2, 7.5 \ 2 is 8 \ 2), then
// divide leaving out the fraction (\) or give what is left, with the sign of the left side (Mod).
template <bool kRemainder>
void JetWholeDivision(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const char* name = kRemainder ? "Mod" : "\\";
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    constexpr sqlite3_int64 kLow = std::numeric_limits<sqlite3_int64>::min();
    constexpr sqlite3_int64 kHigh = std::numeric_limits<sqlite3_int64>::max();
    const std::optional<sqlite3_int64> left = Whole(context, name, argv[0], kLow, kHigh);
    if (!left) return;
    const std::optional<sqlite3_int64> right = Whole(context, name, argv[1], kLow, kHigh);
    if (!right) return;
    if (*right == 0) return Failed(context, name, kDivisionByZero);
    if (*left == kLow && *right == -1)
        return kRemainder ? sqlite3_result_int64(context, 0)
                          : Failed(context, name, NORVANTA_TEXT("access", "il risultato è troppo grande (overflow)"));
    sqlite3_result_int64(context, kRemainder ? *left % *right : *left / *right);
}

// --- text ------------------------------------------------------------------------------------------------

// Left(Text, Count), Right(Text, Count): the first, or last, Count characters of Text, all of it where it has
// fewer. A negative Count is an invalid argument.
template <bool kFromTheEnd>
void JetLeftOrRight(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const char* name = kFromTheEnd ? "Right" : "Left";
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::optional<sqlite3_int64> count = LongArgument(context, name, argv[1]);
    if (!count) return;
    if (*count < 0) return Failed(context, name, kNegativeLength);
    const std::u32string text = CodePointsOf(argv[0]);
    const size_t taken = std::min(text.size(), static_cast<size_t>(*count));
    ResultCodePoints(context, std::u32string_view(text).substr(kFromTheEnd ? text.size() - taken : 0, taken));
}

// Mid(Text, Start[, Count]): Count characters of Text (all the rest, without Count, or where it has fewer) from
// the Start-th, counted from 1; nothing past its end. A Start below 1 or a negative Count is an invalid argument.
void JetMid(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::optional<sqlite3_int64> start = LongArgument(context, "Mid", argv[1]);
    if (!start) return;
    if (*start < 1) return Failed(context, "Mid", kStartBelowOne);
    std::optional<sqlite3_int64> count = kLongHigh;
    if (argc == 3 && !(count = LongArgument(context, "Mid", argv[2]))) return;
    if (*count < 0) return Failed(context, "Mid", kNegativeLength);
    const std::u32string text = CodePointsOf(argv[0]);
    const auto from = std::min(text.size(), static_cast<size_t>(*start - 1));
    ResultCodePoints(context, std::u32string_view(text).substr(from, static_cast<size_t>(*count)));
}

template <utf8proc_int32_t (*Map)(utf8proc_int32_t)>
void MapCase(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    CodePoints points(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    std::string out;
    int32_t c = 0;
    while (points.Next(c)) data::AppendUtf8(static_cast<char32_t>(Map(c)), out);
    ResultText(context, out);
}

// InStr(Start, Text, Sought): the position (from 1, in characters) of Sought in Text at or after Start, ignoring
// case; 0 when it is not there.
void JetInStr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::optional<sqlite3_int64> start = LongArgument(context, "InStr", argv[0]);
    if (!start) return;
    if (*start < 1) return Failed(context, "InStr", kStartBelowOne);
    const std::u32string text = LowerCodePoints(argv[1]);
    const std::u32string sought = LowerCodePoints(argv[2]);
    if (static_cast<size_t>(*start) > text.size() + 1) return sqlite3_result_int(context, 0);
    const auto found = std::search(text.begin() + (*start - 1), text.end(), sought.begin(), sought.end());
    sqlite3_result_int64(context, found == text.end() && !sought.empty() ? 0 : (found - text.begin()) + 1);
}

void JetSpace(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::optional<sqlite3_int64> count = LongArgument(context, "Space", argv[0]);
    if (!count) return;
    if (*count < 0) return Failed(context, "Space", kNegativeLength);
    if (*count > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1))
        return sqlite3_result_error_toobig(context);
    ResultText(context, std::string(static_cast<size_t>(*count), ' '));
}

// Asc(Text): the number of Text's first character in code page 1252 (Asc("€") is 128), 63 ('?') for a character
// that code page does not have, as Windows writes one. AscW(Text): the first UTF-16 unit of Text, as Access's
// signed Integer (AscW(ChrW(65535)) is -1). Text empty is an invalid argument.
template <bool kUnicode>
void JetAsc(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const char* name = kUnicode ? "AscW" : "Asc";
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::u32string text = CodePointsOf(argv[0]);
    if (text.empty()) return Failed(context, name, NORVANTA_TEXT("access", "testo vuoto"));
    const char32_t first = text.front();
    if (!kUnicode) return sqlite3_result_int(context, data::ToCodePage1252(first).value_or('?'));
    const char32_t unit = first < 0x10000 ? first : 0xD800 + ((first - 0x10000) >> 10);
    sqlite3_result_int(context, static_cast<int16_t>(static_cast<uint16_t>(unit)));
}

// Chr(Code): the character of Code (0 to 255) in code page 1252. ChrW(Code): the character of UTF-16 unit Code (0
// to 65535, or -32768 to -1 for 32768 to 65535, as AscW gives them); a lone surrogate half as U+FFFD. A Code past
// those is an invalid argument.
template <bool kUnicode>
void JetChr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const char* name = kUnicode ? "ChrW" : "Chr";
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::optional<sqlite3_int64> code = LongArgument(context, name, argv[0]);
    if (!code) return;
    const sqlite3_int64 low = kUnicode ? -32768 : 0, high = kUnicode ? 65535 : 255;
    if (*code < low || *code > high)
        return Failed(context, name,
                      data::Message(NORVANTA_TEXT("access", "codice fuori dell'intervallo da %1 a %2"), low, high));
    const auto unit = static_cast<char32_t>(*code < 0 ? *code + 65536 : *code);
    ResultCodePoints(context, std::u32string(1, kUnicode ? unit : data::FromCodePage1252(static_cast<uint8_t>(unit))));
}

// Str(Number): the number as text, with a space where a negative number has its minus.
void JetStr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, "Str", kNotANumber);
    const std::string text = NumberText(argv[0]);
    ResultText(context, text.starts_with('-') ? text : " " + text);
}

// Val(Text): the number the text starts with, spaces ignored anywhere ("1 2.5x" gives 12.5); 0 when none.
void JetVal(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    std::string number;
    bool point = false, exponent = false, digits = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const bool sign = (c == '-' || c == '+') && (number.empty() || number.back() == 'e');
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            number += 'e';
            continue;
        } else if (!sign) {
            break;
        }
        number += c;
    }
    if (!number.empty() && number.back() == 'e') number.pop_back();
    if (!digits) return sqlite3_result_int(context, 0);
    if (!point && !exponent) {
        errno = 0;
        const long long whole = std::strtoll(number.c_str(), nullptr, 10);
        if (errno == 0) return sqlite3_result_int64(context, whole);
    }
    sqlite3_result_double(context, std::strtod(number.c_str(), nullptr));
}

// --- numbers ---------------------------------------------------------------------------------------------

// CInt, CLng, CByte: the number rounded to a whole number, a half to the even one (CInt(2.5) is 2), within the
// range of Integer, Long or Byte; past it Access reports an overflow.
struct WholeType {
    const char* function;
    sqlite3_int64 low, high;
};
constexpr WholeType kInteger{"CInt", -32768, 32767};
constexpr WholeType kLong{"CLng", kLongLow, kLongHigh};
constexpr WholeType kByte{"CByte", 0, 255};

template <const WholeType& kType>
void JetToWhole(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (const auto whole = Whole(context, kType.function, argv[0], kType.low, kType.high))
        sqlite3_result_int64(context, *whole);
}

// CCur(Number): the number as Currency, rounded to four decimals as CInt rounds, within its range: 922 337 203 685
// 477.5807 at most either way, 10000 times which is the range of a 64-bit integer.
void JetToCurrency(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, "CCur", kNotANumber);
    const auto tenThousandths =
        WholeWithin(sqlite3_value_double(argv[0]) * 10000, std::numeric_limits<sqlite3_int64>::min(),
                    std::numeric_limits<sqlite3_int64>::max());
    if (!tenThousandths)
        return Failed(context, "CCur",
                      data::Message(NORVANTA_TEXT("access", "%1 è fuori dell'intervallo di Currency (overflow)"),
                                    NumberText(argv[0])));
    sqlite3_result_double(context, static_cast<double>(*tenThousandths) / 10000);
}

// Round(Number[, Digits]): Number rounded to Digits decimals (none without), a half to the even neighbour:
// Round(2.5) is 2, Round(0.125, 2) 0.12. A whole number stays as it is. Digits below 0 is an invalid argument.
void JetRound(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, "Round", kNotANumber);
    std::optional<sqlite3_int64> digits = 0;
    if (argc == 2 && !(digits = LongArgument(context, "Round", argv[1]))) return;
    if (*digits < 0) return Failed(context, "Round", NORVANTA_TEXT("access", "numero di decimali negativo"));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(context, argv[0]);
    sqlite3_result_double(context, RoundHalfEven(sqlite3_value_double(argv[0]), *digits));
}

// CDbl(Number), CSng(Number): the number as a Double, or as a Single shows it (seven significant digits).
template <bool kSingle>
void JetToReal(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, kSingle ? "CSng" : "CDbl", kNotANumber);
    const double number = sqlite3_value_double(argv[0]);
    if (kSingle && std::fabs(number) > std::numeric_limits<float>::max())
        return Failed(context, "CSng",
                      data::Message(NORVANTA_TEXT("access", "%1 è fuori dell'intervallo di Single (overflow)"),
                                    NumberText(argv[0])));
    sqlite3_result_double(context, kSingle ? SingleAsShown(static_cast<float>(number)) : number);
}

// CBool(Value): True (-1, as Access keeps it) for a number other than 0 and for the text "True", False (0) for 0
// and "False", ignoring case.
void JetToBoolean(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && !AsNumber(argv[0])) {
        const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                    static_cast<size_t>(sqlite3_value_bytes(argv[0])));
        if (SameName(text, "True")) return sqlite3_result_int(context, -1);
        if (SameName(text, "False")) return sqlite3_result_int(context, 0);
    }
    if (!AsNumber(argv[0])) return Failed(context, "CBool", kNotANumber);
    sqlite3_result_int(context, sqlite3_value_double(argv[0]) != 0 ? -1 : 0);
}

// Fix(Number): the number without its fraction (Fix(-2.5) is -2), as an integer where one holds it.
void JetFix(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, "Fix", kNotANumber);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(context, argv[0]);
    const double whole = std::trunc(sqlite3_value_double(argv[0]));
    if (whole >= -9.2e18 && whole <= 9.2e18) return sqlite3_result_int64(context, static_cast<sqlite3_int64>(whole));
    sqlite3_result_double(context, whole);
}

// Int(Number): the largest integer not above it (Int(-2.5) is -3).
void JetInt(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0])) return Failed(context, "Int", kNotANumber);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(context, argv[0]);
    sqlite3_result_double(context, std::floor(sqlite3_value_double(argv[0])));
}

void JetSqr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    if (!AsNumber(argv[0]) || sqlite3_value_double(argv[0]) < 0)
        return Failed(context, "Sqr", NORVANTA_TEXT("access", "il valore non è un numero positivo"));
    sqlite3_result_double(context, std::sqrt(sqlite3_value_double(argv[0])));
}

// --- First and Last --------------------------------------------------------------------------------------

// The value First or Last keeps for a group; Seen, because a first Null is a value too.
struct Kept {
    sqlite3_value* value;
    bool seen;
};

template <bool kKeepFirst>
void KeepValue(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, sizeof(Kept)));
    if (!kept) return sqlite3_result_error_nomem(context);
    if (kKeepFirst && kept->seen) return;
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
    if (!kept->value) sqlite3_result_error_nomem(context);
}

void KeptValue(sqlite3_context* context) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, 0));
    if (!kept || !kept->value) return sqlite3_result_null(context);
    sqlite3_result_value(context, kept->value);
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

// --- the table ------------------------------------------------------------------------------------------

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
using FinalFunction = void (*)(sqlite3_context*);

// One Jet function with one count of arguments. Its SQLite form is either SQLite's own expression, where $1 to $4
// stand for the arguments, or, where C++ computes it, a call of the function registered under its name in lower
// case with "jet_" in front (Right -> jet_right($1, $2)). An aggregate computed in C++ gives its step and final.
struct JetFunction {
    std::string_view name;
    int arguments;
    bool aggregate;
    std::string_view sqlite;
    ScalarFunction scalar = nullptr;  // or step, for an aggregate
    FinalFunction final = nullptr;
};

constexpr bool kScalar = false, kAggregate = true;

constexpr std::array kFunctions = {
    // Null and choice
    JetFunction{"IIf", 3, kScalar, "(CASE WHEN $1 THEN $2 ELSE $3 END)"},
    JetFunction{"Nz", 1, kScalar, "coalesce($1, '')"},
    JetFunction{"Nz", 2, kScalar, "coalesce($1, $2)"},
    JetFunction{"IsNull", 1, kScalar, "($1 IS NULL)"},
    // Text
    JetFunction{"Left", 2, kScalar, {}, JetLeftOrRight<false>},
    JetFunction{"Right", 2, kScalar, {}, JetLeftOrRight<true>},
    JetFunction{"Mid", 2, kScalar, {}, JetMid},
    JetFunction{"Mid", 3, kScalar, {}, JetMid},
    JetFunction{"Len", 1, kScalar, "length($1)"},
    JetFunction{"Trim", 1, kScalar, "trim($1, ' ')"},
    JetFunction{"LTrim", 1, kScalar, "ltrim($1, ' ')"},
    JetFunction{"RTrim", 1, kScalar, "rtrim($1, ' ')"},
    JetFunction{"UCase", 1, kScalar, {}, MapCase<utf8proc_toupper>},
    JetFunction{"LCase", 1, kScalar, {}, MapCase<utf8proc_tolower>},
    JetFunction{"InStr", 2, kScalar, "jet_instr(1, $1, $2)"},
    JetFunction{"InStr", 3, kScalar, {}, JetInStr},
    JetFunction{"Replace", 3, kScalar, "replace($1, $2, $3)"},
    JetFunction{"Space", 1, kScalar, {}, JetSpace},
    JetFunction{"Str", 1, kScalar, {}, JetStr},
    JetFunction{"CStr", 1, kScalar, "CAST($1 AS TEXT)"},
    JetFunction{"Val", 1, kScalar, {}, JetVal},
    JetFunction{"Asc", 1, kScalar, {}, JetAsc<false>},
    JetFunction{"AscW", 1, kScalar, {}, JetAsc<true>},
    JetFunction{"Chr", 1, kScalar, {}, JetChr<false>},
    JetFunction{"ChrW", 1, kScalar, {}, JetChr<true>},
    // Conversions and numbers
    JetFunction{"CInt", 1, kScalar, {}, JetToWhole<kInteger>},
    JetFunction{"CLng", 1, kScalar, {}, JetToWhole<kLong>},
    JetFunction{"CByte", 1, kScalar, {}, JetToWhole<kByte>},
    JetFunction{"CDbl", 1, kScalar, {}, JetToReal<false>},
    JetFunction{"CSng", 1, kScalar, {}, JetToReal<true>},
    JetFunction{"CCur", 1, kScalar, {}, JetToCurrency},
    JetFunction{"CBool", 1, kScalar, {}, JetToBoolean},
    JetFunction{"Abs", 1, kScalar, "abs($1)"},
    JetFunction{"Int", 1, kScalar, {}, JetInt},
    JetFunction{"Fix", 1, kScalar, {}, JetFix},
    JetFunction{"Round", 1, kScalar, {}, JetRound},
    JetFunction{"Round", 2, kScalar, {}, JetRound},
    JetFunction{"Sgn", 1, kScalar, "sign($1)"},
    JetFunction{"Sqr", 1, kScalar, {}, JetSqr},
    // Dates, which the reader copies as texts "1995-01-31 14:30:00"
    JetFunction{"Year", 1, kScalar, "CAST(strftime('%Y', $1) AS INTEGER)"},
    JetFunction{"Month", 1, kScalar, "CAST(strftime('%m', $1) AS INTEGER)"},
    JetFunction{"Day", 1, kScalar, "CAST(strftime('%d', $1) AS INTEGER)"},
    JetFunction{"Hour", 1, kScalar, "CAST(strftime('%H', $1) AS INTEGER)"},
    JetFunction{"Minute", 1, kScalar, "CAST(strftime('%M', $1) AS INTEGER)"},
    JetFunction{"Second", 1, kScalar, "CAST(strftime('%S', $1) AS INTEGER)"},
    JetFunction{"Date", 0, kScalar, "(date('now', 'localtime') || ' 00:00:00')"},
    JetFunction{"Now", 0, kScalar, "datetime('now', 'localtime')"},
    JetFunction{"Time", 0, kScalar, "('1899-12-30 ' || time('now', 'localtime'))"},
    // Aggregates
    JetFunction{"Sum", 1, kAggregate, "sum($1)"},
    JetFunction{"Avg", 1, kAggregate, "avg($1)"},
    JetFunction{"Count", 1, kAggregate, "count($1)"},
    JetFunction{"Min", 1, kAggregate, "min($1)"},
    JetFunction{"Max", 1, kAggregate, "max($1)"},
    JetFunction{"First", 1, kAggregate, {}, KeepValue<true>, KeptValue},
    JetFunction{"Last", 1, kAggregate, {}, KeepValue<false>, KeptValue},
};

// The operators of jet_expression.h that SQLite has no form of, each a function of two arguments.
struct JetOperator {
    const char* name;
    ScalarFunction function;
};

constexpr std::array kOperators = {
    JetOperator{"jet_like", JetLike},
    JetOperator{"jet_concat", JetConcat},
    JetOperator{"jet_add", JetAdd},
    JetOperator{"jet_power", JetPower},
    JetOperator{"jet_divide", JetDivide},
    JetOperator{"jet_whole_divide", JetWholeDivision<false>},
    JetOperator{"jet_mod", JetWholeDivision<true>},
};

bool Computed(const JetFunction& function) { return function.sqlite.empty(); }

std::string RegisteredName(std::string_view name) {
    std::string out = "jet_";
    for (const char c : name) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// The call of a function computed in C++: jet_right($1, $2).
std::string ComputedCall(const JetFunction& function, const std::vector<std::string>& arguments) {
    std::string out = RegisteredName(function.name) + "(";
    for (size_t i = 0; i < arguments.size(); ++i) out += (i ? ", " : "") + arguments[i];
    return out + ")";
}

std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '4') {
            out += arguments.at(static_cast<size_t>(pattern[++i] - '1'));
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> TranslateCall(std::string_view name, const std::vector<std::string>& arguments) {
    for (const JetFunction& function : kFunctions)
        if (SameName(function.name, name) && static_cast<size_t>(function.arguments) == arguments.size())
            return Computed(function) ? ComputedCall(function, arguments) : Fill(function.sqlite, arguments);
    return std::nullopt;
}

int CompareJetTexts(std::string_view a, std::string_view b) {
    return CompareJet(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

void AppendJetEqualityKey(std::string_view text, std::string& key) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            key += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            ++at;
            continue;
        }
        const auto codePoint = static_cast<int32_t>(data::NextCodePoint(text, at).value_or(kReplacement));
        data::AppendUtf8(static_cast<char32_t>(Lower(codePoint)), key);
    }
}

bool IsJetFunction(std::string_view name) {
    return std::any_of(kFunctions.begin(), kFunctions.end(),
                       [&](const JetFunction& function) { return SameName(function.name, name); });
}

bool IsAggregate(std::string_view name) {
    return std::any_of(kFunctions.begin(), kFunctions.end(), [&](const JetFunction& function) {
        return function.aggregate && SameName(function.name, name);
    });
}

data::Message JetFunctionErrors::StatementError(sqlite3* connection) const {
    // Compared by its words, as a function's error stays kept after its statement: a later statement may fail for
    // SQLite's own reasons.
    const char* error = sqlite3_errmsg(connection);
    if (mRaised && mRaisedItalian == error) return *mRaised;
    return data::Message::Verbatim(error);
}

void JetFunctionErrors::Fail(sqlite3_context* context, data::Message message) {
    mRaisedItalian = message.Italian();
    mRaised = std::move(message);
    sqlite3_result_error(context, mRaisedItalian.c_str(), static_cast<int>(mRaisedItalian.size()));
}

void AddJetFunctions(sqlite3* connection, JetFunctionErrors& errors) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const auto check = [](int rc, const std::string& what) {
        if (rc != SQLITE_OK) throw std::runtime_error("SQLite refused " + what);
    };
    check(sqlite3_create_collation_v2(connection, "JET", SQLITE_UTF8, nullptr, CompareJet, nullptr),
          "the collation JET");
    for (const JetOperator& op : kOperators)
        check(
            sqlite3_create_function_v2(connection, op.name, 2, kFlags, &errors, op.function, nullptr, nullptr, nullptr),
            op.name);
    for (const JetFunction& function : kFunctions) {
        if (!Computed(function)) continue;
        const std::string name = RegisteredName(function.name);
        const int rc = function.aggregate
                           ? sqlite3_create_function_v2(connection, name.c_str(), function.arguments, kFlags, &errors,
                                                        nullptr, function.scalar, function.final, nullptr)
                           : sqlite3_create_function_v2(connection, name.c_str(), function.arguments, kFlags, &errors,
                                                        function.scalar, nullptr, nullptr, nullptr);
        check(rc, name);
    }
}

}  // namespace norvanta::access::query
