// The story context's global script and function table, and the placeholders of shown texts.

#include "story/StoryTestSupport.h"

#include "story/BaseCommand.h"

#include "platform/assets/ResourceStore.h"
#include "player/profile/Player.h"

#include <fstream>

namespace Corvella::Story::Testing {
namespace {

// A resources folder holding "NovelScripts/Global.txt" with the given text (none when null).
struct GlobalScript {
    Corvella::Testing::ScratchFolder folder{"tillora_story_resources"};
    std::shared_ptr<Engine::ResourceStore> resources;

    explicit GlobalScript(const char* text) {
        if (text) {
            std::filesystem::create_directories(folder.Path() / "NovelScripts");
            std::ofstream(folder.Path() / "NovelScripts" / "Global.txt") << text;
        }
        resources = std::make_shared<Engine::ResourceStore>(folder.Path());
    }
};

std::size_t CountLogged(const StoryWorld& world, std::string_view part) {
    std::size_t count = 0;
    for (const auto& message : world.logs->Messages()) {
        count += message.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(Environment, TheGlobalScriptIsCompiledOnceAndItsFunctionsServeLaterScripts) {
    GlobalScript global("function greet who\n$greeted = \"yes\"\n@@endf\n@@wait 5\n");
    StoryWorld world(global.resources);
    world.context->Initialize(world.scene);
    world.context->Initialize(world.scene);
    EXPECT_TRUE(world.context->IsInitialized());
    EXPECT_EQ(CountLogged(world, "GLOBALS :: Program has 2 commands"), 1u);
    EXPECT_EQ(CountLogged(world, "Creating Function greet"), 1u);

    const auto story = world.Compile("call greet \"Mila\"\n@@exit");
    world.StartAndRunToEnd(story);
    EXPECT_TRUE(story->IsFinished());
    EXPECT_EQ(world.Player().GetVar("greeted"), "yes");
}

TEST(Environment, AMissingGlobalScriptIsReportedOnceAndScriptsStillRun) {
    GlobalScript global(nullptr);
    StoryWorld world(global.resources);
    world.context->Initialize(world.scene);
    world.context->Initialize(world.scene);
    EXPECT_EQ(CountLogged(world, "Globals file not found NovelScripts/Global"), 1u);
    const auto story = world.Compile("call greet\n@@wait 0.1");
    world.StartAndRunToEnd(story);
    EXPECT_TRUE(story->IsFinished());
    EXPECT_TRUE(world.Logged("No such function greet"));
}

TEST(Environment, AGlobalScriptThatCannotCompileFailsItsCallerOnce) {
    GlobalScript global("@@popup show: yes");
    StoryWorld world(global.resources);
    EXPECT_ANY_THROW(world.context->Initialize(world.scene));
    EXPECT_NO_THROW(world.context->Initialize(world.scene));
}

struct FormatCase {
    const char* what;
    const char* text;
    const char* shown;
};

class Placeholders : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Placeholders, FillFromThePlayerFirstThenTheEnvironment) {
    StoryWorld world;
    Tillora::Player& player = world.Player();
    player.SetVarSafe("name", "\"Harper\"");
    player.SetVarSafe("pet", "Bo {0} }{ {name}");
    const auto env = NLangEnv::Create(*world.context, nullptr, world.scene);
    env->AddVarSafe("name", "Other");
    env->AddVarSafe("farm2", "Oak Hill");
    env->AddVarSafe("none", std::nullopt);
    // The player's own defaults come first in the positions ("name", "farm", "mall" are set at start).
    EXPECT_EQ(env->AddVarsToString(GetParam().text), GetParam().shown) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placeholders,
    ::testing::Values(FormatCase{"no brace: only the outer quotes go", "\"Hello \"there\"\"", "Hello \"there"},
                      FormatCase{"the player's value wins", "Hi {name}!", "Hi Harper!"},
                      FormatCase{"the environment's own", "At {farm2}", "At Oak Hill"},
                      FormatCase{"names keep their case", "{Name} {NAME}", "{Name} {NAME}"},
                      FormatCase{"a brace in a value is shown as written", "Pet: {pet}", "Pet: Bo {0} }{ {name}"},
                      FormatCase{"an unknown name stays", "{nobody} here", "{nobody} here"},
                      FormatCase{"a lone brace stays", "a { b } c {", "a { b } c {"},
                      FormatCase{"a doubled brace is no escape", "{{name}}", "{Harper}"},
                      FormatCase{"a position takes the value there", "{0}|{1}", "Harper|Wild Oak Farm"},
                      FormatCase{"a position past the values stays", "{99}", "{99}"},
                      FormatCase{"a value of none is empty", "[{none}]", "[]"}));

TEST(Environment, FormatStringDecodesQuotesAndLineBreaksAndReadsOnlyTheGlobalEnvironment) {
    StoryWorld world;
    world.Player().SetVarSafe("name", "Harper");
    world.context->GlobalEnv()->AddVarSafe("farmer", "Otto");
    const auto callEnv = NLangEnv::Create(*world.context, nullptr, world.scene);
    callEnv->AddVarSafe("who", "Mila");
    EXPECT_EQ(BaseCommand::FormatString(*callEnv, "\"{name} said \\\"hi\\\" to {farmer}\\nthen {who}\""),
              "Harper said \"hi\" to Otto\nthen {who}");
}

TEST(Environment, ARunEnvironmentLinksTheScenesAndTheGlobalOneHasNoFarm) {
    StoryWorld world;
    const auto& global = world.context->GlobalEnv();
    EXPECT_TRUE(global->IsGlobal());
    EXPECT_EQ(global->BaseEnv(), nullptr);
    EXPECT_EQ(global->Vistara(), nullptr);
    const auto env = NLangEnv::Create(*world.context, nullptr, world.scene);
    EXPECT_EQ(env->BaseEnv(), global);
    EXPECT_EQ(env->Vistara(), world.links->farm.get());
    EXPECT_EQ(env->Novel(), world.links->novel.get());
    EXPECT_EQ(env->Player(), &world.Player());
    EXPECT_EQ(env->SceneObject(), world.scene);
    // A run drops the farm link and the program when it finishes.
    const auto program = world.Compile("@@wait 0.1");
    world.Start(program, env);
    EXPECT_EQ(env->Application(), program);
    world.RunToEnd(program);
    EXPECT_EQ(env->Vistara(), nullptr);
    EXPECT_EQ(env->Application(), nullptr);
}

TEST(Environment, ALinkToAnEngineObjectReadsAsNoneOnceTheObjectIsDestroyed) {
    StoryWorld world;
    auto* farmObject = Engine::GameObject::Create("farm");
    FakeFarmController farm;
    const SceneLink<IFarmController> link(&farm, *farmObject);
    EXPECT_EQ(link.Get(), &farm);
    Engine::Object::DestroyImmediate(farmObject);
    EXPECT_EQ(link.Get(), nullptr);
}

} // namespace
} // namespace Corvella::Story::Testing
