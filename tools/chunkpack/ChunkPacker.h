#pragma once

#include <cstdint>
#include <filesystem>

namespace Corvella::Tools::ChunkPack {

struct ChunkPacker {
    // Packs the level pack in `input` (the levelgen layout: params.json and chunk_<n>/ folders) into
    // `output` (made when missing): params.json and chunk_<n>.zip. Returns the number of chunks written.
    // A missing params.json, an unreadable file or a chunk folder without levels fails with IOException
    // naming the path; nothing is left half-written for that chunk.
    static std::int32_t PackFolder(const std::filesystem::path& input, const std::filesystem::path& output);
};

} // namespace Corvella::Tools::ChunkPack
