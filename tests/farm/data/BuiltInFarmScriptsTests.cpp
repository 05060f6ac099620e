// Every story script of the built-in farms (location, task, batch and tutorial scripts) compiles in the strict
// pass, with the shared functions of the global script known, as the farm runs them.

#include "story/StoryTestSupport.h"

#include "story/NLangCompiler.h"

#include "platform/assets/ResourceStore.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Story::Testing {
namespace {

const std::filesystem::path Farms = std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms";

// Gives paths relative to the farms folder, with forward slashes. Directory iteration has no fixed
// order, so sorting keeps the order of the tests stable.
std::vector<std::string> FarmScripts() {
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Farms)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            scripts.push_back(std::filesystem::relative(entry.path(), Farms).generic_string());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Without this check, a farm folder with no scripts would just produce fewer parameterised tests
// and pass unnoticed.
TEST(BuiltInFarmScripts, EachFarmHasItsScripts) {
    const auto scripts = FarmScripts();
    for (const char* farm : {"Venice/", "Villa/"}) {
        EXPECT_TRUE(std::any_of(scripts.begin(), scripts.end(), [farm](const std::string& s) {
            return s.rfind(farm, 0) == 0;
        })) << farm;
    }
}

class BuiltInFarmScript : public ::testing::TestWithParam<std::string> {};

// Each script gets a world of its own, so one script's log cannot fail another. The log is
// searched as well as the error flag, so a complaint that leaves the flag unset still fails.
TEST_P(BuiltInFarmScript, CompilesInTheStrictPass) {
    StoryWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
    world.context->Initialize(world.scene);
    std::ifstream in(Farms / GetParam(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Also catches a file that could not be opened, since its text stays empty too.
    ASSERT_FALSE(text.str().empty()) << GetParam();

    std::string message;
    bool error = false;
    const auto program = NLangCompiler::Compile(*world.context, text.str(), message, error);
    EXPECT_NE(program, nullptr);
    EXPECT_FALSE(error) << GetParam() << ": " << message;
    for (const char* complaint : {"syntax error", "lexer error", "parsing failed"}) {
        EXPECT_FALSE(world.Logged(complaint)) << GetParam() << ": " << complaint;
    }
}

INSTANTIATE_TEST_SUITE_P(Farms, BuiltInFarmScript, ::testing::ValuesIn(FarmScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs them unique, so Villa/a.txt becomes Villa_a_txt.
                             // Two paths that differ only in replaced characters would collide.
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
} // namespace Corvella::Story::Testing
