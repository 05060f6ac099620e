/*
 * Fills the settings object from the values it is given and renders it as one line of text. The
 * shipped data sits in hash maps, whose iteration order is unspecified, so the text is built from
 * sorted key lists and equal settings print equally. The reverse does not hold: shipped parameter
 * objects print by their numbers but compare by pointer.
 */
#include "puzzle/levelbank/LevelBankOptions.h"

#include <algorithm>
#include <vector>

namespace Corvella::LevelBank {

namespace {

// Sorts with operator<, so chunk numbers 10 and 2 come out as 2, 10 and languages in byte order.
// Because the keys are taken from the map itself, looking them up there again with at() cannot
// throw.
template <typename Map> std::vector<typename Map::key_type> SortedKeys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A language may map to a null pointer, which must not be dereferenced and prints as "null".
std::string ParamsText(const LevelBankOptions::ParamsPtr& params) {
    if (!params) {
        return "null";
    }
    return "lpc: " + std::to_string(params->LevelsPerChunk()) + ", count: " + std::to_string(params->LevelCount()) +
           ", lf: " + std::to_string(params->LoopStartLevel());
}

} // namespace

// Stores the values unchecked, even an empty tag.
LevelBankOptions::LevelBankOptions(std::string tag, std::string banksUrl, std::int32_t version,
                                   std::filesystem::path rootCacheDirectory, std::string cacheDirectoryName,
                                   std::int32_t chunksPreloadInAdvanceCount, bool autoCleanUnusedChunks,
                                   std::unordered_map<std::string, ChunkHashes> embeddedChunksHashes,
                                   std::unordered_map<std::string, std::string> embeddedParamsHashes,
                                   std::unordered_map<std::string, ParamsPtr> embeddedParamsObjects)
    : Tag(std::move(tag)), BanksUrl(std::move(banksUrl)), Version(version),
      RootCacheDirectory(std::move(rootCacheDirectory)), CacheDirectoryName(std::move(cacheDirectoryName)),
      ChunksPreloadInAdvanceCount(chunksPreloadInAdvanceCount), AutoCleanUnusedChunks(autoCleanUnusedChunks),
      EmbeddedChunksHashes(std::move(embeddedChunksHashes)), EmbeddedParamsHashes(std::move(embeddedParamsHashes)),
      EmbeddedParamsObjects(std::move(embeddedParamsObjects)) {}

std::string LevelBankOptions::ToString() const {
    std::string text =
        "LevelBankOptions { Tag = " + Tag + ", BanksUrl = " + BanksUrl + ", Version = " + std::to_string(Version) +
        ", RootCacheDirectory = " + RootCacheDirectory.string() + ", CacheDirectoryName = " + CacheDirectoryName +
        ", ChunksPreloadInAdvanceCount = " + std::to_string(ChunksPreloadInAdvanceCount) +
        ", AutoCleanUnusedChunks = " + (AutoCleanUnusedChunks ? "True" : "False") + ", EmbeddedChunksHashes = {";
    // Entries are set apart by spaces, not commas. Language "en" with chunks 10 (tag b) and 2 (tag
    // a) adds " en: { 2: a 10: b }"; an empty map leaves "{ }".
    for (const auto& language : SortedKeys(EmbeddedChunksHashes)) {
        const auto& chunks = EmbeddedChunksHashes.at(language);
        text += " " + language + ": {";
        for (const auto chunk : SortedKeys(chunks)) {
            text += " " + std::to_string(chunk) + ": " + chunks.at(chunk);
        }
        text += " }";
    }
    text += " }, EmbeddedParamsHashes = {";
    for (const auto& language : SortedKeys(EmbeddedParamsHashes)) {
        text += " " + language + ": " + EmbeddedParamsHashes.at(language);
    }
    text += " }, EmbeddedParamsObjects = {";
    for (const auto& language : SortedKeys(EmbeddedParamsObjects)) {
        text += " " + language + ": { " + ParamsText(EmbeddedParamsObjects.at(language)) + " }";
    }
    text += " } }";
    return text;
}

} // namespace Corvella::LevelBank
