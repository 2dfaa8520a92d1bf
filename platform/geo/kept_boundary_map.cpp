#include "platform/geo/kept_boundary_map.h"

#include "data/huge_page_allocator.h"
#include "platform/files/ordinary_file.h"
#include "platform/geo/boundary_file.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace norvanta::geo {

namespace fs = std::filesystem;
using Digest = files::ContentHash::Digest;

namespace {

constexpr char kMagic[8] = {'N', 'V', 'G', 'E', 'O', '0', '0', '1'};

// The entry starts with this, in the byte order of the machine that wrote it, followed by the map's bytes.
struct Header {
    char magic[sizeof kMagic];
    Digest key;
    Digest digest;        // of the map's bytes
    std::uint64_t bytes;  // the map's
};

// The digest of the bytes the map is read from: the file and, for a Shapefile, its .shx, .dbf and .prj, each said
// to be there or not. Nothing when the file itself cannot be read.
std::optional<Digest> SourceDigest(const fs::path& file) {
    std::vector<fs::path> parts{file};
    if (IsShapefile(file))
        for (const char* extension : {".shx", ".dbf", ".prj"})
            parts.push_back(fs::path(file).replace_extension(extension));
    files::ContentHash hash;
    for (const fs::path& part : parts) {
        const std::optional<files::FileDescriptor> fd = files::OpenOrdinaryFile(part, files::Links::Follow);
        struct stat info {};
        if (!fd || fstat(fd->Get(), &info) != 0) {
            if (part == file) return std::nullopt;
            hash.Add("absent");
            continue;
        }
        hash.Add("present").Add(&info.st_size, sizeof info.st_size);
        if (!hash.AddFile(fd->Get(), info.st_size)) return std::nullopt;
    }
    return hash.Result();
}

// The map's bytes, written and read in turn: plain values as they lie in memory, a vector or a text as its length
// followed by its elements.
class MapWriter {
public:
    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        mBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <typename Sequence>
    void PutAll(const Sequence& values) {
        Put(static_cast<std::uint64_t>(values.size()));
        mBytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof values[0]);
    }
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

class MapReader {
public:
    explicit MapReader(std::string_view bytes) : mRest(bytes) {}
    // false when fewer bytes are left than value takes.
    template <typename T>
    bool Take(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (mRest.size() < sizeof value) return false;
        std::memcpy(&value, mRest.data(), sizeof value);
        mRest.remove_prefix(sizeof value);
        return true;
    }
    // false when fewer bytes are left than the elements the length says.
    template <typename Sequence>
    bool TakeAll(Sequence& values) {
        std::uint64_t count = 0;
        if (!Take(count) || count > mRest.size() / sizeof values[0]) return false;
        values.resize(count);
        std::memcpy(values.data(), mRest.data(), count * sizeof values[0]);
        mRest.remove_prefix(count * sizeof values[0]);
        return true;
    }
    bool AtEnd() const { return mRest.empty(); }

private:
    std::string_view mRest;
};

}  // namespace

// A friend of the map and its projection: what it writes is what they hold, and what it reads back holds together as
// a map built from a file does (rings of three vertices or more, each vertex with its detail, features whose rings
// exist), so that nothing drawing it reads outside an array, whatever a damaged entry says.
class BoundaryMapBytes {
public:
    static std::string Write(const BoundaryMap& map) {
        MapWriter out;
        out.Put(map.mProjection.mKind);
        out.Put(map.mProjection.mLongitudeScale);
        out.Put(map.mBounds);
        out.Put(static_cast<std::uint64_t>(map.mKeys.size()));
        for (const std::string& key : map.mKeys) out.PutAll(key);
        out.Put(static_cast<std::uint64_t>(map.mFeatures.size()));
        for (const BoundaryMap::Feature& feature : map.mFeatures) {
            for (const std::string& value : feature.values) out.PutAll(value);
            out.Put(feature.firstRing);
            out.Put(feature.endRing);
            out.Put(feature.bounds);
        }
        out.PutAll(map.mRingStarts);
        out.PutAll(map.mPoints);
        out.PutAll(map.mDetail);
        return out.Bytes();
    }

