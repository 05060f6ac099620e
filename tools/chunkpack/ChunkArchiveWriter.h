#pragma once

#include "backend/files/ZipArchiveWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tools::ChunkPack {

using ZipEntry = ZipArchiveWriter::Entry;

// One chunk: its files in the layout of the level bank, with the level records as plain UTF-8 JSON.
struct ChunkContents {
    std::optional<std::string> Meta;
    // Difficulty files and any other plain entries, by entry name ("difficulties_a.json", ...), in order.
    std::vector<ZipEntry> Entries;
    // Level records by entry name inside "custom.bytes" ("en_0001.bytes", ...); none: no "custom.bytes".
    std::optional<std::vector<ZipEntry>> LevelRecords;
};

struct ChunkArchiveWriter {
    // ZipArchiveWriter::Build: the entries, in order, deflated, with a fixed time stamp.
    static std::vector<std::uint8_t> BuildZip(const std::vector<ZipEntry>& entries);
    // "meta.json" (when given), the entries, then "custom.bytes": the nested archive of the scrambled records.
    static std::vector<std::uint8_t> BuildChunkArchive(const ChunkContents& contents);
    // A level record text as the bank stores it.
    static std::string ScrambleRecord(const std::string& recordText);
};

} // namespace Corvella::Tools::ChunkPack
