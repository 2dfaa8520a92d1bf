/*
 * Reads a Shapefile as a BoundaryMap through shapelib, opening the .shp and its .dbf with hooks
 * that send shapelib's error messages into a thread-local string. Each failure message is built
 * with Said, which appends that message when there is one. After checking that the file holds
 * polygons, each non-empty record becomes one feature of a BoundaryMapBuilder: first its string
 * fields, then one ring for each of its parts. The builder's AddRing calls therefore follow the
 * AddFeature they belong to. Finally the map is built with the coordinate kind that the .prj
 * beside the file declares.
 */
#include "platform/geo/shapefile.h"

#include "data/text.h"
#include "platform/geo/boundary_error.h"

#include <shapefil.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvanta::geo {

namespace {

namespace fs = std::filesystem;

// What shapelib last said went wrong, on this thread; its hooks take no context of their own.
thread_local std::string lastError;

// A null message is kept as empty, so Said adds nothing for it.
void KeepError(const char* message) { lastError = message != nullptr ? message : ""; }

// Only the error hook is replaced. The same hooks go to both opens, so a failure in either the
// .shp or the .dbf reaches lastError.
SAHooks Hooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = &KeepError;
    return hooks;
}

// These deleters let the unique_ptrs below close handles and free shapes on every throw path.
struct CloseShapes {
    void operator()(SHPHandle shapes) const { SHPClose(shapes); }
};
struct CloseRecords {
    void operator()(DBFHandle records) const { DBFClose(records); }
};
struct DestroyShape {
    void operator()(SHPObject* shape) const { SHPDestroyObject(shape); }
};

// The refusal of the record-th shape, counted from 0.
data::Message Damaged(int record) {
    // The message counts from 1, so record 0 is reported as shape 1.
    return data::Message(NORVANTA_TEXT("geo", "ha la forma %1 danneggiata"), record + 1);
}

// cause, with what shapelib said of it where it said something.
data::Message Said(data::Message cause) {
    if (lastError.empty()) return cause;
    // std::exchange empties lastError, so a later message does not repeat an error already
    // reported.
    return data::Message(NORVANTA_TEXT("geo", "%1 (%2)"), cause, std::exchange(lastError, {}));
}

// A field's text as UTF-8: as it stands when it reads as UTF-8, else each byte a Latin-1 character.
std::string AsUtf8(std::string_view text) {
    // Text that already reads as UTF-8 is returned unchanged.
    if (data::IsValidUtf8(text)) return std::string(text);
    std::string converted;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            converted += byte;
        } else {
            // Each byte from 0x80 up becomes two UTF-8 bytes. For example, 0xE9 gives 0xC0|3 =
            // 0xC3, then 0x80|0x29 = 0xA9.
            converted += static_cast<char>(0xC0 | code >> 6);
            converted += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return converted;
}

std::string Trimmed(std::string_view text) {
    // Only spaces are trimmed, not tabs. All-space text gives an empty string; otherwise
    // find_last_not_of cannot fail, since a non-space exists.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// How the .prj beside file says its coordinates are to be taken.
BoundaryMapBuilder::Coordinates CoordinatesOf(const fs::path& file) {
    const fs::path path = fs::path(file).replace_extension(".prj");
    std::error_code failed;
    // Only an ordinary file: opening a FIFO would wait for a writer.
    if (!fs::is_regular_file(path, failed)) return BoundaryMapBuilder::Coordinates::Guess;
    std::ifstream prj(path);
    // Only the first 256 bytes are read, which is enough to see the leading keyword. gcount
    // shrinks the text for a shorter file.
    std::string text(256, '\0');
    prj.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(prj.gcount()));
    // Leading whitespace and a UTF-8 byte order mark are skipped before the keyword is compared.
    // compare stops at the end of a shorter text, which then does not match.
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string::npos) return BoundaryMapBuilder::Coordinates::Guess;
    if (text.compare(first, 6, "GEOGCS") == 0) return BoundaryMapBuilder::Coordinates::Degrees;
    if (text.compare(first, 6, "PROJCS") == 0) return BoundaryMapBuilder::Coordinates::Planar;
    return BoundaryMapBuilder::Coordinates::Guess;
}

