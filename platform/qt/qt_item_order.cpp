#include "platform/qt/qt_item_order.h"

#include <QCollator>
#include <QLocale>
#include <QString>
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
        QByteArray utf8;
        mEnds.reserve(static_cast<std::size_t>(count));
        qsizetype units = 0;
        for (int k = 0; k < count; ++k) {
            const std::string_view name = nameAt(k);
            utf8.append(name.data(), static_cast<qsizetype>(name.size()));
            // A valid UTF-8 sequence is one UTF-16 unit, or two when it takes four bytes.
            for (const char byte : name) {
                const auto unit = static_cast<unsigned char>(byte);
                units += (unit & 0xC0) != 0x80 ? 1 : 0;
                units += unit >= 0xF0 ? 1 : 0;
            }
            mEnds.push_back(units);
        }
        mText = QString::fromUtf8(utf8);
    }

    QStringView operator[](int k) const {
        const qsizetype start = k == 0 ? 0 : mEnds[static_cast<std::size_t>(k) - 1];
        return QStringView(mText).mid(start, mEnds[static_cast<std::size_t>(k)] - start);
    }

private:
    QString mText;
    std::vector<qsizetype> mEnds;  // where each name ends in mText
};

// The positions sorted by less, for positions mostly in order already: those that keep the order are kept, the
// others (those met after a greater one) are sorted the same way and merged in. Each step costs one comparison a
// position; when most positions are out of order it costs what any sort costs.
template <typename Less>
std::vector<int> SortedNearlySorted(std::vector<int> positions, const Less& less) {
    std::vector<int> kept, late;
    kept.reserve(positions.size());
    for (int position : positions) (kept.empty() || !less(position, kept.back()) ? kept : late).push_back(position);
    if (late.empty()) return kept;
    if (late.size() * 2 > positions.size())
        std::stable_sort(late.begin(), late.end(), less);
    else
        late = SortedNearlySorted(std::move(late), less);
    std::merge(kept.begin(), kept.end(), late.begin(), late.end(), positions.begin(), less);
    return positions;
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
    const std::vector<int> sorted = SortedNearlySorted(
        std::move(positions), [&](int a, int b) { return collator.compare(names[a], names[b]) < 0; });
    std::vector<int> ranks(static_cast<std::size_t>(count));
    int rank = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (k > 0 && collator.compare(names[sorted[k - 1]], names[sorted[k]]) != 0) ++rank;
        ranks[static_cast<std::size_t>(sorted[k])] = rank;
    }
    return ranks;
}

std::shared_ptr<const data::ListOrder> MakeListOrder(std::shared_ptr<const data::Places> places) {
    const data::Places& names = *places;
    std::vector<int> ranks = RanksInListOrder(names.NameCount(), [&names](int k) { return names.DistinctName(k); });
    return std::make_shared<const data::ListOrder>(std::move(places), std::move(ranks));
}

}  // namespace norvanta::qt
