#include "platform/access/reader/index_order.h"

#include "platform/access/query/jet_functions.h"
#include "platform/access/query/ranks.h"

#include <algorithm>
#include <numeric>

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
    const bool jet = k < mJetColumns;
    const std::vector<uint32_t> rankOf =
        query::RanksOf(static_cast<uint32_t>(texts.size()), [&](uint32_t a, uint32_t b) {
            return jet ? query::CompareJetTexts(texts[a], texts[b]) : texts[a].compare(texts[b]);
        });
    std::vector<uint32_t> ranks(mRows);
    for (size_t r = 0; r < mRows; ++r) {
        const uint32_t number = mNumbers[r * mColumns.size() + k];
        ranks[r] = number == 0 ? 0 : 1 + rankOf[number - 1];
    }
    return ranks;
}

std::optional<std::vector<std::size_t>> IndexOrder::Order(std::vector<std::size_t>* runStarts) const {
    if (!mTextsOnly) return std::nullopt;
    std::vector<size_t> order(mRows);
    std::iota(order.begin(), order.end(), size_t{0});
    // By each column's ranks, from the last column to the first, each sort keeping the order of the one before.
    std::vector<std::vector<uint32_t>> kept(runStarts ? mColumns.size() : 0);
    for (size_t k = mColumns.size(); k-- > 0;) {
        std::vector<uint32_t> ranks = Ranks(k);
        query::OrderByRanks(order, ranks, mTexts[k].byNumber.size() + 1);
        if (runStarts) kept[k] = std::move(ranks);
    }
    if (runStarts) {
        runStarts->clear();
        for (size_t i = 0; i < order.size(); ++i)
            if (i == 0 || std::any_of(kept.begin(), kept.end(), [&](const std::vector<uint32_t>& ranks) {
                    return ranks[order[i]] != ranks[order[i - 1]];
                }))
                runStarts->push_back(i);
        runStarts->push_back(order.size());
    }
    return order;
}

}  // namespace norvanta::access::reader
