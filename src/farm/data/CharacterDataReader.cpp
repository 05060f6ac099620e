/*
 * Turns character JSON into the story data types and back by way of plain records that mirror the
 * JSON objects. Both readers parse through one template, which turns a parse failure into an error
 * naming the file, and then check for the names and keys the data cannot do without. Writing fills
 * the same record that reading uses, so a new field has to go into the record, its field list and
 * the copies in both ReadCharacter and WriteCharacter.
 */
#include "farm/data/CharacterDataReader.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonFields.h"

#include <vector>

namespace Corvella::Tillora {
namespace {

struct SetEntryFile {
    std::string CharacterName;
    std::string CharacterAsset;
};
CORVELLA_JSON_FIELDS(SetEntryFile, CharacterName, CharacterAsset)

struct SetFile {
    std::vector<SetEntryFile> characters;
};
CORVELLA_JSON_FIELDS(SetFile, characters)

struct ImpressionFile {
    std::string imageName;
    std::string spritePath;
    std::string sprite;
};
CORVELLA_JSON_FIELDS(ImpressionFile, imageName, spritePath, sprite)

struct DescriptionFile {
    std::string name;
    std::string about;
    std::vector<std::string> funFacts;
};
CORVELLA_JSON_FIELDS(DescriptionFile, name, about, funFacts)

// Members left out of a file keep the defaults of the character description.
const Story::CharacterInfo Defaults{};

struct CharacterFile {
    std::string name;
    std::string icon;
    float defaultScale = Defaults.defaultScale;
    float leftX = Defaults.leftX;
    float leftY = Defaults.leftY;
    float rightX = Defaults.rightX;
    float rightY = Defaults.rightY;
    bool isIngameEmotionsDeveloped = Defaults.isIngameEmotionsDeveloped;
    // The record holds the enum as its number, cast at both ends, so renumbering CharactersEnum
    // changes the meaning of existing files.
    std::int32_t inGameCharacterType = static_cast<std::int32_t>(Defaults.inGameCharacterType);
    std::vector<ImpressionFile> impressions;
    DescriptionFile description;
};
CORVELLA_JSON_FIELDS(CharacterFile, name, icon, defaultScale, leftX, leftY, rightX, rightY, isIngameEmotionsDeveloped,
                     inGameCharacterType, impressions, description)

template <typename T> T Parse(const std::string& text, const std::string& path) {
    // The parser sees only the text, so the path is added here. Only errors derived from Exception
    // are translated; others pass through unchanged.
    try {
        return Json::FieldBased::FromJson<T>(text);
    } catch (const Exception& error) {
        throw InvalidDataException("The character file \"" + path + "\" is not valid: " + error.what());
    }
}

} // namespace

CharacterSetData_SO CharacterDataReader::ReadCharacterSet(const std::string& text, const std::string& path) {
    const auto file = Parse<SetFile>(text, path);
    CharacterSetData_SO set;
    for (std::size_t at = 0; at < file.characters.size(); ++at) {
        const SetEntryFile& entry = file.characters[at];
        Engine::AssetReference asset(entry.CharacterAsset);
        // One bad entry fails the whole set. The number in the message counts from zero: a fault
        // in the second entry is reported as (1).
        if (entry.CharacterName.empty() || !asset.RuntimeKeyIsValid()) {
            throw InvalidDataException("The character file \"" + path + "\" has an entry without name or key (" +
                                       std::to_string(at) + ")");
        }
        set._characters.push_back(CharInfo{entry.CharacterName, std::move(asset)});
    }
    return set;
}

std::shared_ptr<Story::CharacterData_SO> CharacterDataReader::ReadCharacter(const std::string& text,
                                                                            const std::string& path) {
    auto file = Parse<CharacterFile>(text, path);
    // The name is the only member checked; an empty description or a character without impressions
    // is accepted.
    if (file.name.empty()) {
        throw InvalidDataException("The character file \"" + path + "\" names no character");
    }
    Story::CharacterInfo info;
    info.name = std::move(file.name);
    info.icon = std::move(file.icon);
    info.defaultScale = file.defaultScale;
    info.leftX = file.leftX;
    info.leftY = file.leftY;
    info.rightX = file.rightX;
    info.rightY = file.rightY;
    info.isIngameEmotionsDeveloped = file.isIngameEmotionsDeveloped;
    info.inGameCharacterType = static_cast<Story::CharactersEnum>(file.inGameCharacterType);
    // The loop variable is not const because the strings are moved out of the local record, which
    // is not read for them again.
    for (ImpressionFile& impression : file.impressions) {
        info.impressions.push_back(Story::CharacterImageInfo{
            std::move(impression.imageName), std::move(impression.spritePath), std::move(impression.sprite)});
    }
    // The name inside the description is a field of its own, separate from the character's name
    // taken above.
    info._description = Story::CharacterDescription{std::move(file.description.name), std::move(file.description.about),
                                                    std::move(file.description.funFacts)};
    return std::make_shared<Story::CharacterData_SO>(std::move(info));
}

// Copies where ReadCharacter moves, since `info` belongs to the caller. ReadCharacter refuses a
// text without a name, so info.name has to be set for the text to be read back.
std::string CharacterDataReader::WriteCharacter(const Story::CharacterInfo& info) {
    CharacterFile file;
    file.name = info.name;
    file.icon = info.icon;
    file.defaultScale = info.defaultScale;
    file.leftX = info.leftX;
    file.leftY = info.leftY;
    file.rightX = info.rightX;
    file.rightY = info.rightY;
    file.isIngameEmotionsDeveloped = info.isIngameEmotionsDeveloped;
    file.inGameCharacterType = static_cast<std::int32_t>(info.inGameCharacterType);
    for (const Story::CharacterImageInfo& impression : info.impressions) {
        file.impressions.push_back(ImpressionFile{impression.imageName, impression.spritePath, impression.sprite});
    }
    file.description = DescriptionFile{info._description._name, info._description._about, info._description._funFacts};
    return Json::FieldBased::ToJson(file);
}

} // namespace Corvella::Tillora
