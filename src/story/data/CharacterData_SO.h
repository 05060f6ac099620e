#pragma once

// The data asset of one story character: it wraps the character's description. The character loader loads it
// on demand.

#include "story/data/CharacterInfo.h"

namespace Corvella::Story {

class CharacterData_SO {
public:
    CharacterData_SO() = default;
    explicit CharacterData_SO(CharacterInfo info) : characterData(std::move(info)) {}

    const CharacterInfo& CharacterData() const { return characterData; }

    CharacterInfo characterData;
};

// The data asset of a character shown inside word levels: its name and the catalogue key of its scene object
// template. The in-game character selector maps names to these.
class InGameCharacterData_SO {
public:
    const std::string& Name() const { return characterName; }
    const std::string& Prefab() const { return prefab; }

    std::string characterName;
    std::string prefab;
};

} // namespace Corvella::Story
