#pragma once

// The description of one story character, as its character data asset holds it: the name scripts use, the
// portrait's placement for the short show forms, its impressions and whether it also appears inside word
// levels. Pictures are keys of the asset catalogue.

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Story {

// The story characters that also have in-game animations; member 0 is the mascot. The other members' names
// are content.
enum class CharactersEnum : std::int32_t { Bramwell = 0, Mila = 1, Otto = 2 };

struct CharacterRgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    constexpr bool operator==(const CharacterRgba&) const = default;
};

struct CharacterImageInfo {
    std::string imageName;
    std::string spritePath;
    // Catalogue key of the picture.
    std::string sprite;
};

struct CharacterDescription {
    std::string _name;
    std::string _about;
    std::vector<std::string> _funFacts;
};

struct CharacterInfo {
    // The name as scripts use it, without the leading "@".
    std::string name;
    // Catalogue key of the character's icon.
    std::string icon;
    float defaultScale = 1.0f;
    float leftX = 390.0f;
    float leftY = -350.0f;
    float rightX = -300.0f;
    float rightY = -350.0f;
    bool isIngameEmotionsDeveloped = false;
    CharactersEnum inGameCharacterType = CharactersEnum::Bramwell;
    std::vector<CharacterImageInfo> impressions;
    CharacterDescription _description;

    static constexpr CharacterRgba talkingColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr CharacterRgba normalColor{162.0f / 255.0f, 178.0f / 255.0f, 229.0f / 255.0f, 1.0f};

    bool IsIngameEmotionsDeveloped() const { return isIngameEmotionsDeveloped; }
    CharactersEnum InGameCharacterType() const { return inGameCharacterType; }

    // The first impression named exactly `imageName`; else the first impression; null without impressions.
    const CharacterImageInfo* GetImageInfo(const std::string& imageName) const {
        for (const CharacterImageInfo& impression : impressions) {
            if (impression.imageName == imageName) {
                return &impression;
            }
        }
        return impressions.empty() ? nullptr : &impressions.front();
    }
};

} // namespace Corvella::Story
