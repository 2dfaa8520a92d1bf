#include "platform/access/reader/index_order.h"

#include "platform/access/query/jet_functions.h"

#include <algorithm>

namespace norvanta::access::reader {

IndexOrder::IndexOrder(std::vector<size_t> jetColumns, const std::vector<size_t>& byteColumns)
    : mColumns(std::move(jetColumns)), mJetColumns(mColumns.size()) {
    mColumns.insert(mColumns.end(), byteColumns.begin(), byteColumns.end());
    mTexts.resize(mColumns.size());
}

void IndexOrder::Add(const TableRow& row) {
    ++mRows;
    for (size_t k = 0; k < mColumns.size(); ++k) {
        const TableValue& value = row.at(mColumns[k]);
        if (value.kind != TableValue::Kind::Text) {
            mTextsOnly = mTextsOnly && value.kind == TableValue::Kind::Null;
            mNumbers.push_back(0);
            continue;
        }
        Texts& texts = mTexts[k];
        auto found = texts.numbers.find(value.text);
        if (found == texts.numbers.end()) {
            found = texts.numbers.emplace(std::string(value.text), static_cast<uint32_t>(texts.byNumber.size())).first;
            texts.byNumber.push_back(found->first);
        }
        mNumbers.push_back(found->second + 1);
    }
}

// Each row's rank in column k: 0 for NULL, then 1, 2, ... by the order of the texts, alike texts alike. Each
// distinct text is ranked once: a table's rows repeat the few values a join looks them up by (9,000 cities, a
// dozen provinces), so that sorting the rows by JET itself compares the same texts over and over (19 million
// instructions at 9,000 places, which the index then saved).
std::vector<uint32_t> IndexOrder::Ranks(size_t k) const {
    const std::vector<std::string_view>& texts = mTexts[k].byNumber;
    std::vector<uint32_t> byOrder(texts.size());
    for (uint32_t n = 0; n < byOrder.size(); ++n) byOrder[n] = n;
    const bool jet = k < mJetColumns;
    const auto compare = [jet](std::string_view a, std::string_view b) {
        return jet ? query::CompareJetTexts(a, b) : a.compare(b);
    };
    std::sort(byOrder.begin(), byOrder.end(), [&](uint32_t a, uint32_t b) { return compare(texts[a], texts[b]) < 0; });
    std::vector<uint32_t> rankOf(texts.size() + 1);
    uint32_t rank = 0;
    for (size_t i = 0; i < byOrder.size(); ++i) {
        if (i == 0 || compare(texts[byOrder[i - 1]], texts[byOrder[i]]) != 0) ++rank;
        rankOf[byOrder[i] + 1] = rank;
    }
    std::vector<uint32_t> ranks(mRows);
    for (size_t r = 0; r < mRows; ++r) ranks[r] = rankOf[mNumbers[r * mColumns.size() + k]];
    return ranks;
}

std::optional<std::vector<std::size_t>> IndexOrder::Order() const {
    if (!mTextsOnly) return std::nullopt;
    const size_t rows = mRows;
    std::vector<size_t> order(rows), sorted(rows);
    for (size_t r = 0; r < rows; ++r) order[r] = r;
    // A stable counting sort by each column's ranks, from the last column to the first.
    for (size_t k = mColumns.size(); k-- > 0;) {
        const std::vector<uint32_t> ranks = Ranks(k);
        std::vector<size_t> starts(rows + 2);
        for (const uint32_t rank : ranks) ++starts[rank + 1];
        for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
        for (const size_t r : order) sorted[starts[ranks[r]]++] = r;
        order.swap(sorted);
    }
    return order;
}

}  // namespace norvanta::access::reader
