#pragma once

// Reads of an opened chunk archive: the player's difficulty file and one level's entry of it. The archive,
// the difficulty configuration and the serializer must outlive the returned tasks.

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/json/JsonFields.h"
#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/DiffGroupExtensions.h"
#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"
#include "puzzle/levelbank/LevelDiffGroup.h"
#include "puzzle/levelbank/LevelNumberToFileNameDto.h"
#include "backend/files/ZipArchiveReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::LevelBank::Chunks {

struct LevelChunkArchiveExtensions {
    // A difficulty file: the chunk's level entries in ascending id order with consecutive ids.
    template <typename T> struct LevelNameMappingDtoT {
        std::optional<std::vector<T>> levelConfigs;
        CORVELLA_JSON_FRIEND_FIELDS(LevelNameMappingDtoT, levelConfigs)
    };

    // The text of the archive entry, read on a worker thread; none when there is no such entry. A leading
    // UTF-8 byte-order mark is dropped.
    static Task<std::optional<std::string>> ReadEntryTextAsync(ZipArchiveReader& archive, std::string entryName,
                                                               std::int64_t maxBytes,
                                                               CancellationToken cancellationToken);

    // The difficulty file of the configured group, parsed as TFile (a LevelNameMappingDtoT).
    template <typename TFile>
    static Task<TFile> GetLevelConfigs(ZipArchiveReader& chunkArchive,
                                       const DiffConfig::ILevelDiffConfig& levelDifficultiesConfig,
                                       const IObjectSerializer& serializer, CancellationToken cancellationToken) {
        const std::string name = DiffConfig::DiffGroupExtensions::GetConfigName(levelDifficultiesConfig.GetDiffGroup());
        Task<std::optional<std::string>> read = ReadEntryTextAsync(
            chunkArchive, name + ".json", ChunkArchiveLimits::MaxConfigEntryBytes, cancellationToken);
        std::optional<std::string> text = co_await read;
        if (!text) {
            throw InvalidOperationException("Unable to read difficulty config. Group entry is " + name + " null.");
        }
        cancellationToken.ThrowIfCancellationRequested();
        std::optional<TFile> parsed = serializer.Deserialize<std::optional<TFile>>(*text);
        if (!parsed) {
            throw InvalidOperationException("Serialized difficulties config is null for " + name);
        }
        co_return std::move(*parsed);
    }

    // The level's entry, with its id set to levelId; none for an absent or empty list and for levels whose
    // inner number lies outside the list's ids.
    template <typename T>
    static std::optional<T> GetRulesConfigForLevel(const std::optional<LevelNameMappingDtoT<T>>& levelList,
                                                   const ILevelChunkParams& levelChunkParams, std::int32_t levelId) {
        if (!levelList || !levelList->levelConfigs || levelList->levelConfigs->empty()) {
            return std::nullopt;
        }
        const std::vector<T>& configs = *levelList->levelConfigs;
        const std::int32_t inner = LevelChunkParamsExtensions::GetInnerLevelNumber(levelChunkParams, levelId);
        const std::int32_t first = configs.front().id;
        if (inner < first || inner > configs.back().id) {
            return std::nullopt;
        }
        const std::int64_t position = static_cast<std::int64_t>(inner) - first;
        if (position >= static_cast<std::int64_t>(configs.size())) {
            throw ArgumentOutOfRangeException("index");
        }
        T entry = configs[static_cast<std::size_t>(position)];
        entry.id = levelId;
        return entry;
    }

    template <typename T>
    static Task<T> GetDiffConfig(ZipArchiveReader& chunkArchive, const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                 const ILevelChunkParams& levelChunkParams, const IObjectSerializer& serializer,
                                 std::int32_t levelNumber, CancellationToken cancellationToken) {
        Task<LevelNameMappingDtoT<T>> read =
            GetLevelConfigs<LevelNameMappingDtoT<T>>(chunkArchive, levelDiffConfig, serializer, cancellationToken);
        std::optional<LevelNameMappingDtoT<T>> file = co_await read;
        cancellationToken.ThrowIfCancellationRequested();
        std::optional<T> entry = GetRulesConfigForLevel<T>(file, levelChunkParams, levelNumber);
        if (!entry || entry->id < 1) {
            throw InvalidOperationException("GetEntryData: rules config from bank cache is invalid for level " +
                                            std::to_string(levelNumber));
        }
        co_return std::move(*entry);
    }

    // The name of the level's record inside "custom.bytes"; "The level file name is null." without one.
    static Task<std::string> GetLevelFileNameAsync(ZipArchiveReader& chunkArchive,
                                                   const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                                   const ILevelChunkParams& chunkParams,
                                                   const IObjectSerializer& serializer, std::int32_t levelNumber,
                                                   CancellationToken cancellationToken);
};

} // namespace Corvella::LevelBank::Chunks
