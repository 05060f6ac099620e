#pragma once

// The level bank's one way of reading level data: the chunk of a level, as an archive stream, handed to a
// read function of the caller. The level bank service implements it; the reads of difficulty files and level
// records (CustomBytesLevelBankExtensions) build on it.

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/OpenedLevelChunk.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::LevelBank {

class ILevelChunkReader {
public:
    using ChunkParamsPtr = std::shared_ptr<const Chunks::ILevelChunkParams>;
    template <typename T>
    using ChunkReadOperation = std::function<Task<T>(std::istream& chunkStream, ChunkParamsPtr, CancellationToken)>;

    virtual ~ILevelChunkReader() = default;

    // Runs readOperation on the archive stream of the level's chunk for the language. The stream belongs to
    // the read and is closed once readOperation's task is complete.
    virtual Task<> ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                             CancellationToken cancellationToken) = 0;

    // Runs readOperation, on the calling thread, on the level's chunk opened as an archive. This default opens
    // the archive out of ReadChunk's stream for each read; a reader that keeps opened chunks (the bank's)
    // hands out the one it holds, so that the archive, its difficulty tables and its nested level archive
    // are read once per chunk.
    using OpenedChunkOperation = std::function<void(const OpenedLevelChunk& chunk, ChunkParamsPtr)>;
    virtual Task<> ReadOpenedChunk(std::string language, std::int32_t level, OpenedChunkOperation readOperation,
                                   CancellationToken cancellationToken) {
        ChunkReadOperation<void> open = [readOperation](std::istream& stream, ChunkParamsPtr chunkParams,
                                                        CancellationToken) {
            const OpenedLevelChunk chunk(ZipArchiveReader::Open(stream, ChunkArchiveLimits::MaxChunkArchiveBytes));
            readOperation(chunk, std::move(chunkParams));
            return Task<>::CompletedTask();
        };
        return ReadChunk(std::move(language), level, std::move(open), std::move(cancellationToken));
    }

    // Runs readOperation on the calling thread when the reader already holds the level's chunk opened (no file
    // or stream is opened and nothing waits), and says whether it ran. False, with nothing run, when the chunk
    // would have to be opened first: the caller then goes through ReadOpenedChunk. A failure of readOperation is
    // handled as ReadOpenedChunk handles it and passed on. This default holds nothing.
    virtual bool TryReadKeptChunk(const std::string& language, std::int32_t level,
                                  const OpenedChunkOperation& readOperation) {
        (void)language;
        (void)level;
        (void)readOperation;
        return false;
    }

    // The same with a result. The reader must outlive the task. A reader that completes without running
    // readOperation fails the read with an InvalidOperationException.
    template <typename T>
    Task<T> ReadChunkOperation(std::string language, std::int32_t level, ChunkReadOperation<T> readOperation,
                               CancellationToken cancellationToken) {
        auto slot = std::make_shared<std::optional<T>>();
        // Lambdas and other temporaries are kept out of co_await expressions (the compiler may destroy them twice).
        ChunkReadOperation<void> store = [readOperation, slot](std::istream& stream, ChunkParamsPtr chunkParams,
                                                               CancellationToken token) {
            return StoreResult<T>(readOperation, slot, &stream, std::move(chunkParams), std::move(token));
        };
        Task<> read = ReadChunk(std::move(language), level, std::move(store), cancellationToken);
        co_await read.ConfigureAwait(false);
        if (!slot->has_value()) {
            throw InvalidOperationException("The chunk reader completed without running the read operation.");
        }
        co_return std::move(**slot);
    }

private:
    template <typename T>
    static Task<> StoreResult(ChunkReadOperation<T> readOperation, std::shared_ptr<std::optional<T>> slot,
                              std::istream* stream, ChunkParamsPtr chunkParams, CancellationToken token) {
        Task<T> read = readOperation(*stream, std::move(chunkParams), std::move(token));
        T result = co_await read.ConfigureAwait(false);
        slot->emplace(std::move(result));
    }
};

} // namespace Corvella::LevelBank
