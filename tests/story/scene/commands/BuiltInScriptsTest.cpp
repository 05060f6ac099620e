// Every built-in script (the stories of resources/NovelScripts and the farms' scripts) compiles with the real
// commands and runs to its end against the fakes, for a player who answers everything at once, in each skip
// setting; and the first farm's task scripts ask what they are meant to.

#include "story/scene/commands/CommandTestSupport.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Story::Testing {
namespace {

std::filesystem::path Resources() {
    return std::filesystem::path(TILLORA_RESOURCES_DIR);
}

// Paths relative to resources/.
std::vector<std::string> ScriptPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources())) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), Resources());
        const std::string text = relative.generic_string();
        // The rfind at position 0 is a starts-with test. Files with the stem Global are left out,
        // so "NovelScripts/x/Global.txt" gets no test of its own.
        const bool story = text.rfind("NovelScripts/", 0) == 0 && relative.stem() != "Global";
        // The folder directly above the file must be named scripts:
        // "farms/Venice/scripts/clean_fountain_pre.txt" passes, a file one folder deeper does not.
        const bool farm = text.rfind("farms/", 0) == 0 && relative.parent_path().filename() == "scripts";
        if (entry.path().extension() == ".txt" && (story || farm)) {
            paths.push_back(text);
        }
    }
    // Directory iteration has no fixed order; sorting keeps the order of the test cases the same
    // on each machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string, with no error raised here.
    std::ifstream in(Resources() / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One case for each script path, which is the test's parameter.
class BuiltInScriptWithCommands : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInScriptWithCommands, CompilesAndRunsToItsEndInEachSkipSetting) {
    for (const int setting : {0, 1, 2}) {
        // A new world for each setting, so variables, log lines and calls of one run cannot
        // satisfy or spoil the checks of the next.
        CommandWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
        world.context->Initialize(world.scene);
        // Setting 1 has the player skip stories before the run, setting 2 tells the program itself
        // to skip after its coroutine has been started, and setting 0 does neither.
        world.Player().SetShouldSkipStory(setting == 1);
        std::string message;
        bool error = false;
        // The leading newline keeps the exit command on its own line even when the file has no
        // final newline. The SoftExit check below goes with this command.
        const auto program = NLangCompiler::Compile(*world.context, Read(GetParam()) + "\n@@exit\n", message, error);
        ASSERT_FALSE(error) << GetParam() << ": " << message;
        program->SetName(GetParam());
        world.host->StartCoroutine(program->Run(world.scene, nullptr));
        if (setting == 2) {
            program->SetSkip();
        }
        // At most 2000 frames of 0.25 s, which is 500 s of story time. A script that waits for
        // good leaves the loop and fails the IsFinished check instead of hanging the test.
        for (int frame = 0; frame < 2000 && !program->IsFinished(); ++frame) {
            world.AnswerEverything();
            world.runtime.RunFrame(0.25f);
        }
        EXPECT_TRUE(program->IsFinished()) << GetParam() << " in setting " << setting;
        const Calls calls = world.TakeCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "novel.SoftExit"), calls.end()) << GetParam();
        EXPECT_FALSE(world.Logged("does not wait")) << GetParam();
        EXPECT_FALSE(world.Logged("syntax error")) << GetParam();
        EXPECT_FALSE(world.Logged("No such function")) << GetParam();
        EXPECT_FALSE(world.Logged("[SCRIPT ERROR]")) << GetParam();
    }
}

// The paths are collected while tests are being registered, so a script added to the folders gets
// a test without a change here.
INSTANTIATE_TEST_SUITE_P(Resources, BuiltInScriptWithCommands, ::testing::ValuesIn(ScriptPaths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char c : info.param) {
                                 // Test names may hold only letters, digits and underscores:
                                 // "farms/a.txt" becomes "farms_a_txt". The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(FirstFarmScripts, TheFountainAsksTheNameAndAChoiceFliesToTheSquareAndPaysCoins) {
    CommandWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
    world.context->Initialize(world.scene);
    // The fake farm finds only spots listed here. These numbers come back in the log as "'Square'
    // 1,2 z3.5-5": position, then the zoom range.
    world.links->farm->spots["Square"] = CameraSpot{"Square", 1.0f, 2.0f, 3.5f, 5.0f};
    const auto program = world.Compile(Read("farms/Venice/scripts/clean_fountain_pre.txt") + "\n" +
                                       Read("farms/Venice/scripts/clean_fountain_post.txt"));
    world.host->StartCoroutine(program->Run(world.scene, nullptr));
    for (int frame = 0; frame < 2000 && !program->IsFinished(); ++frame) {
        world.AnswerEverything();
        world.runtime.RunFrame(0.25f);
    }
    ASSERT_TRUE(program->IsFinished());
    // AnswerEverything submits "sam" in lower case, so this also checks that the name is
    // capitalised on its way into the variable.
    EXPECT_EQ(world.Player().GetVar("name"), "Sam");
    // The first choice is the one picked, which is why the line about the hose must be absent
    // below.
    EXPECT_EQ(world.Player().GetVar("fountain_way"), "scrub");
    const Calls calls = world.TakeCalls();
    const auto has = [&](const std::string& call) {
        // Compares whole lines, so a call with one different argument does not count.
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has("camera.RollCamera('Square' 1,2 z3.5-5)"));
    EXPECT_TRUE(has("popups.Show(choose_name)"));
    EXPECT_TRUE(has("popups.Show(two_choice)"));
    EXPECT_TRUE(has("characters.Say(@mila,Nice to meet you, Sam!,1)"));
    EXPECT_TRUE(has("characters.Say(@mila,By hand it is. Roll up your sleeves!,1)"));
    EXPECT_FALSE(has("characters.Say(@mila,The hose? Mind the pigeons.,1)"));
    EXPECT_TRUE(has("farm.RunPreparedTask(clean_fountain,1)"));
    EXPECT_TRUE(has("characters.RemoveCharacter(@mila)"));
    EXPECT_TRUE(has("popups.Show(message)"));
}

} // namespace
} // namespace Corvella::Story::Testing
