/*
 * Builds the clipboard escape sequence: the text is base64-encoded three bytes at a time into four
 * digits and wrapped between the OSC 52 introducer and BEL.
 */
#include "tv/platform/osc52.h"

#include <algorithm>

std::string base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string osc52Sequence(std::string_view text) {
    if (text.size() > osc52Limit)
        return {};
    return "\x1b]52;c;" + base64(text) + "\x07";
}
