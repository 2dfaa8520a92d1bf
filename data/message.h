// A text a person reads, kept apart from the language it is read in, so that the layers that know nothing of Qt
// (the place model, the storage, the Access reader and its helper, norvanta-mkdb's readers) say what they have to
// say and the layer that shows it puts it into the person's words. A message is an Italian source text, marked with
// NORVANTA_TEXT so that lupdate finds it, with %1 to %9 where its arguments go; each argument is a text shown as it
// is (a file's name, a number, a place's name) or a message of its own:
//
//     throw LoadError(file, Message(NORVANTA_TEXT("storage", "il file non esiste nella cartella %1"), folder));
//
// The marked text's first part is its context, the namespace of the layer that says it (data, storage, access, ui,
// qt, app, mkdb); translations/ holds what each source text is in each other language.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An Italian text a person reads, marked for lupdate (platform/language/CMakeLists.txt tells it the name); both
// parts are string literals.
#define NORVANTA_TEXT(context, source) (::norvanta::data::MarkedText{context, source})

namespace norvanta::data {

struct MarkedText {
    const char* context;
    const char* source;
};

class Message {
public:
    // An empty text.
    Message() = default;
    // The marked text with one argument for each of its %N; a marked text alone is a message too.
    template <class... Arguments>
    Message(MarkedText text, Arguments&&... arguments)
        : mContext(text.context), mText(text.source), mArguments{ArgumentOf(std::forward<Arguments>(arguments))...} {}
    // A source text as the Access reader's helper sends it back, with its context and arguments.
    Message(std::string context, std::string source, std::vector<Message> arguments)
        : mContext(std::move(context)), mText(std::move(source)), mArguments(std::move(arguments)) {}
    // A text shown as it is, in every language.
    static Message Verbatim(std::string text) { return Message(std::move(text)); }

    bool IsVerbatim() const { return mContext.empty(); }
    // The source text's context; empty for a verbatim text.
    const std::string& Context() const { return mContext; }
    // The Italian source text, or the verbatim text.
    const std::string& Text() const { return mText; }
    const std::vector<Message>& Arguments() const { return mArguments; }

    // What the text of a context is in the language shown, or an empty text where there is no translation.
    using Translate = std::function<std::string(const std::string& context, const std::string& source)>;
    // The message in words: each source text as translate gives it (the source itself where it gives nothing),
    // each %1 to %9 in it replaced by that argument in words. A %N with no argument stays as it is, and an
    // argument's own words are never read for % again.
    std::string Words(const Translate& translate) const;
    // The message in Italian, the language of the sources.
    std::string Italian() const;

    friend bool operator==(const Message&, const Message&) = default;

private:
    explicit Message(std::string verbatim) : mText(std::move(verbatim)) {}

    static Message ArgumentOf(Message message) { return message; }
    static Message ArgumentOf(MarkedText text) { return Message(text); }
    static Message ArgumentOf(std::string text) { return Verbatim(std::move(text)); }
    static Message ArgumentOf(std::string_view text) { return Verbatim(std::string(text)); }
    static Message ArgumentOf(const char* text) { return Verbatim(text); }
    static Message ArgumentOf(std::integral auto number) { return Verbatim(std::to_string(number)); }

    std::string mContext;
    std::string mText;
    std::vector<Message> mArguments;
};

// How code that writes what a person reads itself (norvanta-mkdb's progress line and reports) is given the words of
// the language spoken.
using Wording = std::function<std::string(const Message&)>;

// A failure a person is told of: Said() is the message, for the layer that shows it to put into words; what() is it
// in Italian.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(Message said) : std::runtime_error(said.Italian()), mSaid(std::move(said)) {}
    const Message& Said() const { return mSaid; }

private:
    Message mSaid;
};

}  // namespace norvanta::data
