// Reading a window's file into its editor view, writing it back, and the
// backup copy made before each write.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

class DWINFO;

// 1 when the file was read into the window's editor view, 0 otherwise.
int loadDocument(DWINFO *window);
// 1 when the editor view's text was written to the window's file, 0 otherwise.
int saveDocument(DWINFO *window);
// Copies the file at path, if it exists, to its backup name, keeping its time stamps.
void backupFile(const char *path);

// path with everything from its last '.' replaced by ".bak".
std::string backupName(std::string_view path);
// The file exists and has no write bit at all, or may not be written by us.
bool isReadOnlyFile(const char *path);
// Writes text to path, each LF as CR LF with crLf, so that a failure leaves
// the old file as it was where the system allows. False on any error.
bool writeTextFile(const char *path, std::string_view text, bool crLf);

// What a file looked like when the window last read or wrote it, so that a
// change by another program is noticed before it is overwritten.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    std::timespec modified{};
    bool operator==(const FileStamp &o) const {
        return exists == o.exists && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};
FileStamp stampOf(const char *path);
