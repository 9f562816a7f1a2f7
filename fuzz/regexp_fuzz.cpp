// The regular-expression compiler and matcher: the input is split into a
// flags byte, a pattern and a text at its first two NUL bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "search/regexp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    int flags = data[0];
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    std::size_t cut = rest.find('\0');
    std::string pattern = rest.substr(0, cut);
    std::string text = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    text = text.substr(0, text.find('\0'));
    // The text in a buffer of exactly its size, so a read past its end is caught.
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    text.copy(buffer.get(), text.size());
    buffer[text.size()] = 0;
    Regexp *re = regexpCompile(pattern.c_str(), flags & 0x0F, (flags & 0x10) ? "[a-z]" : nullptr);
    if (re == nullptr)
        return 0;
    // Passing over the starts a failed leading repetition covered finds what
    // trying every start finds.
    Regexp *every = regexpCompile(pattern.c_str(), flags & 0x0F, (flags & 0x10) ? "[a-z]" : nullptr);
    every->skipKnownFailures = false;
    auto same = [&](int from, int to) {
        int found = regexpExec(re, buffer.get(), from, to);
        if (found != regexpExec(every, buffer.get(), from, to) ||
            (found && (re->matchStart != every->matchStart || re->matchEnd != every->matchEnd)))
            __builtin_trap();
    };
    int n = static_cast<int>(text.size());
    same(0, n);
    if (n > 0)
        same(n - 1, 0);
    regexpFree(every);
    regexpFree(re);
    return 0;
}
