// Every script of resources/NovelScripts compiles in the strict pass, and every story runs to its end
// against the fakes, with the shared functions of the global script, in each skip setting.

#include "story/StoryTestSupport.h"

#include "story/NLangCompiler.h"

#include "platform/assets/ResourceStore.h"
#include "player/profile/Player.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Story::Testing {
namespace {

std::filesystem::path ScriptsFolder() {
    return std::filesystem::path(TILLORA_RESOURCES_DIR) / "NovelScripts";
}

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptsFolder())) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadScript(const std::string& name) {
    std::ifstream in(ScriptsFolder() / (name + ".txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BuiltInScripts, TheFolderHoldsTheGlobalScriptAndTheStories) {
    const auto names = ScriptNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Global"), names.end());
    EXPECT_GE(names.size(), 4u);
}

class BuiltInScript : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInScript, CompilesInTheStrictPass) {
    StoryWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
    if (GetParam() != "Global") {
        world.context->Initialize(world.scene);
    }
    std::string message;
    bool error = false;
    const auto program = NLangCompiler::Compile(*world.context, ReadScript(GetParam()), message, error);
    EXPECT_FALSE(error) << message;
    EXPECT_FALSE(world.Logged("syntax error")) << GetParam();
    EXPECT_FALSE(world.Logged("lexer error")) << GetParam();
    EXPECT_FALSE(world.Logged("already exists")) << GetParam();
    EXPECT_FALSE(world.Logged("parsing failed")) << GetParam();
}

// The global script's own statements never run: it runs as a story that calls each of its functions.
std::string StoryText(const NLangContext& context, const std::string& name) {
    if (name != "Global") {
        return ReadScript(name);
    }
    std::vector<std::string> functions;
    for (const auto& entry : context.KnownFunctions()) {
        functions.push_back(entry.first);
    }
    std::sort(functions.begin(), functions.end());
    std::string text;
    for (const auto& function : functions) {
        text += "call " + function + "\n";
    }
    return text;
}

TEST_P(BuiltInScript, RunsToItsEndInEachSkipSetting) {
    struct Setting {
        bool storySkip;
        bool skipMode;
    };
    for (const Setting& setting : {Setting{false, false}, Setting{true, false}, Setting{false, true}}) {
        StoryWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
        world.context->Initialize(world.scene);
        world.Player().SetShouldSkipStory(setting.storySkip);
        // As the story scene controller runs it: with the exit line after the script.
        const std::string story = StoryText(*world.context, GetParam());
        ASSERT_FALSE(story.empty()) << GetParam();
        const auto program = world.Compile(story + "\n@@exit\n");
        program->SetName(GetParam());
        bool cancelled = false;
        const auto subscription = program->Finished().Subscribe(
            [&](NLangProgram&, const ProgramExecutionCompletedEventArgs& args) { cancelled = args.Cancelled; });
        world.Start(program);
        if (setting.skipMode) {
            program->SetSkip();
        }
        world.RunToEnd(program, 5000, 0.25f);
        EXPECT_TRUE(program->IsFinished()) << GetParam();
        // It ended through its exit line: the controller was asked to close the layer.
        EXPECT_TRUE(cancelled) << GetParam();
        EXPECT_EQ(world.links->novel->softExits, std::vector<const NLangProgram*>{program.get()}) << GetParam();
        EXPECT_FALSE(world.Logged("[SCRIPT ERROR]")) << GetParam();
        EXPECT_FALSE(world.Logged("No such function")) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(NovelScripts, BuiltInScript, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace Corvella::Story::Testing
