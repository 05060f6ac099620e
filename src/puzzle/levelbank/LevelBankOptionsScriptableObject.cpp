/*
 * Turns the editable settings asset into the bank's runtime options and describes a shipped pack
 * from its files on disk. DescribeShippedLanguage reads one language folder and returns its
 * parameters, chunk numbers and content tags; it leaves the asset unchanged, so the caller has to
 * store the result with SetCache. ToOptions then converts the stored list into maps keyed by
 * language. The list can hold repeated keys and the maps cannot, so each conversion stops at the
 * first repetition instead of dropping an entry.
 */
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/CacheFileNameEncoding.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/LevelBankPathUtilities.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <system_error>

namespace Corvella::LevelBank {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowDuplicate(const std::string& key) {
    throw ArgumentException("An item with the same key has already been added. Key: " + key);
}

// Reads in binary mode, since a content tag must cover the exact bytes on disk. The size is
// checked against the limit before the buffer is allocated. A file that shrinks after the size
// query ends in IOException rather than in a zero-padded result; an empty file gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) {
        throw IOException("Could not find file '" + path.string() + "'.");
    }
    if (size > static_cast<std::uintmax_t>(ChunkArchiveLimits::MaxChunkArchiveBytes)) {
        throw InvalidDataException("The file '" + path.string() + "' is too large.");
    }
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream || static_cast<std::uintmax_t>(stream.gcount()) != size) {
        throw IOException("Could not read file '" + path.string() + "'.");
    }
    return bytes;
}

} // namespace

std::string LevelBankOptionsScriptableObject::ContentTag(const std::string& bytes) {
    return HashUtility::GetMd5Hash(std::string_view(bytes));
}

std::unordered_map<std::string, LevelBankOptions::ChunkHashes>
LevelBankOptionsScriptableObject::EmbeddedChunksHashes() const {
    std::unordered_map<std::string, LevelBankOptions::ChunkHashes> map;
    for (const auto& language : cache_) {
        LevelBankOptions::ChunkHashes chunks;
        for (const auto& chunk : language.Chunks) {
            // emplace keeps the existing entry and reports false for a repeated key. The map is
            // created per language, so chunk 1 may appear under two languages but not twice under
            // one.
            if (!chunks.emplace(chunk.Number, chunk.Hash).second) {
                ThrowDuplicate(std::to_string(chunk.Number));
            }
        }
        if (!map.emplace(language.Language, std::move(chunks)).second) {
            ThrowDuplicate(language.Language);
        }
    }
    return map;
}

std::unordered_map<std::string, std::string> LevelBankOptionsScriptableObject::EmbeddedParamsHashes() const {
    std::unordered_map<std::string, std::string> map;
    for (const auto& language : cache_) {
        if (!map.emplace(language.Language, language.Params.Hash).second) {
            ThrowDuplicate(language.Language);
        }
    }
    return map;
}

// Each call copies the parameters into new objects, so later edits of the asset do not reach
// options already handed out. As options compare these objects by identity, two ToOptions results
// from an asset with at least one language are never equal.
std::unordered_map<std::string, LevelBankOptions::ParamsPtr>
LevelBankOptionsScriptableObject::EmbeddedParamsObjects() const {
    std::unordered_map<std::string, LevelBankOptions::ParamsPtr> map;
    for (const auto& language : cache_) {
        if (!map.emplace(language.Language, std::make_shared<ChunkParams>(language.Params)).second) {
            ThrowDuplicate(language.Language);
        }
    }
    return map;
}

LevelBankOptions LevelBankOptionsScriptableObject::ToOptions(const std::string& assetUrl,
                                                             const fs::path& persistentDataDirectory) const {
    if (assetUrl.empty()) {
        throw ArgumentException("Value cannot be null or empty.", "assetUrl");
    }
    // The three map builders run here, so a repeated language or chunk number in the asset makes
    // the whole conversion fail.
    return LevelBankOptions(tag_, LevelBankPathUtilities::GetBanksBaseUrl(assetUrl, cdnFolder_), levelVersion_,
                            persistentDataDirectory, cacheDirectoryName_, chunksPreloadInAdvance_,
                            autoCleanUnusedChunks_, EmbeddedChunksHashes(), EmbeddedParamsHashes(),
                            EmbeddedParamsObjects());
}

LevelBankOptionsScriptableObject::LanguageCache
LevelBankOptionsScriptableObject::DescribeShippedLanguage(const fs::path& shippedFilesPath,
                                                          const std::string& language) const {
    // Checked before any path is built, because the language becomes a directory name below.
    if (!FileCache::CacheFileNameEncoding::IsLanguageTag(language)) {
        throw ArgumentException("The language is not a language code.", "language");
    }
    const fs::path directory = shippedFilesPath / streamingAssetsFolderName_ / language;
    LanguageCache described;
    described.Language = language;

    const fs::path paramsPath = directory / "params.json";
    const std::string paramsText = ReadBytes(paramsPath);
    const auto params = Chunks::ChunkParamsSerializationUtilities::DeserializeChunkParams(
        JsonObjectSerializer::Instance(), language, paramsText);
    described.Params.levelsPerChunk = params->lpc;
    described.Params.levelCount = params->count;
    described.Params.loopStartLevel = params->lf;
    // The tag is taken from the file's raw text, not from the parsed values, so a mere change of
    // whitespace in the file changes it.
    described.Params.Hash = ContentTag(paramsText);

    // Nine digits at most keep the number within int32 (999999999), so std::stoi cannot overflow.
    // Zero and leading zeros do not match: "chunk_12.zip" gives 12, while "chunk_0.zip" and
    // "chunk_012.zip" are skipped. Each number therefore has just one possible file name, and the
    // result holds no duplicates.
    static const std::regex chunkName("chunk_([1-9][0-9]{0,8})\\.zip");
    std::error_code error;
    // increment(error) reports a failed step through the error code, where ++ would throw. A
    // failure ends the loop just as the end of the directory does, so the check after the loop has
    // to tell them apart.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::smatch match;
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(error) || !std::regex_match(name, match, chunkName)) {
            continue;
        }
        described.Chunks.push_back({std::stoi(match[1].str()), ContentTag(ReadBytes(it->path()))});
    }
    if (error) {
        throw IOException("Could not list the shipped pack '" + directory.string() + "'.");
    }
    // Directory iteration order is unspecified; sorting makes the description the same for the
    // same files.
    std::sort(described.Chunks.begin(), described.Chunks.end(),
              [](const ChunkHash& a, const ChunkHash& b) { return a.Number < b.Number; });
    return described;
}

} // namespace Corvella::LevelBank
