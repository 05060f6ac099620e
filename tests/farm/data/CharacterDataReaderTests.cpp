// The character files: the built-in set and data as the game reads them, and damaged files refused with an
// error that names the file.

#include "farm/data/CharacterDataReader.h"

#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

namespace Corvella::Tillora {
namespace {

using ::testing::HasSubstr;

// Namespace-scope constants of one file are initialised from top to bottom, so Resources has to
// stay above Farms, which is built from it.
const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};
const std::filesystem::path Farms = Resources / "farms";

std::string Read(const std::filesystem::path& file) {
    return Engine::AssetFiles::Read(file);
}

// The words of every line of the story scripts of the built-in farms, with the script's file name.
template <typename Visit> void ForEachLineOfTheFarmScripts(Visit visit) {
    // Walks the farm folder at any depth. The order of the files is unspecified, so a visitor must
    // not depend on which script comes first.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Farms)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") {
            continue;
        }
        std::istringstream text(Read(entry.path()));
        // Splitting on whitespace turns a blank line into an empty vector, and that is still
        // passed to visit. A visitor therefore checks the size before it indexes a word.
        for (std::string line; std::getline(text, line);) {
            std::istringstream words(line);
            std::vector<std::string> split;
            for (std::string word; words >> word;) {
                split.push_back(word);
            }
            visit(entry.path().filename().string(), split);
        }
    }
}

// The speaker a word names ("@mila" → "mila"), empty for another word.
std::string Speaker(const std::string& word) {
    // A lone "@" is too short to name anyone. The size test comes first, so an empty word is never
    // indexed.
    if (word.size() < 2 || word[0] != '@') {
        return {};
    }
    // The name ends at the first character that is neither a lower-case letter nor an underscore:
    // "@mila:" gives "mila", while "@Mila" stops at once and gives an empty name. The cast is
    // needed because std::islower is undefined for negative char values.
    const auto end = std::find_if(word.begin() + 1, word.end(),
                                  [](char c) { return !(std::islower(static_cast<unsigned char>(c)) || c == '_'); });
    return std::string(word.begin() + 1, end);
}

// Works in two passes: it collects the speakers from the scripts and looks each one up in the set,
// then follows each character of the set through the catalogue to its own file.
TEST(CharacterDataReader, TheBuiltInSetNamesEveryCharacterTheFarmScriptsSpeakThroughAndEachFileReads) {
    const auto set = CharacterDataReader::ReadCharacterSet(Read(Farms / CharacterDataReader::BuiltInSetFile),
                                                           CharacterDataReader::BuiltInSetFile);
    const auto characters = set.GetCharacters();
    // A set, so a speaker with many lines is looked up and reported only once.
    std::set<std::string> spoken;
    ForEachLineOfTheFarmScripts([&](const std::string&, const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            if (const std::string name = Speaker(word); !name.empty()) {
                spoken.insert(name);
            }
        }
    });
    // Without this check, a wrong folder or a changed script syntax would leave nothing to look
    // up, and the loop below would pass without testing anything.
    ASSERT_FALSE(spoken.empty());
    for (const std::string& name : spoken) {
        EXPECT_NE(characters.find(name), characters.end()) << name;
    }

    // Each key of the set is a catalogue entry of type "character" whose file describes that character.
    const auto catalog = nlohmann::json::parse(Read(Farms / CharacterDataReader::BuiltInCatalogFile));
    for (const auto& [name, reference] : characters) {
        const std::string key = reference.RuntimeKey();
        const auto entry = std::find_if(catalog["entries"].begin(), catalog["entries"].end(),
                                        [&](const nlohmann::json& e) { return e["key"] == key; });
        // ASSERT rather than EXPECT, because the entry is dereferenced on the next lines and the
        // end iterator must not be.
        ASSERT_NE(entry, catalog["entries"].end()) << name;
        EXPECT_EQ((*entry)["type"], "character");
        const std::string path = (*entry)["path"];
        // Catalogue paths are relative to the resources folder, not to the farms folder that holds
        // the set and the catalogue. The path is also passed as the name to use in an error.
        const auto data = CharacterDataReader::ReadCharacter(Read(Resources / path), path);
        // The name inside the file has to equal the name in the set, so an entry that points to
        // another character's file fails here.
        EXPECT_EQ(data->CharacterData().name, name);
        EXPECT_FALSE(data->CharacterData().impressions.empty()) << name;
    }
}