    static std::optional<BoundaryMap> Read(std::string_view bytes) {
        MapReader in(bytes);
        BoundaryMap map;
        std::uint64_t keys = 0, features = 0;
        if (!in.Take(map.mProjection.mKind) || !in.Take(map.mProjection.mLongitudeScale) || !in.Take(map.mBounds) ||
            !in.Take(keys))
            return std::nullopt;
        for (std::uint64_t key = 0; key < keys; ++key)
            if (!in.TakeAll(map.mKeys.emplace_back())) return std::nullopt;
        if (!in.Take(features)) return std::nullopt;
        for (std::uint64_t each = 0; each < features; ++each) {
            BoundaryMap::Feature& feature = map.mFeatures.emplace_back();
            feature.values.resize(map.mKeys.size());
            for (std::string& value : feature.values)
                if (!in.TakeAll(value)) return std::nullopt;
            if (!in.Take(feature.firstRing) || !in.Take(feature.endRing) || !in.Take(feature.bounds))
                return std::nullopt;
        }
        if (!in.TakeAll(map.mRingStarts) || !in.TakeAll(map.mPoints) || !in.TakeAll(map.mDetail) || !in.AtEnd() ||
            !HoldsTogether(map))
            return std::nullopt;
        return map;
    }

private:
    static bool HoldsTogether(const BoundaryMap& map) {
        using Kind = Projection::Kind;
        const Kind kind = map.mProjection.mKind;
        if ((kind != Kind::Planar && kind != Kind::Equirectangular && kind != Kind::EqualEarth) ||
            !(map.mProjection.mLongitudeScale > 0) || !std::isfinite(map.mProjection.mLongitudeScale))
            return false;
        const std::vector<std::uint32_t>& starts = map.mRingStarts;
        if (starts.empty() || starts.front() != 0 || starts.back() != map.mPoints.size() ||
            map.mDetail.size() != map.mPoints.size() || map.mPoints.size() > BoundaryMapBuilder::kMaxVertices)
            return false;
        for (std::size_t ring = 1; ring < starts.size(); ++ring)
            if (starts[ring] < starts[ring - 1] || starts[ring] - starts[ring - 1] < 3) return false;
        const std::size_t rings = starts.size() - 1;
        for (const BoundaryMap::Feature& feature : map.mFeatures)
            if (feature.firstRing > feature.endRing || feature.endRing > rings) return false;
        for (const Point& point : map.mPoints)
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
        for (const float detail : map.mDetail)
            if (std::isnan(detail) || detail < 0) return false;
        return true;
    }
};

KeptBoundaryMap::KeptBoundaryMap(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    mFile = fs::absolute(file, error);
    const std::optional<Digest> key = error ? std::nullopt : SourceDigest(mFile);
    if (folder.empty() || !key) return;
    mKey = *key;
    // One kept map for each file: a file edited replaces its map rather than adding one.
    mName = files::ContentHash::Hex(files::ContentHash().Add(mFile.string()).Result()) + ".geo";
    mFolder = files::CacheFolder::Open(folder);
}

std::optional<BoundaryMap> KeptBoundaryMap::Find() const {
    std::optional<files::CacheFolder::Entry> entry = mFolder ? mFolder->Find(mName, mFile) : std::nullopt;
    Header header{};
    if (!entry || !entry->Read(&header, sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.key != mKey || entry->Size() != header.bytes || header.bytes > files::CacheFolder::kMaxBytes)
        return std::nullopt;
    // Read into huge pages when large: the world's start-up takes 4,741 page faults instead of 5,227 reading its 1.98
    // MB map so (medians of 21 launches in turn, perf stat).
    std::vector<char, data::HugePageAllocator<char>> bytes(header.bytes);
    if (!entry->Read(bytes.data(), bytes.size()) ||
        files::ContentHash().Add(bytes.data(), bytes.size()).Result() != header.digest)
        return std::nullopt;
    return BoundaryMapBytes::Read(std::string_view(bytes.data(), bytes.size()));
}

void KeptBoundaryMap::Keep(const BoundaryMap& map) const {
    if (!mFolder || SourceDigest(mFile) != mKey) return;
    const std::string bytes = BoundaryMapBytes::Write(map);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = mKey;
    header.digest = files::ContentHash().Add(bytes.data(), bytes.size()).Result();
    header.bytes = bytes.size();
    files::CacheFolder::NewEntry entry = mFolder->Start(mName, mFile);
    if (entry.Write(&header, sizeof header) && entry.Write(bytes.data(), bytes.size())) entry.Keep();
}

BoundaryMap ReadBoundaryFileKept(const fs::path& folder, const fs::path& file) {
    const KeptBoundaryMap kept(folder, file);
    if (std::optional<BoundaryMap> map = kept.Find()) return std::move(*map);
    BoundaryMap map = ReadBoundaryFile(file);
    kept.Keep(map);
    return map;
}

}  // namespace norvanta::geo
