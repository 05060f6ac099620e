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
                return ReadLevelEntry<T>(bankCache, language, levelId, diffConfig, serializerPtr, operation,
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
                return ReadRules<T>(bankCache, language, levelId, levelDiffConfig, serializerPtr, cancellationToken);
            },
            cancellationToken);
    }

private:
    static void CheckArguments(const void* bankCache, const void* diffConfig, bool hasOperation);
    static std::string ReadLevelText(std::istream& levelStream);

    // The level's record in the nested archive: its entry name and bytes.
    struct LevelEntry {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    static LevelEntry ReadLevelBytes(const OpenedLevelChunk& chunk, const Chunks::ILevelChunkParams& chunkParams,
                                     const DiffConfig::ILevelDiffConfig& diffConfig,
                                     const IObjectSerializer& serializer, std::int32_t levelId,
                                     const CancellationToken& token);

    template <typename T>
    static Task<T> ReadRules(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                             std::int32_t levelId, DiffConfigPtr diffConfig, const IObjectSerializer* serializer,
                             CancellationToken token) {
        auto slot = std::make_shared<std::optional<T>>();
        ILevelChunkReader::OpenedChunkOperation read = [slot, diffConfig, serializer, levelId](
                                                           const OpenedLevelChunk& chunk,
                                                           ILevelChunkReader::ChunkParamsPtr chunkParams) {
            slot->emplace(Chunks::LevelChunkArchiveExtensions::GetDiffConfig<T>(chunk, *diffConfig, *chunkParams,
                                                                                 *serializer, levelId));
        };
        Task<> chunkRead = bankCache->ReadOpenedChunk(std::move(language), levelId, std::move(read), token);
        co_await chunkRead.ConfigureAwait(false);
        if (!slot->has_value()) {
            throw InvalidOperationException("The chunk reader completed without running the read operation.");
        }
        co_return std::move(**slot);
    }

    template <typename T>
    static Task<T> ReadLevelEntry(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                  std::int32_t levelId, DiffConfigPtr diffConfig, const IObjectSerializer* serializer,
                                  LevelEntryOperation<T> operation, CancellationToken token) {
        auto slot = std::make_shared<std::optional<LevelEntry>>();
        ILevelChunkReader::OpenedChunkOperation read = [slot, diffConfig, serializer, levelId, token](
                                                           const OpenedLevelChunk& chunk,
                                                           ILevelChunkReader::ChunkParamsPtr chunkParams) {
            slot->emplace(ReadLevelBytes(chunk, *chunkParams, *diffConfig, *serializer, levelId, token));
        };
        Task<> chunkRead = bankCache->ReadOpenedChunk(std::move(language), levelId, std::move(read), token);
        co_await chunkRead.ConfigureAwait(false);
        if (!slot->has_value()) {
            throw InvalidOperationException("The chunk reader completed without running the read operation.");
        }
        LevelEntry entry = std::move(**slot);
        slot.reset();
        auto levelStream = std::make_unique<std::istringstream>(std::string(entry.bytes.begin(), entry.bytes.end()));
        entry.bytes.clear();
        Task<T> operationTask = operation(*levelStream, GetLevelName(entry.name), token);
        T result = co_await operationTask.ConfigureAwait(false);
        co_return result;
    }
};

} // namespace Corvella::LevelBank
