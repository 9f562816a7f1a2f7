/*
 * Checks the file dialog against a scratch directory tree that each case builds and makes current.
 * It covers the listing order and wildcard filter, entering and leaving directories by typed name,
 * and turning typed names into full paths. It also covers keyboard movement, and messages for
 * directories that vanish or cannot be read and for unusable names. fexpand and wildCardMatch are
 * checked on their own. choose queues typed text and keys, runs a new dialog with an empty name
 * buffer, and returns the command with what ended up in the buffer.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tv/dialog_fixture.h"
#include "tv/file_dialog.h"
#include "tests/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
// A temporary directory tree the dialog starts in (as the current directory).
class FileDialogTest : public DialogTest {
protected:
    // Members initialise in declaration order, so dir exists before root and here read it; here
    // makes the tree the current directory.
    ScratchDir dir;
    std::string root = dir.path();
    InDirectory here{dir.root()};

    void SetUp() override {
        DialogTest::SetUp();
        // Nested names get their directories first; .hidden checks that dot files stay out of a
        // *.* listing.
        for (const char *name : {"b.txt", "a.c", "Z.c", ".hidden", "sub/inner.c", "sub/deeper/x.h"}) {
            fs::create_directories(fs::path(root + "/" + name).parent_path());
            std::ofstream(root + "/" + name) << "text\n";
        }
        fs::create_directories(root + "/zdir");
    }

    static TFileDialog *makeDialog() { return new TFileDialog("*.*", "Open File", "", fdOKButton, 0); }

    static std::vector<std::string> listing(TFileDialog *d) {
        std::vector<std::string> names;
        // range is the number of entries; width 100 fetches each name whole.
        for (int i = 0; i < d->fileList->range; ++i)
            names.push_back(d->fileList->getText(i, 100));
        return names;
    }

    // Runs a dialog with the given keys; answers the command and the returned name.
    std::pair<ushort, std::string> choose(const std::vector<ushort> &keys, const std::string &typed = "") {
        screen.pushText(typed);
        for (ushort k : keys)
            screen.pushKey(k);
        char name[maxFilePath] = "";
        ushort command = run(makeDialog(), name);
        return {command, name};
    }
};
}  // namespace

TEST(FileNames, ExpandAgainstADirectory) {
    struct Case {
        const char *name, *dir, *expected;
    };
    // Relative names join the directory, and "." segments, ".." segments and doubled slashes are
    // folded. A trailing slash is dropped, and ".." at the root stays at the root.
    const Case cases[] = {
        {"a.c", "/src/", "/src/a.c"},
        {"lib/a.c", "/src", "/src/lib/a.c"},
        {"../a.c", "/src/", "/a.c"},
        {"./x/../../../a.c", "/src/", "/a.c"},
        {"/x//y/./a.c", "/src/", "/x/y/a.c"},
        {"sub/", "/src/", "/src/sub"},
        {"..", "/", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fexpand(c.name, c.dir), c.expected) << c.name;
    EXPECT_TRUE(wildCardMatch("*.*", "Makefile"));
    EXPECT_TRUE(wildCardMatch("*.c", "a.c"));
    EXPECT_FALSE(wildCardMatch("*.c", "a.h"));
    // "*.*" matches a name without a dot but not one that begins with a dot.
    EXPECT_FALSE(wildCardMatch("*.*", ".hidden"));
}

TEST_F(FileDialogTest, ListsFilesThenDirectoriesThenTheParentAndFollowsAWildcard) {
    TFileDialog *d = makeDialog();
    // Files come first in byte order, so Z.c before a.c, then directories with a slash, then
    // "../"; .hidden is left out.
    EXPECT_EQ(listing(d), (std::vector<std::string>{"Z.c", "a.c", "b.txt", "sub/", "zdir/", "../"}));
    EXPECT_EQ(d->infoPane->location, root + "/*.*");
    d->fileName->setText("*.c");
    // A wildcard refilters the list and the dialog refuses to close.
    EXPECT_FALSE(d->valid(cmFileOpen));  // a wildcard filters and stays
    EXPECT_EQ(listing(d), (std::vector<std::string>{"Z.c", "a.c", "sub/", "zdir/", "../"}));
    EXPECT_EQ(d->infoPane->location, root + "/*.c");
    TView::destroy(d);
}

TEST_F(FileDialogTest, EntersAndLeavesDirectoriesByName) {
    TFileDialog *d = makeDialog();
    app->deskTop->insert(d);
    d->fileName->select();
    d->fileName->setText("sub");
    // A directory name changes directory, resets the name line to *.* and keeps the dialog open.
    EXPECT_FALSE(d->valid(cmFileOpen));
    EXPECT_EQ(d->directory, root + "/sub/");
    EXPECT_EQ(listing(d), (std::vector<std::string>{"inner.c", "deeper/", "../"}));
    EXPECT_EQ(d->fileName->data, "*.*");
    d->fileName->setText("..");
    EXPECT_FALSE(d->valid(cmFileOpen));
    EXPECT_EQ(d->directory, root + "/");
    TView::destroy(d);
}

TEST_F(FileDialogTest, TypedNamesComeBackAsFullPaths) {
    struct Case {
        std::string typed, expected;
    };
    const Case cases[] = {
        {"b.txt", root + "/b.txt"},        {"sub/inner.c", root + "/sub/inner.c"},
        {"./sub/../a.c", root + "/a.c"},   {root + "/sub/deeper/x.h", root + "/sub/deeper/x.h"},
        {"  new.txt ", root + "/new.txt"},  // not there yet: still a full path
    };
    for (const Case &c : cases) {
        auto [command, name] = choose({kbEnter}, c.typed);
        EXPECT_EQ(command, cmFileOpen) << c.typed;
        EXPECT_EQ(name, c.expected) << c.typed;
    }
}

TEST_F(FileDialogTest, TheKeyboardMovesIntoASubDirectoryAndPicksAFile) {
    // Tab to the list, down to "sub/", Enter; then down to "deeper/", Enter; then the file.
    auto [command, name] = choose({kbTab, kbDown, kbDown, kbDown, kbEnter, kbDown, kbEnter, kbEnter});
    EXPECT_EQ(command, cmFileOpen);
    EXPECT_EQ(name, root + "/sub/deeper/x.h");
}

TEST_F(FileDialogTest, CancelAndEscReturnNothing) { EXPECT_EQ(choose({kbEsc}, "b.txt").first, cmCancel); }

TEST_F(FileDialogTest, ADirectoryThatVanishedShowsAMessageAndTheDialogStays) {
    TFileDialog *d = makeDialog();
    fs::remove(root + "/zdir");
    // Focus "zdir/" in the list and press Enter: the message box takes the
    // starved Esc, then the dialog still lists the old directory.
    for (ushort k : {kbTab, kbDown, kbDown, kbDown, kbDown, kbEnter})
        screen.pushKey(k);
    std::string shot;
    bool checked = false;
    screen.onStarved = [&] {
        if (shot.empty()) {
            shot = screen.screenText();
            return;
        }
        if (!checked) {
            checked = true;
            EXPECT_EQ(d->directory, root + "/");
            screen.pushKey(kbEsc);
        }
    };
    char name[maxFilePath] = "";
    EXPECT_EQ(run(d, name), cmCancel);
    EXPECT_NE(shot.find("Cannot read the directory"), std::string::npos) << shot;
    EXPECT_TRUE(checked);
}

TEST_F(FileDialogTest, AnUnreadableDirectoryShowsAMessage) {
    // Permissions do not stop root from reading the directory, so the message would not appear.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every directory (the vanishing directory covers this)";
    fs::create_directories(root + "/locked");
    fs::permissions(root + "/locked", fs::perms::none);
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    auto result = choose({kbEnter}, "locked");
    EXPECT_EQ(result.first, cmCancel);
    EXPECT_NE(shot.find("Cannot read the directory"), std::string::npos);
}

TEST_F(FileDialogTest, NamesThatCannotBeUsedAreRefusedWithAMessage) {
    struct Case {
        std::string typed, message;
    };
    const Case cases[] = {
        {"nodir/x.c", "The directory does not exist"},
        {std::string(250, 'n') + ".c", "The path is too long"},  // fits the line, not a path buffer
    };
    for (const Case &c : cases) {
        std::string shot;
        screen.onStarved = [&] {
            if (shot.empty())
                shot = screen.screenText();
        };
        EXPECT_EQ(choose({kbEnter}, c.typed).first, cmCancel) << c.message;
        EXPECT_NE(shot.find(c.message), std::string::npos) << c.message;
    }
}
