// A fresh directory for one test, made under $TMPDIR (or /tmp when that is
// not set) and removed with everything in it when the test is done.
#pragma once

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class ScratchDir {
public:
    // Throws when no directory can be made.
    explicit ScratchDir(const std::string &tag = "pennix") {
        std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
        dir = std::filesystem::canonical(pattern);  // as the program sees it through getcwd
    }
    // Whatever a test made unreadable is opened up again first, so that all of it goes.
    ~ScratchDir() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto &entry : fs::recursive_directory_iterator(dir, ignored))
            if (!entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::filesystem::path &root() const { return dir; }
    // The directory itself, or a name inside it.
    std::string path(const std::string &name = "") const { return name.empty() ? dir.string() : (dir / name).string(); }
    // Writes the bytes under the name and answers its path.
    std::string write(const std::string &name, const std::string &bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string &name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(dir))
            ++n;
        return n;
    }

private:
    std::filesystem::path dir;
};

// Makes a directory the current one for as long as it lives.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path &dir) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    InDirectory(const InDirectory &) = delete;
    InDirectory &operator=(const InDirectory &) = delete;

private:
    std::filesystem::path previous;
};
