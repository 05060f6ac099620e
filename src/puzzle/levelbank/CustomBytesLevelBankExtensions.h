#pragma once

// The game's reads of one level out of the bank: its rules entry of the player's difficulty file
// (ReadDiffConfig) and its level record, stored scrambled in the archive "custom.bytes" nested inside the
// chunk (ReadCustomBytesLevel, GetEncryptedLevelDto). A read of a chunk the bank keeps opened runs on the
// calling thread and its task is complete when it is handed out; any other read runs as one job on a worker
// thread, with the difficulty group the configuration chose at the call (the configuration reads the player's
// state, which only the caller's thread may read). An already cancelled token cancels a read before the chunk is
// opened. Every archive and stream a read opens is closed before its result or error is passed on. The bank must
// outlive the tasks, and so must the serializer (the shared object serializer lives for the whole process).

#include "backend/files/ZipArchiveReader.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/ILevelChunkReader.h"
#include "puzzle/levelbank/LevelChunkArchiveExtensions.h"
#include "puzzle/levelbank/LevelDiffGroup.h"
#include "puzzle/levelbank/StringUtil.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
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
        EntryUse<T> use = [operation](LevelEntry entry, CancellationToken token) {
            return RunOnStream<T>(std::move(entry), operation, std::move(token));
        };
        return ReadEntry<T>(std::move(bankCache), std::move(language), levelId, std::move(diffConfig), serializer,
                            std::move(use), std::move(cancellationToken));
    }

    // The level record: the entry unscrambled and parsed with the serializer (T is the record type, for
    // the game the level record of puzzle/serialization). The entry's bytes are unscrambled where they were
    // read and parsed from there.
    template <typename T>
    static Task<T> GetEncryptedLevelDto(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                        std::int32_t number, DiffConfigPtr config, const IObjectSerializer& serializer,
                                        CancellationToken cancellationToken) {
        CheckArguments(bankCache.get(), config.get(), true);
        const IObjectSerializer* serializerPtr = &serializer;
        EntryUse<T> use = [serializerPtr](LevelEntry entry, CancellationToken) {
            std::string converted;
            return Task<T>::FromResult(serializerPtr->Deserialize<T>(UnscrambleInPlace(entry.bytes, converted)));
        };
        return ReadEntry<T>(std::move(bankCache), std::move(language), number, std::move(config), serializer,
                            std::move(use), std::move(cancellationToken));
    }

    // The level's entry of the player's difficulty file (T: LevelNumberToFileNameDto or a derived record).
    template <typename T>
    static Task<T> ReadDiffConfig(std::shared_ptr<ILevelChunkReader> bankCache, std::string language,
                                  std::int32_t levelId, DiffConfigPtr levelDiffConfig,
                                  const IObjectSerializer& serializer, CancellationToken cancellationToken) {
        CheckArguments(bankCache.get(), levelDiffConfig.get(), true);
        const IObjectSerializer* serializerPtr = &serializer;
        // A kept chunk is read at once on this thread; a chunk to open is read on a worker.
        std::optional<T> rules;
        try {
            if (!cancellationToken.IsCancellationRequested() &&
                bankCache->TryReadKeptChunk(language, levelId,
                                            RulesRead<T>(rules, *levelDiffConfig, serializer, levelId))) {
                return Task<T>::FromResult(std::move(*rules));
            }
            levelDiffConfig = GroupAtTheCall(*levelDiffConfig);
        } catch (...) {
            return Task<T>::FromException(std::current_exception());
        }
        return Task<T>::Run(
            [bankCache, language, levelId, levelDiffConfig, serializerPtr, cancellationToken]() {
                return ReadRules<T>(bankCache, language, levelId, levelDiffConfig, serializerPtr, cancellationToken);
            },
            cancellationToken);
    }

