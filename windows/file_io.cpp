#include "windows/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/message_box.h"
#include "windows/dwinfo.h"
#include "windows/file_paths.h"

namespace {

// Owns a file descriptor and closes it once.
class FileHandle {
public:
    explicit FileHandle(int aFd) : fd(aFd) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    // Closes now; false when the system reports an error at close.
    bool close() {
        int f = fd;
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }

private:
    int fd;
};

bool writeAll(int fd, const char *data, size_t n) {
    while (n > 0) {
        ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// Writes text, each LF as CR LF when crLf is set, in chunks of bounded size.
bool writeText(int fd, std::string_view text, bool crLf) {
    if (!crLf)
        return writeAll(fd, text.data(), text.size());
    constexpr size_t chunkSize = 1 << 16;
    std::string chunk;
    chunk.reserve(chunkSize + 2);
    while (!text.empty()) {
        size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        chunk.append(line);
        if (lf != std::string_view::npos) {
            chunk.append("\r\n");
            text.remove_prefix(lf + 1);
        } else {
            text = {};
        }
        if (chunk.size() >= chunkSize) {
            if (!writeAll(fd, chunk.data(), chunk.size()))
                return false;
            chunk.clear();
        }
    }
    return writeAll(fd, chunk.data(), chunk.size());
}

mode_t currentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The file a write to path reaches: a symlink's target, so the link stays a link.
std::string writeTarget(const char *path) {
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? resolved : path;
}

std::string directoryOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeInPlace(const std::string &target, std::string_view text, bool crLf, bool regular) {
    FileHandle file(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.isOpen() || !writeText(file.get(), text, crLf))
        return false;
    // Devices and pipes cannot be synced; their writes have already failed if they failed.
    if (fsync(file.get()) != 0 && (regular || errno != EINVAL))
        return false;
    return file.close();
}

enum class Replaced { done, failed, impossible };

// Writes a temporary file beside target, syncs it and renames it over target,
// so the old file stays whole until the new one is complete. old is the
// existing file's status, or null for a new file.
Replaced writeReplacing(const std::string &target, const struct stat *old, std::string_view text, bool crLf) {
    std::string dir = directoryOf(target);
    std::string temporary = dir + "/.pennix-XXXXXX";
    FileHandle file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.isOpen())
        return errno == EACCES || errno == EPERM ? Replaced::impossible : Replaced::failed;
    bool ok = writeText(file.get(), text, crLf);
    if (ok && old != nullptr) {
        // Keeping the owner is best effort; the permission bits below are not.
        [[maybe_unused]] int owned = fchown(file.get(), old->st_uid, old->st_gid);
    }
    mode_t mode = old != nullptr ? old->st_mode & 07777 : 0666 & ~currentUmask();
    ok = ok && fchmod(file.get(), mode) == 0 && fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return Replaced::failed;
    }
    FileHandle directory(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen())
        fsync(directory.get());
    return Replaced::done;
}

}  // namespace

std::string backupName(std::string_view path) {
    size_t dot = path.rfind('.');
    return std::string(path.substr(0, dot)) + ".bak";
}

bool isReadOnlyFile(const char *path) {
    struct stat info;
    if (stat(path, &info) != 0)
        return errno != ENOENT;
    return (info.st_mode & 0222) == 0 || access(path, W_OK) != 0;
}

bool writeTextFile(const char *path, std::string_view text, bool crLf) {
    std::string target = writeTarget(path);
    struct stat info;
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && isReadOnlyFile(target.c_str()))
        return false;
    if (exists && !S_ISREG(info.st_mode))
        return writeInPlace(target, text, crLf, false);
    // A rename would split a file with several names into two.
    if (!exists || info.st_nlink == 1) {
        Replaced result = writeReplacing(target, exists ? &info : nullptr, text, crLf);
        if (result != Replaced::impossible)
            return result == Replaced::done;
    }
    return writeInPlace(target, text, crLf, true);
}

int loadDocument(DWINFO *window) {
    EDITDATA *editor = window->editor;
    // The editor reads the file straight into its cells, with the byte rules
    // of loading: carriage returns dropped, the text ending at the first NUL.
    int crDropped = 0;
    if (!editor->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&crDropped),
                               reinterpret_cast<LPARAM>(window->path))) {
        window->saveWithCrLf = true;
        return 0;
    }
    window->saveWithCrLf = crDropped != 0;
    editor->handleMessage(EM_SETMODIFY, 0, 0);
    detectLanguage(window);
    if (isReadOnlyFile(window->path))
        editor->handleMessage(EM_SETREADONLY, 1, 0);
    return 1;
}

int saveDocument(DWINFO *window) {
    EDITDATA *editor = window->editor;
    std::string text;
    bool haveText = true;
    try {
        auto length = static_cast<size_t>(editor->handleMessage(WM_GETTEXTLENGTH, 0, 0));
        text.assign(length + 1, '\0');
        editor->handleMessage(WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
    } catch (const std::bad_alloc &) {
        haveText = false;
    }
    // Before the text is looked at, so the backup always holds the file's previous contents.
    if (getBoolSetting("BACKUP_FILES"))
        backupFile(window->path);
    if (!haveText)
        return 0;
    text.resize(std::strlen(text.c_str()));
    if (!writeTextFile(window->path, text, window->saveWithCrLf)) {
        messageBox("Output file is not writeable", mfError);
        return 0;
    }
    return 1;
}

void backupFile(const char *path) {
    std::string name = backupName(path);
    // A file already named like its backup would be emptied by copying it onto itself.
    if (sameFile(name.c_str(), path))
        return;
    FileHandle source(open(path, O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (!source.isOpen() || fstat(source.get(), &info) != 0)
        return;
    FileHandle backup(open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!backup.isOpen()) {
        messageBox("Backup file is not writeable", mfError);
        return;
    }
    char chunk[8192];
    ssize_t n;
    while ((n = ::read(source.get(), chunk, sizeof chunk)) > 0) {
        if (!writeAll(backup.get(), chunk, static_cast<size_t>(n))) {
            messageBox("Backup file is not writeable", mfError);
            return;
        }
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    futimens(backup.get(), times);
}

FileStamp stampOf(const char *path) {
    struct stat info {};
    if (path == nullptr || path[0] == 0 || stat(path, &info) != 0)
        return {};
    return {true, static_cast<long long>(info.st_size), info.st_mtim};
}
