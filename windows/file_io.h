// Reading a window's file into its editor view, writing it back, and the
// backup copy made before each write.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

class DWINFO;
struct EditDocument;

// What loading a window's file came to.
enum class Loaded {
    read,     // the file's text is in the window
    nothing,  // nothing to read (a new file, a directory): the window is empty
    refused,  // the file exists but was not read whole: no window may keep its name
};
Loaded loadDocument(DWINFO *window);
// 1 when the editor view's text was written to the window's file, 0 otherwise
// (after saying why).
int saveDocument(DWINFO *window);

// The system calls of a save (the backup, the temporary file and rename, the
// write in place), all through this one seam so that a test can fail any of
// them. saveCalls starts as the system's own; realSaveCalls keeps them.
struct SaveCalls {
    int (*open)(const char *path, int flags, mode_t mode);
    int (*makeTemporary)(char *pattern);  // mkostemp with O_CLOEXEC
    ssize_t (*read)(int fd, void *buffer, size_t n);
    ssize_t (*write)(int fd, const void *data, size_t n);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fallocate)(int fd, off_t offset, off_t length);  // posix_fallocate: 0 or an error number
    int (*ftruncate)(int fd, off_t length);
    int (*rename)(const char *from, const char *to);
    int (*close)(int fd);
};
extern SaveCalls saveCalls;
extern const SaveCalls realSaveCalls;

// The bytes a save takes from: a plain string, or a document's cells.
class SaveText {
public:
    explicit SaveText(std::string_view aText) : text(aText) {}
    explicit SaveText(const EditDocument &aDocument) : document(&aDocument) {}
    size_t size() const;
    size_t lineFeeds() const;
    // Copies n characters from offset from to out.
    void copy(size_t from, size_t n, char *out) const;

private:
    std::string_view text;
    const EditDocument *document = nullptr;
};

// Copies the regular file at path, if it exists, to backupName(path) with its
// permission bits and time stamps (and owner and group when running as root):
// written whole to a temporary file beside it, then renamed over whatever had
// the backup's name. Anything but a regular file is not backed up. Answers 0,
// or the system's reason why the backup could not be written (nothing is left
// of it then).
int backupFile(const char *path);

// The backup of a file: its name with ".bak" added, in the same directory.
std::string backupName(std::string_view path);
// The file exists and has no write bit at all, or may not be written by us.
bool isReadOnlyFile(const char *path);
// Writes text to path, each LF as CR LF with crLf. A regular file is left
// holding exactly its old bytes or exactly the new ones: the new text goes to
// a temporary file renamed over it, or, where the file must be written in
// place (several hard links, a directory that refuses the temporary file),
// its room is reserved first and the old bytes are put back after a failure.
// A FIFO or device is opened without waiting. Answers 0 or the system's reason
// for the failure (ENXIO: nothing reads the FIFO). rescued receives the name
// of a copy of the old bytes when a failed write in place could not be undone.
int writeTextFile(const char *path, const SaveText &text, bool crLf, std::string *rescued = nullptr);
inline int writeTextFile(const char *path, std::string_view text, bool crLf) {
    return writeTextFile(path, SaveText(text), crLf);
}

// What a file looked like when the window last read or wrote it, so that a
// change by another program is noticed before it is overwritten: another
// file put in its place has another inode or change time even where its size
// and modification time are the same.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    std::timespec modified{};
    std::timespec changed{};
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileStamp &o) const {
        return exists == o.exists && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec && device == o.device && inode == o.inode;
    }
    // The same file, whatever its contents.
    bool sameFileAs(const FileStamp &o) const { return exists && o.exists && device == o.device && inode == o.inode; }
};
FileStamp stampOf(const char *path);
