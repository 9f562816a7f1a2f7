// Saving and loading through the whole application, so that no byte is lost: files too
// large to load, NUL bytes, Save As over another file, a file replaced behind
// the editor's back, messages that say why, and every system call of a save
// failed in turn.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>

#include "app_fixture.h"
#include "editor/edit_document.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "windows/file_io.h"
#include "windows/file_paths.h"
#include "tests/scratch_dir.h"

namespace {
class SavePathTest : public AppTest {
protected:
    ScratchDir dir;
    bool savedBackups = settings.getBackupFiles();
    std::vector<std::string> shots;  // the screen each time the program waited for an answer
    std::deque<ushort> answers;      // the keys given when it waits, in turn (Esc when none are left)

    void SetUp() override {
        settings.setBackupFiles(false);
        screen.onStarved = [this] {
            shots.push_back(screen.screenText());
            ushort k = kbEsc;
            if (!answers.empty()) {
                k = answers.front();
                answers.pop_front();
            }
            screen.pushKey(k);
        };
    }
    void TearDown() override {
        screen.onStarved = nullptr;
        settings.setBackupFiles(savedBackups);
        AppTest::TearDown();
    }
    std::string allShots() const {
        std::string all;
        for (const std::string &s : shots)
            all += s;
        return all;
    }
    // The words of text, in order, on one of the screens shown while waiting:
    // a message box breaks its text into lines, and other views' text stands
    // between them.
    bool shown(const std::string &text) const {
        auto words = [](const std::string &s) {
            std::vector<std::string> list;
            std::string word;
            for (char c : s + " ") {
                if (c > ' ' && c < 127) {
                    word += c;
                } else if (!word.empty()) {
                    list.push_back(word);
                    word.clear();
                }
            }
            return list;
        };
        std::vector<std::string> wanted = words(text);
        for (const std::string &shot : shots) {
            std::vector<std::string> seen = words(shot);
            size_t at = 0;
            for (const std::string &w : seen)
                if (at < wanted.size() && w.find(wanted[at]) != std::string::npos)
                    ++at;
            if (at == wanted.size())
                return true;
        }
        return false;
    }
    std::string text(DWINFO *w) const {
        const EditDocument *doc = w->editor->document;
        std::string s(static_cast<size_t>(doc->length), '\0');
        copyCharacters(doc->text, doc->length, s.data());
        return s;
    }
    void setText(DWINFO *w, const std::string &s) {
        w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
        w->editor->handleMessage(EM_SETMODIFY, 1, 0);
    }
    bool modified(DWINFO *w) const { return w->editor->handleMessage(EM_GETMODIFY, 0, 0) != 0; }
    void save() {
        screen.pushCommand(cmSaveFile);
        pump();
    }
};
}  // namespace

// A file past the editor's limit (a sparse 3 GiB file) is refused
// before it is read, with a message naming it and the limit; no window takes
// its name, so no Ctrl+S can empty it.
TEST_F(SavePathTest, AFileTooLargeToLoadIsRefusedAndNoWindowTakesItsName) {
    std::string path = dir.path("huge.log");
    int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 3LL << 30), 0);
    close(fd);
    start({path});
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(shown("huge.log")) << allShots();
    EXPECT_TRUE(shown("too large")) << allShots();
    EXPECT_TRUE(shown("2147483647")) << allShots();
    key(kbCtrlS);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 3LL << 30);
    EXPECT_TRUE(windowsAgree());
}

