#include "windows/emergency_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tv/platform/terminal_restore.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"

namespace {
constexpr int maxCopies = 64;
constexpr int nameSize = maxPathBuffer + 32;

// Prepared beforehand or filled by the handler; plain memory only.
struct CopyTable {
    char home[maxPathBuffer] = {};
    char names[maxCopies][nameSize] = {};
    const EditDocument *documents[maxCopies] = {};
    int count = 0;
};
CopyTable table;
volatile sig_atomic_t saving = 0;

// Appends src to dest (of capacity size) and answers the new length, or -1 when it does not fit.
int append(char *dest, int length, int size, const char *src) {
    int n = static_cast<int>(std::strlen(src));
    if (length + n >= size)
        return -1;
    std::memcpy(dest + length, src, static_cast<size_t>(n) + 1);
    return length + n;
}

int appendNumber(char *dest, int length, int size, int number) {
    char digits[12];
    int i = sizeof digits - 1;
    digits[i] = 0;
    do {
        digits[--i] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && i > 0);
    return append(dest, length, size, digits + i);
}

// Opens a new file named base, or base.1, base.2 ...; never one that exists.
int createFresh(const char *base, char (&name)[nameSize]) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int length = append(name, 0, nameSize, base);
        if (length >= 0 && attempt > 0) {
            length = append(name, length, nameSize, ".");
            length = length >= 0 ? appendNumber(name, length, nameSize, attempt) : -1;
        }
        if (length < 0)
            return -1;
        int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char *data, size_t n) {
    while (n > 0) {
        ssize_t done = write(fd, data, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// The document's characters, line ends as a save would write them.
bool writeText(int fd, const EditDocument &doc, bool crLf) {
    char buffer[4096];
    size_t used = 0;
    for (int i = 0; i < doc.length; ++i) {
        if (used + 2 > sizeof buffer) {
            if (!writeAll(fd, buffer, used))
                return false;
            used = 0;
        }
        char c = static_cast<char>(doc.text[i].ch);
        if (c == '\n' && crLf)
            buffer[used++] = '\r';
        buffer[used++] = c;
    }
    return writeAll(fd, buffer, used);
}

bool alreadySaved(const EditDocument *doc) {
    for (int i = 0; i < table.count; ++i)
        if (table.documents[i] == doc)
            return true;
    return false;
}

int openCopy(const DWINFO &w, int untitledNumber, char (&name)[nameSize]) {
    char base[nameSize];
    if (w.path[0] != 0) {
        int length = append(base, 0, nameSize, w.path);
        if (length < 0 || append(base, length, nameSize, ".save") < 0)
            return -1;
        return createFresh(base, name);
    }
    int length = append(base, 0, nameSize, "pennix.");
    length = appendNumber(base, length, nameSize, untitledNumber);
    append(base, length, nameSize, ".save");
    int fd = createFresh(base, name);
    if (fd >= 0 || table.home[0] == 0)
        return fd;
    char inHome[nameSize];
    length = append(inHome, 0, nameSize, table.home);
    length = length >= 0 ? append(inHome, length, nameSize, "/") : -1;
    if (length < 0 || append(inHome, length, nameSize, base) < 0)
        return -1;
    return createFresh(inHome, name);
}

void saveHook(int) { emergencySave(); }
void reportHook(int) { reportEmergencyCopies(); }
}  // namespace

void armEmergencySave() {
    const char *home = std::getenv("HOME");
    if (home != nullptr && std::strlen(home) < sizeof table.home)
        std::strcpy(table.home, home);
    setSignalHooks(saveHook, reportHook);
}

int emergencySave() {
    if (saving)
        return 0;
    saving = 1;
    table.count = 0;
    int untitled = 0;
    for (DWINFO *w = windowChain; w != nullptr && table.count < maxCopies; w = w->nextWindow) {
        const EditDocument *doc = w->editor != nullptr ? w->editor->document : nullptr;
        if (doc == nullptr || doc->text == nullptr || !doc->modified || alreadySaved(doc))
            continue;
        char(&name)[nameSize] = table.names[table.count];
        int fd = openCopy(*w, ++untitled, name);
        if (fd < 0)
            continue;
        bool written = writeText(fd, *doc, w->saveWithCrLf);
        if (close(fd) == 0 && written)
            table.documents[table.count++] = doc;
    }
    saving = 0;
    return table.count;
}

void reportEmergencyCopies() {
    for (int i = 0; i < table.count; ++i) {
        const char *lead = "pennix: unsaved text kept in ";
        writeAll(STDERR_FILENO, lead, std::strlen(lead));
        writeAll(STDERR_FILENO, table.names[i], std::strlen(table.names[i]));
        writeAll(STDERR_FILENO, "\n", 1);
    }
}

std::vector<std::string> emergencyCopyNames() {
    std::vector<std::string> names;
    for (int i = 0; i < table.count; ++i)
        names.emplace_back(table.names[i]);
    return names;
}

std::vector<std::string> emergencyCopiesOf(const std::string &path) {
    std::vector<std::string> found;
    std::string base = path + ".save";
    struct stat info;
    for (int n = 0; n < 10; ++n) {
        std::string name = n == 0 ? base : base + "." + std::to_string(n);
        if (stat(name.c_str(), &info) == 0)
            found.push_back(name);
    }
    return found;
}
