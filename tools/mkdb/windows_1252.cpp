#include "tools/mkdb/windows_1252.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace norvanta::mkdb {

namespace {

// Every character of the code page lies in Unicode's first plane, at most three bytes in UTF-8 (the euro sign).
constexpr std::size_t kMostUtf8BytesPerByte = 3;

iconv_t Converter(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

Windows1252Decoder::Windows1252Decoder() : mConverter(iconv_open("UTF-8", "WINDOWS-1252")) {
    if (Converter(mConverter) == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("la conversione da windows-1252 non è disponibile (") +
                                 std::strerror(errno) + ").");
}

Windows1252Decoder::~Windows1252Decoder() { iconv_close(Converter(mConverter)); }

std::optional<std::size_t> Windows1252Decoder::ToUtf8(std::string_view text, std::string& out) {
    out.resize(text.size() * kMostUtf8BytesPerByte);
    char* in = const_cast<char*>(text.data());  // iconv's signature; it does not write there
    std::size_t inLeft = text.size();
    char* written = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(Converter(mConverter), &in, &inLeft, &written, &outLeft);
    out.resize(out.size() - outLeft);
    if (done != static_cast<std::size_t>(-1)) return std::nullopt;
    if (errno != EILSEQ) throw std::logic_error(std::string("iconv: ") + std::strerror(errno));
    return static_cast<std::size_t>(in - text.data());
}

}  // namespace norvanta::mkdb
