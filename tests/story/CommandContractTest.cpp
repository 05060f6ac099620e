// What every command owes the run loop: the completion flag around Execute and ExecuteSkipMode.

#include "story/StoryTestSupport.h"

namespace Corvella::Story::Testing {
namespace {

TEST(CommandContract, ExecuteClearsCompletionFirstAndSkipModeLeavesTheCommandCompleted) {
    StoryWorld world;
    const auto env = NLangEnv::Create(*world.context, nullptr, world.scene);
    ProbeCommand probe("probe", true, 0, true, true);

    probe.completeAtOnce = true;
    static_cast<void>(probe.Execute(env, {}));
    EXPECT_TRUE(probe.IsCompleted()); // completed inside OnExecute: seen by the first test

    probe.completeAtOnce = false;
    static_cast<void>(probe.Execute(env, {}));
    EXPECT_FALSE(probe.IsCompleted()); // a second execution starts over

    static_cast<void>(probe.ExecuteSkipMode(env, {}));
    EXPECT_TRUE(probe.IsCompleted()); // whatever the skip form did
    ASSERT_EQ(probe.executions.size(), 3u);
    EXPECT_TRUE(probe.executions[2].skipMode);
    EXPECT_EQ(probe.ToString(), "Command : probe");
}

} // namespace
} // namespace Corvella::Story::Testing
