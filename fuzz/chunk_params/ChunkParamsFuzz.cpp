// The chunk parameters "params.json" of a level pack, downloaded or shipped: read for a language, then the
// level-number arithmetic the bank runs on them for levels around the pack's edges.

#include "FuzzSupport.h"

#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

using namespace Corvella;
using namespace Corvella::LevelBank::Chunks;

namespace {

// Reads the parameters once, then checks the arithmetic for up to nine levels, each on its own. A
// level must first map to a number inside the pack; only then are its chunk and the list of chunks
// to load worked out, and that list is handed back to IsSameChunks, so the two methods have to
// agree. A refusal ends the check of that level only.
void CheckLevel(const ILevelChunkParams& params, std::int32_t level) {
    std::int32_t inner = 0;
    try {
        inner = LevelChunkParamsExtensions::GetInnerLevelNumber(params, level);
    } catch (const Exception&) {
        return; // parameters or a level the arithmetic refuses
    }
    Fuzz::Check(inner >= 1 && inner <= params.LevelCount(), "an inner level number outside the pack");
    try {
        const std::int32_t chunk = LevelChunkParamsExtensions::GetChunkNumFromLevel(params, level);
        Fuzz::Check(chunk >= 1, "a chunk number below 1");
        std::vector<std::int32_t> chunks;
        LevelChunkParamsExtensions::FillNecessaryChunks(params, level, 3, chunks);
        Fuzz::Check(!chunks.empty() && chunks.front() == chunk, "the level's own chunk is not the first to load");
        Fuzz::Check(chunks.size() <= 4, "more chunks to load than the level's and three more");
        // The set drops repeats, so a list such as 5, 6, 5 would give 2 against 3. IsSameChunks
        // below needs the same 3 that filled the list.
        const std::unordered_set<std::int32_t> set(chunks.begin(), chunks.end());
        Fuzz::Check(set.size() == chunks.size(), "a chunk listed twice");
        Fuzz::Check(LevelChunkParamsExtensions::IsSameChunks(params, level, 3, set),
                    "the loaded chunks are not the ones the level needs");
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<LevelsChunksParamsDto> params;
    try {
        params = ChunkParamsSerializationUtilities::DeserializeChunkParams(JsonObjectSerializer::Instance(), "en",
                                                                           Fuzz::AsText(data, size));
    } catch (const Exception&) {
        return 0;
    }
    Fuzz::Check(params != nullptr, "chunk parameters were read into nothing");
    // Held in 64 bits so the sums below cannot overflow: a count of 2'000'000'000 gives
    // 4'000'000'007 for 2 * count + 7.
    const std::int64_t count = params->LevelCount();
    const std::int64_t perChunk = params->LevelsPerChunk();
    constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
    // With 10 levels per chunk and 30 in the pack this tries 1, 2, 10, 11, 30, 31, the loop start,
    // 67 and the largest level.
    for (const std::int64_t level : {std::int64_t{1}, std::int64_t{2}, perChunk, perChunk + 1, count, count + 1,
                                     std::int64_t{params->LoopStartLevel()}, 2 * count + 7, max}) {
        // Drops levels below 1 and those past 32 bits, so the cast loses nothing.
        if (level >= 1 && level <= max) {
            CheckLevel(*params, static_cast<std::int32_t>(level));
        }
    }
    return 0;
}
