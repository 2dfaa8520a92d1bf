// The first bytes that tell the two formats of Norvanta.mdb apart: our own SQLite file and a genuine Access file
// (Jet 3, Jet 4 or ACE). A file's format is told by these bytes, never by its name.
#pragma once

#include <cstddef>
#include <string_view>

namespace norvanta::storage {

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

}  // namespace norvanta::storage
