/*
 * Checks the content shipped in the resources folder instead of made-up samples. The helpers read
 * the character set and gather the scripts; one test then compares the names and impressions in
 * the script text with the character data, and another runs the scripts one after another in a
 * single scene. The camera spots are checked separately through LocationManager. A new script or
 * character file is picked up without a change here.
 */
#include "story/scene/SceneTestSupport.h"

#include "farm/data/CharacterDataReader.h"
#include "story/scene/LocationManager.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Corvella::Story::Testing {
namespace {

namespace fs = std::filesystem;

fs::path Resources() {
    return fs::path(TILLORA_RESOURCES_DIR);
}

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// in what the caller makes of the text.
std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<CharacterInfo> BuiltInCharacters() {
    const fs::path setFile = Resources() / "story" / "characters.json";
    std::vector<CharacterInfo> characters;
    const auto set = Tillora::CharacterDataReader::ReadCharacterSet(Read(setFile), setFile.string());
    for (const auto& [name, asset] : set.GetCharacters()) {
        const fs::path file = Resources() / (asset.RuntimeKey() + ".json");
        characters.push_back(Tillora::CharacterDataReader::ReadCharacter(Read(file), file.string())->characterData);
        // The key in the set must equal the name inside the character's own file, because scripts
        // are checked against the latter.
        EXPECT_EQ(characters.back().name, name) << file;
    }
    return characters;
}

// Every built-in script: the stories and every farm's task scripts.
std::vector<fs::path> BuiltInScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::recursive_directory_iterator(Resources())) {
        // generic_string uses forward slashes on every platform, which the folder tests below rely
        // on.
        const auto path = entry.path().generic_string();
        if (entry.path().extension() == ".txt" &&
            (path.find("/NovelScripts/") != std::string::npos || path.find("/scripts/") != std::string::npos)) {
            scripts.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the order of runs and failure
    // messages stable.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST(BuiltInStoryContent, EveryCharacterAndImpressionTheScriptsUseIsBuiltIn) {
    std::map<std::string, std::set<std::string>> impressions;
    for (const CharacterInfo& info : BuiltInCharacters()) {
        for (const CharacterImageInfo& impression : info.impressions) {
            impressions[info.name].insert(impression.imageName);
            EXPECT_TRUE(std::regex_match(impression.sprite, std::regex("#[0-9A-Fa-f]{6}")))
                << info.name << " " << impression.imageName << ": a colour";
        }
    }
    // "@<name> say ...", "@<name> look <impression>", "show[l|r] @<name> <impression>".
    const std::regex spoken(R"(^\s*@([a-z]+) (say|look) ?([a-z]*))");
    // The empty second group keeps the impression in group 3, as in the pattern above. For "showl
    // @mila happy" group 2 is empty, which is not "say", so "happy" gets checked.
    const std::regex shown(R"(^\s*show[lr]? @([a-z]+) ()([a-z]+))");
    std::size_t uses = 0;
    for (const fs::path& script : BuiltInScripts()) {
        std::istringstream lines(Read(script));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, spoken) || std::regex_search(line, match, shown)) {
                ++uses;
                // Must stop the test before impressions[...] is used below, since that operator
                // would insert an unknown name with an empty set.
                ASSERT_TRUE(impressions.contains(match[1])) << script << ": " << line;
                // After "say", group 3 holds the first lower-case word of the spoken text, for
                // example "hello" in "@mila say hello", not an impression.
                if (match[2] != "say") {
                    EXPECT_TRUE(impressions[match[1]].contains(match[3])) << script << ": " << line;
                }
            }
        }
    }
    // Guards against patterns that match nothing, with which the loop above would pass without
    // checking a line.
    EXPECT_GT(uses, 50u);
}

TEST(BuiltInStoryContent, TheCameraSpotsFileReadsAndNamesTheBuiltInLocations) {
    const auto manager = LocationManager::Create(Engine::ResourceStore(Resources()));
    for (const char* spot : {"Square", "Harbor", "Palace", "Flowerbeds", "Gate", "Garden", "Terrace"}) {
        EXPECT_TRUE(manager->GetLocation(spot)) << spot;
    }
}

// One world serves all the scripts, so each starts on whatever the one before left behind. Each
// must complete exactly once within 3000 frames of half a second.
TEST(BuiltInStoryContent, EveryBuiltInScriptRunsToItsEndOnTheScene) {
    SceneWorld world;
    world.characters->defaultCharacterInfos = BuiltInCharacters();
    world.characters->InitCharactersData(nullptr);
    world.Frames(6);
    const auto scripts = BuiltInScripts();
    ASSERT_GT(scripts.size(), 20u);
    for (const fs::path& script : scripts) {
        auto done = std::make_shared<CountingCompletion>();
        ASSERT_TRUE(world.novel->RunScript(Read(script), script.stem().string(), true, done, false)) << script;
        EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 3000, 0.5f)) << script;
        EXPECT_FALSE(world.novel->IsRunning()) << script;
        EXPECT_FALSE(world.Logged("does not compile")) << script;
    }
}

} // namespace
} // namespace Corvella::Story::Testing
