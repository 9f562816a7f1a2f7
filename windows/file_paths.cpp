/*
 * Makes typed names absolute against the current directory and tells whether two names reach one
 * file, by equal bytes or by the device and inode that stat finds.
 */
#include "windows/file_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tv/file_dialog.h"

std::string currentDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only ERANGE, a buffer too small, doubles it (4096, 8192 ...); any other error gives up.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string absolutePath(std::string_view name) {
    // Without a current directory the name is taken from the root.
    return fexpand(name, currentDirectory());
}

bool sameFile(const char *a, const char *b) {
    if (a == nullptr || b == nullptr || a[0] == 0 || b[0] == 0)
        return false;
    if (std::strcmp(a, b) == 0)
        return true;
    struct stat sa, sb;
    // Past equal bytes, both names must exist to match.
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
