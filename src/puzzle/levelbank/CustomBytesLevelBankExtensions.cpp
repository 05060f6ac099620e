/*
 * Fetches one level's scrambled entry from the archive nested in a chunk and turns it into
 * readable text. ReadLevelBytes finds and copies the entry, either through TryReadKeptEntry on the
 * calling thread or from a worker's read in the header's templates. Unscrambling has two routes
 * with one result: ASCII data is combined byte by byte, anything else goes through UTF-16. The
 * bytes are owned by the entry, so unscrambling can happen after the chunk is released.
 */
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"

#include "puzzle/engine/WordUtility.h"

#include "framework/common/StreamUtility.h"
#include "framework/globalization/Unicode.h"

#include <span>

namespace Corvella::LevelBank {

// Copies the pieces between the suffixes: "a.bytes.b.bytes" gives "a" and ".b", so "a.b", while
// "x.bytes.txt" does not end with the suffix and is returned whole.
std::string CustomBytesLevelBankExtensions::GetLevelName(std::string_view entryName) {
    constexpr std::string_view suffix = ".bytes";
    if (entryName.empty() || !entryName.ends_with(suffix)) {
        return std::string(entryName);
    }
    std::string name;
    std::size_t start = 0;
    for (std::size_t found = entryName.find(suffix); found != std::string_view::npos;
         found = entryName.find(suffix, start)) {
        name.append(entryName.substr(start, found - start));
        start = found + suffix.size();
    }
    name.append(entryName.substr(start));
    return name;
}

namespace {

// Whether every value of the key is an ASCII code, so that ASCII text unscrambled stays ASCII and its UTF-8
// bytes can be combined one by one, as its UTF-16 units would be.
bool KeyIsAscii() {
    // Computed on the first call only. Initialization of a local static is thread-safe, which
    // matters because reads run on callers' threads and on workers.
    static const bool ascii = [] {
        for (const std::int32_t value : StringUtil::DefaultKey) {
            if (value < 0 || value >= 0x80) {
                return false;
            }
        }
        return true;
    }();
    return ascii;
}

// The level texts are ASCII: the bytes are the UTF-16 units, combined where they are; the text starts at "{"
// or after a first character that is not "{".
template <typename Byte> std::string_view UnscrambleAscii(std::span<Byte> text) {
    // The first character is read after the loop, so an empty entry has to stop here.
    if (text.empty()) {
        throw ArgumentOutOfRangeException("index", "Index was out of range. The level entry is empty.");
    }
    const auto& key = StringUtil::DefaultKey;
    const std::size_t keySize = key.size();
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        // Two values below 0x80 combine to one below 0x80, for example 0x41 with 0x12 gives 0x53.
        // The cast to unsigned char keeps a signed char from being widened as a negative number.
        text[i] = static_cast<Byte>(static_cast<unsigned char>(text[i]) ^ key[k]);
        // The key starts over at its end: with three values, the byte at index 3 uses key[0]
        // again.
        k = k + 1 == keySize ? 0 : k + 1;
    }
    const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
    // At most one character is dropped, and the view still points into the caller's buffer.
    return text[0] != static_cast<Byte>('{') ? view.substr(1) : view;
}

} // namespace

