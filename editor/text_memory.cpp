// The cells of a document live in one reserved address range of which only a
// prefix is committed, so typing never copies the whole text; the text moves
// only when the reservation is used up.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/edit_document.h"

namespace {
int cachedPageSize = -1;

constexpr long long reserveUnit = 65536;

void *reserveRange(long long bytes) {
    void *p = mmap(nullptr, static_cast<size_t>(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

bool commitRange(void *start, long long bytes) {
    return mprotect(start, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE) == 0;
}

void releaseRange(void *start, long long bytes) {
    madvise(start, static_cast<size_t>(bytes), MADV_DONTNEED);
    mprotect(start, static_cast<size_t>(bytes), PROT_NONE);
    munmap(start, static_cast<size_t>(bytes));
}

// Bytes for n cells in whole 64 KiB units, with room to spare.
long long unitsFor(long long n) { return (2 * n + reserveUnit) / reserveUnit * reserveUnit; }

// The most a range is ever reserved for: the longest text and its terminator.
const long long largestReservation = unitsFor(maxTextLength + 1);

// Bytes to reserve for n cells: more than 2n, but never past the largest range.
long long reservationFor(long long n) { return std::min(unitsFor(n), largestReservation); }
}  // namespace

int pageSize() {
    if (cachedPageSize < 0)
        cachedPageSize = static_cast<int>(sysconf(_SC_PAGESIZE));
    return cachedPageSize;
}

TextMemory reserveText(EditDocument *doc, long long n) {
    // Room asked for beyond the longest text gets the largest range: only committing past it fails.
    long long size = reservationFor(n);
    if (n < 0)
        return TextMemory::outOfMemory;
    if (doc->text == nullptr) {
        void *range = reserveRange(size);
        if (range == nullptr)
            return TextMemory::outOfMemory;
        doc->text = static_cast<TextCell *>(range);
        doc->reservedBytes = size;
        return TextMemory::ok;
    }
    // Move: the text and its terminator go to a fresh, larger range.
    long long used = 2LL * (doc->length + 1);
    void *range = reserveRange(size);
    if (range == nullptr || size < used || !commitRange(range, used)) {
        if (range != nullptr)
            munmap(range, static_cast<size_t>(size));
        return TextMemory::outOfMemory;
    }
    std::memcpy(range, doc->text, static_cast<size_t>(used));
    releaseText(doc);
    doc->text = static_cast<TextCell *>(range);
    doc->reservedBytes = size;
    return TextMemory::ok;
}

TextMemory commitText(EditDocument *doc, long long n) {
    if (n < 0 || n > maxTextLength + 1)
        return TextMemory::outOfMemory;
    long long page = pageSize();
    long long bytes = (2LL * n + page) / page * page;
    if (doc->text == nullptr || bytes > doc->reservedBytes) {
        if (TextMemory reserved = reserveText(doc, n); reserved != TextMemory::ok)
            return reserved;
    }
    return commitRange(doc->text, bytes) ? TextMemory::ok : TextMemory::notCommitted;
}

EditDocument::~EditDocument() { releaseText(this); }

void releaseText(EditDocument *doc) {
    if (doc->text != nullptr)
        releaseRange(doc->text, doc->reservedBytes);
    doc->text = nullptr;
    doc->reservedBytes = 0;
}
