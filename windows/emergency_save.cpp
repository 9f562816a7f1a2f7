#include "windows/emergency_save.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tv/platform/terminal_restore.h"
#include "tv/platform/write_all.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"

namespace {
constexpr int maxAttempts = 1000;
constexpr const char *keptLead = "pennix: unsaved text kept in ";
constexpr const char *partSuffix = ".part";

// A path built in place without allocating, as the signal handler must.
// Once something does not fit, the path is marked bad and stays so.
class PathBuffer {
public:
    PathBuffer &add(const char *s) { return add(s, std::strlen(s)); }
    PathBuffer &add(const char *s, size_t n) {
        if (!fits || length + n >= sizeof text) {
            fits = false;
            return *this;
        }
        std::memcpy(text + length, s, n);
        length += n;
        text[length] = 0;
        return *this;
    }
    PathBuffer &addNumber(int number) {
        char digits[12];
        int i = sizeof digits;
        do {
            digits[--i] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0 && i > 0);
        return add(digits + i, sizeof digits - static_cast<size_t>(i));
    }
    bool ok() const { return fits; }
    const char *c_str() const { return text; }

private:
    char text[PATH_MAX] = {};
    size_t length = 0;
    bool fits = true;
};

// Prepared beforehand or filled by the handler; plain memory only.
struct EmergencyPlaces {
    char fallbackFolder[PATH_MAX] = {};  // "" when there is none
    int report = -1;                     // in-memory file of the report's lines
};
EmergencyPlaces places;
volatile sig_atomic_t saving = 0;

void note(const char *a, const char *b, const char *c = "", const char *d = "") {
    if (places.report < 0)
        return;
    for (const char *part : {a, b, c, d, "\n"})
        writeAll(places.report, part, std::strlen(part));
}

void noteFailure(const PathBuffer &name, int error) {
    // The untranslated text: the translated one is not safe in a signal handler.
    const char *reason = strerrordesc_np(error);
    note("pennix: cannot write ", name.c_str(), ": ", reason != nullptr ? reason : "unknown error");
}

// base, or base.1, base.2 ... for attempt 0, 1, 2 ...
PathBuffer numbered(const PathBuffer &base, int attempt) {
    PathBuffer name = base;
    if (attempt > 0)
        name.add(".").addNumber(attempt);
    return name;
}

// Opens a new file named base, or base.1, base.2 ...; never one that exists.
int createFresh(const PathBuffer &base, PathBuffer &name) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        name = numbered(base, attempt);
        if (!name.ok()) {
            errno = ENAMETOOLONG;
            return -1;
        }
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the whole copy at part the first free name of base, base.1 ...
// A hard link never replaces an existing file; where the file system has
// none, a rename onto a name seen free does.
bool publish(const PathBuffer &part, const PathBuffer &base, PathBuffer &name) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        name = numbered(base, attempt);
        if (!name.ok()) {
            errno = ENAMETOOLONG;
            return false;
        }
        if (link(part.c_str(), name.c_str()) == 0) {
            unlink(part.c_str());
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (access(name.c_str(), F_OK) == 0)
            continue;
        return errno == ENOENT && rename(part.c_str(), name.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

// The document's characters, line ends as a save would write them.
bool writeText(int fd, const EditDocument &doc, bool crLf) {
    char buffer[4096];
    size_t used = 0;
    for (int i = 0; i < doc.length; ++i) {
        if (used + 2 > sizeof buffer) {
            if (writeAll(fd, buffer, used) != 0)
                return false;
            used = 0;
        }
        char c = static_cast<char>(doc.text[i].ch);
        if (c == '\n' && crLf)
            buffer[used++] = '\r';
        buffer[used++] = c;
    }
    return writeAll(fd, buffer, used) == 0;
}

// Writes the copy under a ".part" name and names it after base once it is
// whole; a copy that could not be written whole is removed. Every failure is
// noted for the report.
bool writeCopy(const PathBuffer &base, const EditDocument &doc, bool crLf) {
    PathBuffer partBase = base;
    PathBuffer part, name;
    int fd = partBase.add(partSuffix).ok() ? createFresh(partBase, part) : (errno = ENAMETOOLONG, -1);
    if (fd < 0) {
        noteFailure(base, errno);
        return false;
    }
    bool whole = writeText(fd, doc, crLf) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && whole) {
        whole = false;
        error = errno;
    }
    if (whole) {
        if (publish(part, base, name)) {
            note(keptLead, name.c_str());
            return true;
        }
        error = errno;
    }
    unlink(part.c_str());
    noteFailure(base, error);
    return false;
}

// The fallback folder and every folder above it, as far as they are missing.
void makeFolders(const char *folder) {
    char path[PATH_MAX];
    size_t n = std::strlen(folder);
    std::memcpy(path, folder, n + 1);
    for (size_t i = 1; i < n; ++i) {
        if (path[i] != '/')
            continue;
        path[i] = 0;
        mkdir(path, 0700);
        path[i] = '/';
    }
    mkdir(path, 0700);
}

// "<name>@<folder>.save" for the file at path, the folder's slashes as '%'.
// A folder too long for one file name keeps its last part.
void addFallbackName(PathBuffer &out, const char *path) {
    const char *slash = std::strrchr(path, '/');
    const char *name = slash != nullptr ? slash + 1 : path;
    out.add(name).add("@");
    const char *folder = path;
    const char *folderEnd = slash != nullptr ? slash : path;
    while (folder < folderEnd && *folder == '/')
        ++folder;
    const size_t used = std::strlen(name) + std::strlen("@.save.part.999");
    const size_t room = used < NAME_MAX ? NAME_MAX - used : 0;
    if (static_cast<size_t>(folderEnd - folder) > room)
        folder = folderEnd - room;
    for (; folder < folderEnd; ++folder)
        out.add(*folder == '/' ? "%" : folder, 1);
    out.add(".save");
}

void addUntitledName(PathBuffer &out, int number) { out.add("pennix.").addNumber(number).add(".save"); }

bool keepDocument(const DWINFO &w, const EditDocument &doc, int untitledNumber) {
    PathBuffer beside;
    if (w.path[0] != 0)
        beside.add(w.path).add(".save");
    else
        addUntitledName(beside, untitledNumber);
    if (writeCopy(beside, doc, w.saveWithCrLf))
        return true;
    if (places.fallbackFolder[0] == 0)
        return false;
    makeFolders(places.fallbackFolder);
    PathBuffer fallback;
    fallback.add(places.fallbackFolder).add("/");
    if (w.path[0] != 0)
        addFallbackName(fallback, w.path);
    else
        addUntitledName(fallback, untitledNumber);
    return writeCopy(fallback, doc, w.saveWithCrLf);
}

// A document shown in several windows is kept once, at its first window.
bool shownEarlier(const DWINFO *window, const EditDocument *doc) {
    for (const DWINFO *w = windowChain; w != window; w = w->nextWindow)
        if (showsDocument(w, doc))
            return true;
    return false;
}

void saveHook(int) { emergencySave(); }
void reportHook(int) { reportEmergencyCopies(); }

// The folder for copies their own folder refuses: $XDG_STATE_HOME/pennix,
// by default ~/.local/state/pennix; none when neither is known.
void chooseFallbackFolder() {
    PathBuffer folder;
    const char *state = std::getenv("XDG_STATE_HOME");
    const char *home = std::getenv("HOME");
    if (state != nullptr && state[0] == '/')
        folder.add(state);
    else if (home != nullptr && home[0] == '/')
        folder.add(home).add("/.local/state");
    else
        return;
    folder.add("/pennix");
    places.fallbackFolder[0] = 0;
    if (folder.ok())
        std::strcpy(places.fallbackFolder, folder.c_str());
}
}  // namespace

void armEmergencySave() {
    places.fallbackFolder[0] = 0;
    chooseFallbackFolder();
    if (places.report < 0)
        places.report = memfd_create("pennix-report", MFD_CLOEXEC);
    setSignalHooks(saveHook, reportHook);
}

int emergencySave() {
    if (saving)
        return 0;
    saving = 1;
    if (places.report >= 0 && ftruncate(places.report, 0) == 0)
        lseek(places.report, 0, SEEK_SET);
    int count = 0, untitled = 0;
    for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow) {
        const EditDocument *doc = w->editor != nullptr ? w->editor->document : nullptr;
        if (doc == nullptr || doc->text == nullptr || !doc->modified || shownEarlier(w, doc))
            continue;
        if (keepDocument(*w, *doc, w->path[0] == 0 ? ++untitled : 0))
            ++count;
    }
    saving = 0;
    return count;
}

