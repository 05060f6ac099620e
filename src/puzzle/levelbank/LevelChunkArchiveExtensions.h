#pragma once

// Reads of an opened chunk archive: the player's difficulty file and one level's entry of it. The archive,
// the difficulty configuration and the serializer must outlive the returned tasks.

#include "backend/files/ZipArchiveReader.h"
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
#include "puzzle/levelbank/OpenedLevelChunk.h"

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

    // The text of the archive entry; none when there is no such entry. A leading UTF-8 byte-order mark is
    // dropped. The Async form reads on a worker thread.
    static std::optional<std::string> ReadEntryText(const ZipArchiveReader& archive, const std::string& entryName,
                                                    std::int64_t maxBytes);
    static Task<std::optional<std::string>> ReadEntryTextAsync(ZipArchiveReader& archive, std::string entryName,
                                                               std::int64_t maxBytes,
                                                               CancellationToken cancellationToken);

    // The entry name of the configured group's difficulty file.
    static std::string GetConfigEntryName(const DiffConfig::ILevelDiffConfig& levelDifficultiesConfig) {
        return DiffConfig::DiffGroupExtensions::GetConfigName(levelDifficultiesConfig.GetDiffGroup()) + ".json";
    }

    // A difficulty file's text parsed as TFile (a LevelNameMappingDtoT); entryName is the file's entry.
    template <typename TFile>
    static TFile ParseLevelConfigs(const std::optional<std::string>& text, const std::string& entryName,
                                   const IObjectSerializer& serializer) {
        const std::string name = entryName.substr(0, entryName.size() - std::string_view(".json").size());
        if (!text) {
            throw InvalidOperationException("Unable to read difficulty config. Group entry is " + name + " null.");
        }
        std::optional<TFile> parsed = serializer.Deserialize<std::optional<TFile>>(*text);
        if (!parsed) {
            throw InvalidOperationException("Serialized difficulties config is null for " + name);
        }
        return std::move(*parsed);
    }

    // The difficulty file of the configured group, parsed as TFile (a LevelNameMappingDtoT).
    template <typename TFile>
    static Task<TFile> GetLevelConfigs(ZipArchiveReader& chunkArchive,
                                       const DiffConfig::ILevelDiffConfig& levelDifficultiesConfig,
                                       const IObjectSerializer& serializer, CancellationToken cancellationToken) {
        const std::string entryName = GetConfigEntryName(levelDifficultiesConfig);
        Task<std::optional<std::string>> read =
            ReadEntryTextAsync(chunkArchive, entryName, ChunkArchiveLimits::MaxConfigEntryBytes, cancellationToken);
        std::optional<std::string> text = co_await read;
        if (text) {
            cancellationToken.ThrowIfCancellationRequested();
        }
        co_return ParseLevelConfigs<TFile>(text, entryName, serializer);
    }

    // The level's entry, with its id set to levelId; none for an absent or empty list and for levels whose
    // inner number lies outside the list's ids.
    template <typename T>
    static std::optional<T> GetRulesConfigForLevel(const std::optional<LevelNameMappingDtoT<T>>& levelList,
                                                   const ILevelChunkParams& levelChunkParams, std::int32_t levelId) {
        if (!levelList) {
            return std::nullopt;
        }
        return GetRulesConfigForLevel<T>(*levelList, levelChunkParams, levelId);
    }
    template <typename T>
    static std::optional<T> GetRulesConfigForLevel(const LevelNameMappingDtoT<T>& levelList,
                                                   const ILevelChunkParams& levelChunkParams, std::int32_t levelId) {
        if (!levelList.levelConfigs || levelList.levelConfigs->empty()) {
            return std::nullopt;
        }
        const std::vector<T>& configs = *levelList.levelConfigs;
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

    // The level's entry of a parsed difficulty file, or "GetEntryData: rules config from bank cache is
    // invalid for level {n}".
    template <typename T>
    static T RequireRulesConfig(const LevelNameMappingDtoT<T>& file, const ILevelChunkParams& levelChunkParams,
                                std::int32_t levelNumber) {
        std::optional<T> entry = GetRulesConfigForLevel<T>(file, levelChunkParams, levelNumber);
        if (!entry || entry->id < 1) {
            throw InvalidOperationException("GetEntryData: rules config from bank cache is invalid for level " +
                                            std::to_string(levelNumber));
        }
        return std::move(*entry);
    }

    template <typename T>
    static Task<T> GetDiffConfig(ZipArchiveReader& chunkArchive, const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                 const ILevelChunkParams& levelChunkParams, const IObjectSerializer& serializer,
                                 std::int32_t levelNumber, CancellationToken cancellationToken) {
        Task<LevelNameMappingDtoT<T>> read =
            GetLevelConfigs<LevelNameMappingDtoT<T>>(chunkArchive, levelDiffConfig, serializer, cancellationToken);
        LevelNameMappingDtoT<T> file = co_await read;
        cancellationToken.ThrowIfCancellationRequested();
        co_return RequireRulesConfig<T>(file, levelChunkParams, levelNumber);
    }

    // The same on an opened chunk, on the calling thread: the difficulty file is parsed once per chunk and
    // record type.
    template <typename T>
    static T GetDiffConfig(const OpenedLevelChunk& chunk, const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                           const ILevelChunkParams& levelChunkParams, const IObjectSerializer& serializer,
                           std::int32_t levelNumber) {
        const std::string entryName = GetConfigEntryName(levelDiffConfig);
        const IObjectSerializer* serializerPtr = &serializer;
        const std::function<LevelNameMappingDtoT<T>(const ZipArchiveReader&)> parse =
            [&entryName, serializerPtr](const ZipArchiveReader& archive) {
                return ParseLevelConfigs<LevelNameMappingDtoT<T>>(
                    ReadEntryText(archive, entryName, ChunkArchiveLimits::MaxConfigEntryBytes), entryName,
                    *serializerPtr);
            };
        const auto table = chunk.GetTable<LevelNameMappingDtoT<T>>(entryName, parse);
        return RequireRulesConfig<T>(*table, levelChunkParams, levelNumber);
    }

    // The name of the level's record inside "custom.bytes" on an opened chunk; "The level file name is null."
    // without one.
    static std::string GetLevelFileName(const OpenedLevelChunk& chunk,
                                        const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                        const ILevelChunkParams& chunkParams, const IObjectSerializer& serializer,
                                        std::int32_t levelNumber);

    // The name of the level's record inside "custom.bytes"; "The level file name is null." without one.
    static Task<std::string> GetLevelFileNameAsync(ZipArchiveReader& chunkArchive,
                                                   const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                                   const ILevelChunkParams& chunkParams,
                                                   const IObjectSerializer& serializer, std::int32_t levelNumber,
                                                   CancellationToken cancellationToken);
};

} // namespace Corvella::LevelBank::Chunks
