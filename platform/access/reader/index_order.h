// The order in which to copy a table's rows for a statement that reads the table only through an automatic index
// (query/automatic_index.h says why the statement's rows stay the same).
#pragma once

#include "platform/access/query/bytes_hash.h"
#include "platform/access/reader/access_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvanta::access::reader {

// The rows' order by their values in some columns, first to last, as an index orders them: NULL first, then texts,
// those of jetColumns in JET's order, then those of byteColumns byte by byte (SQLite's BINARY); rows alike in all
// those columns keep their order. Each row keeps a number for each of its values there (each distinct text is kept
// once), not the row.
class IndexOrder {
public:
    explicit IndexOrder(std::vector<std::size_t> jetColumns, const std::vector<std::size_t>& byteColumns = {});

    // Takes the next row.
    void Add(const TableRow& row);
    // The positions of the rows taken, from 0, in order. Nothing when one of their values in the columns was
    // neither a text nor NULL. Where runStarts is given, it gets where each run of rows alike in all the columns
    // starts in that order, then the count of rows.
    std::optional<std::vector<std::size_t>> Order(std::vector<std::size_t>* runStarts = nullptr) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return query::HashBytes(text); }
    };
    // The distinct texts of one column, numbered as met.
    struct Texts {
        std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> numbers;
        std::vector<std::string_view> byNumber;
    };
    std::vector<std::uint32_t> Ranks(std::size_t column) const;

    std::vector<std::size_t> mColumns;  // jetColumns, then byteColumns
    std::size_t mJetColumns;
    std::vector<Texts> mTexts;            // one for each of mColumns
    std::vector<std::uint32_t> mNumbers;  // each row's, one for each of mColumns: 0 for NULL, else 1 + the text's
    std::size_t mRows = 0;
    bool mTextsOnly = true;
};

}  // namespace norvanta::access::reader
