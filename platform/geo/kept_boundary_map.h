// A boundary file's map as the program prepared it (its outlines projected, each vertex's detail worked out, the
// features' texts that name them), kept in the person's cache folder from one start-up to the next, so that a later
// start reads it back instead of parsing the file and working the detail out again. For Natural Earth's 1:50m world
// (241 countries, 98,000 vertices, 3.9 MB of GeoJSON) that is 10.8 M instructions, 2.5 M of them the digest of the
// file, instead of 125 M (callgrind on BM_BoundaryMap/world); medians 2.0-5.5 ms instead of 33-39 ms.
//
// A kept map belongs to one boundary file (by its absolute path): it is found again only for the same bytes of the
// file (and of a Shapefile's .shx, .dbf and .prj), and only when its own bytes are those kept (their digest) and
// hold together as a map; anything else is passed over, and the map read from the file takes its place. It is an
// entry of the program's cache folder (platform/files/cache_folder.h), which says what may be kept there and how: a
// folder that cannot be used keeps nothing, and says nothing.
#pragma once

#include "platform/files/cache_folder.h"
#include "platform/files/content_hash.h"
#include "platform/geo/boundary_map.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace norvanta::geo {

class KeptBoundaryMap {
public:
    // The map of the boundary file file, kept in the cache folder folder; an empty folder keeps nothing, and neither
    // does a file whose bytes cannot be read.
    KeptBoundaryMap(const std::filesystem::path& folder, const std::filesystem::path& file);

    // The kept map; nothing when none is kept for the file's bytes, or what is kept is not whole or not a map.
    std::optional<BoundaryMap> Find() const;
    // Keeps map in place of what was kept, whole or not at all; nothing when the file's bytes are no longer those
    // this object was made for (it changed while it was read).
    void Keep(const BoundaryMap& map) const;

private:
    std::shared_ptr<const files::CacheFolder> mFolder;  // none: nothing is kept
    std::string mName;
    std::filesystem::path mFile;  // absolute
    files::ContentHash::Digest mKey{};
};

// The map of file, as ReadBoundaryFile gives it: the one kept in the cache folder folder for the file's bytes where
// there is one, else read from the file and kept there for the next time. Throws as ReadBoundaryFile does.
BoundaryMap ReadBoundaryFileKept(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace norvanta::geo
