/*
 * Holds the program-wide shell links and fills open requests, taking the short name from after the
 * last slash.
 */
#include "windows/shell_links.h"

#include <cstring>

#include "windows/open_request.h"

ShellLinks shell;

const char *shortName(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

bool makeOpenRequest(OpenRequest &request, const char *path, bool addToRecent) {
    // A path of 260 characters or more is refused, keeping room for the NUL.
    if (path == nullptr || std::strlen(path) >= sizeof request.path)
        return false;
    std::strcpy(request.path, path);
    std::strcpy(request.name, shortName(path));
    request.gotoLine = -1;
    request.addToRecent = addToRecent;
    return true;
}
