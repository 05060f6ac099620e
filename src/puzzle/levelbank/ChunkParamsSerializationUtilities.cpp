/*
 * Turns the text of params.json into the one parameter record that a language uses. The first
 * character picks the path: "[" leads to a list searched by TryGetChunkParams, anything else is
 * parsed as a single record. Exceptions from the serializer are wrapped with the original
 * attached, while a null result or a list without a match gets its own message.
 */
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"

#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/DownloadFileException.h"

#include <optional>

namespace Corvella::LevelBank::Chunks {

using FileCache::DownloadFileException;

std::shared_ptr<LevelsChunksParamsDto>
ChunkParamsSerializationUtilities::DeserializeChunkParams(const IObjectSerializer& serializer,
                                                          const std::string& language, std::string_view json) {
    if (json.empty()) {
        throw DownloadFileException::ContentException(language, "Chunk result is null or empty.");
    }
    // front() relies on the empty check above. No blanks are skipped before the character is
    // compared.
    if (json.front() == '[') {
        std::optional<std::vector<LevelsChunksParamsDto>> array;
        try {
            array = serializer.Deserialize<std::optional<std::vector<LevelsChunksParamsDto>>>(json);
        } catch (const std::exception&) {
            throw DownloadFileException::ContentException(language, "Unable to deserialize params.json with array.",
                                                          std::current_exception());
        }
        // A null document leaves the optional unset, so it is tested before the list is looked
        // into.
        if (!array || array->empty()) {
            throw DownloadFileException::ContentException(language,
                                                          "Chunk params array is null or empty after serialization.");
        }
        auto entry = std::make_shared<LevelsChunksParamsDto>();
        if (!TryGetChunkParams(*array, language, *entry)) {
            throw DownloadFileException::ContentException(language, "Chunk params array misses specified language.");
        }
        return entry;
    }
    std::optional<LevelsChunksParamsDto> single;
    try {
        single = serializer.Deserialize<std::optional<LevelsChunksParamsDto>>(json);
    } catch (const std::exception&) {
        throw DownloadFileException::ContentException(language, "Unable to deserialize params.json with single entry.",
                                                      std::current_exception());
    }
    if (!single) {
        throw DownloadFileException::ContentException(language, "Chunk params is null after serialization.");
    }
    // Whatever lang the record carried is overwritten: one that says "de", requested for "fr",
    // comes back as "default".
    single->lang = "default";
    return std::make_shared<LevelsChunksParamsDto>(std::move(*single));
}

bool ChunkParamsSerializationUtilities::TryGetChunkParams(const std::vector<LevelsChunksParamsDto>& array,
                                                          const std::string& language, LevelsChunksParamsDto& entry) {
    for (const LevelsChunksParamsDto& candidate : array) {
        // An exact match has no priority: for "fr", a list of "default" then "fr" yields the
        // "default" entry. Candidates without a lang are skipped, and entry stays untouched when
        // nothing matches.
        if (candidate.lang && (*candidate.lang == language || *candidate.lang == "default")) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

} // namespace Corvella::LevelBank::Chunks
