#include "editor/text_loading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/edit_document.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/view_colouring.h"

namespace {
constexpr size_t chunkSize = 1 << 20;

// A file descriptor closed with its owner.
struct FileHandle {
    int fd;
    explicit FileHandle(int f) : fd(f) {}
    ~FileHandle() {
        if (fd >= 0)
            close(fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
};

ssize_t readSome(int fd, char *buffer, size_t size) {
    for (;;) {
        ssize_t n = read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Appends the bytes of one chunk to the cells; answers false at the first NUL,
// where the text ends.
struct CellFiller {
    EDITDATA *view;
    unsigned char colour;
    int feeds = 0;
    bool crDropped = false;
    bool failed = false;

    bool append(const char *bytes, size_t n) {
        EditDocument *doc = view->document;
        const void *nul = std::memchr(bytes, 0, n);
        size_t take = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - bytes) : n;
        if (static_cast<long long>(doc->length) + static_cast<long long>(take) >= INT32_MAX / 2 ||
            !commitText(view, doc->length + static_cast<int>(take) + 1)) {
            failed = true;
            return false;
        }
        TextCell *out = doc->text + doc->length;
        if (std::memchr(bytes, '\r', take) == nullptr) {
            for (size_t i = 0; i < take; ++i) {
                out[i] = TextCell{static_cast<unsigned char>(bytes[i]), colour};
                feeds += bytes[i] == '\n';
            }
            doc->length += static_cast<int>(take);
        } else {
            crDropped = true;
            for (size_t i = 0; i < take; ++i) {
                if (bytes[i] == '\r')
                    continue;
                *out++ = TextCell{static_cast<unsigned char>(bytes[i]), colour};
                feeds += bytes[i] == '\n';
            }
            doc->length = static_cast<int>(out - doc->text);
        }
        return nul == nullptr;
    }
};

// The size found by seeking to the end (0 where that cannot be done), or -1
// for a directory, which opens for reading but holds no text.
long long fileSize(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    off_t size = lseek(fd, 0, SEEK_END);
    return size >= 0 && lseek(fd, 0, SEEK_SET) == 0 ? static_cast<long long>(size) : 0;
}
}  // namespace

int loadTextFile(EDITDATA *view, const char *path, bool &crDropped) {
    crDropped = false;
    EditDocument *doc = view->document;
    // Not blocking: a FIFO named on the command line must not hang the start.
    FileHandle file(path != nullptr ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    if (file.fd < 0 || doc == nullptr)
        return 0;
    long long size = fileSize(file.fd);
    if (size < 0 || size >= INT32_MAX / 10)
        return 0;

    releaseText(view);
    doc->length = 0;
    if (doc->language != 0)
        view->handleMessage(EM_SETBKGNDCOLOR, 0, doc->readOnly ? 8 : 15);
    // Room for five times the text, as for any whole new text.
    CellFiller filler{view, doc->plainColour()};
    if (!reserveText(view, static_cast<int>(5 * size)) || !commitText(view, static_cast<int>(size) + 1)) {
        textReplaced(doc, 0);
        return 0;
    }
    // The bytes the file held when it was opened, read a chunk at a time (a
    // small file needs no more than its own size).
    std::vector<char> chunk(static_cast<size_t>(std::clamp<long long>(size, 1, chunkSize)));
    for (long long left = size; left > 0;) {
        ssize_t n = readSome(file.fd, chunk.data(),
                             static_cast<size_t>(std::min<long long>(left, static_cast<long long>(chunk.size()))));
        if (n <= 0 || !filler.append(chunk.data(), static_cast<size_t>(n)))
            break;
        left -= n;
    }
    if (filler.failed) {
        doc->length = 0;
        filler.feeds = 0;
    }
    doc->text[doc->length] = TextCell{0, filler.colour};
    crDropped = filler.crDropped;
    textReplaced(doc, filler.feeds);
    view->topOffset = view->anchor = view->caret = 0;
    colorizeAll(view, true);
    return filler.failed ? 0 : 1;
}
