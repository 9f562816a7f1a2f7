#include "windows/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/edit_view.h"
#include "editor/text_loading.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/message_box.h"
#include "tv/platform/write_all.h"
#include "windows/dwinfo.h"
#include "windows/file_paths.h"

namespace {
int systemOpen(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int systemMakeTemporary(char *pattern) { return ::mkostemp(pattern, O_CLOEXEC); }
int systemFallocate(int fd, off_t offset, off_t length) { return ::posix_fallocate(fd, offset, length); }
}  // namespace

const SaveCalls realSaveCalls = {systemOpen, systemMakeTemporary, ::read,      ::write,  ::fsync, ::fchmod,
                                 ::fchown,   systemFallocate,     ::ftruncate, ::rename, ::close};
SaveCalls saveCalls = realSaveCalls;

namespace {
constexpr size_t chunkSize = 1 << 16;

// Owns a file descriptor and closes it once, through the seam.
class FileHandle {
public:
    explicit FileHandle(int aFd = -1) : fd(aFd) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    void reset(int aFd) {
        close();
        fd = aFd;
    }
    // Closes now; 0, or the system's reason when it reports an error at close.
    int close() {
        int f = fd;
        fd = -1;
        if (f < 0 || saveCalls.close(f) == 0)
            return 0;
        return errno != 0 ? errno : EIO;
    }

private:
    int fd;
};

// The reason for the failure just seen; never 0.
int lastError() { return errno != 0 ? errno : EIO; }

// Writes the text, each LF as CR LF when crLf is set, a chunk at a time.
int writeText(int fd, const SaveText &text, bool crLf) {
    std::vector<char> in(chunkSize), out(crLf ? 2 * chunkSize : 0);
    size_t size = text.size();
    for (size_t from = 0; from < size;) {
        size_t n = std::min(chunkSize, size - from);
        text.copy(from, n, in.data());
        from += n;
        const char *data = in.data();
        size_t length = n;
        if (crLf) {
            char *o = out.data();
            for (size_t i = 0; i < n; ++i) {
                if (in[i] == '\n')
                    *o++ = '\r';
                *o++ = in[i];
            }
            data = out.data();
            length = static_cast<size_t>(o - out.data());
        }
        if (int error = writeAll(fd, data, length, saveCalls.write))
            return error;
    }
    return 0;
}

// Copies the file at fd from its start to out, answering the bytes copied or
// -1 (errno set).
long long copyAll(int from, int to) {
    std::vector<char> chunk(chunkSize);
    long long copied = 0;
    for (;;) {
        ssize_t n = saveCalls.read(from, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            return copied;
        if (int error = writeAll(to, chunk.data(), static_cast<size_t>(n), saveCalls.write)) {
            errno = error;
            return -1;
        }
        copied += n;
    }
}

// Unless an error came first, syncs the file to disk; closes it either way.
// Answers the first error, or 0.
int syncAndClose(FileHandle &file, int error) {
    if (error == 0 && saveCalls.fsync(file.get()) != 0)
        error = lastError();
    int closed = file.close();
    return error != 0 ? error : closed;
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

// A new temporary file in dir, made through the seam; its name goes to name.
int makeTemporaryIn(const std::string &dir, std::string &name) {
    name = dir + "/.pennix-XXXXXX";
    return saveCalls.makeTemporary(name.data());
}

void syncDirectory(const std::string &dir) {
    FileHandle directory(saveCalls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (directory.isOpen())
        saveCalls.fsync(directory.get());
}

// A FIFO or a device: opened without waiting for a reader, written, never truncated or replaced.
int writeDevice(const std::string &target, const SaveText &text, bool crLf) {
    FileHandle file(saveCalls.open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!file.isOpen())
        return lastError();
    // Once open, a reader exists: its writes may wait for it like any program's.
    int flags = fcntl(file.get(), F_GETFL);
    if (flags >= 0)
        fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (int error = writeText(file.get(), text, crLf))
        return error;
    // Devices and pipes cannot be synced; their writes have already failed if they failed.
    if (saveCalls.fsync(file.get()) != 0 && errno != EINVAL && errno != EROFS)
        return lastError();
    return file.close();
}

enum class Replaced { done, failed, impossible };

// Writes a temporary file beside target, syncs it and renames it over target,
// so the old file stays whole until the new one is complete. old is the
// existing file's status, or null for a new file.
Replaced writeReplacing(const std::string &target, const struct stat *old, const SaveText &text, bool crLf,
                        int &error) {
    std::string dir = directoryOf(target), temporary;
    FileHandle file(makeTemporaryIn(dir, temporary));
    if (!file.isOpen()) {
        error = lastError();
        return error == EACCES || error == EPERM || error == EROFS ? Replaced::impossible : Replaced::failed;
    }
    error = writeText(file.get(), text, crLf);
    if (error == 0 && old != nullptr) {
        // Keeping the owner is best effort; the permission bits below are not.
        [[maybe_unused]] int owned = saveCalls.fchown(file.get(), old->st_uid, old->st_gid);
    }
    mode_t mode = old != nullptr ? old->st_mode & 07777 : 0666 & ~currentUmask();
    if (error == 0 && saveCalls.fchmod(file.get(), mode) != 0)
        error = lastError();
    error = syncAndClose(file, error);
    if (error == 0 && saveCalls.rename(temporary.c_str(), target.c_str()) != 0)
        error = lastError();
    if (error != 0) {
        unlink(temporary.c_str());
        return Replaced::failed;
    }
    syncDirectory(dir);
    return Replaced::done;
}

// A copy of a regular file's bytes, in $TMPDIR, kept until a write in place is known to have succeeded.
class Rescue {
public:
    ~Rescue() {
        if (!name.empty() && !keep)
            unlink(name.c_str());
    }
    // Copies what fd holds; 0 or the reason it could not be copied whole.
    int take(int fd) {
        const char *tmp = std::getenv("TMPDIR");
        file.reset(makeTemporaryIn(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp", name));
        if (!file.isOpen()) {
            name.clear();
            return lastError();
        }
        if (lseek(fd, 0, SEEK_SET) != 0 || copyAll(fd, file.get()) < 0)
            return lastError();
        return 0;
    }
    // Puts the old bytes back into target; false when that failed too (the copy is kept then).
    bool restore(const std::string &target, const struct stat &old) {
        FileHandle out(saveCalls.open(target.c_str(), O_WRONLY | O_CLOEXEC, 0));
        bool ok = out.isOpen() && lseek(file.get(), 0, SEEK_SET) == 0 && copyAll(file.get(), out.get()) == old.st_size &&
                  saveCalls.ftruncate(out.get(), old.st_size) == 0 && saveCalls.fsync(out.get()) == 0;
        if (ok) {
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            futimens(out.get(), times);
        }
        ok = out.close() == 0 && ok;
        keep = !ok;
        return ok;
    }

    std::string name;

private:
    FileHandle file;
    bool keep = false;
};

// Writes a regular file in place: its old bytes are copied aside and room for
// the new text is reserved before anything in it changes, and after any
// failure the old bytes are put back.
int writeInPlace(const std::string &target, const struct stat &old, const SaveText &text, bool crLf,
                 std::string *rescued) {
    FileHandle file(saveCalls.open(target.c_str(), O_RDWR | O_CLOEXEC, 0));
    if (!file.isOpen())
        return lastError();
    Rescue rescue;
    if (int error = rescue.take(file.get()))
        return error;
    auto newSize = static_cast<off_t>(text.size() + (crLf ? text.lineFeeds() : 0));
    if (newSize > 0) {
        if (int error = saveCalls.fallocate(file.get(), 0, newSize)) {
            // The bytes are as they were; a reservation given up half way may have made the file longer.
            struct stat now;
            if (fstat(file.get(), &now) == 0 && now.st_size != old.st_size)
                ftruncate(file.get(), old.st_size);
            return error;
        }
    }
    int error = 0;
    if (lseek(file.get(), 0, SEEK_SET) != 0)
        error = lastError();
    if (error == 0)
        error = writeText(file.get(), text, crLf);
    if (error == 0 && saveCalls.ftruncate(file.get(), newSize) != 0)
        error = lastError();
    error = syncAndClose(file, error);
    if (error != 0 && !rescue.restore(target, old) && rescued != nullptr)
        *rescued = rescue.name;
    return error;
}

std::string reasonText(int error) { return std::strerror(error); }
}  // namespace

size_t SaveText::size() const { return document != nullptr ? static_cast<size_t>(document->length) : text.size(); }

size_t SaveText::lineFeeds() const {
    if (document != nullptr)
        return static_cast<size_t>(document->lineFeeds);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

void SaveText::copy(size_t from, size_t n, char *out) const {
    if (document != nullptr)
        copyCharacters(document->text + from, static_cast<int>(n), out);
    else
        std::memcpy(out, text.data() + from, n);
}

std::string backupName(std::string_view path) { return std::string(path) + ".bak"; }

bool isReadOnlyFile(const char *path) {
    struct stat info;
    if (stat(path, &info) != 0)
        return errno != ENOENT;
    return (info.st_mode & 0222) == 0 || access(path, W_OK) != 0;
}

int writeTextFile(const char *path, const SaveText &text, bool crLf, std::string *rescued) {
    std::string target = writeTarget(path);
    struct stat info;
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && isReadOnlyFile(target.c_str()))
        return EACCES;
    if (exists && !S_ISREG(info.st_mode))
        return writeDevice(target, text, crLf);
    // A rename would split a file with several names into two.
    if (!exists || info.st_nlink == 1) {
        int error = 0;
        Replaced result = writeReplacing(target, exists ? &info : nullptr, text, crLf, error);
        if (result != Replaced::impossible || !exists)
            return result == Replaced::done ? 0 : error;
    }
    return writeInPlace(target, info, text, crLf, rescued);
}

int backupFile(const char *path) {
    std::string name = backupName(path);
    // Never read anything but a regular file: a FIFO or a device would wait or never end.
    FileHandle source(saveCalls.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!source.isOpen())
        return errno == ENOENT ? 0 : lastError();
    struct stat info;
    if (fstat(source.get(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode) || sameFile(name.c_str(), path))
        return 0;
    std::string temporary;
    // Made with mode 600: nobody else sees it before its own bits are set.
    FileHandle backup(makeTemporaryIn(directoryOf(name), temporary));
    if (!backup.isOpen())
        return lastError();
    int error = 0;
    if (copyAll(source.get(), backup.get()) < 0)
        error = lastError();
    if (error == 0 && geteuid() == 0 && saveCalls.fchown(backup.get(), info.st_uid, info.st_gid) != 0)
        error = lastError();
    if (error == 0 && saveCalls.fchmod(backup.get(), info.st_mode & 07777) != 0)
        error = lastError();
    if (error == 0) {
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        futimens(backup.get(), times);
    }
    error = syncAndClose(backup, error);
    // rename replaces whatever has the name, a symlink included, and never writes through it.
    if (error == 0 && saveCalls.rename(temporary.c_str(), name.c_str()) != 0)
        error = lastError();
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}

Loaded loadDocument(DWINFO *window) {
    EDITDATA *editor = window->editor;
    LoadResult result;
    editor->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result), reinterpret_cast<LPARAM>(window->path));
    switch (result.status) {
    case LoadResult::loaded: break;
    case LoadResult::directory: return Loaded::nothing;
    case LoadResult::cannotOpen:
        if (result.error == ENOENT)
            return Loaded::nothing;
        messageBox(std::string("File ") + window->path + " cannot be read: " + reasonText(result.error), mfError);
        return Loaded::refused;
    case LoadResult::tooLarge:
        messageBox(std::string("File ") + window->path + " is too large: the limit is " +
                       std::to_string(maxTextLength) + " characters",
                   mfError);
        return Loaded::refused;
    case LoadResult::readError:
        messageBox(std::string("File ") + window->path + " cannot be read: " + reasonText(result.error), mfError);
        return Loaded::refused;
    case LoadResult::noMemory: return Loaded::refused;  // the memory functions have said so
    }
    window->saveWithCrLf = result.crLf;
    editor->handleMessage(EM_SETMODIFY, 0, 0);
    if (result.holdsNul) {
        window->nulFile = stampOf(window->path);
        editor->handleMessage(EM_SETREADONLY, 1, 0);
        char text[maxPathBuffer + 64];
        std::snprintf(text, sizeof text, "File %s holds NUL bytes: opened read-only", window->path);
        messageBox(text, mfError);
    } else if (isReadOnlyFile(window->path)) {
        editor->handleMessage(EM_SETREADONLY, 1, 0);
    }
    return Loaded::read;
}

int saveDocument(DWINFO *window) {
    EDITDATA *editor = window->editor;
    if (editor == nullptr || editor->document == nullptr || editor->document->text == nullptr)
        return 0;
    // A file cut at its first NUL byte is never written over.
    if (window->nulFile.exists && window->nulFile.sameFileAs(stampOf(window->path))) {
        char text[maxPathBuffer + 64];
        std::snprintf(text, sizeof text, "File %s holds NUL bytes: opened read-only", window->path);
        messageBox(text, mfError);
        return 0;
    }
    // Before the text is written, so the backup always holds the file's previous contents;
    // a backup that cannot be written whole stops the save.
    if (backupFilesSetting()) {
        if (int error = backupFile(window->path)) {
            messageBox("Backup file is not writeable: " + reasonText(error), mfError);
            return 0;
        }
    }
    std::string rescued;
    int error = writeTextFile(window->path, SaveText(*editor->document), window->saveWithCrLf, &rescued);
    if (error == 0)
        return 1;
    struct stat info;
    if (error == ENXIO && stat(window->path, &info) == 0 && S_ISFIFO(info.st_mode)) {
        messageBox(std::string("No program is reading ") + window->path, mfError);
        return 0;
    }
    std::string text = "Output file is not writeable: " + reasonText(error);
    if (!rescued.empty())
        text += ". Its old text could not be put back; a copy is in " + rescued;
    messageBox(text, mfError);
    return 0;
}

FileStamp stampOf(const char *path) {
    struct stat info {};
    if (path == nullptr || path[0] == 0 || stat(path, &info) != 0)
        return {};
    return {true, static_cast<long long>(info.st_size), info.st_mtim, info.st_ctim, info.st_dev, info.st_ino};
}
