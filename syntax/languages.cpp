#include "syntax/languages.h"

#include <cstring>
#include <string_view>

#include "syntax/language_descriptions.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithFolded(std::string_view name, std::string_view ending) {
    if (ending.size() > name.size())
        return false;
    std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (lowerAscii(tail[i]) != ending[i])
            return false;
    return true;
}

// The name after the last '/'.
std::string_view baseName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// How much of the first line is read: an interpreter and its options fit
// well within it, and a huge first line is not walked.
constexpr int firstLineLimit = 256;

// The words of the first line after "#!", blank separated.
class FirstLineWords {
public:
    explicit FirstLineWords(const TextCell *text) {
        for (int i = 0; i < firstLineLimit && text[i].ch && text[i].ch != '\n' && text[i].ch != '\r'; ++i)
            line[length++] = static_cast<char>(text[i].ch);
    }
    bool isInterpreterLine() const { return length >= 2 && line[0] == '#' && line[1] == '!'; }

    // The next word, or an empty one at the line's end.
    std::string_view next() {
        while (at < length && isBlank(line[at]))
            ++at;
        int from = at;
        while (at < length && !isBlank(line[at]))
            ++at;
        return {line + from, static_cast<std::size_t>(at - from)};
    }
    void skipMarker() { at = 2; }

private:
    char line[firstLineLimit];
    int length = 0, at = 0;
};

// The interpreter's name: "env" passed over with its options and settings,
// and a version after the name dropped (python3.11 is python).
std::string_view interpreterOf(FirstLineWords &words) {
    words.skipMarker();
    std::string_view program = baseName(words.next());
    if (program == "env")
        do
            program = words.next();
        while (!program.empty() && (program[0] == '-' || program.find('=') != std::string_view::npos));
    program = baseName(program);
    while (!program.empty() && ((program.back() >= '0' && program.back() <= '9') || program.back() == '.'))
        program.remove_suffix(1);
    return program;
}

}  // namespace

int languageFromName(const char *name) {
    if (!name)
        return langNone;
    const std::string_view path(name), base = baseName(path);
    for (const LanguageDescription &language : languageDescriptions()) {
        for (const char *fileName : language.fileNames)
            if (base == fileName)
                return language.code;
        for (const char *ending : language.extensions)
            if (endsWithFolded(path, ending))
                return language.code;
    }
    return langNone;
}

int languageFromFirstLine(const TextCell *text) {
    if (text == nullptr)
        return langNone;
    FirstLineWords words(text);
    if (!words.isInterpreterLine())
        return langNone;
    const std::string_view program = interpreterOf(words);
    for (const LanguageDescription &language : languageDescriptions())
        for (const char *interpreter : language.interpreters)
            if (program == interpreter)
                return language.code;
    return langNone;
}

int languageOf(const char *name, const TextCell *text) {
    const int byName = languageFromName(name);
    return byName != langNone ? byName : languageFromFirstLine(text);
}

const char *lineCommentMarker(int language) {
    const LanguageDescription *description = describeLanguage(language);
    return description != nullptr && !description->lineComments.empty() ? description->lineComments.front() : "//";
}
