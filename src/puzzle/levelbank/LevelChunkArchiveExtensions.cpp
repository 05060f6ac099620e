/*
 * Reads text entries from a chunk archive and looks up a level's file name. The asynchronous text
 * read wraps the synchronous one in a task, so both treat the bytes alike. The file name lookup
 * exists for an archive and for an already opened chunk; both go through GetDiffConfig and fail in
 * the same way when no name is set.
 */
#include "puzzle/levelbank/LevelChunkArchiveExtensions.h"

namespace Corvella::LevelBank::Chunks {

// Returns nullopt when the archive yields no bytes, whereas an entry of zero length gives an empty
// string; callers can tell the two apart.
std::optional<std::string> LevelChunkArchiveExtensions::ReadEntryText(const ZipArchiveReader& archive,
                                                                      const std::string& entryName,
                                                                      std::int64_t maxBytes) {
    std::optional<std::vector<std::uint8_t>> bytes = archive.TryReadEntry(entryName, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    std::size_t start = 0;
    // Skips the UTF-8 byte order mark, so it does not end up in front of the text. The size test
    // comes first because shorter entries have no third byte to look at.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) {
        start = 3;
    }
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

// The work item holds a plain pointer to the archive, so the caller must keep the archive alive
// until the task has finished. The entry name is copied and may go away earlier.
Task<std::optional<std::string>> LevelChunkArchiveExtensions::ReadEntryTextAsync(ZipArchiveReader& archive,
                                                                                 std::string entryName,
                                                                                 std::int64_t maxBytes,
                                                                                 CancellationToken cancellationToken) {
    const ZipArchiveReader* reader = &archive;
    // Lambdas and other temporaries are kept out of co_await expressions (the compiler may destroy them twice).
    auto readEntry = [reader, entryName, maxBytes]() -> std::optional<std::string> {
        return ReadEntryText(*reader, entryName, maxBytes);
    };
    Task<std::optional<std::string>> read =
        Task<std::optional<std::string>>::Run(std::move(readEntry), cancellationToken);
    std::optional<std::string> text = co_await read;
    co_return text;
}

// The archive, configuration, parameters and serializer are held by reference across the
// suspension, so they must outlive the returned task.
Task<std::string> LevelChunkArchiveExtensions::GetLevelFileNameAsync(
    ZipArchiveReader& chunkArchive, const DiffConfig::ILevelDiffConfig& levelDiffConfig,
    const ILevelChunkParams& chunkParams, const IObjectSerializer& serializer, std::int32_t levelNumber,
    CancellationToken cancellationToken) {
    Task<LevelNumberToFileNameDto> read = GetDiffConfig<LevelNumberToFileNameDto>(
        chunkArchive, levelDiffConfig, chunkParams, serializer, levelNumber, cancellationToken);
    LevelNumberToFileNameDto entry = co_await read;
    if (!entry.custom) {
        throw InvalidOperationException("The level file name is null.");
    }
    // Moves the name out of the local entry, which is not used again; the check above makes the
    // dereference valid.
    co_return std::move(*entry.custom);
}

// Counterpart for an opened chunk that returns the name directly, with nothing to await.
std::string LevelChunkArchiveExtensions::GetLevelFileName(const OpenedLevelChunk& chunk,
                                                          const DiffConfig::ILevelDiffConfig& levelDiffConfig,
                                                          const ILevelChunkParams& chunkParams,
                                                          const IObjectSerializer& serializer,
                                                          std::int32_t levelNumber) {
    LevelNumberToFileNameDto entry =
        GetDiffConfig<LevelNumberToFileNameDto>(chunk, levelDiffConfig, chunkParams, serializer, levelNumber);
    if (!entry.custom) {
        throw InvalidOperationException("The level file name is null.");
    }
    return std::move(*entry.custom);
}

} // namespace Corvella::LevelBank::Chunks
