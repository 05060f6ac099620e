/*
 * Turns a folder of chunk folders into one zip per chunk plus a copy of params.json. PackFolder
 * finds and orders the chunks, reads each folder into memory, has ChunkArchiveWriter build the
 * archive and writes it out before it turns to the next. An IOException ends the run and leaves
 * the files written up to then in place.
 */
#include "tools/chunkpack/ChunkPacker.h"

#include "framework/core/Exceptions.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tools::ChunkPack {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream) {
        throw IOException("Unable to read " + path.string());
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw IOException("Unable to read " + path.string());
    }
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    // Written under a second name and then renamed, so the final name never shows a file that is
    // still being written.
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream stream(partial, std::ios::out | std::ios::binary | std::ios::trunc);
        stream.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!stream) {
            throw IOException("Unable to write " + path.string());
        }
    }
    // The stream's scope has ended by now, so the file is closed before it is renamed.
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        fs::remove(partial, error);
        throw IOException("Unable to write " + path.string());
    }
}

// Accepts "chunk_" and one to nine digits, at most 999999999, which fits an int32. "chunk_12"
// gives 12, while "chunk_", "chunk_0" and "chunk_1a" are refused. The number may hold a partial
// value when the result is false.
bool TryParseChunkFolder(const std::string& name, std::int32_t& number) {
    constexpr std::string_view prefix = "chunk_";
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) {
        return false;
    }
    number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
        number = number * 10 + (name[i] - '0');
    }
    return number > 0;
}

ChunkContents ReadChunkFolder(const fs::path& folder) {
    ChunkContents contents;
    const fs::path meta = folder / "meta.json";
    if (fs::is_regular_file(meta)) {
        contents.Meta = ReadFile(meta);
    }
    // A fixed order, with absent files skipped, so the entries come out in the same order each
    // time.
    for (const char* name : {"difficulties_a.json", "difficulties_b.json", "difficulties_c.json"}) {
        const fs::path file = folder / name;
        if (fs::is_regular_file(file)) {
            contents.Entries.push_back({name, ReadFile(file)});
        }
    }
    const fs::path records = folder / "custom.bytes";
    std::vector<fs::path> files;
    if (fs::is_directory(records)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(records)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // A missing folder and an empty one end up here alike.
    if (files.empty()) {
        throw IOException("No level records in " + records.string());
    }
    // A directory is listed in no promised order; sorting keeps the archive the same from run to
    // run.
    std::sort(files.begin(), files.end());
    // The optional has to hold a list before records can be added to it.
    contents.LevelRecords.emplace();
    for (const fs::path& file : files) {
        contents.LevelRecords->push_back({file.filename().string(), ReadFile(file)});
    }
    return contents;
}

} // namespace

std::int32_t ChunkPacker::PackFolder(const fs::path& input, const fs::path& output) {
    const fs::path params = input / "params.json";
    if (!fs::is_regular_file(params)) {
        throw IOException("Missing " + params.string());
    }
    std::vector<std::pair<std::int32_t, fs::path>> chunks;
    for (const fs::directory_entry& entry : fs::directory_iterator(input)) {
        std::int32_t number = 0;
        if (entry.is_directory() && TryParseChunkFolder(entry.path().filename().string(), number)) {
            chunks.emplace_back(number, entry.path());
        }
    }
    // Sorts by number first, so chunk 2 comes before chunk 10.
    std::sort(chunks.begin(), chunks.end());

    fs::create_directories(output);
    WriteFile(output / "params.json", ReadFile(params));
    for (const auto& [number, folder] : chunks) {
        const std::vector<std::uint8_t> archive = ChunkArchiveWriter::BuildChunkArchive(ReadChunkFolder(folder));
        WriteFile(output / ("chunk_" + std::to_string(number) + ".zip"), std::string(archive.begin(), archive.end()));
    }
    return static_cast<std::int32_t>(chunks.size());
}

} // namespace Corvella::Tools::ChunkPack
