#include "data/places_builder_thread.h"

#include "data/place_source_rules.h"
#include "data/places_builder.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace norvanta::data {

namespace {

// A batch is sent once it holds this many rows or bytes, which keeps each hand-over cheap beside the rows' work and
// the offsets within a batch far below 2^31, whose bit marks a NULL (a value is at most a megabyte).
constexpr std::size_t kBatchRows = 4096;
constexpr std::size_t kBatchBytes = 1 << 20;
// A batch under kBatchBytes takes a row of four of the longest values (the source rules' bound).
constexpr std::size_t kBatchRoom = kBatchBytes + 4 * kMaxNameBytes;
// The reader waits while this many batches are still to be built, so that a slow build does not fill the memory.
constexpr std::size_t kBatchesAhead = 4;
// What a row takes in a source beside its values' bytes, about: in an SQLite table, its number, its record's header,
// where its cell lies on the page, and a page's spare room.
constexpr std::uint64_t kSourceBytesPerRow = 12;

// A value's bytes, copied in by moves of eight or four bytes where it has as many (two that overlap, the second ending
// where the value does), byte by byte below, and by memcpy from seventeen bytes: place names are mostly short, and a
// call to memcpy for each costs more than its copy. With the batch's room made at once (Batch), at a million places
// the window is shown after 453 ms instead of 465 (13.76 instead of 14.23 times the bare window's), and the process
// takes 760 ms of processor time instead of 780, than with each value inserted into vectors that check their room
// (medians of 22 quiet launches in turn, release build); the reading thread, 331 ms instead of 338 (5 each, perf).
void CopyValue(char* to, std::string_view value) {
    const char* from = value.data();
    const std::size_t size = value.size();
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
        for (std::size_t at = 0; at < size; ++at) to[at] = from[at];
    }
}

}  // namespace

PlacesBuilderThread::Batch::Batch()
    : bytes(std::make_unique_for_overwrite<char[]>(kBatchRoom)),
      ends(std::make_unique_for_overwrite<std::uint32_t[]>(4 * kBatchRows)),
      where(std::make_unique<std::optional<Coordinates>[]>(kBatchRows)) {}

PlacesBuilderThread::PlacesBuilderThread(std::uint64_t sourceBytes)
    : mSourceBytes(sourceBytes), mFilling(std::make_unique<Batch>()), mThread([this] { Run(); }) {}

PlacesBuilderThread::~PlacesBuilderThread() {
    if (!mThread.joinable()) return;
    {
        const std::lock_guard lock(mMutex);
        mStop = true;
    }
    mChanged.notify_all();
    mThread.join();
}

void PlacesBuilderThread::Add(const PlaceValues& values) {
    Batch& batch = *mFilling;
    batch.where[batch.Rows()] = values.where;
    for (const std::optional<std::string_view>& value : values) {
        if (value) {
            if (value->size() > kMaxNameBytes) throw std::length_error("a value longer than the longest name");
            CopyValue(batch.bytes.get() + batch.bytesUsed, *value);
            batch.bytesUsed += value->size();
        }
        batch.ends[batch.endsUsed++] = static_cast<std::uint32_t>(batch.bytesUsed) | (value ? 0 : Batch::kNull);
    }
    if (batch.Rows() == kBatchRows || batch.bytesUsed >= kBatchBytes) Send(false);
}

void PlacesBuilderThread::Send(bool last) {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mSent.size() < kBatchesAhead || mFailure; });
    if (mFailure) std::rethrow_exception(mFailure);
    mSent.push_back(std::move(mFilling));
    mLast = last;
    if (!mEmptied.empty()) {
        mFilling = std::move(mEmptied.back());
        mEmptied.pop_back();
    }
    lock.unlock();
    mChanged.notify_all();
    if (!mFilling) mFilling = std::make_unique<Batch>();
    mFilling->bytesUsed = 0;
    mFilling->endsUsed = 0;
}

void PlacesBuilderThread::Run() {
    try {
        PlacesBuilder builder;
        std::vector<PlaceValues> rows;  // of a batch
        bool first = true;
        for (bool last = false; !last;) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock lock(mMutex);
                mChanged.wait(lock, [this] { return !mSent.empty() || mStop; });
                if (mStop) return;
                batch = std::move(mSent.front());
                mSent.pop_front();
                last = mLast && mSent.empty();
            }
            mChanged.notify_all();
            rows.resize(batch->Rows());
            std::uint32_t start = 0;
            for (std::size_t value = 0; value < batch->endsUsed; ++value) {
                const std::uint32_t end = batch->ends[value] & ~Batch::kNull;
                std::optional<std::string_view>& row = rows[value / 4][value % 4];
                if (batch->ends[value] & Batch::kNull)
                    row.reset();
                else
                    row = std::string_view(batch->bytes.get() + start, end - start);
                start = end;
            }
            for (std::size_t row = 0; row < rows.size(); ++row) rows[row].where = batch->where[row];
            builder.Add(rows);
            if (first && !last && mSourceBytes > 0) {
                // The first batch's rows as the source's: at a million places the building thread then takes 436 ms
                // of processor time instead of 473, as its tables no longer grow step by step (each step copies them
                // and touches new memory; medians of 4 launches, perf, release build, loaded machine).
                const std::uint64_t rowBytes = batch->bytesUsed / rows.size() + kSourceBytesPerRow;
                try {
                    builder.Expect(static_cast<std::size_t>(mSourceBytes / rowBytes));
                } catch (const std::bad_alloc&) {
                    // A guess too large for the memory: the tables grow as the rows come.
                }
            }
            first = false;
            const std::lock_guard lock(mMutex);
            mEmptied.push_back(std::move(batch));
        }
        mBuilt = std::move(builder).Build();
    } catch (...) {
        {
            const std::lock_guard lock(mMutex);
            mFailure = std::current_exception();
        }
        mChanged.notify_all();
    }
}

Places PlacesBuilderThread::Build() && {
    Send(true);
    mThread.join();
    if (mFailure) std::rethrow_exception(mFailure);
    return std::move(mBuilt);
}

}  // namespace norvanta::data
