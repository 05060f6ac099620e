#pragma once

#include "puzzle/levelbank/LevelsChunksParamsDto.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::LevelBank::Chunks {

struct ChunkParamsSerializationUtilities {
    // The parameters of the language from the text of "params.json": one object, which then serves every
    // language and reads lang "default" afterwards, or an array, from which the first entry for the language
    // or "default" is taken. Every failure is a DownloadFileException content error named after the language.
    static std::shared_ptr<LevelsChunksParamsDto>
    DeserializeChunkParams(const IObjectSerializer& serializer, const std::string& language, std::string_view json);
    // The first entry, in array order, whose lang is the language (ordinal) or "default".
    static bool TryGetChunkParams(const std::vector<LevelsChunksParamsDto>& array, const std::string& language,
                                  LevelsChunksParamsDto& entry);
};

} // namespace Corvella::LevelBank::Chunks
