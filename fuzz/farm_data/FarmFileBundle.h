#pragma once

// Several farm content files in one fuzz input: each file starts with a line "=== <path>" and runs to the
// next such line (its last line end is not part of it). Written by the seed maker, read by the farm_data
// target.

#include <map>
#include <string>
#include <string_view>

namespace Corvella::Fuzz {

inline constexpr std::string_view FarmFileMark = "=== ";

inline std::map<std::string, std::string> ReadFarmFileBundle(std::string_view input) {
    std::map<std::string, std::string> files;
    std::string* current = nullptr;
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.starts_with(FarmFileMark)) {
            current = &files[std::string(line.substr(FarmFileMark.size()))];
            current->clear();
            continue;
        }
        if (current != nullptr) {
            if (!current->empty()) {
                *current += '\n';
            }
            *current += line;
        }
    }
    return files;
}

inline std::string WriteFarmFileBundle(const std::map<std::string, std::string>& files) {
    std::string bundle;
    for (const auto& [path, text] : files) {
        bundle += std::string(FarmFileMark) + path + "\n" + text + "\n";
    }
    return bundle;
}

} // namespace Corvella::Fuzz