void reportEmergencyCopies() {
    if (places.report < 0)
        return;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(places.report, buffer, sizeof buffer, at)) > 0; at += n)
        writeAll(STDERR_FILENO, buffer, static_cast<size_t>(n));
}

std::string emergencyReport() {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; places.report >= 0 && (n = pread(places.report, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

std::vector<std::string> emergencyCopyNames() {
    std::vector<std::string> names;
    const std::string report = emergencyReport();
    const std::string lead = keptLead;
    for (size_t at = 0, end; at < report.size(); at = end + 1) {
        end = report.find('\n', at);
        if (end == std::string::npos)
            end = report.size();
        if (report.compare(at, lead.size(), lead) == 0)
            names.push_back(report.substr(at + lead.size(), end - at - lead.size()));
    }
    return names;
}

std::vector<std::string> emergencyCopiesOf(const std::string &path) {
    std::vector<std::string> found;
    auto collect = [&found](const std::string &base) {
        struct stat info;
        for (int n = 0; n < 10; ++n) {
            std::string name = n == 0 ? base : base + "." + std::to_string(n);
            if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                found.push_back(name);
        }
    };
    collect(path + ".save");
    if (places.fallbackFolder[0] != 0) {
        PathBuffer fallback;
        fallback.add(places.fallbackFolder).add("/");
        addFallbackName(fallback, path.c_str());
        if (fallback.ok())
            collect(fallback.c_str());
    }
    return found;
}
