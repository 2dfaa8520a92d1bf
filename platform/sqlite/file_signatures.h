// The first bytes that tell the two formats of Norvanta.mdb apart: our own SQLite file and a genuine Access file
// (Jet 3, Jet 4 or ACE). A file's format is told by these bytes, never by its name. Beside them, those of the files
// a person may take for a places CSV file, so that a message can say what the file is and what to do with it.
#pragma once

#include "data/message.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace norvanta::sqlite {

// A SQLite 3 database begins with these 16 bytes, the last of them NUL.
inline constexpr std::string_view kSqliteSignature{"SQLite format 3\0", 16};

// An Access file holds one of these from its fifth byte: Jet for Jet 3 and Jet 4 (.mdb), ACE for newer files
// (.accdb).
inline constexpr std::size_t kAccessSignatureOffset = 4;
inline constexpr std::string_view kJetSignature = "Standard Jet DB";
inline constexpr std::string_view kAceSignature = "Standard ACE DB";
static_assert(kJetSignature.size() == kAceSignature.size());

// Whether the first bytes of a file, head, are those of a SQLite database; false for a head too short to tell.
inline bool IsSqliteHead(std::string_view head) { return head.starts_with(kSqliteSignature); }

// Whether the first bytes of a file, head, are those of an Access file; false for a head too short to tell.
inline bool IsAccessHead(std::string_view head) {
    if (head.size() < kAccessSignatureOffset + kJetSignature.size()) return false;
    const std::string_view signature = head.substr(kAccessSignatureOffset, kJetSignature.size());
    return signature == kJetSignature || signature == kAceSignature;
}

// A file that a spreadsheet saves, or a text in another encoding than UTF-8, with what a person calls it.
struct ForeignFormat {
    std::string_view signature;  // the file's first bytes
    data::MarkedText name;       // "un file compresso (zip), ..."
};

inline constexpr data::MarkedText kZip =
    NORVANTA_TEXT("storage", "un file compresso (zip), come un foglio di calcolo .xlsx o .ods");
inline constexpr data::MarkedText kUtf16 = NORVANTA_TEXT("storage", "testo in UTF-16");
inline constexpr std::array<ForeignFormat, 5> kForeignFormats{{
    // .xlsx and .ods files are zip archives; an empty archive has only its closing record.
    {"PK\x03\x04", kZip},
    {"PK\x05\x06", kZip},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
     NORVANTA_TEXT("storage", "un documento di Office nel formato binario, come un foglio .xls")},
    // The byte order marks of UTF-16, in which Excel saves "Unicode text".
    {"\xFF\xFE", kUtf16},
    {"\xFE\xFF", kUtf16},
}};

// The bytes of a file's head that tell them all: the longest of their signatures.
inline constexpr std::size_t kForeignSignatureBytes = 8;
static_assert(std::ranges::all_of(kForeignFormats, [](const ForeignFormat& format) {
    return format.signature.size() <= kForeignSignatureBytes;
}));

// What a person calls the file whose first bytes are head, when it is one of kForeignFormats; nothing otherwise,
// and for a head too short to tell.
inline std::optional<data::MarkedText> ForeignFormatOf(std::string_view head) {
    for (const ForeignFormat& format : kForeignFormats)
        if (head.starts_with(format.signature)) return format.name;
    return std::nullopt;
}

}  // namespace norvanta::sqlite
