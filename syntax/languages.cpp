#include "syntax/languages.h"

#include <cstring>

namespace {

struct Extension {
    const char *ending;
    int language;
};

// Tested in this order; the first ending that matches decides.
constexpr Extension extensions[] = {
    {".c", langC},          {".cpp", langC},        {".h", langC},          {".asm", langAssembly},
    {".asi", langAssembly}, {".inc", langAssembly}, {".nas", langAssembly}, {".rc", langResource},
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithFolded(const char *name, std::size_t nameLength, const char *ending) {
    std::size_t endingLength = std::strlen(ending);
    if (endingLength > nameLength)
        return false;
    const char *tail = name + nameLength - endingLength;
    for (std::size_t i = 0; i < endingLength; ++i)
        if (lowerAscii(tail[i]) != ending[i])
            return false;
    return true;
}

}  // namespace

int languageFromName(const char *name) {
    if (!name)
        return langNone;
    std::size_t length = std::strlen(name);
    for (const Extension &e : extensions)
        if (endsWithFolded(name, length, e.ending))
            return e.language;
    return langNone;
}
