// The level record of a chunk, as the level bank hands it to the game once unscrambled: read with the
// application's object serializer, built into a level, saved and restored as a saved game keeps it, made a
// game and played word by word to its end.

#include "FuzzSupport.h"
#include "LevelChecks.h"

#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/platform/JsonObjectSerializer.h"

using namespace Corvella;
using namespace Corvella::WordPuzzle::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const WordPuzzle::WordPuzzleLevel> level;
    try {
        const auto record =
            JsonObjectSerializer::Instance().Deserialize<WordPuzzleChunkLevelDto>(Fuzz::AsText(data, size));
        level = CrossWordLevelDataExtensions::BuildLevel(record, Globalization::Culture::Get("en"));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0; // refused with a clear error
    }
    Fuzz::Check(level != nullptr, "a level record was built into nothing");
    Fuzz::CheckLevelSavesAndRestores(*level);
    Fuzz::PlayToTheEnd(level);
    return 0;
}
