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
    int n = static_cast<int>(text.size());
    regexpExec(re, buffer.get(), 0, n);
    if (n > 0)
        regexpExec(re, buffer.get(), n - 1, 0);
    regexpFree(re);
    return 0;
}
