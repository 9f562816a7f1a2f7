/*
 * Checks how the settings object reads its file when constructed and writes it back only when
 * modified, at destruction or on finish(). It works through the ConfigDir fixture's file cfg, its
 * folder dir, and its read() and write() helpers. describe() renders the state as four flags, the
 * tab width, three more flags and the recent-file entries. The load tests cover value parsing,
 * repeated names, recent-file order and rejection of a whole file on any fault. Other tests cover
 * where the file is looked for, the global settings and their name lookups, and program start-up
 * run in child processes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "config_fixture.h"
#include "settings/config_file.h"
#include "settings/pennix_cfg.h"

using ConfigFile = ConfigDir;

namespace {

// The state of a default object, expected whenever a file is rejected.
const std::string defaults = describe(PennixCfg());

// Wraps a body in the root element expected by the loader.
std::string document(const std::string &body) { return "<PENNIXCFG>\n" + body + "</PENNIXCFG>\n"; }

}  // namespace

// The file sits beside the program with .cfg appended, whatever form the directory part takes. An
// empty path gives the bare file name, and a 300-byte directory comes through whole.
TEST(ConfigPath, IsTheProgramDirectoryAsGivenElseTheCurrentOne) {
    EXPECT_EQ(configPath("/usr/local/bin/pennix"), "/usr/local/bin/pennix.cfg");
    EXPECT_EQ(configPath("./pennix"), "./pennix.cfg");
    EXPECT_EQ(configPath("../b/pennix"), "../b/pennix.cfg");
    EXPECT_EQ(configPath("pennix"), "pennix.cfg");
    EXPECT_EQ(configPath(""), "pennix.cfg");
    const std::string deep = "/" + std::string(300, 'd') + "/";
    EXPECT_EQ(configPath(deep + "pennix"), deep + "pennix.cfg");
}

// With no file every flag is on, the width is 4 and the recent-file list holds up to 5 entries.
// Loading defaults does not mark the object modified.
TEST_F(ConfigFile, WithoutAFileEveryOptionIsOnAndTabsAreFour) {
    PennixCfg s(cfg);
    EXPECT_EQ(describe(s), "1111 4 111");
    EXPECT_FALSE(s.isModified());
    EXPECT_EQ(s.getMru().capacity(), 5);
}

TEST_F(ConfigFile, SavesExactlyTheDocumentedLines) {
    {
        // The setters mark the object modified, so leaving this block writes the file.
        PennixCfg s(cfg);
        s.setAutoFormat(false);
        s.setColorize(true);
        s.setAutoIndent(false);
        s.setTabIndent(8);
        s.setTabsAsSpaces(false);
        s.setBackupFiles(false);
        s.getMru().add("/src/a&b.c", "a&b.c", false);
        s.getMru().add("/src/<x>.h", "\"x\" 'y'", false);
    }
    // Saved lines use one tab per level and double-quoted attributes. Special characters are
    // escaped in attributes and element text alike, and the entry added later is listed first.
    EXPECT_EQ(read(), "<PENNIXCFG>\n"
                      "\t<AUTOFORMAT format=\"0\" indent=\"0\" colorize=\"1\"/>\n"
                      "\t<TABS asSpaces=\"0\" indent=\"8\"/>\n"
                      "\t<GENERAL parenMatch=\"1\" backupFiles=\"0\" showLineNumbers=\"1\"/>\n"
                      "\t<FILEMRU>\n"
                      "\t\t<ITEM title=\"&quot;x&quot; &apos;y&apos;\">/src/&lt;x&gt;.h</ITEM>\n"
                      "\t\t<ITEM title=\"a&amp;b.c\">/src/a&amp;b.c</ITEM>\n"
                      "\t</FILEMRU>\n"
                      "</PENNIXCFG>\n");
}

TEST_F(ConfigFile, SaveThenLoadGivesEverythingBack) {
    std::string saved;
    {
        PennixCfg s(cfg);
        s.setColorize(false);
        s.setAutoIndent(false);
        s.setTabsAsSpaces(false);
        s.setAutoFormat(false);
        s.setTabIndent(3);
        s.setMatchParenthesis(false);
        s.setBackupFiles(false);
        s.setShowLineNumbers(false);
        s.getMru().add("/tmp/plain.c", "plain.c", true);
        s.getMru().add("/tmp/a&b<c>d\"e'f.c", "a&b<c>d\"e'f.c", true);
        s.getMru().add(" /tmp/spaced.c  ", "  spaced title  ", true);
        s.getMru().add("/tmp/&amp;.c", "&lt;", true);
        s.getMru().add("/tmp/last.c", "last.c", true);
        saved = describe(s);
    }
    PennixCfg loaded(cfg);
    // Element text is trimmed, so the path loses its outer spaces; the
    // title, an attribute, keeps them.
    std::string expected = saved;
    // "| /tmp/spaced.c  ]" is 18 bytes: the bar, a space, 13 path bytes, two spaces and the
    // bracket.
    expected.replace(expected.find("| /tmp/spaced.c  ]"), 18, "|/tmp/spaced.c]");
    EXPECT_EQ(describe(loaded), expected);
    // Text that looks like an entity, such as &amp;, is escaped again on save, so it loads back as
    // itself.
    EXPECT_EQ(describe(loaded), "0000 3 000 [plain.c|/tmp/plain.c] [a&b<c>d\"e'f.c|/tmp/a&b<c>d\"e'f.c]"
                                " [  spaced title  |/tmp/spaced.c] [&lt;|/tmp/&amp;.c] [last.c|/tmp/last.c]");
    EXPECT_FALSE(loaded.isModified());
}

TEST_F(ConfigFile, ATabsElementAloneSetsOnlyTheTabWidth) {
    // An XML declaration and a comment before the root are accepted, and elements left out keep
    // their defaults.
    write("<?xml version=\"1.0\"?>\n<!-- written by hand -->\n<PENNIXCFG><TABS indent=\"8\"/></PENNIXCFG>");
    PennixCfg s(cfg);
    EXPECT_EQ(describe(s), "1111 8 111");
}

TEST_F(ConfigFile, ReadsNumbersLikeDecimalIntegersWithinTheDialogsRange) {
    // A width outside 1 ... 9999 or a flag other than 0 and 1 keeps its default (4, on).
    struct Case {
        const char *value;
        int width;  // tab width after loading
        bool flag;  // a boolean read from the same text
    } cases[] = {
        {"7", 7, true},     {" +7", 7, true},   {"12abc", 12, true},         {"0", 4, false},
        {"-3", 4, true},    {"abc", 4, false},  {"", 4, false},              {"2", 2, true},
        {"1", 1, true},     {"9999", 9999, true}, {"10000", 4, true},        {"2147483647", 4, true},
        {"99999999999", 4, true}, {"-99999999999", 4, true},
    };
    // Each value feeds both a width and a flag. Leading space and a sign are allowed and trailing
    // text is ignored, so "12abc" gives width 12, while the flag, being neither 0 nor 1, stays on.
    // Empty or non-numeric text reads as 0, which is a valid flag but no valid width. Values
    // beyond int are rejected.
    for (const Case &c : cases) {
        write(document(std::string("<TABS indent=\"") + c.value + "\" asSpaces=\"" + c.value + "\"/>"));
        PennixCfg s(cfg);
        EXPECT_EQ(s.getTabIndent(), c.width) << c.value;
        EXPECT_EQ(s.getTabsAsSpaces(), c.flag) << c.value;
    }
    // Every value here is out of range except "-0", which reads as 0 and turns the last flag off.
    write(document("<AUTOFORMAT format=\"5\" indent=\"-1\" colorize=\"2\"/>"
                   "<GENERAL parenMatch=\"7\" backupFiles=\"256\" showLineNumbers=\"-0\"/>"));
    PennixCfg s(cfg);
    EXPECT_EQ(describe(s), "1111 4 110");
}

TEST_F(ConfigFile, LaterOccurrencesWinAndUnknownNamesAreIgnored) {
    // A repeated attribute takes its last value, and a repeated element changes only the
    // attributes it names, so backupFiles stays 0 after the second GENERAL. Unknown attributes and
    // elements are skipped.
    write(document("<AUTOFORMAT format=\"0\" format=\"1\" colorize=\"0\" unknown=\"0\"/>\n"
                   "<OTHER indent=\"0\"><TABS indent=\"9\"/></OTHER>\n"
                   "<GENERAL parenMatch=\"0\" backupFiles=\"0\"/><GENERAL parenMatch=\"1\"/>\n"
                   "<TABS indent=\"5\"/><TABS indent=\"6\"/>\n"));
    PennixCfg s(cfg);
    EXPECT_EQ(describe(s), "0111 6 101");
}

TEST_F(ConfigFile, RecentFilesKeepTheFileOrderAndDuplicatesMoveToFront) {
    // Inside the list any element name serves as an entry, and an entry without a title is
    // dropped. The path listed twice ends up once, at the front, titled b.c.
    write(document("<FILEMRU>\n"
                   "<ITEM title=\"a.c\">/p/a.c</ITEM>\n"
                   "<ANY other=\"x\" title=\"b.c\" title=\"second\">/p/b.c</ANY>\n"
                   "<ITEM name=\"no title\">/p/skipped.c</ITEM>\n"
                   "<ITEM title=\"c.c\">/p/c.c</ITEM>\n"
                   "<ITEM title=\"again\">/p/b.c</ITEM>\n"
                   "</FILEMRU>\n"));
    PennixCfg s(cfg);
    EXPECT_EQ(describe(s), "1111 4 111 [b.c|/p/b.c] [a.c|/p/a.c] [c.c|/p/c.c]");
}

TEST_F(ConfigFile, AFaultAnywhereLoadsNothing) {
    const std::string good = "<TABS indent=\"8\"/><FILEMRU><ITEM title=\"a\">/a</ITEM></FILEMRU>";
    // Each fault surrounds or follows a valid body, yet the whole file is rejected: a wrong or
    // lower-case root, an unknown entity, an over-long value, single quotes, a cut-off document
    // and text before the root.
    const std::string faults[] = {
        "<OTHERCFG>" + good + "</OTHERCFG>",
        "<pennixcfg>" + good + "</pennixcfg>",
        document(good + "<GENERAL parenMatch=\"&nbsp;\"/>"),
        document(good + "<GENERAL parenMatch=\"" + std::string(2048, '0') + "\"/>"),
        document(good + "<GENERAL parenMatch='0'/>"),
        document(good + "<GENERAL>").substr(0, 60),
        "text " + document(good),
    };
    for (const std::string &fault : faults) {
        write(fault);
        PennixCfg s(cfg);
        EXPECT_EQ(describe(s), defaults) << fault;
    }
}

TEST_F(ConfigFile, AnUnchangedRunLeavesTheFileAlone) {
    const std::string handWritten = "<PENNIXCFG>\n  <TABS indent=\"2\"/>\n</PENNIXCFG>";
    write(handWritten);
    // An old time stamp shows any rewrite, however fast the test runs.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, cfg.c_str(), old, 0), 0);
    {
        PennixCfg s(cfg);
        EXPECT_EQ(s.getTabIndent(), 2);
    }
    struct stat info {};
    ASSERT_EQ(stat(cfg.c_str(), &info), 0);
    // Both the time stamp and the bytes, spacing included, are unchanged, because loading alone
    // leaves the object unmodified.
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(read(), handWritten);
}

TEST_F(ConfigFile, ReopeningAFileRewritesIt) {
    write(document("<FILEMRU><ITEM title=\"a.c\">/p/a.c</ITEM><ITEM title=\"b.c\">/p/b.c</ITEM></FILEMRU>"));
    {
        PennixCfg s(cfg);
        // What reopening entry 1 does: add it again, then mark the settings.
        const MRUItem item = *s.getMru().get(1);
        s.getMru().add(item.path, item.title, false);
        s.markModified();
    }
    EXPECT_NE(read().find("<ITEM title=\"b.c\">/p/b.c</ITEM>\n\t\t<ITEM title=\"a.c\">"), std::string::npos);
}

TEST_F(ConfigFile, EverySetterMarksModifiedAndAWidthBelowOneIsRefused) {
    PennixCfg s(cfg);
    // Setting a value to what it already is still marks the object modified.
    s.setColorize(s.getColorize());
    EXPECT_TRUE(s.isModified());
    // Widths of 0 and below are ignored, so 4 remains. finish() then writes, returns true and
    // clears the flag, and a new object reads 4 back.
    s.setTabIndent(0);
    s.setTabIndent(-2);
    EXPECT_EQ(s.getTabIndent(), 4);
    EXPECT_TRUE(s.finish());
    EXPECT_FALSE(s.isModified());
    EXPECT_EQ(PennixCfg(cfg).getTabIndent(), 4);
}

TEST_F(ConfigFile, AnUnwritableFileIsSkippedSilently) {
    // The folder does not exist, so finish() reports false without raising an error, and the
    // object stays modified.
    PennixCfg s((dir / "missing" / "pennix.cfg").string());
    s.setTabIndent(6);
    EXPECT_FALSE(s.finish());
    EXPECT_TRUE(s.isModified());
}

TEST(SettingLookup, AnswersTheKeyNamesExactly) {
    struct Key {
        const char *name;
        void (PennixCfg::*set)(bool);
    } keys[] = {
        {"COLORIZE", &PennixCfg::setColorize},
        {"AUTO_INDENT", &PennixCfg::setAutoIndent},
        {"AUTO_FORMAT", &PennixCfg::setAutoFormat},
        {"TABS_AS_SPACES", &PennixCfg::setTabsAsSpaces},
        {"MATCH_PARENTHESIS", &PennixCfg::setMatchParenthesis},
        {"BACKUP_FILES", &PennixCfg::setBackupFiles},
        {"LINE_NUMBERS", &PennixCfg::setShowLineNumbers},
    };
    // The program's settings are bound to no file here, so nothing is written.
    for (const Key &key : keys) {
        // settings is the program's global object. Each key starts on, turning one off changes
        // only its own answer, and it is turned back on so later checks see defaults.
        EXPECT_EQ(getBoolSetting(key.name), 1) << key.name;
        (settings.*key.set)(false);
        for (const Key &other : keys)
            EXPECT_EQ(getBoolSetting(other.name), &other == &key ? 0 : 1) << key.name << " " << other.name;
        (settings.*key.set)(true);
        // An integer lookup of a boolean key answers 0.
        EXPECT_EQ(getIntSetting(key.name), 0) << key.name;
    }
    EXPECT_EQ(getIntSetting("TAB_INDENT"), 4);
    settings.setTabIndent(7);
    EXPECT_EQ(getIntSetting("TAB_INDENT"), 7);
    settings.setTabIndent(4);
    // Lookups are exact and typed: an integer key asked as a flag, lower case, an empty name and a
    // trailing space all answer 0.
    EXPECT_EQ(getBoolSetting("TAB_INDENT"), 0);
    EXPECT_EQ(getBoolSetting("colorize"), 0);
    EXPECT_EQ(getBoolSetting(""), 0);
    EXPECT_EQ(getIntSetting("TAB_INDENT "), 0);
}

TEST(SettingLookup, TheTypedLookupsAnswerAsTheirKeyNames) {
    struct Key {
        const char *name;
        void (PennixCfg::*set)(bool);
        bool (*typed)();
    } keys[] = {
        {"COLORIZE", &PennixCfg::setColorize, colorizeSetting},
        {"AUTO_INDENT", &PennixCfg::setAutoIndent, autoIndentSetting},
        {"AUTO_FORMAT", &PennixCfg::setAutoFormat, autoFormatSetting},
        {"TABS_AS_SPACES", &PennixCfg::setTabsAsSpaces, tabsAsSpacesSetting},
        {"MATCH_PARENTHESIS", &PennixCfg::setMatchParenthesis, matchParenthesisSetting},
        {"BACKUP_FILES", &PennixCfg::setBackupFiles, backupFilesSetting},
        {"LINE_NUMBERS", &PennixCfg::setShowLineNumbers, lineNumbersSetting},
    };
    // Each typed accessor must agree with getBoolSetting for its key, checked with one flag off at
    // a time.
    for (const Key &key : keys) {
        (settings.*key.set)(false);
        for (const Key &other : keys)
            EXPECT_EQ(other.typed(), getBoolSetting(other.name) != 0) << key.name << " " << other.name;
        (settings.*key.set)(true);
        EXPECT_TRUE(key.typed()) << key.name;
    }
    settings.setTabIndent(7);
    EXPECT_EQ(tabIndentSetting(), 7);
    settings.setTabIndent(4);
    EXPECT_EQ(tabIndentSetting(), getIntSetting("TAB_INDENT"));
}

TEST_F(ConfigFile, TheProgramSettingsLoadBesideTheProgramAndWriteAtExit) {
    write(document("<TABS indent=\"8\"/>"));
    // The fixture's file sits beside this program path, so it is the copy loaded.
    const std::string program = (dir / "pennix").string();
    const std::string xdg = (dir / "xdg").string();
    // In a child process, so that this process's settings stay unbound.
    EXPECT_EXIT(
        {
            setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
            initSettings(program.c_str());
            bool loaded = getIntSetting("TAB_INDENT") == 8;
            settings.setTabIndent(3);
            std::exit(loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // std::exit runs the global's destructor in the child, which wrote the new width into the file
    // beside the program.
    EXPECT_NE(read().find("<TABS asSpaces=\"1\" indent=\"3\"/>"), std::string::npos);
    // The portable copy is the only one: nothing went to the user's folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg"));
}

TEST_F(ConfigFile, WithoutACopyBesideTheProgramTheUsersOwnFileIsWrittenWithItsFolder) {
    const auto bin = dir / "bin", work = dir / "work", xdg = dir / "xdg";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(work);
    // Neither bin nor work holds a settings file, so a program started by its path and one started
    // by its bare name both fall back to the user's file.
    for (const std::string &program : {(bin / "pennix").string(), std::string("pennix")}) {
        EXPECT_EXIT(
            {
                setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
                if (chdir(work.c_str()) != 0)
                    std::exit(2);
                initSettings(program.c_str());
                settings.setTabIndent(3);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << program;
        // The file is written under a folder for the program inside XDG_CONFIG_HOME, created as
        // needed.
        std::ifstream in(xdg / "pennix" / "pennix.cfg");
        std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(saved.find("indent=\"3\""), std::string::npos) << program;
        // Started through PATH or by its path, never into the current directory.
        EXPECT_TRUE(std::filesystem::is_empty(work)) << program;
        EXPECT_TRUE(std::filesystem::is_empty(bin)) << program;
        struct stat info {};
        ASSERT_EQ(stat((xdg / "pennix").c_str(), &info), 0);
        // The created folder is private to its owner.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Removed so that the second program form must create the folder again.
        std::filesystem::remove_all(xdg);
    }
}

TEST(ConfigPath, TheUsersFileFollowsXdgConfigHomeElseTheHomeFolder) {
    struct Case {
        const char *xdg;  // null: unset
        const char *home;
        const char *expected;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/pennix/pennix.cfg"},
        {nullptr, "/home/u", "/home/u/.config/pennix/pennix.cfg"},
        {"", "/home/u", "/home/u/.config/pennix/pennix.cfg"},
        {"relative/conf", "/home/u", "/home/u/.config/pennix/pennix.cfg"},
    };
    auto saved = [](const char *name) {
        const char *v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char *name, const std::optional<std::string> &v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    // Both variables are restored after the loop, so later tests see the environment they started
    // with.
    auto oldXdg = saved("XDG_CONFIG_HOME"), oldHome = saved("HOME");
    for (const Case &c : cases) {
        // Only an absolute XDG_CONFIG_HOME is used; unset, empty or relative values fall back to
        // HOME/.config.
        restore("XDG_CONFIG_HOME", c.xdg != nullptr ? std::optional<std::string>(c.xdg) : std::nullopt);
        setenv("HOME", c.home, 1);
        EXPECT_EQ(userConfigFile(), c.expected) << (c.xdg != nullptr ? c.xdg : "(unset)");
    }
    restore("XDG_CONFIG_HOME", oldXdg);
    restore("HOME", oldHome);
    // A program started through PATH is found through the running binary.
    EXPECT_EQ(besideProgram("pennix"), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pennix.cfg");
    // A path with a directory part is used as given.
    EXPECT_EQ(besideProgram("./x/pennix"), "./x/pennix.cfg");
}
