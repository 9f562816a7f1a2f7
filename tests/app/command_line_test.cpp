
/*
 * Checks how commandLineFiles reads "+N" options and "name:N" suffixes, then starts the
 * application with such arguments. Named files open at their line, a missing file opens empty, and
 * a directory or an unreachable path is reported in a message box that the test captures from the
 * screen.
 */
#include <climits>
#include <filesystem>

#include "app/command_line.h"
#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "tests/scratch_dir.h"

using CommandLineStart = AppTest;

namespace {
// Prepends a program name, as a real argv has one; argc is the vector's size and no terminating
// null is added.
std::vector<CommandLineFile> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pennix");
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    return commandLineFiles(static_cast<int>(argv.size()), argv.data());
}

int caretLine(DWINFO *w) {
    auto *view = w->editor;
    // EM_LINEFROMCHAR gives a zero-based line index; the +1 makes it match the 1-based lines of
    // the arguments.
    return static_cast<int>(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(view->caret), 0)) + 1;
}
}  // namespace

TEST(CommandLine, LinesComeFromPlusNOrAColonSuffix) {
    ScratchDir dir;
    // A real file whose whole name ends in ":5", so that the suffix must not be split off it.
    std::string colonFile = dir.write("t.c:5", "x\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, int>> files;
    } cases[] = {
        {{"a.c", "b.c"}, {{"a.c", -1}, {"b.c", -1}}},
        {{"+12", "a.c", "b.c"}, {{"a.c", 12}, {"b.c", -1}}},
        {{"a.c:7"}, {{"a.c", 7}}},
        {{"+3", "a.c:7"}, {{"a.c", 3}}},
        {{"+0", "a.c", "a.c:0"}, {{"a.c", 1}, {"a.c", 1}}},
        {{"+99999999999", "a.c"}, {{"a.c", INT_MAX}}},
        {{"a.c:x", ":5", "+x", "+", "a.c:"}, {{"a.c:x", -1}, {":5", -1}, {"+x", -1}, {"+", -1}, {"a.c:", -1}}},
        {{"a.c", "+3"}, {{"a.c", -1}}},
        {{colonFile}, {{colonFile, -1}}},  // a file of the whole name wins
    };
    for (const Case &c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const CommandLineFile &f : parse(c.args))
            got.emplace_back(f.name, f.line);
        EXPECT_EQ(got, c.files) << c.args.front();
    }
}

TEST_F(CommandLineStart, CommandLineNamesOpenAtTheirLineNewOnesEmptyAndBadOnesAreRefusedAloud) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.root() / "sub");
    dir.write("a.c", "one\ntwo\nthree\n");
    dir.write("b.c", "1\n2\n3\n4\n");
    std::vector<std::string> shots;
    // Called each time the application waits for input, so each message box the start shows is
    // recorded.
    screen.onStarved = [&] { shots.push_back(screen.screenText()); };
    start({"+2", dir.path("a.c"), dir.path("b.c:3"), dir.path("sub"), dir.path("nowhere/x.c"), dir.path("new.c"), "+99",
           dir.path("b.c")});
    screen.onStarved = nullptr;
    std::string seen;
    for (const auto &s : shots)
        seen += s;
    // The message boxes wrap the long names.
    EXPECT_NE(seen.find("sub is a"), std::string::npos) << seen;
    EXPECT_NE(seen.find("The directory of"), std::string::npos) << seen;
    EXPECT_NE(seen.find("nowhere/x.c"), std::string::npos) << seen;
    ASSERT_EQ(windowCount(), 3);  // a.c, b.c and the new one; b.c again brings its window forward
    DWINFO *newest = windowChain, *b = newest->nextWindow, *a = b->nextWindow;
    EXPECT_STREQ(newest->name, "new.c");
    EXPECT_EQ(newest->editor->document->length, 0);
    EXPECT_STREQ(a->name, "a.c");
    EXPECT_EQ(caretLine(a), 2);
    EXPECT_STREQ(b->name, "b.c");
    EXPECT_EQ(app->currentWindow, b);
    // b.c has four newline-ended lines, so its last line is the empty fifth one.
    EXPECT_EQ(caretLine(b), 5);  // +99 goes to the last line
    // Saving the new window creates its file.
    newest->select();
    key('z');
    key(kbCtrlS);
    EXPECT_FALSE(std::filesystem::exists(dir.root() / "nowhere"));
    EXPECT_EQ(dir.read("new.c"), "z");
    // Destroys the application while the scratch directory still exists, since dir goes out of
    // scope before TearDown runs.
    app.reset();
}
