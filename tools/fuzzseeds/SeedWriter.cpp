/*
 * Stores seeds as files in one folder and counts them. Both ways in, bytes in memory and copies of
 * existing files, end in the string_view form of Add, which checks the name, refuses to overwrite
 * and reports failed writes by throwing.
 */
#include "tools/fuzzseeds/SeedWriter.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Corvella::Tools::FuzzSeeds {

SeedWriter::SeedWriter(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Makes missing parent folders too and accepts an existing folder. Files already in it are
    // kept, and Add would take them for duplicates, so the main program removes the folder first.
    std::filesystem::create_directories(folder_);
}

void SeedWriter::Add(const std::string& name, std::string_view bytes) {
    if (name.empty() || name.find('/') != std::string::npos || name.front() == '.') {
        throw ArgumentException("Not a plain seed name: '" + name + "'.", "name");
    }
    const auto file = folder_ / name;
    if (std::filesystem::exists(file)) {
        throw ArgumentException("The seed '" + name + "' is made twice.", "name");
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out buffered write errors, and a failed open too, before the seed is
    // counted.
    if (!stream.flush()) {
        throw IOException("Could not write the seed " + file.string());
    }
    ++count_;
}

void SeedWriter::Add(const std::string& name, std::span<const std::uint8_t> bytes) {
    Add(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SeedWriter::AddFilesOf(const std::filesystem::path& folder, const std::string& prefix,
                            std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and so ends in the IOException below. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw IOException("No " + std::string(extension) + " file in " + folder.string());
    }
    // Directory order is unspecified; sorting makes the seeds get written in the same order each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        Add(prefix + file.filename().string(), bytes);
    }
}

} // namespace Corvella::Tools::FuzzSeeds
