#include "data/places_builder_thread.h"

#include "data/place_source_rules.h"
#include "data/places_builder.h"
#include "data/short_bytes.h"

#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace norvanta::data {

namespace {

// A batch is sent once it holds this many rows, or when the next row's bytes do not fit in its kBatchBytes, which
// keeps each hand-over cheap beside the rows' work.
constexpr std::size_t kBatchRows = 4096;
constexpr std::size_t kBatchBytes = 1 << 19;
// A value longer than the longest name then never fits in a batch's room, and comes to MakeRoom, which refuses it.
static_assert(kBatchBytes <= kMaxNameBytes);
// The reader waits while this many batches are still to be built, so that a slow build does not fill the memory
// (16 MB at most). The building thread falls behind while the window is made beside it: with 4, in 3 of 12 launches
// of the world the reader waited 4.2-8.6 ms for it, with 16 in none (load 2.5, timed in the program).
constexpr std::size_t kBatchesAhead = 16;
// What a row takes in a source beside its values' bytes, about: in an SQLite table, its number, its record's header,
// where its cell lies on the page, and a page's spare room.
constexpr std::uint64_t kSourceBytesPerRow = 12;

}  // namespace

PlacesBuilderThread::Batch::Batch()
    : bytes(std::make_unique_for_overwrite<char[]>(kBatchBytes)),
      bytesRoom(kBatchBytes),
      rows(std::make_unique<PlaceValues[]>(kBatchRows)) {}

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

// The row goes into the batch as the builder takes it, its values viewing their copies, which the builder then takes
// as they stand: the building thread takes the world's 148,038 places in 173.0 M instructions instead of 193.3 M
// making each batch's rows anew of its values' ends, and the reading thread 336.5 M instead of 341.3 M (callgrind). The
// copies are made a word at a time into room made at once (Batch): at a million places the window was shown after 453
// ms instead of 465, the reading thread taking 331 ms of processor time instead of 338, than with each value inserted
// into vectors that check their room (medians of launches in turn, perf).
void PlacesBuilderThread::Add(const PlaceValues& values) {
    for (;;) {
        Batch& batch = *mFilling;
        PlaceValues& row = batch.rows[batch.rowsUsed];
        row = values;
        // Where the copies go and the room left are kept in locals, which stores through char pointers cannot
        // change: the world's start-up takes 331.5 M instructions on the reading thread instead of 332.5 M (callgrind)
        // with the batch's own counts.
        char* const from = batch.bytes.get() + batch.bytesUsed;
        char* to = from;
        std::size_t left = batch.bytesRoom - batch.bytesUsed;
        bool fits = true;
        for (std::optional<std::string_view>& value : row) {
            if (!value) continue;
            const std::size_t size = value->size();
            if (size > left) {
                fits = false;
                break;
            }
            CopyBytes(to, *value);
            value = std::string_view(to, size);
            to += size;
            left -= size;
        }
        if (fits) {
            batch.bytesUsed += static_cast<std::size_t>(to - from);
            if (++batch.rowsUsed == kBatchRows) Send(false);
            return;
        }
        MakeRoom(values);  // the bytes copied of the row are left behind, and the row copied again
    }
}

void PlacesBuilderThread::MakeRoom(const PlaceValues& values) {
    std::size_t rowBytes = 0;
    for (const std::optional<std::string_view>& value : values) {
        if (!value) continue;
        if (value->size() > kMaxNameBytes) throw std::length_error("a value longer than the longest name");
        rowBytes += value->size();
    }
    if (mFilling->rowsUsed > 0) Send(false);
    if (rowBytes > mFilling->bytesRoom) {
        // A row of values longer than a batch's bytes (some of half a megabyte at least) has room of its own, and
        // none left: the next row that has bytes comes here, and to a batch whose room Send makes as any batch's.
        mFilling->bytes = std::make_unique_for_overwrite<char[]>(rowBytes);
        mFilling->bytesRoom = rowBytes;
    }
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
    if (mFilling->bytesRoom != kBatchBytes) {
        // No value longer than the longest name may fit in a batch's room (Add leaves the check to MakeRoom).
        mFilling->bytes = std::make_unique_for_overwrite<char[]>(kBatchBytes);
        mFilling->bytesRoom = kBatchBytes;
    }
    mFilling->bytesUsed = 0;
    mFilling->rowsUsed = 0;
}

void PlacesBuilderThread::Run() {
    try {
        PlacesBuilder builder;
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
            const std::span<const PlaceValues> rows(batch->rows.get(), batch->rowsUsed);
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
