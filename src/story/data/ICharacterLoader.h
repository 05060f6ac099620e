#pragma once

// Loads story characters by name for the dialogue layer, which releases every character it loaded when it
// removes its characters. The farm loading layer implements it.

#include "story/data/CharacterData_SO.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ICharacterLoader {
public:
    virtual ~ICharacterLoader() = default;
    // The character's data asset; null for an unknown name or a cancelled load.
    virtual Task<std::shared_ptr<CharacterData_SO>> LoadCharacterAsync(const std::string& characterName,
                                                                       CancellationToken cancellationToken) = 0;
    // Releases a loaded character; a null one is ignored.
    virtual void ReleaseCharacter(const std::shared_ptr<CharacterData_SO>& characterData) = 0;
};

} // namespace Corvella::Story
