// The saved in-progress game, as the word-game feature reads it back from the device: read, restored into a
// game, saved again and restored again (the second save must equal the first: what the writer writes, the
// reader reads back), then played to its end.

#include "FuzzSupport.h"
#include "LevelChecks.h"
#include "SavedGamePlugins.h"

#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/DefaultSettingsJson.h"

using namespace Corvella;
using namespace Corvella::WordPuzzle;
using namespace Corvella::WordPuzzle::Serialization;

namespace {

std::shared_ptr<WordPuzzleGame> Restore(const WordPuzzleGameDto& dto, IPluginSerializer& plugins) {
    return WordPuzzleGameSerializationExtensions::CreateGame(
        dto, plugins, *Tillora::TilloraTriggerSerializer::Instance(), std::make_shared<SeededRandom>(1),
        std::make_shared<ManualClock>());
}

std::string Save(WordPuzzleGame& game, IPluginSerializer& plugins) {
    return Json::DefaultSettings::ToJson(WordPuzzleGameSerializationExtensions::GetSerializableState(
        game, plugins, *Tillora::TilloraTriggerSerializer::Instance()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto plugins = Fuzz::SavedGames::Plugins();
    std::shared_ptr<WordPuzzleGame> game;
    try {
        game = Restore(Json::DefaultSettings::FromJson<WordPuzzleGameDto>(Fuzz::AsText(data, size)), *plugins);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0; // refused with a clear error: the level starts anew
    }
    Fuzz::Check(game != nullptr, "a saved game was restored into nothing");

    const std::string saved = Save(*game, *plugins);
    const auto again = Restore(Json::DefaultSettings::FromJson<WordPuzzleGameDto>(saved), *plugins);
    Fuzz::Check(Save(*again, *plugins) == saved, "a restored game saves differently from the save it came from");

    if (game->State() == WordPuzzleGameStatus::Started && game->ActivePlayer() != nullptr) {
        Fuzz::PlayToTheEnd(*game);
    }
    return 0;
}