// The result points into bytes or converted, so both must outlive it and stay unchanged while it
// is used. On the ASCII route bytes is overwritten, and a second call would combine it with the
// key again.
std::string_view CustomBytesLevelBankExtensions::UnscrambleInPlace(std::vector<std::uint8_t>& bytes,
                                                                   std::string& converted) {
    const std::string_view scrambled(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (KeyIsAscii() && WordPuzzle::WordUtility::IsAscii(scrambled)) {
        return UnscrambleAscii(std::span<std::uint8_t>(bytes));
    }
    converted = UnscrambleLevelText(scrambled);
    return converted;
}

std::string CustomBytesLevelBankExtensions::UnscrambleLevelText(std::string_view scrambled) {
    if (KeyIsAscii() && WordPuzzle::WordUtility::IsAscii(scrambled)) {
        // The input is a read-only view, so the in-place routine works on a copy.
        std::string text(scrambled);
        return std::string(UnscrambleAscii(std::span<char>(text)));
    }
    // The key advances per UTF-16 unit here. A character such as U+00E9 is one unit but two UTF-8
    // bytes, so going byte by byte would shift the key for everything after it.
    std::u16string text =
        StringUtil::EncryptDecrypt(Globalization::Unicode::ToUtf16(scrambled), StringUtil::DefaultKey);
    if (text.empty()) {
        throw ArgumentOutOfRangeException("index", "Index was out of range. The level entry is empty.");
    }
    if (text.front() != u'{') {
        text.erase(0, 1);
    }
    return Globalization::Unicode::FromUtf16(text);
}

std::string CustomBytesLevelBankExtensions::ReadLevelText(std::istream& levelStream) {
    return StreamUtility::ReadAllText(&levelStream);
}

// Shared by the kept-chunk read and the worker's read, and called while the chunk is open.
CustomBytesLevelBankExtensions::LevelEntry CustomBytesLevelBankExtensions::ReadLevelBytes(
    const OpenedLevelChunk& chunk, const Chunks::ILevelChunkParams& chunkParams,
    const DiffConfig::ILevelDiffConfig& diffConfig, const IObjectSerializer& serializer, std::int32_t levelId,
    const CancellationToken& token) {
    LevelEntry entry;
    entry.name =
        Chunks::LevelChunkArchiveExtensions::GetLevelFileName(chunk, diffConfig, chunkParams, serializer, levelId);
    // Cancellation is checked again between the name lookup and the read of the nested archive.
    token.ThrowIfCancellationRequested();
    const std::shared_ptr<const ZipArchiveReader> nested = chunk.NestedLevels();
    if (!nested) {
        throw InvalidOperationException("GetEntryData: custom.bytes is absent for level " + std::to_string(levelId));
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        nested->TryReadEntry(entry.name, ChunkArchiveLimits::MaxLevelEntryBytes);
    if (!bytes) {
        throw InvalidOperationException("GetEntryData: Entry for path is null : " + nested->ToString() + " / " +
                                        entry.name);
    }
    entry.bytes = std::move(*bytes);
    return entry;
}

std::optional<CustomBytesLevelBankExtensions::LevelEntry>
CustomBytesLevelBankExtensions::TryReadKeptEntry(ILevelChunkReader& bankCache, const std::string& language,
                                                 std::int32_t levelId, const DiffConfig::ILevelDiffConfig& diffConfig,
                                                 const IObjectSerializer& serializer, const CancellationToken& token) {
    if (token.IsCancellationRequested()) {
        return std::nullopt;
    }
    std::optional<LevelEntry> entry;
    // Capturing by reference works because TryReadKeptChunk runs the operation on this thread
    // before it returns.
    const ILevelChunkReader::OpenedChunkOperation read = [&](const OpenedLevelChunk& chunk,
                                                             ILevelChunkReader::ChunkParamsPtr chunkParams) {
        entry.emplace(ReadLevelBytes(chunk, *chunkParams, diffConfig, serializer, levelId, token));
    };
    if (!bankCache.TryReadKeptChunk(language, levelId, read)) {
        return std::nullopt;
    }
    // Without this check an unset entry would look like a chunk that is not kept, and ReadEntry
    // would start a worker read instead of reporting the broken contract.
    if (!entry) {
        throw InvalidOperationException("The chunk reader completed without running the read operation.");
    }
    return entry;
}

// Runs before a task exists, so a missing argument throws straight to the caller. Untyped pointers
// let one function serve the templates for every T; reads without an operation pass true.
void CustomBytesLevelBankExtensions::CheckArguments(const void* bankCache, const void* diffConfig, bool hasOperation) {
    if (bankCache == nullptr) {
        throw ArgumentNullException("bankCache");
    }
    if (diffConfig == nullptr) {
        throw ArgumentNullException("diffConfig");
    }
    if (!hasOperation) {
        throw ArgumentNullException("operation");
    }
}

} // namespace Corvella::LevelBank
