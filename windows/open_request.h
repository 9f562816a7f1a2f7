// A file to open, as the shell and the windows pass it around.
#pragma once

constexpr int maxPathBuffer = 260;  // a path holds at most 259 characters

struct OpenRequest {
    char name[maxPathBuffer];  // text after the last '/' of path, or all of it
    char path[maxPathBuffer];  // full path as the source gave it
    int gotoLine;              // 1-based line to go to once open, -1 for none
    bool addToRecent;          // put the file at the head of the recent files
};

// Fills a request from a path; false (request untouched) when the path does not fit.
bool makeOpenRequest(OpenRequest &request, const char *path, bool addToRecent);

// The text after the last '/' of path, or all of it.
const char *shortName(const char *path);
