// The terminal input decoder on any byte stream, with the wait running out
// at the places the input says.
#include <cstddef>
#include <cstdint>

#include "tv/platform/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::chrono::milliseconds now{0};
    InputDecoder decoder([&] { return now; });
    decoder.defineKey(1000, "KEY_LEFT");
    decoder.defineKey(1001, "KEY_RESIZE");
    TEvent event;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t b = data[i];
        if (b == 0xFF && i + 1 < size) {
            // An escape of our own: a pause of the next byte's milliseconds.
            now += std::chrono::milliseconds(data[++i] * 8);
            if (decoder.pending())
                decoder.expire();
        } else if (b == 0xFE) {
            decoder.feedKey(1000 + (i & 1));
        } else {
            decoder.feedChar(b);
        }
        while (decoder.next(event)) {
        }
    }
    decoder.expire();
    while (decoder.next(event)) {
    }
    return 0;
}
