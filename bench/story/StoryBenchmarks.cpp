// The story language's two hot paths: compiling a script of 500 lines (goal: under 1 ms), and running a
// program of 10,000 flow commands to its end with the frames stepped at once on a manual clock, the engine's
// frame loop and the story's game logic only (goal: under 5 ms; every such command takes one frame).

#include "common/BenchRuntime.h"

#include "player/profile/ProfileTestSupport.h"

#include "story/INLangSceneLinks.h"
#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/NLangProgram.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace Corvella;
using namespace Corvella::Story;

// Answers for the scene with a player and nothing else: the other links are null, so a script run
// over them has to get by without popups, characters, camera or farm.
class PlayerLinks final : public INLangSceneLinks {
public:
    SceneLink<IStoryPopupManager> Popups() override { return nullptr; }
    SceneLink<INovelController> Novel() override { return nullptr; }
    SceneLink<INLCharacterController> Characters() override { return nullptr; }
    SceneLink<IFarmController> ActiveFarm() override { return nullptr; }
    SceneLink<ILocationManager> LocationManager() override { return nullptr; }
    SceneLink<IPinchZoom> PinchZoom() override { return nullptr; }
    // Wraps the raw pointer without taking ownership, so the player must outlive the context that
    // holds these links. The pointer is read at each call, so it can be set after construction.
    SceneLink<Tillora::Player> Player() override { return SceneLink<Tillora::Player>::Unowned(player); }
    SceneLink<Tillora::IPlayerInventory> Inventory() override { return nullptr; }
    Tillora::Player* player = nullptr;
};

// Adds no behaviour of its own: it is the component on which the story's coroutine is started.
class Host final : public Engine::Behaviour {};

// Twenty-five lines of every kind, twenty times over: characters, lines, camera, tasks, popups, jumps.
std::string FiveHundredLines() {
    std::string script;
    for (int block = 0; block < 20; ++block) {
        // The block number goes into variable, label and task names, so block 3 has "choice3",
        // "stay3" and "go3" and no label occurs twice in the script.
        const std::string n = std::to_string(block);
        script += "showl @mila happy 0.5\n"
                  "@mila say \"Hello, {name}! This is line " +
                  n +
                  " of the story.\"\n"
                  "showr @otto neutral 0.5\n"
                  "@otto say \"Welcome to {farm}, where \\\"work\\\" never ends.\"\n"
                  "@mila look surprised flipx 0.2\n"
                  "$choice" +
                  n +
                  " = stay\n"
                  "userselect choice" +
                  n +
                  " \"Stay or go?\" stay: \"Stay\" go: \"Go\"\n"
                  "goto $choice" +
                  n +
                  "\n"
                  "stay" +
                  n +
                  ":\n"
                  "@@wait 0.5\n"
                  "@@async\n"
                  "@@movecam l: pond zMin: 4 zMax: 8 time: 2 zmode: Curve pmode: InOutSine\n"
                  "@@cam l: barn z: 3\n"
                  "addtask group" +
                  n + " task" + n +
                  "\n"
                  "move obj: fence state: 1 duration: 1.5\n"
                  "runtask fix object: fence image: new x: 1 y: 2 scale: 1\n"
                  "message \"Header\" \"You earned {coins} coins.\" \"OK\" 25\n"
                  "@@addcoins 10\n"
                  "@@log event: block_done tag: b" +
                  n +
                  "\n"
                  "call tidy_up \"now\" 2\n"
                  "go" +
                  n +
                  ":\n"
                  "@@popup name: single_choice show: yes\n"
                  "hide @otto\n"
                  "showall 1.0 // fade back in\n"
                  "\n";
    }
    return script;
}

void BM_Compile500LineScript(benchmark::State& state) {
    const std::string script = FiveHundredLines();
    // One context serves all iterations, so its construction stays out of the timing, as does the
    // building of the script text.
    NLangContext context;
    for (auto _ : state) {
        const auto program = NLangCompiler::Compile(context, script);
        benchmark::DoNotOptimize(program->CommandCount());
    }
    // Counts source lines, not commands: 20 blocks of 25 lines, the blank line closing each block
    // included. A changed block needs this 500 and the label adjusted.
    state.SetItemsProcessed(state.iterations() * 500);
    state.SetLabel("500 lines");
}
BENCHMARK(BM_Compile500LineScript)->Unit(benchmark::kMicrosecond);

// 10,000 flow commands: assignments, jumps forward to the next label, labels, empty commands, no-skip
// markers and placeholders, in a repeating pattern.
std::string TenThousandFlowCommands() {
    std::string script;
    // Eight commands per round, so 1,250 rounds give 10,000. Each jump goes to the label right
    // after it, so no command is passed over.
    for (int i = 0; i < 1250; ++i) {
        const std::string n = std::to_string(i);
        script += "$step = s" + n +
                  "\n"
                  "goto at" +
                  n +
                  "\n"
                  "at" +
                  n +
                  ":\n"
                  "@@noskip\n"
                  "@@fake\n"
                  "@@stopskip\n"
                  "@@forceskip\n"
                  "$done = d" +
                  n + "\n";
    }
    return script;
}

void BM_Run10000FlowCommands(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tillora_bench_story";
    {
        // Declared first in the inner scope and so destroyed last, after the profile, context and
        // program that are used with it. The scope closes before the folder is removed.
        Engine::EngineRuntime runtime(Bench::RuntimeOptions("story"));
        Tillora::Testing::ProfileFixture profile;
        profile.profile->Initialize(profile.record);
        auto links = std::make_shared<PlayerLinks>();
        // Borrowed from the fixture, which is declared before the links and the context and so
        // outlives both.
        links->player = profile.profile.get();
        NLangContextOptions options;
        options.SceneLinks = links;
        NLangContext context(options);
        auto* scene = Engine::GameObject::Create("story");
        auto* host = scene->AddComponent<Host>();
        // Compiled once, before the timing; the iterations share this command list.
        const auto compiled = NLangCompiler::Compile(context, TenThousandFlowCommands());
        // A jump runs the command after its label in the same frame, so 1,250 labels take no frame.
        const auto commands = compiled->Commands();
        std::int64_t frames = 0;
        for (auto _ : state) {
            // A new program for each iteration starts again at the first command, while the
            // commands themselves are reused.
            const auto program = std::make_shared<NLangProgram>(context, commands);
            host->StartCoroutine(program->Run(scene, nullptr));
            // Only the program's end stops this loop; there is no frame limit. A command added to
            // the script must therefore finish without a tap or any of the null links.
            while (!program->IsFinished()) {
                // The step is a fixed 1/60 s handed to the engine, and the loop does not wait
                // between frames, so the measured time is work, not playing time.
                runtime.RunFrame(1.0f / 60.0f);
                ++frames;
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(commands->size()));
        // The total over all iterations divided by their number, so the counter shows frames per
        // run. With one frame per command and none for the 1,250 labels, about 8,750 are to be
        // expected.
        state.counters["frames"] =
            benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    }
    // With an error code the removal reports failure instead of throwing, and a folder that does
    // not exist is no error, so cleanup cannot end the benchmark run.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_Run10000FlowCommands)->Unit(benchmark::kMillisecond);

} // namespace