// A file with a NUL byte opens read-only with a message and is never
// saved over: not by a key and Ctrl+S, not by Save As onto its own name.
TEST_F(SavePathTest, AFileWithNulBytesOpensReadOnlyAndIsNeverSavedOver) {
    std::string bytes("#!ELF\n\x01\x02\r\n", 10);
    bytes += std::string(1, '\0') + "rest of the binary\n" + std::string(151344 - bytes.size() - 20, 'b');
    std::string path = dir.write("ls", bytes);
    start({path});
    ASSERT_EQ(windowCount(), 1);
    DWINFO *w = windowChain;
    EXPECT_TRUE(shown("File " + path));
    EXPECT_TRUE(shown("holds NUL bytes: opened read-only"));
    EXPECT_EQ(text(w), "#!ELF\n\x01\x02\r\n");  // up to the first NUL
    EXPECT_EQ(w->editor->handleMessage(EM_GETREADONLY, 0, 0), 1);
    key('x');
    key(kbCtrlS);
    EXPECT_EQ(dir.read("ls"), bytes);
    // Even made modified and saved under its own name, it is refused with the message.
    shots.clear();
    w->editor->handleMessage(EM_SETMODIFY, 1, 0);
    answers = {kbEnter};
    EXPECT_EQ(w->saveUnder(path.c_str()), 0);
    EXPECT_TRUE(shown("holds NUL bytes"));
    EXPECT_EQ(dir.read("ls"), bytes);
    EXPECT_TRUE(modified(w));
    // Under another name the text up to the NUL may be kept.
    answers = {};
    EXPECT_EQ(w->saveUnder(dir.path("head.txt").c_str()), 1);
    EXPECT_EQ(dir.read("head.txt"), "#!ELF\n\x01\x02\r\n");
    EXPECT_EQ(dir.read("ls"), bytes);
}

// Save As onto another existing file asks first; No and Esc write
// nothing and leave the window as it was; Yes overwrites.
TEST_F(SavePathTest, SaveAsOntoAnotherExistingFileAsksFirst) {
    std::string mine = dir.write("mine.c", "mine\n");
    std::string other = dir.write("other.c", "other\n");
    start({mine});
    DWINFO *w = windowChain;
    setText(w, "edited\n");
    for (ushort no : {ushort('n'), ushort(kbEsc)}) {
        shots.clear();
        answers = {no};
        screen.pushCommand(cmSaveFileAs);
        screen.pushText(other + "\n");
        pump();
        EXPECT_TRUE(shown("File " + other + " already exists.")) << allShots();
        EXPECT_TRUE(shown("Overwrite it?"));
        EXPECT_EQ(dir.read("other.c"), "other\n");
        EXPECT_EQ(dir.read("mine.c"), "mine\n");
        EXPECT_EQ(std::string(w->path), mine);
        EXPECT_TRUE(modified(w));
    }
    shots.clear();
    answers = {'y'};
    screen.pushCommand(cmSaveFileAs);
    screen.pushText(other + "\n");
    pump();
    EXPECT_TRUE(shown("already exists"));
    EXPECT_EQ(dir.read("other.c"), "edited\n");
    EXPECT_EQ(std::string(w->path), other);
    EXPECT_FALSE(modified(w));
    // Its own file is saved under its own name without the question.
    shots.clear();
    setText(w, "again\n");
    EXPECT_EQ(w->saveUnder(other.c_str()), 1);
    EXPECT_FALSE(shown("already exists"));
}

// Ctrl+S on an untitled window goes through Save As and asks too.
TEST_F(SavePathTest, CtrlSOnAnUntitledWindowAsksBeforeOverwriting) {
    std::string other = dir.write("taken.c", "taken\n");
    start();
    key(kbCtrlN);
    DWINFO *w = windowChain;
    setText(w, "new text\n");
    answers = {'n'};
    screen.pushKey(kbCtrlS);
    screen.pushText(other + "\n");
    pump();
    EXPECT_TRUE(shown("already exists"));
    EXPECT_EQ(dir.read("taken.c"), "taken\n");
    EXPECT_STREQ(w->path, "");
    EXPECT_STREQ(w->name, "New File");
    EXPECT_TRUE(modified(w));
}

// A document opened from a FIFO saves without waiting for a reader.
TEST_F(SavePathTest, SavingToAFifoThatNobodyReadsSaysSoAtOnce) {
    std::string fifo = dir.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    settings.setBackupFiles(true);
    start({fifo});
    ASSERT_EQ(windowCount(), 1);
    DWINFO *w = windowChain;
    setText(w, "to the pipe\n");
    auto begin = std::chrono::steady_clock::now();
    save();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_TRUE(shown("No program is reading " + fifo)) << allShots();
    EXPECT_TRUE(modified(w));
    EXPECT_FALSE(std::filesystem::exists(fifo + ".bak"));
}

