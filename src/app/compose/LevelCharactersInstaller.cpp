/*
 * Attaches the in-level character stage to a level screen, handing it a figure folder, a random
 * source, a logger and two queries. The queries look up their source on each call, so what they
 * answer follows the game and the root as they are then.
 */
#include "app/compose/LevelCharactersInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/PlayGameCharacters.h"

#include "player/profile/Player.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"

namespace Corvella::App {

namespace {

class LevelCharactersInstaller final : public GameInstaller {
public:
    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        std::weak_ptr<PlayGame> weak = install.Game();
        InGameCharacterServices services;
        services.Figures = install.Facts().Resources / "characters" / "ingame";
        // No value means that the game or its profile is not there; a player who knows nobody
        // yields an empty list instead, so the two cases stay apart.
        services.KnownCharacters = [weak]() -> std::optional<std::vector<std::string>> {
            const auto game = weak.lock();
            if (!game || !game->Data()->Profile()) {
                return std::nullopt;
            }
            return game->Data()->Profile()->GetKnownCharacters().Items();
        };
        services.CheckCharacterDeveloped = [](const std::string& name, Story::CharactersEnum& type) {
            // Without a controller the answer is false and `type` is left untouched.
            Story::NLCharacterController* characters = AM::NLCharacterController();
            return characters != nullptr && characters->CheckCharacterDeveloped(name, type);
        };
        services.Random = install.Facts().Random;
        services.Logger = install.Logger("WordGame");
        AttachInGameCharacters(view->Root(), std::move(services));
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelCharactersInstaller() {
    return std::make_unique<LevelCharactersInstaller>();
}

} // namespace Corvella::App
