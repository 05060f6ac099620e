#pragma once

// The table row of a command whose wait nothing would end, and its check: after `setup`, the script ends at
// once and the warning naming the command and its line is logged.

#include "story/scene/commands/CommandTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Story::Testing {

struct UnendedWait {
    const char* name;
    std::function<void(CommandWorld&)> setup;
    const char* script;
    const char* warning;
};
inline std::string WaitName(const ::testing::TestParamInfo<UnendedWait>& info) {
    return info.param.name;
}

inline void ExpectEndsAtOnceWithWarning(const UnendedWait& wait) {
    CommandWorld world;
    wait.setup(world);
    auto program = world.Start(wait.script, 0);
    EXPECT_TRUE(world.RunToEnd(program, 20)) << wait.name;
    EXPECT_TRUE(world.Logged(wait.warning)) << wait.name << ": " << ::testing::PrintToString(world.logs->Messages());
}

} // namespace Corvella::Story::Testing
