#pragma once

// The game's in-level character and the farm's idle hint hand, as the level screen and the lobby show them:
// the character is a coloured box beside the board with its name and the animation it plays ("Bramwell
// (happy)"), read from resources/characters/ingame/<Name>.json (skeleton data: the animation names and
// lengths; a name starting with "idle", "happy", "sad" or "surprised" joins that set); the hand is a
// labelled box over the farm ("Tap a task to restore the farm").

#include "framework/core/Random.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/GameObject.h"
#include "story/data/CharacterInfo.h"
#include "story/tutorials/idlehint/IInVistaraHintHost.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

struct InGameCharacterServices {
    // The folder with the figures' files.
    std::filesystem::path Figures;
    // The player's known story characters; none without a player record.
    std::function<std::optional<std::vector<std::string>>()> KnownCharacters;
    // Whether a story character has in-level animations, and which member it is.
    std::function<bool(const std::string&, Story::CharactersEnum&)> CheckCharacterDeveloped;
    std::shared_ptr<IRandom> Random;
    std::shared_ptr<Logging::ILogger> Logger;
};

// Puts the character stage under the level screen's root: each time the screen is shown it picks and places
// a figure, which reacts to the played words.
void AttachInGameCharacters(Engine::GameObject* screenRoot, InGameCharacterServices services);

// Puts the idle hint hand under the farm interface's root, driven each frame; `host` answers for the farm
// screen.
void AttachFarmIdleHint(Engine::GameObject* farmUiRoot, std::shared_ptr<Story::IInVistaraHintHost> host,
                        float idleSeconds);

} // namespace Corvella::App
