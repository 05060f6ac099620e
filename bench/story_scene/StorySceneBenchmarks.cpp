// The story scene's game logic on a story layer built in code, the frames stepped at once on a manual clock
// (goal: under 2 ms of game logic per story):
// - a story of 200 lines (shows, lines, camera moves, state changes, coins) run by the scene controller with
//   the game's commands and skipped on its first line, and the same run to its end; the popups it opens (its
//   messages) close on the frame after they open, the player taps on every frame, the camera moves end at once and no
//   farm is loaded (its state changes go on without one);
// - the characters and dialogue themselves: two characters shown and 50 lines typed and tapped through.

#include "story/scene/SceneTestSupport.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/scene/commands/StoryCommands.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Corvella;
using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

std::string TwoHundredLines() {
    std::string script;
    for (int block = 0; block < 20; ++block) {
        const std::string n = std::to_string(block);
        script += "showl @mila happy 0.5\n"
                  "@mila say \"Line " +
                  n +
                  ": the barn needs a new roof.\"\n"
                  "showr @otto neutral 0.5\n"
                  "@otto say \"Then let us fetch the planks, {name}.\"\n"
                  "@@movecam l: Square zMin: 4 zMax: 8 time: 1 zmode: Curve pmode: InOutSine\n"
                  "move obj: barn state: 1 duration: 1\n"
                  "message \"Well done\" \"The barn shines.\" \"Ok\" coins: 25\n"
                  "@mila look surprised\n"
                  "remove @otto\n"
                  "@@log block_" +
                  n + "\n";
    }
    return script;
}

void RunStory(benchmark::State& state, bool skipAtOnce) {
    SceneWorld world;
    RegisterStoryCommands(*world.context, std::make_shared<StoryCommandServices>());
    world.Frames(6);
    const std::string script = TwoHundredLines();
    for (auto _ : state) {
        auto done = std::make_shared<CountingCompletion>();
        world.novel->RunScript(script, "bench", true, done, false);
        if (skipAtOnce) {
            world.Frames(1, 0.0f);
            world.novel->SkipScript();
        }
        int frames = 0;
        for (; frames < 100000 && done->count == 0; ++frames) {
            world.Frames(1, 0.5f);
            world.links->popups->CloseOpenPopups();
            // A player who taps on every frame: a line's typing ends, then the story goes on.
            world.dialogs->Skip();
        }
        state.counters["frames"] = frames;
        benchmark::DoNotOptimize(done->count);
    }
}

void BM_StorySkippedOnItsFirstLine(benchmark::State& state) {
    RunStory(state, true);
}
BENCHMARK(BM_StorySkippedOnItsFirstLine)->Unit(benchmark::kMicrosecond);

void BM_StoryRunToItsEnd(benchmark::State& state) {
    RunStory(state, false);
}
BENCHMARK(BM_StoryRunToItsEnd)->Unit(benchmark::kMicrosecond);

void BM_FiftyLinesTypedAndTappedThrough(benchmark::State& state) {
    SceneWorld world;
    world.layer->SetActive(true);
    for (auto _ : state) {
        world.characters->ShowCharacter("@mila", "happy", 0.0f, false);
        world.characters->ShowCharacter("@otto", "neutral", 0.0f, true);
        for (int line = 0; line < 50; ++line) {
            auto done = std::make_shared<CountingCompletion>();
            world.characters->Say(line % 2 == 0 ? "@mila" : "@otto", "Line number " + std::to_string(line) + ".", true,
                                  done);
            world.Frames(1, 0.05f);
            world.dialogs->Skip();
            world.Frames(1, 1.0f);
            world.dialogs->Skip();
            benchmark::DoNotOptimize(done->count);
        }
        world.characters->RemoveAllCharacters();
        world.Frames(1, 0.0f);
    }
}
BENCHMARK(BM_FiftyLinesTypedAndTappedThrough)->Unit(benchmark::kMicrosecond);

} // namespace
