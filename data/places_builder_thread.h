// Builds the place model on a thread of its own while the caller reads the rows: each row's values are copied into
// a batch, and each full batch goes to the thread, which hands its rows to a PlacesBuilder and, once the last row
// has come, builds the model. The reader pays a copy of the values; the names' look-ups, their sort and the
// numbering run beside it, on the second processor. At a million places that is some 200 ms of stepping SQLite
// with about 150 ms of building beside it, instead of one after the other.
#pragma once

#include "data/places.h"
#include "data/row_sink.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace norvanta::data {

class PlacesBuilderThread final : public RowSink {
public:
    // sourceBytes: the size of what the rows come from, by which the first batch guesses how many rows will come, so
    // that the model's tables are made about that large at once (0: no guess; they grow as the rows come).
    explicit PlacesBuilderThread(std::uint64_t sourceBytes = 0);
    // Stops the thread, dropping what it built, when Build was not called (the reading failed).
    ~PlacesBuilderThread() override;
    PlacesBuilderThread(const PlacesBuilderThread&) = delete;
    PlacesBuilderThread& operator=(const PlacesBuilderThread&) = delete;

    // Takes the next row. Throws what the thread threw (std::bad_alloc, say), which ends the reading, and
    // std::length_error for a value longer than kMaxNameBytes, which the source rules refuse before.
    void Add(const PlaceValues& values) override;

    // The place model of every row taken, once the thread has built it; rethrows what the thread threw.
    Places Build() &&;

private:
    // Rows as the builder takes them, their values' bytes one after the other in bytes, where no view of them ever
    // moves. A row goes in whole where its bytes fit in the room left.
    struct Batch {
        Batch();
        std::unique_ptr<char[]> bytes;
        std::size_t bytesRoom;
        std::unique_ptr<PlaceValues[]> rows;  // views of bytes
        std::size_t bytesUsed = 0;
        std::size_t rowsUsed = 0;
    };

    // Where the row values does not fit in the batch being filled: sends that batch, and makes room for a row longer
    // than a batch's bytes. Throws std::length_error for a value longer than kMaxNameBytes.
    void MakeRoom(const PlaceValues& values);
    void Run();
    // Hands the batch being filled to the thread; with last, says that no batch comes after it.
    void Send(bool last);

    std::uint64_t mSourceBytes;
    std::unique_ptr<Batch> mFilling;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::unique_ptr<Batch>> mSent;      // full batches, oldest first
    std::vector<std::unique_ptr<Batch>> mEmptied;  // batches the thread is done with, to fill again
    bool mLast = false;                            // the last batch has been sent
    bool mStop = false;                            // the reading failed: the thread stops
    std::exception_ptr mFailure;                   // what the thread threw
    Places mBuilt;
    std::thread mThread;
};

}  // namespace norvanta::data
