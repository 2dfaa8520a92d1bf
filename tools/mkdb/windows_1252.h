// Text in Windows-1252, the code page in which Excel and Notepad save on a Western European Windows, turned into
// UTF-8 by the C library's iconv. Each of its characters is one byte, so that any piece of a text converts on its
// own, and a line is a line in either encoding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::mkdb {

class Windows1252Decoder {
public:
    // Throws std::runtime_error when the C library cannot convert from that code page.
    Windows1252Decoder();
    ~Windows1252Decoder();
    Windows1252Decoder(const Windows1252Decoder&) = delete;
    Windows1252Decoder& operator=(const Windows1252Decoder&) = delete;

    // text in UTF-8, written into out (its old content dropped). Returns the position in text of the first byte
    // that the code page leaves without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D), out then holding what comes
    // before it; nothing when the whole text converted.
    std::optional<std::size_t> ToUtf8(std::string_view text, std::string& out);

private:
    void* mConverter;  // an iconv_t
};

}  // namespace norvanta::mkdb
