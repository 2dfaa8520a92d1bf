#include "platform/qt/qt_item_order.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace norvanta::qt {

namespace {

// The names as UTF-16, for the collator, in one string: a QString each would cost an allocation each.
class Utf16Names {
public:
    Utf16Names(int count, const std::function<std::string_view(int)>& nameAt) {
        std::size_t bytes = 0;
        for (int k = 0; k < count; ++k) bytes += nameAt(k).size();
        // No more UTF-16 units than UTF-8 bytes. Each name is decoded on its own, a byte order mark at its start
        // kept as the character it is.
        mText = QString(static_cast<qsizetype>(bytes), Qt::Uninitialized);
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QChar* end = mText.data();
        mEnds.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            const std::string_view name = nameAt(k);
            end = decoder.appendToBuffer(end, QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
            mEnds.push_back(end - mText.constData());
        }
        mText.truncate(end - mText.constData());
    }

    QStringView operator[](int k) const {
        const qsizetype start = k == 0 ? 0 : mEnds[static_cast<std::size_t>(k) - 1];
        return QStringView(mText).mid(start, mEnds[static_cast<std::size_t>(k)] - start);
    }

private:
    QString mText;
    std::vector<qsizetype> mEnds;  // where each name ends in mText
};

// Positions in ascending order, each marked when it compares equal to the one before it.
struct Sorted {
    std::vector<int> positions;
    std::vector<char> equalToBefore;
};

// compare(a, b) is negative, zero or positive as position a's name comes before, with or after b's.
using Compare = std::function<int(int, int)>;

Sorted SortedWhole(std::vector<int> positions, const Compare& compare) {
    std::stable_sort(positions.begin(), positions.end(), [&compare](int a, int b) { return compare(a, b) < 0; });
    std::vector<char> equal(positions.size());
    for (std::size_t k = 1; k < positions.size(); ++k) equal[k] = compare(positions[k - 1], positions[k]) == 0;
    return {std::move(positions), std::move(equal)};
}

// Merges late into kept, both sorted: each of late goes after the kept ones that are not greater, found by
// looking ahead in steps that double from where the one before went, then halving the last step.
Sorted Merged(const Sorted& kept, const Sorted& late, const Compare& compare) {
    const auto keptCount = static_cast<int>(kept.positions.size());
    Sorted merged;
    merged.positions.reserve(kept.positions.size() + late.positions.size());
    merged.equalToBefore.reserve(merged.positions.capacity());
    int next = 0;  // the next of kept to go
    const auto takeKept = [&](int end) {
        for (; next < end; ++next) {
            // After one of late, a kept one is greater than it: that is why it went first.
            const bool afterKept =
                merged.positions.empty() ||
                (next > 0 && merged.positions.back() == kept.positions[static_cast<std::size_t>(next) - 1]);
            merged.equalToBefore.push_back(afterKept && kept.equalToBefore[static_cast<std::size_t>(next)]);
            merged.positions.push_back(kept.positions[static_cast<std::size_t>(next)]);
        }
    };
    for (std::size_t j = 0; j < late.positions.size(); ++j) {
        const int position = late.positions[j];
        int low = next, step = 1, high = next;
        while (high < keptCount && compare(kept.positions[static_cast<std::size_t>(high)], position) <= 0) {
            low = high + 1;
            high += step;
            step *= 2;
        }
        high = std::min(high, keptCount);
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (compare(kept.positions[static_cast<std::size_t>(middle)], position) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        const bool keptBetween = low > next;
        takeKept(low);
        const bool equal = merged.positions.empty() ? false
                           : !keptBetween && j > 0 && merged.positions.back() == late.positions[j - 1]
                               ? late.equalToBefore[j] != 0
                               : compare(merged.positions.back(), position) == 0;
        merged.equalToBefore.push_back(equal);
        merged.positions.push_back(position);
    }
    takeKept(keptCount);
    return merged;
}

// The positions sorted, for positions mostly in order already: those that keep the order are kept, the others
// (those met after a greater one) are sorted the same way and merged in. Each step costs about one comparison a
// position; when most positions are out of order it costs what any sort costs.
Sorted SortedNearlySorted(const std::vector<int>& positions, const Compare& compare) {
    Sorted kept;
    std::vector<int> late;
    kept.positions.reserve(positions.size());
    kept.equalToBefore.reserve(positions.size());
    for (int position : positions) {
        const int order = kept.positions.empty() ? 1 : compare(position, kept.positions.back());
        if (order < 0) {
            late.push_back(position);
            continue;
        }
        kept.positions.push_back(position);
        kept.equalToBefore.push_back(order == 0);
    }
    if (late.empty()) return kept;
    const Sorted lateSorted =
        late.size() * 2 > positions.size() ? SortedWhole(std::move(late), compare) : SortedNearlySorted(late, compare);
    return Merged(kept, lateSorted, compare);
}

}  // namespace

// Names ascending by code unit are mostly in the collator's order: it differs where case, accents or characters
// beyond ASCII decide, which moves a name only among names that begin alike, or a name that begins in lower case.
std::vector<int> RanksInListOrder(int count, const std::function<std::string_view(int)>& nameAt) {
    const Utf16Names names(count, nameAt);
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> positions(static_cast<std::size_t>(count));
    std::iota(positions.begin(), positions.end(), 0);
    const Sorted sorted =
        SortedNearlySorted(positions, [&](int a, int b) { return collator.compare(names[a], names[b]); });
    std::vector<int> ranks(static_cast<std::size_t>(count));
    int rank = 0;
    for (std::size_t k = 0; k < sorted.positions.size(); ++k) {
        if (k > 0 && !sorted.equalToBefore[k]) ++rank;
        ranks[static_cast<std::size_t>(sorted.positions[k])] = rank;
    }
    return ranks;
}

std::shared_ptr<const data::ListOrder> MakeListOrder(std::shared_ptr<const data::Places> places) {
    const data::Places& names = *places;
    std::vector<int> ranks = RanksInListOrder(names.NameCount(), [&names](int k) { return names.DistinctName(k); });
    return std::make_shared<const data::ListOrder>(std::move(places), std::move(ranks));
}

}  // namespace norvanta::qt
