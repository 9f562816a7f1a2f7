// A large C file for the benchmarks: the system headers one after another.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The system headers, in name order.
inline std::vector<std::string> headerFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".h")
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// A C text of about `bytes` bytes, without NUL and CR: the headers one after another, repeated.
inline std::string cText(size_t bytes) {
    std::vector<std::string> files = headerFiles();
    std::string text;
    while (text.size() < bytes && !files.empty())
        for (const std::string &file : files) {
            std::ifstream in(file, std::ios::binary);
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (text.size() >= bytes)
                break;
        }
    std::erase(text, '\0');
    std::erase(text, '\r');
    text.resize(std::min(text.size(), bytes));
    return text;
}

// Writes about `bytes` bytes of headers to path, repeating them as needed.
inline void writeCFile(const std::string &path, size_t bytes) {
    std::vector<std::string> files = headerFiles();
    std::ofstream out(path, std::ios::binary);
    size_t written = 0;
    while (written < bytes && !files.empty())
        for (const std::string &file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::erase(text, '\0');
            text.resize(std::min(text.size(), bytes - written));
            out << text;
            written += text.size();
            if (written >= bytes)
                break;
        }
}
