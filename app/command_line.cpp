/*
 * Turns argv into file names with optional line numbers, and sorts a name by what it reaches on
 * disk. commandLineFiles walks the arguments in order and holds a "+N" line until the next name
 * takes it. Each name goes through withLineSuffix, which splits off a trailing ":N" only when stat
 * finds no file with the whole name. lineNumber parses the digits for both forms, and nameKind
 * answers from stat of the path, or else of its folder.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

namespace {
// A line number of decimal digits only, at least 1; nothing for other text.
std::optional<int> lineNumber(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Clamping at each step keeps the value from overflowing: "99999999999" stops at INT_MAX,
        // and "0" becomes 1 on return.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return std::max(static_cast<int>(value), 1);
}

bool exists(const std::string &name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0;
}

// "NAME:N" split into NAME and N when no file has the whole name.
CommandLineFile withLineSuffix(const std::string &argument) {
    auto colon = argument.rfind(':');
    // A leading colon, as in ":5", leaves the argument whole as a name.
    if (colon == std::string::npos || colon == 0 || exists(argument))
        return {argument, -1};
    auto line = lineNumber(std::string_view(argument).substr(colon + 1));
    if (!line)
        return {argument, -1};
    return {argument.substr(0, colon), *line};
}
}  // namespace

std::vector<CommandLineFile> commandLineFiles(int argc, char **argv) {
    std::vector<CommandLineFile> files;
    int pendingLine = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // A lone "+", or "+" followed by anything but digits, falls through and is taken as a
        // name.
        if (argument.size() > 1 && argument[0] == '+') {
            if (auto line = lineNumber(argument.substr(1))) {
                pendingLine = *line;
                continue;
            }
        }
        CommandLineFile file = withLineSuffix(argv[i]);
        if (pendingLine != -1)
            file.line = pendingLine;
        pendingLine = -1;
        files.push_back(std::move(file));
    }
    return files;
}

NameKind nameKind(const std::string &path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? NameKind::directory : NameKind::file;
    auto slash = path.rfind('/');
    // "a.txt" checks ".", "/a" checks "/", and "d/a" checks "d".
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? NameKind::file : NameKind::noFolder;
}
