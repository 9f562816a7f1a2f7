// A large C file for the benchmarks: the system headers one after another.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Writes about `bytes` bytes of headers to path, repeating them as needed.
inline void writeCFile(const std::string &path, size_t bytes) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".h")
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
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
