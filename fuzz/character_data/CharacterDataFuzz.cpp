// The story character files (a character set and a character's data), read as the game reads downloaded
// ones. For any input: refusals only as errors of the framework's hierarchy; a set answers only named entries
// with usable keys, each name once; a character read, written and read again is the same.

#include "FuzzSupport.h"

#include "farm/data/CharacterDataReader.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

bool Same(const Story::CharacterInfo& a, const Story::CharacterInfo& b) {
    if (a.impressions.size() != b.impressions.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.impressions.size(); ++at) {
        if (a.impressions[at].imageName != b.impressions[at].imageName ||
            a.impressions[at].spritePath != b.impressions[at].spritePath ||
            a.impressions[at].sprite != b.impressions[at].sprite) {
            return false;
        }
    }
    auto sameNumber = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.name == b.name && a.icon == b.icon && sameNumber(a.defaultScale, b.defaultScale) &&
           sameNumber(a.leftX, b.leftX) && sameNumber(a.leftY, b.leftY) && sameNumber(a.rightX, b.rightX) &&
           sameNumber(a.rightY, b.rightY) && a.isIngameEmotionsDeveloped == b.isIngameEmotionsDeveloped &&
           a.inGameCharacterType == b.inGameCharacterType && a._description._name == b._description._name &&
           a._description._about == b._description._about && a._description._funFacts == b._description._funFacts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    try {
        const auto set = CharacterDataReader::ReadCharacterSet(text, "characters.json");
        const auto characters = set.GetCharacters();
        Fuzz::Check(characters.size() <= set._characters.size(), "the set answers more characters than it lists");
        for (const auto& [name, reference] : characters) {
            Fuzz::Check(!name.empty() && reference.RuntimeKeyIsValid(), "the set answers an unusable entry");
        }
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    try {
        const auto character = CharacterDataReader::ReadCharacter(text, "character.json");
        Fuzz::Check(character && !character->CharacterData().name.empty(), "a character without a name was read");
        const std::string written = CharacterDataReader::WriteCharacter(character->CharacterData());
        const auto again = CharacterDataReader::ReadCharacter(written, "written.json");
        Fuzz::Check(Same(character->CharacterData(), again->CharacterData()),
                    "a written character reads back otherwise");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    return 0;
}
