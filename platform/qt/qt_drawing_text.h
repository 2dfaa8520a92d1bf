// A map drawing's text as Qt's SVG renderer is given it, read once from start to end (its cost grows with its
// size, never faster):
// - each named element that draws is given an id, so that the renderer can draw it alone;
// - the pictures its <image> elements show come only from data: URLs or from ordinary files in the drawing's own
//   folder, read here without waiting (platform/files/ordinary_file.h) and put into the text as data: URLs; any other
//   reference (another folder, a link, a FIFO, /dev/stdin, a URL) shows nothing, and no picture that is itself a
//   drawing is shown, as its own repeats would go unchecked. The renderer would otherwise open what the text names,
//   from the current folder, and wait on a FIFO for ever;
// - a drawing that repeats its elements through <use> more than kMaxRepeatedElements times is refused: a few
//   kilobytes of <use> of <use> ask for billions of elements, which the renderer would draw for hours.
#pragma once

#include "data/message.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace norvanta::qt {

// Why an SVG drawing cannot be shown, as the rest of a sentence: "il disegno ... ".
class MapDrawingError : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

// How many elements <use> may draw beyond the drawing's own: some hundred times the demo map's, and a second or two
// of the renderer's time.
inline constexpr std::uint64_t kMaxRepeatedElements = 1'000'000;

// A named element as the drawing's text has it.
struct NamedElement {
    QString id;        // the id to render it by: its own, or one given to it here
    QString dataName;  // empty when none
    QString title;
    QString ownId;       // as the drawing gives it
    bool draws = false;  // false for a container that holds nothing drawn
};

struct DrawingText {
    QString text;  // for the renderer
    // Every drawn element but the root, in the order they begin, named or not.
    std::vector<NamedElement> elements;
};

// The text of drawing (UTF-8) for the renderer. folder is the drawing's folder, whose ordinary files its pictures
// may show (each of at most maxPictureBytes); empty, none. Nothing when drawing is no SVG: its first element is
// not <svg>. Throws MapDrawingError when it is one that cannot be read (malformed XML) or repeats too much.
std::optional<DrawingText> PrepareDrawingText(const QByteArray& drawing, const QString& folder,
                                              std::uint64_t maxPictureBytes);

}  // namespace norvanta::qt
