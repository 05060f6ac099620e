#pragma once

// The game's reads of one level out of the bank: its rules entry of the player's difficulty file
// (ReadDiffConfig) and its level record, stored scrambled in the archive "custom.bytes" nested inside the
// chunk (ReadCustomBytesLevel, GetEncryptedLevelDto). Each read runs as one job on a worker thread; an
// already cancelled token cancels it before the chunk is opened. Every archive and stream a read opens is
// closed before its result or error is passed on. The bank must outlive the tasks, and so must the
// serializer (the shared object serializer lives for the whole process).

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/ILevelChunkReader.h"
#include "puzzle/levelbank/LevelChunkArchiveExtensions.h"
#include "puzzle/levelbank/LevelDiffGroup.h"
#include "puzzle/levelbank/StringUtil.h"
#include "backend/files/ZipArchiveReader.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::LevelBank {

struct CustomBytesLevelBankExtensions {
    using StringUtil = LevelBank::StringUtil;
    using DiffConfigPtr = std::shared_ptr<const DiffConfig::ILevelDiffConfig>;
    // (level entry stream, level name, token): the level name is the entry name without ".bytes".
    template <typename T>
    using LevelEntryOperation =
        std::function<Task<T>(std::istream& levelStream, std::string levelName, CancellationToken)>;

    // The entry name with every ".bytes" taken out when it ends with ".bytes"; else unchanged.
    static std::string GetLevelName(std::string_view entryName);

    // The level's text unscrambled with DefaultKey, without a first character that is not "{". An empty
    // text fails with ArgumentOutOfRangeException; ill-formed UTF-8 with FormatException.
    static std::string UnscrambleLevelText(std::string_view scrambled);

    template <typename T>
    static Task<T> ReadCustomBytesLevel(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                        std::int32_t levelId, DiffConfigPtr diffConfig,
                                        const IObjectSerializer& serializer, LevelEntryOperation<T> operation,
                                        CancellationToken cancellationToken) {
        CheckArguments(bankCache.get(), diffConfig.get(), static_cast<bool>(operation));
        const IObjectSerializer* serializerPtr = &serializer;
        return Task<T>::Run(
            [bankCache, language, levelId, diffConfig, serializerPtr, operation, cancellationToken]() {
                return bankCache->ReadChunkOperation<T>(
                    language, levelId,
                    [levelId, diffConfig, serializerPtr, operation](std::istream& chunkStream,
                                                                    ILevelChunkReader::ChunkParamsPtr chunkParams,
                                                                    CancellationToken token) {
                        return ReadLevelEntry<T>(&chunkStream, std::move(chunkParams), diffConfig, serializerPtr,
                                                 levelId, operation, std::move(token));
                    },
                    cancellationToken);
            },
            cancellationToken);
    }

    // The level record: the entry unscrambled and parsed with the serializer (T is the record type, for
    // the game the level record of puzzle/serialization).
    template <typename T>
    static Task<T> GetEncryptedLevelDto(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                        std::int32_t number, DiffConfigPtr config, const IObjectSerializer& serializer,
                                        CancellationToken cancellationToken) {
        const IObjectSerializer* serializerPtr = &serializer;
        return ReadCustomBytesLevel<T>(
            std::move(bankCache), std::move(language), number, std::move(config), serializer,
            [serializerPtr](std::istream& levelStream, std::string, CancellationToken) {
                const std::string text = UnscrambleLevelText(ReadLevelText(levelStream));
                return Task<T>::FromResult(serializerPtr->Deserialize<T>(text));
            },
            std::move(cancellationToken));
    }

    // The level's entry of the player's difficulty file (T: LevelNumberToFileNameDto or a derived record).
    template <typename T>
    static Task<T> ReadDiffConfig(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                  std::int32_t levelId, DiffConfigPtr levelDiffConfig,
                                  const IObjectSerializer& serializer, CancellationToken cancellationToken) {
        CheckArguments(bankCache.get(), levelDiffConfig.get(), true);
        const IObjectSerializer* serializerPtr = &serializer;
        return Task<T>::Run(
            [bankCache, language, levelId, levelDiffConfig, serializerPtr, cancellationToken]() {
                return bankCache->ReadChunkOperation<T>(
                    language, levelId,
                    [levelId, levelDiffConfig, serializerPtr](std::istream& chunkStream,
                                                              ILevelChunkReader::ChunkParamsPtr chunkParams,
                                                              CancellationToken token) {
                        return ReadRules<T>(&chunkStream, std::move(chunkParams), levelDiffConfig, serializerPtr,
                                            levelId, std::move(token));
                    },
                    cancellationToken);
            },
            cancellationToken);
    }

private:
    static void CheckArguments(const void* bankCache, const void* diffConfig, bool hasOperation);
    static std::string ReadLevelText(std::istream& levelStream);

    template <typename T>
    static Task<T> ReadRules(std::istream* chunkStream, ILevelChunkReader::ChunkParamsPtr chunkParams,
                             DiffConfigPtr diffConfig, const IObjectSerializer* serializer, std::int32_t levelId,
                             CancellationToken token) {
        std::unique_ptr<ZipArchiveReader> chunk =
            ZipArchiveReader::Open(*chunkStream, ChunkArchiveLimits::MaxChunkArchiveBytes);
        Task<T> read = Chunks::LevelChunkArchiveExtensions::GetDiffConfig<T>(*chunk, *diffConfig, *chunkParams,
                                                                             *serializer, levelId, token);
        T entry = co_await read.ConfigureAwait(false);
        co_return entry;
    }

    template <typename T>
    static Task<T> ReadLevelEntry(std::istream* chunkStream, ILevelChunkReader::ChunkParamsPtr chunkParams,
                                  DiffConfigPtr diffConfig, const IObjectSerializer* serializer, std::int32_t levelId,
                                  LevelEntryOperation<T> operation, CancellationToken token) {
        std::unique_ptr<ZipArchiveReader> chunk =
            ZipArchiveReader::Open(*chunkStream, ChunkArchiveLimits::MaxChunkArchiveBytes);
        Task<std::string> nameRead = Chunks::LevelChunkArchiveExtensions::GetLevelFileNameAsync(
            *chunk, *diffConfig, *chunkParams, *serializer, levelId, token);
        std::string entryName = co_await nameRead.ConfigureAwait(false);
        token.ThrowIfCancellationRequested();
        std::optional<std::vector<std::uint8_t>> nestedBytes =
            chunk->TryReadEntry("custom.bytes", ChunkArchiveLimits::MaxNestedArchiveBytes);
        if (!nestedBytes) {
            throw InvalidOperationException("GetEntryData: custom.bytes is absent for level " +
                                            std::to_string(levelId));
        }
        std::unique_ptr<ZipArchiveReader> nested = ZipArchiveReader::FromBytes(std::move(*nestedBytes));
        std::optional<std::vector<std::uint8_t>> levelBytes =
            nested->TryReadEntry(entryName, ChunkArchiveLimits::MaxLevelEntryBytes);
        if (!levelBytes) {
            throw InvalidOperationException("GetEntryData: Entry for path is null : " + nested->ToString() + " / " +
                                            entryName);
        }
        auto levelStream = std::make_unique<std::istringstream>(std::string(levelBytes->begin(), levelBytes->end()));
        levelBytes.reset();
        Task<T> operationTask = operation(*levelStream, GetLevelName(entryName), token);
        T result = co_await operationTask.ConfigureAwait(false);
        co_return result;
    }
};

} // namespace Corvella::LevelBank
