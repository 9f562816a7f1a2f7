#include "editor/text_loading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/text_changes.h"

namespace {
constexpr size_t chunkSize = 1 << 20;

// Keeps a refusal of memory for the view to tell the user; answers whether
// the memory was had.
bool granted(TextMemory memory, LoadResult &result) {
    if (memory != TextMemory::ok)
        result.memoryRefused.push_back(memory);
    return memory == TextMemory::ok;
}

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

// Appends the bytes of one chunk to the cells, every byte as it is; answers
// false at the first NUL, where the text ends, or when the cells cannot grow.
struct CellFiller {
    EditDocument *doc;
    LoadResult &result;
    unsigned char colour;
    int feeds = 0;
    long long feedsAfterCr = 0;  // line feeds with a CR just before them
    bool lastWasCr = false;      // the chunk before ended with a CR
    bool nul = false;
    bool failed = false;

    bool append(const char *bytes, size_t n) {
        const void *found = std::memchr(bytes, 0, n);
        size_t take = found != nullptr ? static_cast<size_t>(static_cast<const char *>(found) - bytes) : n;
        long long grown = static_cast<long long>(doc->length) + static_cast<long long>(take);
        if (grown > maxTextLength || !granted(commitText(doc, grown + 1), result)) {
            failed = true;
            return false;
        }
        TextCell *out = doc->text + doc->length;
        for (size_t i = 0; i < take; ++i)
            out[i] = TextCell{static_cast<unsigned char>(bytes[i]), colour};
        for (const char *p = bytes, *end = bytes + take;
             (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr; ++p) {
            ++feeds;
            feedsAfterCr += p == bytes ? lastWasCr : p[-1] == '\r';
        }
        if (take > 0)
            lastWasCr = bytes[take - 1] == '\r';
        doc->length = static_cast<int>(grown);
        nul = found != nullptr;
        return !nul;
    }

    // Takes out the CR before each line feed.
    void dropCrBeforeFeeds() {
        TextCell *text = doc->text;
        int length = doc->length, w = 0;
        for (int r = 0; r < length; ++r) {
            if (text[r].ch == '\r' && r + 1 < length && text[r + 1].ch == '\n')
                continue;
            text[w++] = text[r];
        }
        doc->length = w;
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

LoadResult loadTextFile(EditDocument *doc, const char *path) {
    LoadResult result;
    // Not blocking: a FIFO named on the command line must not hang the start.
    FileHandle file(path != nullptr ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    if (file.fd < 0 || doc == nullptr) {
        result.error = file.fd < 0 ? errno : 0;
        return result;
    }
    long long size = fileSize(file.fd);
    if (size < 0) {
        result.status = LoadResult::directory;
        return result;
    }
    result.size = size;
    // Refused before anything is read or the text is touched.
    if (size > maxTextLength) {
        result.status = LoadResult::tooLarge;
        return result;
    }

    releaseText(doc);
    doc->length = 0;
    if (doc->language != 0)
        doc->background = doc->readOnly ? 8 : 15;
    // Room for five times the text, as for any whole new text.
    CellFiller filler{doc, result, doc->plainColour()};
    bool ok = granted(reserveText(doc, 5 * size), result) && granted(commitText(doc, size + 1), result);
    // The bytes the file held when it was opened, read a chunk at a time (a
    // small file needs no more than its own size).
    std::vector<char> chunk(ok ? static_cast<size_t>(std::clamp<long long>(size, 1, chunkSize)) : 0);
    for (long long left = size; ok && left > 0;) {
        ssize_t n = readSome(file.fd, chunk.data(),
                             static_cast<size_t>(std::min<long long>(left, static_cast<long long>(chunk.size()))));
        if (n < 0) {
            result.error = errno;
            result.status = LoadResult::readError;
            ok = false;
            break;
        }
        if (n == 0 || !filler.append(chunk.data(), static_cast<size_t>(n)))
            break;
        left -= n;
    }
    ok = ok && !filler.failed;
    if (!ok) {
        if (result.status != LoadResult::readError)
            result.status = LoadResult::noMemory;
        // Nothing of a text that could not be read whole stays.
        releaseText(doc);
        doc->length = 0;
        filler.feeds = 0;
        if (granted(reserveText(doc, pageSize() * 20), result))
            granted(commitText(doc, pageSize()), result);
    } else {
        result.status = LoadResult::loaded;
        result.holdsNul = filler.nul;
        result.crLf = filler.feeds > 0 && filler.feedsAfterCr == filler.feeds;
        if (result.crLf)
            filler.dropCrBeforeFeeds();
    }
    if (doc->text != nullptr)
        doc->text[doc->length] = TextCell{0, filler.colour};
    textReplaced(doc, filler.feeds);
    result.replaced = true;
    return result;
}
