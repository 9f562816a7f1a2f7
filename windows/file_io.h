// Reading a window's file into its editor view, writing it back, and the
// backup copy made before each write.
#pragma once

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
