/*
 * Checks the file helpers from windows/file_io.h and windows/file_paths.h against real files in a
 * scratch directory: backup naming and copying, read-only detection, text writing with line-end
 * conversion, path normalisation and file identity. Each test builds its files with ScratchDir,
 * calls one helper, then inspects the result with stat, reads or a count of directory entries. The
 * helpers report an errno value, with 0 for success. The size-limit test shrinks RLIMIT_FSIZE and
 * ignores SIGXFSZ, then restores both before checking anything.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "tests/scratch_dir.h"
#include "windows/file_io.h"
#include "windows/file_paths.h"

// The backup of name is name.bak beside it, whatever dots the path holds.
TEST(BackupName, AddsBakToTheWholeName) {
    // Each case pairs a path with its expected backup; ".bak" is appended to the full name, so
    // extensions, dotted folders and leading dots are kept.
    struct Case {
        const char *path, *backup;
    } cases[] = {
        {"/src/main.c", "/src/main.c.bak"},
        {"/src/main.h", "/src/main.h.bak"},
        {"/src/archive.tar.gz", "/src/archive.tar.gz.bak"},
        {"/src/Makefile", "/src/Makefile.bak"},
        {"/src/proj.v2/README", "/src/proj.v2/README.bak"},  // never beside the folder
        {"/src/.profile", "/src/.profile.bak"},
        {"notes", "notes.bak"},
    };
    // The path streamed after a failure names the case that failed.
    for (const Case &c : cases)
        EXPECT_EQ(backupName(c.path), c.backup) << c.path;
}

TEST(Backup, CopiesTheFileWithItsTimeStamps) {
    ScratchDir s;
    std::string bytes(200000, 'x');  // more than one copy chunk
    // The extra bytes add a CRLF and an embedded NUL, and the explicit length keeps the bytes
    // after the NUL, so the backup must be a byte-exact copy, not a text conversion.
    bytes += std::string("\r\nend\0tail", 9);
    std::string file = s.write("main.c", bytes);
    // This older backup is longer than nothing, so any of its bytes left after the copy would fail
    // the comparison below.
    s.write("main.c.bak", "an older backup, longer than nothing");
    // Access and modification times in whole seconds since the epoch, set on the source so the
    // backup's stamps can be matched against them.
    const struct timespec old[2] = {{1000000000, 0}, {1000000500, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    EXPECT_EQ(backupFile(file.c_str()), 0);
    struct stat info;  // before reading it, which may touch its access time
    ASSERT_EQ(stat(s.path("main.c.bak").c_str(), &info), 0);
    EXPECT_EQ(info.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000500);
    EXPECT_EQ(s.read("main.c.bak"), bytes);
    EXPECT_EQ(s.entries(), 2);  // no temporary file left behind
}

// A missing source returns 0 and creates nothing: having nothing to back up is not an error.
TEST(Backup, AMissingFileMakesNoBackup) {
    ScratchDir s;
    EXPECT_EQ(backupFile(s.path("missing.c").c_str()), 0);
    EXPECT_EQ(s.entries(), 0);
}

TEST(ReadOnly, NoWriteBitMeansReadOnlyEvenForRootAndAMissingFileIsNot) {
    ScratchDir s;
    std::string file = s.write("a.c", "x");
    EXPECT_FALSE(isReadOnlyFile(file.c_str()));
    // Only the permission bits decide, so a 0444 file counts as read-only even where the process
    // could still write it.
    chmod(file.c_str(), 0444);
    EXPECT_TRUE(isReadOnlyFile(file.c_str()));
    EXPECT_FALSE(isReadOnlyFile(s.path("missing.c").c_str()));
}

TEST(WriteTextFile, WritesLineEndsAsAskedAndKeepsPermissionBits) {
    ScratchDir s;
    std::string file = s.write("a.c", "old");
    chmod(file.c_str(), 0640);
    // With true each LF becomes CRLF, the empty line included, so "a\nb\n\nc" becomes
    // "a\r\nb\r\n\r\nc"; with false the text is written unchanged.
    ASSERT_EQ(0, writeTextFile(file.c_str(), "a\nb\n\nc", true));
    EXPECT_EQ(s.read("a.c"), "a\r\nb\r\n\r\nc");
    ASSERT_EQ(0, writeTextFile(file.c_str(), "a\nb\n", false));
    EXPECT_EQ(s.read("a.c"), "a\nb\n");
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The 07777 mask keeps the permission, set-id and sticky bits and drops the file type, so the
    // 0640 set earlier must survive the rewrite.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(s.entries(), 1);  // no temporary file left behind
    // A new file is made too.
    ASSERT_EQ(0, writeTextFile(s.path("new.c").c_str(), "n\n", false));
    EXPECT_EQ(s.read("new.c"), "n\n");
}

TEST(WriteTextFile, WritesThroughASymlinkAndKeepsHardLinksTogether) {
    ScratchDir s;
    std::string target = s.write("target.c", "old");
    std::filesystem::create_symlink(target, s.root() / "link.c");
    ASSERT_EQ(0, writeTextFile(s.path("link.c").c_str(), "via link", false));
    // The link stays a symlink and the text lands in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(s.root() / "link.c"));
    EXPECT_EQ(s.read("target.c"), "via link");

    std::filesystem::create_hard_link(target, s.root() / "hard.c");
    ASSERT_EQ(0, writeTextFile(s.path("hard.c").c_str(), "both names", false));
    EXPECT_EQ(s.read("target.c"), "both names");
    // A link count of 2 shows the new text went into the shared file instead of a new file under
    // one name.
    EXPECT_EQ(std::filesystem::hard_link_count(s.root() / "hard.c"), 2u);
}

TEST(WriteTextFile, RefusesAReadOnlyFileAndLeavesIt) {
    ScratchDir s;
    std::string file = s.write("a.c", "old");
    chmod(file.c_str(), 0444);
    // The refusal comes back as EACCES and the old bytes stay.
    EXPECT_EQ(writeTextFile(file.c_str(), "new", false), EACCES);
    EXPECT_EQ(s.read("a.c"), "old");
}

TEST(WriteTextFile, AFailedWriteLeavesTheOldFileWhole) {
    ScratchDir s;
    std::string old(100, 'o');
    std::string file = s.write("a.c", old);
    // Files may grow to 64 bytes only: the write of the new text fails with EFBIG.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ would end the process when a write passes the limit; ignoring it makes the write
    // fail with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    int error = writeTextFile(file.c_str(), std::string(200, 'n'), true);
    // Limit and handler are put back before any check, so a failing expectation leaves later tests
    // unaffected.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(s.read("a.c"), old);
    EXPECT_EQ(s.entries(), 1);
}

TEST(AbsolutePath, JoinsTheCurrentDirectoryAndNormalisesWithoutResolvingLinks) {
    std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(absolutePath("a.c"), cwd + "/a.c");
    // The double slash collapses, "." is dropped and ".." removes z, giving "/x/y/a.c"; ".." at
    // the root stays at the root.
    EXPECT_EQ(absolutePath("/x//y/./z/../a.c"), "/x/y/a.c");
    EXPECT_EQ(absolutePath("/../a.c"), "/a.c");
    EXPECT_EQ(absolutePath("/"), "/");
    ScratchDir s;
    std::filesystem::create_directory(s.root() / "real");
    std::filesystem::create_directory_symlink(s.root() / "real", s.root() / "link");
    // The result keeps "link" instead of "real", so normalisation works on the text of the path.
    EXPECT_EQ(absolutePath(s.path("link") + "/./a.c"), s.path("link") + "/a.c");
}

TEST(SameFile, BytesOrDeviceAndInodeButNeverAnEmptyName) {
    ScratchDir s;
    std::string a = s.write("a.c", "x");
    std::string upper = s.write("A.c", "y");
    std::filesystem::create_hard_link(a, s.root() / "hard.c");
    std::filesystem::create_symlink(a, s.root() / "soft.c");
    EXPECT_TRUE(sameFile(a.c_str(), a.c_str()));
    EXPECT_TRUE(sameFile(a.c_str(), s.path("hard.c").c_str()));
    EXPECT_TRUE(sameFile(s.path("soft.c").c_str(), a.c_str()));
    // a.c and A.c are two distinct files here, so the names differ and so do the files.
    EXPECT_FALSE(sameFile(a.c_str(), upper.c_str()));
    // Two equal names match even when no such file exists, but two empty names never match.
    EXPECT_TRUE(sameFile("/no/such/file", "/no/such/file"));
    EXPECT_FALSE(sameFile("", ""));
}
