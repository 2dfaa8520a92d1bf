#include "platform/qt/qt_drawing_text.h"

#include "platform/qt/qt_text.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstddef>

namespace norvanta::qt {

namespace {

// The elements that draw something, or hold what does; what else can be named (a gradient, a clip path, a title)
// has no shape of its own.
constexpr std::array<const char*, 13> kDrawnElements{"g",    "a",        "switch",  "path", "rect", "circle", "ellipse",
                                                     "line", "polyline", "polygon", "use",  "text", "image"};

bool IsDrawn(QStringView element) {
    for (const char* drawn : kDrawnElements)
        if (element == QLatin1String(drawn)) return true;
    return false;
}

// A group, a link or a switch draws only what it holds.
bool IsContainer(QStringView element) {
    return element == QLatin1String("g") || element == QLatin1String("a") || element == QLatin1String("switch");
}

// An attribute named href, with any prefix or none: xlink:href, which Qt reads, or SVG 2's plain href.
bool IsHref(QStringView name) { return name == QLatin1String("href") || name.endsWith(QLatin1String(":href")); }

// One change to the text: length characters at `at` replaced by `with`.
struct Edit {
    qsizetype at;
    qsizetype length;
    QString with;
};

// The text with every edit made, in one pass: edits lie in order and do not overlap.
QString Edited(const QString& text, std::vector<Edit>& edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    QString edited;
    qsizetype added = 0;
    for (const Edit& edit : edits) added += edit.with.size() - edit.length;
    edited.reserve(text.size() + std::max<qsizetype>(added, 0));
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        edited.append(QStringView(text).sliced(copied, edit.at - copied));
        edited.append(edit.with);
        copied = edit.at + edit.length;
    }
    edited.append(QStringView(text).sliced(copied));
    return edited;
}

// Where each attribute value of a start tag lies in the text: tag is the tag's text, from its '<' to its '>', which
// the XML reader has found well formed; offset is where it starts in the text.
struct RawAttribute {
    QStringView name;
    qsizetype valueStart;  // in the text, after the quote
    qsizetype valueEnd;    // at the closing quote
};

std::vector<RawAttribute> RawAttributes(QStringView tag, qsizetype offset) {
    std::vector<RawAttribute> attributes;
    qsizetype at = 1;
    const auto skipSpace = [&] {
        while (at < tag.size() && tag[at].isSpace()) ++at;
    };
    while (at < tag.size() && !tag[at].isSpace() && tag[at] != QLatin1Char('>') && tag[at] != QLatin1Char('/')) ++at;
    for (;;) {
        skipSpace();
        if (at >= tag.size() || tag[at] == QLatin1Char('>') || tag[at] == QLatin1Char('/')) return attributes;
        const qsizetype nameStart = at;
        while (at < tag.size() && !tag[at].isSpace() && tag[at] != QLatin1Char('=')) ++at;
        const QStringView name = tag.sliced(nameStart, at - nameStart);
        skipSpace();
        ++at;  // '='
        skipSpace();
        if (at >= tag.size()) return attributes;
        const QChar quote = tag[at++];
        const qsizetype valueStart = at;
        while (at < tag.size() && tag[at] != quote) ++at;
        attributes.push_back({name, offset + valueStart, offset + at});
        ++at;
    }
}

// An element of the document, for counting what the renderer draws: the elements it holds that are drawn with it
// (none for <defs>, whose elements are drawn only where a <use> names them), and the id its <use> names, if it is one.
struct Node {
    std::vector<std::size_t> children;
    QString uses;
};

std::uint64_t AddUpTo(std::uint64_t a, std::uint64_t b, std::uint64_t limit) { return std::min(limit, a + b); }

// How many elements the renderer draws from the root (nodes[0]), each <use> drawing again all that the element it
// names holds, counted up to limit. Worked out once for each element, without recursion (a drawing may nest its
// elements 100,000 deep); a <use> that names an element it lies in draws nothing, as the renderer refuses it, and
// where several elements have the id a <use> names, the largest is counted.
std::uint64_t DrawnCount(const std::vector<Node>& nodes, const QHash<QString, std::vector<std::size_t>>& byId,
                         std::uint64_t limit) {
    enum class State : std::uint8_t { New, Open, Done };
    const std::vector<std::size_t> none;
    std::vector<State> state(nodes.size(), State::New);
    std::vector<std::uint64_t> count(nodes.size(), 1);
    std::vector<std::uint64_t> used(nodes.size(), 0);  // of the largest element the <use> names
    std::vector<std::size_t> next(nodes.size(), 0);    // the next of its children, then of its targets, to add
    std::vector<std::size_t> open{0};
    while (!open.empty()) {
        const std::size_t node = open.back();
        state[node] = State::Open;
        const std::vector<std::size_t>& children = nodes[node].children;
        const auto target = byId.constFind(nodes[node].uses);
        const std::vector<std::size_t>& targets =
            nodes[node].uses.isEmpty() || target == byId.cend() ? none : target.value();
        if (next[node] == children.size() + targets.size()) {
            count[node] = AddUpTo(count[node], used[node], limit);
            state[node] = State::Done;
            open.pop_back();
            continue;
        }
        const bool isChild = next[node] < children.size();
        const std::size_t dependency = isChild ? children[next[node]] : targets[next[node] - children.size()];
        if (state[dependency] == State::New) {
            open.push_back(dependency);
            continue;
        }
        if (state[dependency] == State::Done) {
            if (isChild)
                count[node] = AddUpTo(count[node], count[dependency], limit);
            else
                used[node] = std::max(used[node], count[dependency]);
        }
        ++next[node];
    }
    return count[0];
}

}  // namespace

