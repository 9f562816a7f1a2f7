// Saving in the terminal: a 300 MiB file opens whole and saves back
// byte-exact, a save on a full disk says why and loses nothing, a FIFO that
// nothing reads does not freeze the editor.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tmux_session.h"

namespace {
// Two minutes' patience, for what takes a while under the sanitizers.
constexpr int longPatience = 12;

// One MiB of lines (a lone CR among them), the same each time.
std::string mebibyte() {
    std::string s;
    for (int i = 0; s.size() < (1u << 20); ++i)
        s += "line " + std::to_string(i) + (i % 1000 == 7 ? "\rwith a lone CR\n" : " of the big file\n");
    s.resize(1u << 20);
    s.back() = '\n';
    return s;
}

bool sameAsRepeated(const std::string &path, const std::string &block, int times) {
    std::ifstream in(path, std::ios::binary);
    std::string got(block.size(), '\0');
    for (int i = 0; i < times; ++i)
        if (!in.read(got.data(), static_cast<std::streamsize>(got.size())) || got != block)
            return false;
    return in.peek() == std::char_traits<char>::eof();
}
}  // namespace

// A 300 MiB file shows its whole size and, saved without a change,
// is written back byte for byte.
TEST(SaveEndToEnd, A300MiBFileOpensWholeAndSavesBackByteExact) {
    EditorDir dir;
    const std::string block = mebibyte();
    {
        std::ofstream out(dir.path() + "/big.txt", std::ios::binary);
        for (int i = 0; i < 300; ++i)
            out << block;
    }
    TmuxSession editor(dir.path(), "./pennix big.txt");
    ASSERT_TRUE(editor.waitFor("Size: 314572800", true, longPatience)) << editor.screen();
    // A change undone in the text still makes the document modified: File Save writes it.
    editor.send("End");
    editor.type("x");
    ASSERT_TRUE(editor.sendUntil("BSpace", "MOD"));
    editor.send("C-s");
    // Saved: the state part of the status line no longer shows MOD.
    EXPECT_TRUE(editor.waitFor("MOD", false, longPatience)) << editor.screen();
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("EXIT=0", true, longPatience));
    EXPECT_TRUE(sameAsRepeated(dir.path() + "/big.txt", block, 300));
}

// A file with two names on a full disk: the save says why, and
// neither name loses a byte. Needs root for the small tmpfs.
TEST(SaveEndToEnd, AFullDiskSaysWhyAndBothLinksKeepTheOldText) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    EditorDir dir;
    std::string disk = dir.path() + "/disk";
    mkdir(disk.c_str(), 0755);
    if (mount("pennix-e2e", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // Close to a whole 4 KiB block: a few more characters need a block the disk does not have.
    std::string old = "the old text\n";
    while (old.size() < 4090)
        old += "filling the block\n";
    old.resize(4090);
    old.back() = '\n';
    { std::ofstream(disk + "/a.c", std::ios::binary) << old; }
    ASSERT_EQ(link((disk + "/a.c").c_str(), (disk + "/b.c").c_str()), 0);
    runCommand("dd if=/dev/zero of=" + disk + "/filler bs=4k 2>/dev/null; true");
    {
        TmuxSession editor(dir.path(), "./pennix disk/a.c");
        ASSERT_TRUE(editor.waitFor("the old text"));
        // More than the disk has room for.
        editor.type("twenty more characters");
        ASSERT_TRUE(editor.waitFor("MOD"));
        editor.send("C-s");
        EXPECT_TRUE(editor.waitFor("not writeable", true, longPatience)) << editor.screen();
        EXPECT_TRUE(editor.waitFor("space left on")) << editor.screen();
        ASSERT_TRUE(editor.sendUntil("Enter M-x", "to save it?"));
        ASSERT_TRUE(editor.sendUntil("n", "EXIT=0"));
    }
    std::ifstream a(disk + "/a.c", std::ios::binary), b(disk + "/b.c", std::ios::binary);
    std::string textA((std::istreambuf_iterator<char>(a)), {}), textB((std::istreambuf_iterator<char>(b)), {});
    umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(textA, old);
    EXPECT_EQ(textB, old);
}

// Saving a document opened from a FIFO that nothing reads says so at
// once; the editor goes on answering keys.
TEST(SaveEndToEnd, AFifoThatNothingReadsDoesNotFreezeTheEditor) {
    EditorDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/pipe").c_str(), 0644), 0);
    TmuxSession editor(dir.path(), "./pennix pipe");
    ASSERT_TRUE(editor.waitFor(" pipe "));
    editor.type("to nobody");
    ASSERT_TRUE(editor.waitFor("MOD"));
    editor.send("C-s");
    EXPECT_TRUE(editor.waitFor("No program is reading")) << editor.screen();
    ASSERT_TRUE(editor.sendUntil("Enter M-x", "to save it?"));
    ASSERT_TRUE(editor.sendUntil("n", "EXIT=0"));
    struct stat info;
    ASSERT_EQ(lstat((dir.path() + "/pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
