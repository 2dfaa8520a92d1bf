// A map drawing's text as Qt's SVG renderer is given it, read once from start to end (its cost grows with its
// size, never faster), and the names of its shapes:
// - each named element that draws is given an id, so that the renderer can draw it alone;
// - each <image>'s reference becomes what the caller makes of it: the window lets its pictures come only from data:
//   URLs or its own folder (qt_drawing_pictures.h), norvanta-mkdb, which only names the shapes, leaves them;
// - a drawing that repeats its elements through <use> more than kMaxRepeatedElements times is refused: a few
//   kilobytes of <use> of <use> ask for billions of elements, which the renderer would draw for hours.
// Qt Core only, so that norvanta-mkdb names a drawing's shapes as the window does without a window's libraries.
#pragma once

#include "data/message.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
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

// What an <image>'s reference becomes in the text for the renderer; the reference itself leaves it as it is.
using PictureReferences = std::function<QString(const QString& reference)>;

// The text of drawing (UTF-8) for the renderer, each <image>'s reference as pictures makes it. Nothing when drawing
// is no SVG: its first element is not <svg>. Throws MapDrawingError when it is one that cannot be read (malformed
// XML) or repeats too much.
std::optional<DrawingText> PrepareDrawingText(const QByteArray& drawing, const PictureReferences& pictures);

// The names of element as a shape of the map, the ones set on purpose first: data-name, title, then its id with each
// underscore read as a space (an id cannot hold spaces); each trimmed, none empty. Empty when it is no shape: it
// draws nothing, has no id to be drawn by, or no name.
std::vector<std::string> ShapeNames(const NamedElement& element);

}  // namespace norvanta::qt
