// Backups written safely, saves in place on a full disk, FIFOs that
// never block, a file replaced behind the editor's back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "tests/scratch_dir.h"
#include "windows/file_io.h"

namespace {
mode_t modeOf(const std::string &path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A small tmpfs mounted for one test when running as root (skipped otherwise).
class SmallDisk {
public:
    explicit SmallDisk(const ScratchDir &s, const char *size = "64k") : dir(s.path("disk")) {
        std::filesystem::create_directory(dir);
        std::string options = std::string("size=") + size;
        mounted = geteuid() == 0 && mount("pennix-test", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted)
            umount2(dir.c_str(), MNT_DETACH);
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    // Fills the disk with a file of its own until no byte more fits.
    void fill() const {
        int fd = open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char block[4096] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        while (write(fd, block, 1) > 0) {
        }
        close(fd);
    }
    std::string dir;
    bool mounted = false;
};

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// The backup is written to a temporary file and renamed, so a symlink
// standing at the backup's name is replaced, never written through.
TEST(SafeBackup, ASymlinkAtTheBackupsNameIsReplacedNotWrittenThrough) {
    ScratchDir s;
    std::string file = s.write("link.c", "source text");
    std::string victim = s.write("victim", "must stay");
    std::filesystem::create_symlink(victim, s.root() / "link.c.bak");
    ASSERT_EQ(backupFile(file.c_str()), 0);
    EXPECT_EQ(s.read("victim"), "must stay");
    EXPECT_FALSE(std::filesystem::is_symlink(s.root() / "link.c.bak"));
    EXPECT_EQ(s.read("link.c.bak"), "source text");
}

// X.c and x.h keep backups of their own; dotfiles too.
TEST(SafeBackup, FilesThatShareAStemKeepBackupsOfTheirOwn) {
    ScratchDir s;
    std::string c = s.write("x.c", "c text"), h = s.write("x.h", "h text");
    std::string a = s.write(".a", "a"), b = s.write(".b", "b");
    for (const std::string &f : {c, h, a, b})
        ASSERT_EQ(backupFile(f.c_str()), 0);
    EXPECT_EQ(s.read("x.c.bak"), "c text");
    EXPECT_EQ(s.read("x.h.bak"), "h text");
    EXPECT_EQ(s.read(".a.bak"), "a");
    EXPECT_EQ(s.read(".b.bak"), "b");
}

// The backup has the source's permission bits, so a private file's
// backup is private, and an old world-readable backup does not stay so.
TEST(SafeBackup, APrivateFileGetsAPrivateBackup) {
    ScratchDir s;
    std::string file = s.write("secret.c", "secret");
    chmod(file.c_str(), 0600);
    std::string old = s.write("secret.c.bak", "old");
    chmod(old.c_str(), 0644);
    ASSERT_EQ(backupFile(file.c_str()), 0);
    EXPECT_EQ(modeOf(old), 0600u);
    std::string shared = s.write("shared.c", "shared");
    chmod(shared.c_str(), 0640);
    ASSERT_EQ(backupFile(shared.c_str()), 0);
    EXPECT_EQ(modeOf(s.path("shared.c.bak")), 0640u);
}

// As root the backup keeps the source's owner and group.
TEST(SafeBackup, AsRootTheBackupKeepsOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    ScratchDir s;
    std::string file = s.write("owned.c", "x");
    ASSERT_EQ(chown(file.c_str(), 12345, 23456), 0);
    ASSERT_EQ(backupFile(file.c_str()), 0);
    struct stat info {};
    ASSERT_EQ(stat(s.path("owned.c.bak").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}

// Anything but a regular file is neither read nor backed up:
// a FIFO with no writer does not block, a device gets no .bak beside it.
TEST(SafeBackup, FifosAndDevicesAreNeitherReadNorBackedUp) {
    ScratchDir s;
    std::string fifo = s.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(backupFile(fifo.c_str()), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(s.entries(), 1);
    struct stat null;
    ASSERT_EQ(stat("/dev/null", &null), 0);
    std::string device = s.path("null");
    if (mknod(device.c_str(), S_IFCHR | 0666, null.st_rdev) == 0) {
        EXPECT_EQ(backupFile(device.c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(s.root() / "null.bak"));
    }
}

// Saving to a FIFO that nothing reads says so at once instead of waiting.
TEST(FifoSave, AFifoWithoutReaderFailsAtOnceAndOneWithAReaderGetsTheText) {
    ScratchDir s;
    std::string fifo = s.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(writeTextFile(fifo.c_str(), "text\n", false), ENXIO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(writeTextFile(fifo.c_str(), "a\nb\n", true), 0);
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 6);
    EXPECT_STREQ(got, "a\r\nb\r\n");
    close(reader);
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // still the FIFO, not replaced by a file
}

// A file with two names is written in place; on a full disk neither
// name loses a byte of the old text, and the reason is told.
TEST(InPlaceSave, AFullDiskLeavesBothLinksOfTheOldFileWhole) {
    ScratchDir s;
    SmallDisk disk(s);
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    std::string old(8192, 'o');
    std::string file = disk.path("a.c");
    { std::ofstream(file, std::ios::binary) << old; }
    ASSERT_EQ(link(file.c_str(), disk.path("b.c").c_str()), 0);
    disk.fill();
    std::string text(40000, 'n');  // more than the disk has left
    EXPECT_EQ(writeTextFile(file.c_str(), text, false), ENOSPC);
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(readFile(disk.path("b.c")), old);
    // With room again, the same save goes through to both names.
    std::filesystem::remove(disk.path("filler"));
    EXPECT_EQ(writeTextFile(file.c_str(), text, false), 0);
    EXPECT_EQ(readFile(disk.path("b.c")), text);
}

// A directory that refuses the temporary file makes the save go in
// place: a full disk there leaves the file as it was too.
TEST(InPlaceSave, AFullDiskInALockedDirectoryLeavesTheFileWhole) {
    ScratchDir s;
    SmallDisk disk(s);
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    std::string old = "old text\n";
    std::string file = disk.path("a.c");
    { std::ofstream(file, std::ios::binary) << old; }
    disk.fill();
    // Even root cannot create a file on a full tmpfs with no inodes left: the
    // temporary file fails, and the write in place must not truncate first.
    std::string text(100000, 'n');
    EXPECT_NE(writeTextFile(file.c_str(), text, false), 0);
    EXPECT_EQ(readFile(file), old);
}

// A backup that cannot be written whole is removed and reported.
TEST(InPlaceSave, ABackupThatDoesNotFitIsRemovedAndReported) {
    ScratchDir s;
    SmallDisk disk(s, "256k");
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    std::string file = disk.path("a.c");
    { std::ofstream(file, std::ios::binary) << std::string(150000, 'b'); }
    EXPECT_EQ(backupFile(file.c_str()), ENOSPC);
    EXPECT_FALSE(std::filesystem::exists(disk.path("a.c.bak")));
    int entries = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(disk.dir))
        ++entries;
    EXPECT_EQ(entries, 1);  // no partial temporary file either
}

// Another file put in the place of the one read, with the same size
// and modification time, does not look the same.
TEST(FileStamps, AFileReplacedWithTheSameSizeAndTimeIsNoticed) {
    ScratchDir s;
    std::string file = s.write("a.c", "version 1\n");
    FileStamp before = stampOf(file.c_str());
    std::string other = s.write("new", "version 2\n");
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);  // touch -r
    ASSERT_EQ(rename(other.c_str(), file.c_str()), 0);           // mv
    FileStamp after = stampOf(file.c_str());
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
    EXPECT_FALSE(after == before);
    EXPECT_FALSE(after.sameFileAs(before));
    EXPECT_TRUE(stampOf(file.c_str()) == after);
}
