#pragma once

// A set of story characters: names with the catalogue keys of their character data assets. The application
// builds the character loader from GetCharacters.

#include "platform/assets/AddressableAssets.h"

#include "framework/core/OrderedMap.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

struct CharInfo {
    std::string CharacterName;
    Engine::AssetReference CharacterAsset;
};

class CharacterSetData_SO {
public:
    // Name → asset in list order; blank names are skipped and a name given again keeps its first asset.
    OrderedMap<std::string, Engine::AssetReference> GetCharacters() const;

    std::vector<CharInfo> _characters;
};

} // namespace Corvella::Tillora
