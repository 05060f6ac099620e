#include "farm/data/CharacterSetData_SO.h"

#include <algorithm>

namespace Corvella::Tillora {

OrderedMap<std::string, Engine::AssetReference> CharacterSetData_SO::GetCharacters() const {
    OrderedMap<std::string, Engine::AssetReference> characters;
    for (const CharInfo& entry : _characters) {
        const bool blank = std::all_of(entry.CharacterName.begin(), entry.CharacterName.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        });
        if (!blank) {
            characters.TryAdd(entry.CharacterName, entry.CharacterAsset);
        }
    }
    return characters;
}

} // namespace Corvella::Tillora