// Another file moved into the place of the one read, with the same
// size and modification time, still brings the changed-on-disk question.
TEST_F(SavePathTest, AFileReplacedWithTheSameSizeAndTimeBringsTheQuestion) {
    std::string path = dir.write("a.c", "version 1\n");
    start({path});
    DWINFO *w = windowChain;
    std::string other = dir.write("new", "version 2\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
    setText(w, "mine\n");
    answers = {'n'};
    save();
    EXPECT_TRUE(shown("was changed on disk")) << allShots();
    EXPECT_EQ(dir.read("a.c"), "version 2\n");
    EXPECT_TRUE(modified(w));
}

// The failure messages keep their words and add the system's reason.
TEST_F(SavePathTest, FailureMessagesSayWhy) {
    std::string path = dir.write("a.c", "old\n");
    start({path});
    DWINFO *w = windowChain;
    setText(w, "new\n");
    saveCalls.write = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    save();
    saveCalls = realSaveCalls;
    EXPECT_TRUE(shown("Output file is not writeable: No space left on device")) << allShots();
    EXPECT_EQ(dir.read("a.c"), "old\n");
    EXPECT_TRUE(modified(w));
    shots.clear();
    settings.setBackupFiles(true);
    saveCalls.makeTemporary = [](char *) {
        errno = EACCES;
        return -1;
    };
    save();
    saveCalls = realSaveCalls;
    EXPECT_TRUE(shown("Backup file is not writeable: Permission denied")) << allShots();
    EXPECT_EQ(dir.read("a.c"), "old\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_TRUE(modified(w));
}

// Every system call of a save fails in turn, on every save path; the
// file then holds exactly its old bytes or exactly the new ones, the backup is
// whole or absent, a save that did not happen leaves the document modified
// and says so, and nothing is left behind.
namespace {
enum Call { cOpen, cTemporary, cRead, cWrite, cFsync, cFchmod, cFchown, cFallocate, cFtruncate, cRename, cClose, cCount };
const char *const callNames[] = {"open",  "mkostemp",  "read",      "write",  "fsync", "fchmod",
                                 "fchown", "fallocate", "ftruncate", "rename", "close"};
int counts[cCount];
int failing = -1;  // the call that fails, at its ...
int failAt = 0;    // ... failAt-th use

bool failNow(Call c) { return ++counts[c] == failAt && failing == c; }

const SaveCalls faultyCalls = {
    [](const char *path, int flags, mode_t mode) {
        if (failNow(cOpen))
            return errno = EIO, -1;
        return realSaveCalls.open(path, flags, mode);
    },
    [](char *pattern) {
        if (failNow(cTemporary))
            return errno = ENOSPC, -1;
        return realSaveCalls.makeTemporary(pattern);
    },
    [](int fd, void *buffer, size_t n) -> ssize_t {
        if (failNow(cRead))
            return errno = EIO, -1;
        return realSaveCalls.read(fd, buffer, n);
    },
    [](int fd, const void *data, size_t n) -> ssize_t {
        if (failNow(cWrite))
            return errno = ENOSPC, -1;  // the disk is full after the chunks before
        return realSaveCalls.write(fd, data, n);
    },
    [](int fd) {
        if (failNow(cFsync))
            return errno = EIO, -1;
        return realSaveCalls.fsync(fd);
    },
    [](int fd, mode_t mode) {
        if (failNow(cFchmod))
            return errno = EPERM, -1;
        return realSaveCalls.fchmod(fd, mode);
    },
    [](int fd, uid_t u, gid_t g) {
        if (failNow(cFchown))
            return errno = EPERM, -1;
        return realSaveCalls.fchown(fd, u, g);
    },
    [](int fd, off_t offset, off_t length) {
        if (failNow(cFallocate))
            return ENOSPC;
        return realSaveCalls.fallocate(fd, offset, length);
    },
    [](int fd, off_t length) {
        if (failNow(cFtruncate))
            return errno = EIO, -1;
        return realSaveCalls.ftruncate(fd, length);
    },
    [](const char *from, const char *to) {
        if (failNow(cRename))
            return errno = EIO, -1;
        return realSaveCalls.rename(from, to);
    },
    [](int fd) {
        int closed = realSaveCalls.close(fd);  // the descriptor is gone either way, as on Linux
        if (failNow(cClose))
            return errno = EIO, -1;
        return closed;
    },
};

int entriesOf(const std::filesystem::path &d) {
    int n = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(d))
        ++n;
    return n;
}
}  // namespace

TEST_F(SavePathTest, EverySystemCallOfASaveFailsInTurnAndTheFileIsOldOrNewNeverAMix) {
    // Several chunks each way, CR LF so that the line ends are worked on too.
    std::string oldText, newText;
    for (int i = 0; oldText.size() < 150000; ++i)
        oldText += "old line " + std::to_string(i) + "\r\n";
    for (int i = 0; newText.size() < 200000; ++i)
        newText += "the new line " + std::to_string(i) + "\n";
    std::string newBytes;
    for (char c : newText)
        newBytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::filesystem::create_directory(dir.root() / "tmp");
    std::string tmp = dir.path("tmp");
    const char *savedTmp = std::getenv("TMPDIR");
    std::string keptTmp = savedTmp != nullptr ? savedTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);

    std::string path = dir.path("f.c"), link = dir.path("g.c");
    struct Path {
        const char *name;
        bool inPlace, backup;
    } paths[] = {{"temporary file and rename", false, false},
                 {"temporary file and rename, with a backup", false, true},
                 {"in place", true, false},
                 {"in place, with a backup", true, true}};
    start();
    int runs = 0, failedSaves = 0;
    for (const Path &p : paths) {
        SCOPED_TRACE(p.name);
        settings.setBackupFiles(p.backup);
        // Sets the scene afresh: the old file (and its second name), no backup, an open modified window.
        auto scene = [&]() -> DWINFO * {
            while (windowChain != nullptr) {
                windowChain->editor->handleMessage(EM_SETMODIFY, 0, 0);
                windowChain->closeAsking();
            }
            std::filesystem::remove(path);
            std::filesystem::remove(link);
            std::filesystem::remove(path + ".bak");
            dir.write("f.c", oldText);
            if (p.inPlace)
                std::filesystem::create_hard_link(path, link);
            OpenRequest request;
            makeOpenRequest(request, path.c_str(), false);
            DWINFO *w = app->openWindow(&request, false);
            pump();
            setText(w, newText);
            return w;
        };
        // A run without faults counts the calls of this path.
        failing = -1;
        std::fill(std::begin(counts), std::end(counts), 0);
        DWINFO *w = scene();
        saveCalls = faultyCalls;
        save();
        saveCalls = realSaveCalls;
        ASSERT_FALSE(modified(w));
        ASSERT_EQ(dir.read("f.c"), newBytes);
        int total[cCount];
        std::copy(std::begin(counts), std::end(counts), total);
        EXPECT_GT(total[cWrite], 3);
        if (p.inPlace) {
            EXPECT_EQ(total[cFallocate], 1);
        }
        for (int c = 0; c < cCount; ++c) {
            for (int k = 1; k <= total[c]; ++k) {
                SCOPED_TRACE(std::string(callNames[c]) + " number " + std::to_string(k) + " fails");
                w = scene();
                shots.clear();
                failing = c;
                failAt = k;
                std::fill(std::begin(counts), std::end(counts), 0);
                saveCalls = faultyCalls;
                save();
                saveCalls = realSaveCalls;
                failing = -1;
                ++runs;
                std::string now = dir.read("f.c");
                bool saved = !modified(w);
                if (saved) {
                    EXPECT_EQ(now, newBytes);
                } else {
                    ++failedSaves;
                    EXPECT_EQ(now, oldText);
                    EXPECT_TRUE(shown("not writeable")) << allShots();
                }
                if (p.inPlace) {
                    EXPECT_EQ(dir.read("g.c"), now);  // the second name sees the same bytes
                }
                if (std::filesystem::exists(path + ".bak")) {
                    EXPECT_EQ(dir.read("f.c.bak"), oldText);
                }
                // No temporary file beside the file or in $TMPDIR.
                EXPECT_EQ(dir.entries(), 2 + (p.inPlace ? 1 : 0) + (std::filesystem::exists(path + ".bak") ? 1 : 0));
                EXPECT_EQ(entriesOf(tmp), 0);
                // The next save without faults goes through.
                if (!saved) {
                    shots.clear();
                    save();
                    EXPECT_FALSE(shown("was changed on disk")) << allShots();
                    EXPECT_EQ(dir.read("f.c"), newBytes);
                    EXPECT_FALSE(modified(w));
                }
            }
        }
    }
    if (keptTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", keptTmp.c_str(), 1);
    EXPECT_GT(runs, 40);
    EXPECT_GT(failedSaves, 30);
}
