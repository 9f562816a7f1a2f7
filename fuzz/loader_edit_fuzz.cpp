// The file loader on any bytes (CRs and NULs included), saved back at once,
// then a run of editing keys on the document, then undo of everything: the
// text must come back exactly as loaded, and each save must write the file's
// bytes back byte for byte (up to the first NUL, where the text ends).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_loading.h"
#include "windows/file_io.h"
#include "tests/editor/edit_fixture.h"

namespace {
const ushort keys[] = {
    'a',       'z',        '{',         '}',        '#',        '(',       ')',        ' ',        ';',
    '/',       '*',        '"',         '\'',       kbEnter,    kbTab,     kbShiftTab, kbBack,     kbDel,
    kbLeft,    kbRight,    kbUp,        kbDown,     kbHome,     kbEnd,     kbPgUp,     kbPgDn,     kbCtrlHome,
    kbCtrlEnd, kbCtrlLeft, kbCtrlRight, kbIns,      kbCtrlL,    kbCtrlX,   kbCtrlC,    kbCtrlV,    kbCtrlZ,
    kbCtrlY,   kbCtrlT,    kbCtrlA,     kbShiftDel, kbShiftIns, kbCtrlIns, kbCtrlPgUp, kbCtrlPgDn,
    0xF000,    0xF001,     0xF002,
};
constexpr std::size_t keyCount = sizeof keys / sizeof keys[0];
// Keys from 0xF000 on type these characters of two to four bytes.
const char *const typedCharacters[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};

struct MemoryFile {
    int fd = memfd_create("loaded", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    ~MemoryFile() { close(fd); }
};

// A real file the document is saved to, in memory where the system has a
// tmpfs, so that the save takes its ordinary path (temporary file and rename).
struct SavedFile {
    std::string dir = makeDirectory();
    std::string path = dir + "/saved";
    ~SavedFile() {
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    static std::string makeDirectory() {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/pennix-fuzz-XXXXXX" : "/tmp/pennix-fuzz-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    }
    // Saves the document and answers the bytes written.
    std::string save(const EDITDATA &view, bool crLf) const {
        if (writeTextFile(path.c_str(), SaveText(*view.document), crLf) != 0)
            std::abort();  // a save to a private file never fails
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first byte says how much of the rest is the file; the remainder are keys.
    if (size < 1)
        return 0;
    std::size_t fileSize = std::min<std::size_t>(size - 1, data[0] * 4u);
    static MemoryFile file;
    if (ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data + 1, fileSize, 0) != static_cast<ssize_t>(fileSize))
        return 0;
    EDITDATA view(TRect(0, 0, 30, 8), nullptr, nullptr, nullptr);
    // The clipboard is the program's, so it outlives a run: give every run the
    // same one, or a run's cost would depend on the runs before it.
    static std::string clipboard;
    view.clipboard = &clipboard;
    view.handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    view.handleMessage(EM_SETSEL, 0, 1);
    view.handleMessage(WM_COPY, 0, 0);
    LoadResult result;
    view.handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result), reinterpret_cast<LPARAM>(file.path.c_str()));
    if (result.status != LoadResult::loaded)
        std::abort();
    view.handleMessage(EM_SETMODIFY, 0, 0);
    const std::string loaded = textOf(view);
    // Saved without an edit, the file comes back as it was, line ends and lone CRs included.
    static SavedFile saved;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, fileSize);
    const std::string expected = bytes.substr(0, bytes.find('\0'));
    if (result.holdsNul != (expected.size() != bytes.size()) || saved.save(view, result.crLf) != expected)
        std::abort();
    const int oldest = view.document->undoOldest;
    // The history keeps the newest 999 steps: once the oldest have gone (a
    // block command on many lines takes many), the loaded text is out of
    // reach. The ring's index comes round again, so it is watched at every key.
    bool complete = true;
    std::size_t steps = 0;
    // Select all, copy and paste double the text: stop before it grows long
    // (caret moves on a line of many thousand characters are slow under the
    // sanitizers; long lines have tests of their own).
    for (std::size_t i = 1 + fileSize; i < size && steps < 300 && view.document->length < (1 << 15); ++i, ++steps) {
        ushort key = keys[data[i] % keyCount];
        TEvent e = key >= 0xF000 ? characterKey(typedCharacters[key - 0xF000]) : TEvent{};
        e.what = evKeyDown;
        if (key < 0xF000)
            e.keyDown.keyCode = key;
        e.keyDown.controlKeyState = (data[i] & 0x80) ? kbShift : 0;
        view.handleEvent(e);
        complete = complete && view.document->undoOldest == oldest;
    }
    while (view.handleMessage(EM_CANUNDO, 0, 0) != 0)
        view.handleMessage(EM_UNDO, 0, 0);
    if (complete && textOf(view) != loaded)
        std::abort();  // undo lost or invented text
    if (complete && saved.save(view, result.crLf) != expected)
        std::abort();  // undone edits changed a byte on disk
    return 0;
}
