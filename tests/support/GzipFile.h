#pragma once

// A whole gzip-compressed file read back as its text (the game writes its save so); a file that is not compressed
// reads as it is, and one that cannot be opened as empty.

#include <zlib.h>

#include <filesystem>
#include <string>

namespace Corvella::Testing {

inline std::string ReadGzipText(const std::filesystem::path& file) {
    gzFile zipped = gzopen(file.c_str(), "rb");
    if (zipped == nullptr) {
        return {};
    }
    std::string text;
    char buffer[4096];
    int got = 0;
    while ((got = gzread(zipped, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    gzclose(zipped);
    return text;
}

} // namespace Corvella::Testing