// The text fields of record, by name.
std::vector<std::pair<std::string, std::string>> TextsOf(DBFHandle records, int record) {
    std::vector<std::pair<std::string, std::string>> texts;
    // Records missing from the .dbf give no texts, but their shapes are still added.
    if (records == nullptr || record >= DBFGetRecordCount(records)) return texts;
    for (int field = 0; field < DBFGetFieldCount(records); ++field) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        // Only string fields are kept; numeric and date fields are left out.
        if (DBFGetFieldInfo(records, field, name, nullptr, nullptr) != FTString) continue;
        if (DBFIsAttributeNULL(records, record, field)) continue;
        const char* text = DBFReadStringAttribute(records, record, field);
        if (text != nullptr) texts.emplace_back(AsUtf8(name), AsUtf8(Trimmed(text)));
    }
    return texts;
}

}  // namespace

BoundaryMap ReadShapefile(const fs::path& file) {
    const SAHooks hooks = Hooks();
    // Clearing the string keeps a message left from an earlier read on this thread out of this
    // read's errors.
    lastError.clear();
    const std::unique_ptr<SHPInfo, CloseShapes> shapes(SHPOpenLL(file.c_str(), "rb", const_cast<SAHooks*>(&hooks)));
    if (!shapes)
        throw BoundaryError(Said(NORVANTA_TEXT("geo", "non si può aprire come Shapefile, con il suo .shx accanto")));
    const std::unique_ptr<DBFInfo, CloseRecords> records(
        DBFOpenLL(fs::path(file).replace_extension(".dbf").c_str(), "rb", const_cast<SAHooks*>(&hooks)));
    if (!records)
        throw BoundaryError(Said(NORVANTA_TEXT("geo", "non ha accanto il suo .dbf leggibile, con i nomi delle forme")));
    int count = 0;
    int type = 0;
    SHPGetInfo(shapes.get(), &count, &type, nullptr, nullptr);
    // Z and M polygons are accepted along with plain ones; for any other type, the type code is
    // shown in the message.
    if (type != SHPT_POLYGON && type != SHPT_POLYGONZ && type != SHPT_POLYGONM)
        throw BoundaryError(data::Message(NORVANTA_TEXT("geo", "non contiene poligoni ma forme di tipo %1"), type));

    BoundaryMapBuilder builder;
    // The ring vector is reused across parts and records, which keeps its allocation.
    std::vector<Point> ring;
    for (int record = 0; record < count; ++record) {
        const std::unique_ptr<SHPObject, DestroyShape> shape(SHPReadObject(shapes.get(), record));
        if (!shape) throw BoundaryError(Said(Damaged(record)));
        // Null and empty shapes add no feature, so the map may hold fewer features than count.
        if (shape->nSHPType == SHPT_NULL || shape->nVertices == 0) continue;
        builder.AddFeature(TextsOf(records.get(), record));
        for (int part = 0; part < shape->nParts; ++part) {
            const int first = shape->panPartStart[part];
            // A part ends where the next part starts, or at nVertices for the last part. For
            // example, starts {0, 5} with 9 vertices give the rings 0–5 and 5–9.
            const int end = part + 1 < shape->nParts ? shape->panPartStart[part + 1] : shape->nVertices;
            // The bounds are checked before padfX and padfY are indexed, because the file's part
            // starts are not otherwise checked.
            if (first < 0 || end > shape->nVertices || first > end) throw BoundaryError(Damaged(record));
            ring.clear();
            for (int vertex = first; vertex < end; ++vertex)
                ring.push_back({shape->padfX[vertex], shape->padfY[vertex]});
            builder.AddRing(ring);
        }
    }
    // When the .prj is missing or unrecognised, Guess leaves the choice of coordinates to the
    // builder.
    return std::move(builder).Build(CoordinatesOf(file));
}

}  // namespace norvanta::geo