std::optional<DrawingText> PrepareDrawingText(const QByteArray& drawing, const PictureReferences& pictures) {
    DrawingText prepared{QString::fromUtf8(drawing), {}};
    const QString& text = prepared.text;
    std::vector<NamedElement>& elements = prepared.elements;
    std::vector<qsizetype> nameEnds;  // of each element's start tag's name in the text; -1 when not found
    std::vector<Edit> edits;
    std::vector<Node> nodes;
    QHash<QString, std::vector<std::size_t>> byId;
    struct Open {
        std::size_t node;
        std::optional<std::size_t> element;  // its entry in elements if drawn
        bool definitions = false;            // a <defs>
    };
    std::vector<Open> open;
    QXmlStreamReader reader(text);
    // As the renderer reads it: a prefix no namespace declares (xlink:, often) is no error.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        if (open.empty() && (!nodes.empty() || reader.name() != QLatin1String("svg"))) return std::nullopt;
        const QXmlStreamAttributes attributes = reader.attributes();
        const std::size_t node = nodes.size();
        nodes.emplace_back();
        if (!open.empty() && !open.back().definitions) nodes[open.back().node].children.push_back(node);
        const QString id = attributes.value(QLatin1String("id")).toString();
        if (!id.isEmpty()) byId[id].push_back(node);
        // The start tag ends where the reader is; no '<' stands inside it, and its name follows the '<'.
        const qsizetype tagEnd = reader.characterOffset();
        const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), tagEnd - 1);
        const bool tagFound =
            tagStart >= 0 && QStringView(text).sliced(tagStart + 1).startsWith(reader.qualifiedName());
        if (reader.name() == QLatin1String("use")) {
            for (const QXmlStreamAttribute& attribute : attributes)
                if (IsHref(attribute.qualifiedName()) && attribute.value().trimmed().startsWith(QLatin1Char('#')))
                    nodes[node].uses = attribute.value().trimmed().sliced(1).toString();
        }
        if (reader.name() == QLatin1String("image") && tagFound) {
            for (const RawAttribute& raw :
                 RawAttributes(QStringView(text).sliced(tagStart, tagEnd - tagStart), tagStart)) {
                if (!IsHref(raw.name)) continue;
                const QString reference = attributes.value(raw.name.toString()).toString();
                QString replaced = pictures(reference);
                if (replaced != reference)
                    edits.push_back({raw.valueStart, raw.valueEnd - raw.valueStart, std::move(replaced)});
            }
        }
        if (reader.name() == QLatin1String("title") && !open.empty() && open.back().element) {
            QString& title = elements[*open.back().element].title;
            const QString read = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (title.isEmpty()) title = read;
            continue;  // its end is read
        }
        if (open.empty() || !IsDrawn(reader.name())) {
            open.push_back({node, std::nullopt, reader.name() == QLatin1String("defs")});
            continue;
        }
        NamedElement element;
        element.draws = !IsContainer(reader.name());
        // Only the innermost container that does not draw yet needs telling: those around it were told before.
        if (element.draws) {
            for (auto container = open.rbegin(); container != open.rend(); ++container) {
                if (!container->element) continue;
                if (elements[*container->element].draws) break;
                elements[*container->element].draws = true;
            }
        }
        element.ownId = id;
        element.dataName = attributes.value(QLatin1String("data-name")).toString().trimmed();
        nameEnds.push_back(tagFound ? tagStart + 1 + reader.qualifiedName().size() : -1);
        open.push_back({node, elements.size(), false});
        elements.push_back(std::move(element));
    }
    if (nodes.empty()) return std::nullopt;
    if (reader.hasError())
        throw MapDrawingError(data::Message(NORVANTA_TEXT("qt", "il disegno SVG non è valido alla riga %1, colonna %2"),
                                            reader.lineNumber(), reader.columnNumber()));
    const std::uint64_t allowed = nodes.size() + kMaxRepeatedElements;
    if (DrawnCount(nodes, byId, allowed + 1) > allowed)
        throw MapDrawingError(data::Message(NORVANTA_TEXT("qt",
                                                          "il disegno ripete i suoi elementi con <use> più di %1 "
                                                          "volte"),
                                            kMaxRepeatedElements));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        NamedElement& element = elements[i];
        element.id = element.ownId;
        if (!element.ownId.isEmpty() || (element.dataName.isEmpty() && element.title.isEmpty()) || nameEnds[i] < 0 ||
            !element.draws)
            continue;
        element.id = QStringLiteral("norvanta-shape-%1").arg(i);
        edits.push_back({nameEnds[i], 0, QStringLiteral(" id=\"%1\"").arg(element.id)});
    }
    prepared.text = Edited(text, edits);
    return prepared;
}

std::vector<std::string> ShapeNames(const NamedElement& element) {
    if (!element.draws || element.id.isEmpty()) return {};
    QString idName = element.ownId;
    idName.replace(QLatin1Char('_'), QLatin1Char(' '));
    std::vector<std::string> names;
    for (const QString& name : {element.dataName, element.title, idName.trimmed()})
        if (!name.isEmpty()) names.push_back(FromQt(name));
    return names;
}

}  // namespace norvanta::qt