TEST(CharacterDataReader, TheImpressionsTheScriptsShowAreThereForTheirCharacter) {
    // A script's "showl @name impression" picks that picture; a missing one would fall back to the first.
    int shows = 0;
    ForEachLineOfTheFarmScripts([&](const std::string& script, const std::vector<std::string>& words) {
        // The size is tested first, so words[1] and words[2] exist when they are read. "showl
        // @mila glad" goes on to the check, while "show tree left" is left out because its second
        // word names no speaker. The return ends only this line's visit.
        if (words.size() < 3 || (words[0] != "show" && words[0] != "showl" && words[0] != "showr") ||
            Speaker(words[1]).empty()) {
            return;
        }
        ++shows;
        // The path is built from the speaker without going through the catalogue: "@mila" leads to
        // characters/mila.json under the farms folder.
        const std::string file = "characters/" + Speaker(words[1]) + ".json";
        const auto data = CharacterDataReader::ReadCharacter(Read(Farms / file), file);
        const auto& impressions = data->CharacterData().impressions;
        // The third word must equal an image name exactly, including its case.
        EXPECT_TRUE(std::any_of(impressions.begin(), impressions.end(),
                                [&](const Story::CharacterImageInfo& i) { return i.imageName == words[2]; }))
            << script << ": " << words[0] << " " << words[1] << " " << words[2];
    });
    // Guards against a pass in which no show line was recognised and so no impression was
    // compared.
    EXPECT_GT(shows, 0);
}

TEST(CharacterDataReader, DamagedFilesAreRefusedNamingTheFile) {
    // The flag set chooses the reader: true reads the text as a character set, false as a single
    // character. The message is only a part of the expected error text.
    struct Case {
        const char* what;
        const char* text;
        bool set;
        const char* message;
    };
    for (const Case& c : {
             Case{"not JSON", "{\"characters\": [", true, "is not valid"},
             Case{"a list of the wrong type", R"({"characters": 3})", true, "is not valid"},
             Case{"an entry without key", R"({"characters": [{"CharacterName": "mila"}]})", true,
                  "without name or key"},
             Case{"an entry without name", R"({"characters": [{"CharacterAsset": "characters/mila"}]})", true,
                  "without name or key"},
             Case{"a key with a control character",
                  "{\"characters\": [{\"CharacterName\": \"a\", \"CharacterAsset\": \"a\\u0001\"}]}", true,
                  "without name or key"},
             Case{"a character without name", R"({"icon": "x"})", false, "names no character"},
             Case{"a scale of the wrong type", R"({"name": "mila", "defaultScale": "big"})", false, "is not valid"},
             Case{"impressions of the wrong type", R"({"name": "mila", "impressions": {"a": 1}})", false,
                  "is not valid"},
         }) {
        SCOPED_TRACE(c.what);
        // A reader that returns normally reaches ADD_FAILURE. An exception of another type is not
        // caught here, and GoogleTest reports it as a failure of the whole test, which also ends
        // the remaining cases.
        try {
            if (c.set) {
                CharacterDataReader::ReadCharacterSet(c.text, "downloaded/characters.json");
            } else {
                CharacterDataReader::ReadCharacter(c.text, "downloaded/characters.json");
            }
            ADD_FAILURE() << "not refused";
        } catch (const InvalidDataException& error) {
            EXPECT_THAT(error.what(), HasSubstr("downloaded/characters.json"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(CharacterDataReader, WhatIsWrittenReadsBackAndLeftOutMembersKeepTheirDefaults) {
    // The auto variable holds its own copy of the data, so it stays usable after the pointer
    // returned by the reader is gone at the end of the statement.
    const auto defaults = CharacterDataReader::ReadCharacter(R"({"name": "ada"})", "ada.json")->CharacterData();
    EXPECT_EQ(defaults.defaultScale, 1.0f);
    EXPECT_EQ(defaults.leftX, 390.0f);
    EXPECT_EQ(defaults.rightY, -350.0f);
    EXPECT_EQ(defaults.GetImageInfo("any"), nullptr);

    Story::CharacterInfo info;
    info.name = "ada";
    info.icon = "characters/ada/icon";
    // 0.75, 12.5 and -1.25 have exact binary forms, so the comparisons after the round trip can
    // ask for equality instead of a tolerance.
    info.defaultScale = 0.75f;
    info.leftX = 12.5f;
    info.rightY = -1.25f;
    info.isIngameEmotionsDeveloped = true;
    // The second impression leaves its middle member empty, so the writer and reader also have to
    // cope with an empty string inside a list entry.
    info.impressions = {{"calm", "characters/ada", "characters/ada/calm"}, {"glad", "", "characters/ada/glad"}};
    // The quotation marks in the text must be escaped when written and restored when read, or the
    // comparison of _about below fails.
    info._description = {"Ada", "About \"Ada\"", {"one", "two"}};
    const auto read =
        CharacterDataReader::ReadCharacter(CharacterDataReader::WriteCharacter(info), "ada.json")->CharacterData();
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.icon, info.icon);
    EXPECT_EQ(read.defaultScale, info.defaultScale);
    EXPECT_EQ(read.leftX, info.leftX);
    EXPECT_EQ(read.rightY, info.rightY);
    EXPECT_TRUE(read.isIngameEmotionsDeveloped);
    ASSERT_EQ(read.impressions.size(), 2u);
    EXPECT_EQ(read.GetImageInfo("glad")->sprite, "characters/ada/glad");
    EXPECT_EQ(read._description._about, info._description._about);
    EXPECT_EQ(read._description._funFacts, info._description._funFacts);
}

} // namespace
} // namespace Corvella::Tillora
