#pragma once

// Picks the in-level character each time the level screen is shown: one of the story characters the player
// already knows that has in-level animations, at random, else the mascot (Bramwell); then loads its figure and
// places it beside the board. Each showing replaces the figure of the one before. Main thread only.

#include "framework/core/Random.h"
#include "framework/logging/ILogger.h"
#include "story/characters/IInGameCharacterFigure.h"
#include "story/data/CharacterData_SO.h"
#include "story/data/CharacterInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Story {

// The name of a character member, as the story data and the figures' references name it; empty for a value
// that has no member.
std::string ToString(CharactersEnum character);

class InGameCharacterSelectorComponent : public std::enable_shared_from_this<InGameCharacterSelectorComponent> {
public:
    static constexpr const char* Tag = "InGameCharacterSelectorComponent";

    struct Hooks {
        // The names in the player's set of known story characters; none when there is no player record.
        std::function<std::optional<std::vector<std::string>>()> KnownCharacters;
        // Whether the story character has in-level animations, and which member it is.
        std::function<bool(const std::string&, CharactersEnum&)> CheckCharacterDeveloped;
        // Whether there is a place to put the figure.
        std::function<bool()> HasAvatarParent;
        // Loads the figure of the reference and places it under the parent (in the parent's space); `done`
        // gets the placed figure, or null when the load failed.
        std::function<void(const std::string&, std::function<void(std::shared_ptr<IInGameCharacterFigure>)>)>
            LoadFigure;
    };

    InGameCharacterSelectorComponent(std::vector<InGameCharacterData_SO> characters, Hooks hooks,
                                     std::shared_ptr<IRandom> random, std::shared_ptr<Logging::ILogger> logger,
                                     bool charactersViewVisible = true);

    // Builds the map of figures when the characters are to be seen.
    void Awake();
    void OnEnable();
    void OnDisable();

    // The member to show: a developed known character at random, else Bramwell.
    CharactersEnum ChooseCharacter();
    void SelectCharacter();

    const std::shared_ptr<IInGameCharacterFigure>& CurrentAvatar() const noexcept { return currentAvatar_; }
    const std::unordered_map<std::string, std::string>& CharactersMap() const noexcept { return charactersMap_; }

private:
    void GenerateInGameCharactersMap();
    void RemoveCurrentAvatar();

    bool charactersViewVisible_;
    std::vector<InGameCharacterData_SO> characters_;
    std::unordered_map<std::string, std::string> charactersMap_;
    Hooks hooks_;
    std::shared_ptr<IRandom> random_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IInGameCharacterFigure> currentAvatar_;
    // Counts the selections, so that a load finishing after a newer selection places nothing.
    std::uint64_t selection_ = 0;
};

} // namespace Corvella::Story
