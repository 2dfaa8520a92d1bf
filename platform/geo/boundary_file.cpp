/*
 * Tells GeoJSON from a Shapefile by the file's extension, checks each file it will read for
 * existence, kind and size, and hands the file to the matching reader. A Shapefile needs its .dbf
 * beside it, while its .shx is checked only when there is one. Every refusal is a BoundaryError
 * whose text finishes a sentence that names the file.
 */
#include "platform/geo/boundary_file.h"

#include "platform/geo/boundary_error.h"
#include "platform/geo/geojson.h"
#include "platform/geo/shapefile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace norvanta::geo {

namespace {

namespace fs = std::filesystem;

// Lower-cased so that any case matches: "Map.GeoJSON" gives ".geojson".
std::string LowerExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Refuses a file that is not there, not an ordinary file (a FIFO would hold the reader until someone writes to it)
// or past the size bound.
void CheckSize(const fs::path& file) {
    std::error_code failed;
    const std::uintmax_t bytes = fs::file_size(file, failed);
    if (failed) throw BoundaryError(data::Message(NORVANTA_TEXT("geo", "non si può leggere (%1)"), failed.message()));
    if (!fs::is_regular_file(file, failed)) throw BoundaryError(NORVANTA_TEXT("geo", "non è un file ordinario"));
    // The sizes are shown in whole megabytes: a 300 MB file reads "300" against the bound's "256".
    if (bytes > kMaxBoundaryFileBytes)
        throw BoundaryError(data::Message(NORVANTA_TEXT("geo", "occupa %1 MB, più dei %2 che il programma legge"),
                                          bytes >> 20, kMaxBoundaryFileBytes >> 20));
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that ends before the size it had leaves in failed, and is refused.
    std::string text(static_cast<std::size_t>(fs::file_size(file)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) throw BoundaryError(data::Message(NORVANTA_TEXT("geo", "non si può leggere (%1)"), std::strerror(errno)));
    return text;
}

}  // namespace

bool IsBoundaryFile(const fs::path& file) {
    const std::string extension = LowerExtension(file);
    return extension == ".geojson" || IsShapefile(file);
}

bool IsShapefile(const fs::path& file) { return LowerExtension(file) == ".shp"; }

BoundaryMap ReadBoundaryFile(const fs::path& file) {
    if (!IsBoundaryFile(file)) throw BoundaryError(NORVANTA_TEXT("geo", "non è un file di confini (.geojson o .shp)"));
    CheckSize(file);
    // GeoJSON is handed over as its text, a Shapefile as its path.
    if (!IsShapefile(file)) return ReadGeoJson(ReadWhole(file));
    // replace_extension works on a copy, so "a.SHP" looks for "a.dbf" in lower case.
    const fs::path records = fs::path(file).replace_extension(".dbf");
    std::error_code failed;
    if (!fs::exists(records, failed))
        throw BoundaryError(NORVANTA_TEXT("geo", "non ha accanto il suo .dbf, con i nomi delle forme"));
    CheckSize(records);
    const fs::path index = fs::path(file).replace_extension(".shx");
    // exists with an error code gives false when it fails, so an .shx that cannot be looked at is
    // passed over.
    if (fs::exists(index, failed)) CheckSize(index);
    return ReadShapefile(file);
}

}  // namespace norvanta::geo
