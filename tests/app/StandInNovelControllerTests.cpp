/*
 * Runs small story scripts through StandInNovelController and checks the joined text, the compile
 * result, the log messages and the number of completions. The controller and the story context
 * take their loggers from one recording factory, so the messages of both can be read from one
 * place. A run ends inside the call, so the tests check its outcome straight afterwards without
 * waiting.
 */
#include "app/StandInNovelController.h"

#include "story/NLangContext.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvella;
using namespace Corvella::App;

namespace {

// Keeps a count and not a flag, so a run that completed twice would show up as 2.
class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

Story::StoryScriptRef Script(std::string name, std::string text) {
    return std::make_shared<const Story::StoryScriptAsset>(Story::StoryScriptAsset{std::move(name), std::move(text)});
}

struct StandInFixture {
    StandInFixture() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        Story::NLangContextOptions options;
        options.Logger = loggerFactory->CreateLogger("Story");
        context = std::make_shared<Story::NLangContext>(std::move(options));
        controller = std::make_shared<StandInNovelController>(context, loggerFactory->CreateLogger("Story"));
    }
    std::size_t CountOf(const std::string& message) const {
        const auto messages = logs->Messages();
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }
    bool AnyContains(const std::string& part) const {
        const auto messages = logs->Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Story::NLangContext> context;
    std::shared_ptr<StandInNovelController> controller;
    std::shared_ptr<CountingCompletion> completion = std::make_shared<CountingCompletion>();
};

// Only pre and post are joined, each followed by a newline. The null entry and the unnamed one are
// skipped with one message each, which makes the 2; the unnamed one does have text, so a missing
// name is enough to drop a script.
TEST(StandInNovelController, JoinsTheScriptsInOrderSkipsMissingOnesAndCompletesAtOnce) {
    StandInFixture f;
    f.controller->RunScripts(
        "Task_Garden", f.completion,
        {Script("pre", "@mila say \"One\""), nullptr, Script("", "@@wait 1"), Script("post", "@otto say \"Two\"")});
    EXPECT_EQ(f.controller->LastRunText(), "@mila say \"One\"\n@otto say \"Two\"\n");
    EXPECT_TRUE(f.controller->LastRunCompiled());
    EXPECT_EQ(f.completion->count, 1);
    EXPECT_EQ(f.CountOf("Script is null or empty"), 2u);
    EXPECT_TRUE(f.AnyContains("Task_Garden"));
    EXPECT_TRUE(f.AnyContains("pre, post"));
}

// The completion still counts 1, so whoever waits for the story goes on even when its script fails
// to parse.
TEST(StandInNovelController, AScriptThatDoesNotCompileIsLoggedAndTheRunStillCompletes) {
    StandInFixture f;
    f.controller->RunScripts("Broken", f.completion, {Script("bad", "show @mila 1")});
    EXPECT_FALSE(f.controller->LastRunCompiled());
    EXPECT_EQ(f.completion->count, 1);
    EXPECT_TRUE(f.AnyContains("Story run Broken does not compile: Parse failed"));
}

TEST(StandInNovelController, AnEmptyRunAndALoadCompleteAtOnceAndANullCompletionIsAllowed) {
    StandInFixture f;
    f.controller->RunScripts("Empty", nullptr, {});
    EXPECT_EQ(f.controller->LastRunText(), "");
    // The empty run above was given no completion, so the single count below comes from this load
    // alone.
    f.controller->LoadScript("Intro", "NovelScripts/Intro", true, f.completion);
    EXPECT_EQ(f.completion->count, 1);
    EXPECT_THROW(StandInNovelController(nullptr, nullptr), ArgumentNullException);
}

} // namespace