private:
    static void CheckArguments(const void* bankCache, const void* diffConfig, bool hasOperation);
    // The group the configuration chooses now, on the calling thread, for a read that runs on a worker.
    static DiffConfigPtr GroupAtTheCall(const DiffConfig::ILevelDiffConfig& diffConfig) {
        return std::make_shared<const DiffConfig::FixedLevelDiffConfig>(diffConfig.GetDiffGroup());
    }
    static std::string ReadLevelText(std::istream& levelStream);

    // The level's record in the nested archive: its entry name and bytes.
    struct LevelEntry {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    template <typename T> using EntryUse = std::function<Task<T>(LevelEntry, CancellationToken)>;

    // UnscrambleLevelText's text: an ASCII entry is unscrambled in its own bytes and the view is into them;
    // any other is converted into `converted`.
    static std::string_view UnscrambleInPlace(std::vector<std::uint8_t>& bytes, std::string& converted);

    // The level's entry read from a chunk the reader keeps opened, on this thread; none when the chunk is not
    // kept or the token is cancelled (the worker's read then cancels it before the chunk is opened).
    static std::optional<LevelEntry> TryReadKeptEntry(ILevelChunkReader& bankCache, const std::string& language,
                                                      std::int32_t levelId,
                                                      const DiffConfig::ILevelDiffConfig& diffConfig,
                                                      const IObjectSerializer& serializer,
                                                      const CancellationToken& token);

    template <typename T>
    static ILevelChunkReader::OpenedChunkOperation
    RulesRead(std::optional<T>& rules, const DiffConfig::ILevelDiffConfig& diffConfig,
              const IObjectSerializer& serializer, std::int32_t levelId) {
        return [&rules, &diffConfig, &serializer, levelId](const OpenedLevelChunk& chunk,
                                                           ILevelChunkReader::ChunkParamsPtr chunkParams) {
            rules.emplace(Chunks::LevelChunkArchiveExtensions::GetDiffConfig<T>(chunk, diffConfig, *chunkParams,
                                                                                serializer, levelId));
        };
    }

    // The entry of a kept chunk is read on the calling thread and used at once; else both happen in one job on
    // a worker thread.
    template <typename T>
    static Task<T> ReadEntry(std::shared_ptr<ILevelChunkReader> bankCache, std::string language, std::int32_t levelId,
                             DiffConfigPtr diffConfig, const IObjectSerializer& serializer, EntryUse<T> use,
                             CancellationToken cancellationToken) {
        std::optional<LevelEntry> kept;
        try {
            kept = TryReadKeptEntry(*bankCache, language, levelId, *diffConfig, serializer, cancellationToken);
            if (!kept) {
                diffConfig = GroupAtTheCall(*diffConfig);
            }
        } catch (...) {
            return Task<T>::FromException(std::current_exception());
        }
        if (kept) {
            return UseEntry<T>(std::move(*kept), use, std::move(cancellationToken));
        }
        const IObjectSerializer* serializerPtr = &serializer;
        return Task<T>::Run(
            [bankCache, language, levelId, diffConfig, serializerPtr, use, cancellationToken]() {
                return ReadLevelEntry<T>(bankCache, language, levelId, diffConfig, serializerPtr, use,
                                         cancellationToken);
            },
            cancellationToken);
    }

    // use's task; a failure to start it is the task's failure.
    template <typename T> static Task<T> UseEntry(LevelEntry entry, EntryUse<T> use, CancellationToken token) {
        try {
            return use(std::move(entry), std::move(token));
        } catch (...) {
            return Task<T>::FromException(std::current_exception());
        }
    }

    // The caller's operation on a stream over the entry's text.
    template <typename T>
    static Task<T> RunOnStream(LevelEntry entry, LevelEntryOperation<T> operation, CancellationToken token) {
        auto levelStream = std::make_unique<std::istringstream>(std::string(entry.bytes.begin(), entry.bytes.end()));
        entry.bytes.clear();
        Task<T> operationTask = operation(*levelStream, GetLevelName(entry.name), token);
        T result = co_await operationTask.ConfigureAwait(false);
        co_return result;
    }
    static LevelEntry ReadLevelBytes(const OpenedLevelChunk& chunk, const Chunks::ILevelChunkParams& chunkParams,
                                     const DiffConfig::ILevelDiffConfig& diffConfig,
                                     const IObjectSerializer& serializer, std::int32_t levelId,
                                     const CancellationToken& token);

    template <typename T>
    static Task<T> ReadRules(std::shared_ptr<ILevelChunkReader> bankCache, std::string language, std::int32_t levelId,
                             DiffConfigPtr diffConfig, const IObjectSerializer* serializer, CancellationToken token) {
        // The slot and the objects the read refers to live in this frame until the read is over.
        auto slot = std::make_shared<std::optional<T>>();
        ILevelChunkReader::OpenedChunkOperation read = RulesRead<T>(*slot, *diffConfig, *serializer, levelId);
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
                                  EntryUse<T> use, CancellationToken token) {
        auto slot = std::make_shared<std::optional<LevelEntry>>();
        ILevelChunkReader::OpenedChunkOperation read = [slot, diffConfig, serializer, levelId,
                                                        token](const OpenedLevelChunk& chunk,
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
        Task<T> used = use(std::move(entry), token);
        T result = co_await used.ConfigureAwait(false);
        co_return result;
    }
};

} // namespace Corvella::LevelBank
