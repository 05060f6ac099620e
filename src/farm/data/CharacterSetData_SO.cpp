/*
 * Builds a new map at each call, so changes to _characters show in the next result.
 */
#include "farm/data/CharacterSetData_SO.h"

#include "framework/core/AsciiText.h"

#include <algorithm>

namespace Corvella::Tillora {

OrderedMap<std::string, Engine::AssetReference> CharacterSetData_SO::GetCharacters() const {
    OrderedMap<std::string, Engine::AssetReference> characters;
    for (const CharInfo& entry : _characters) {
        // all_of is true for an empty range, so an empty name counts as blank like one of spaces.
        const bool blank = std::all_of(entry.CharacterName.begin(), entry.CharacterName.end(),
                                       [](char c) { return AsciiText::IsWhiteSpace(c); });
        if (!blank) {
            characters.TryAdd(entry.CharacterName, entry.CharacterAsset);
        }
    }
    return characters;
}

} // namespace Corvella::Tillora
