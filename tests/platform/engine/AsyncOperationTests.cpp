#include "platform/engine/AsyncOperation.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

TEST(AsyncOperationTest, CompletesOnceAndTellsLateSubscribersAtOnce) {
    AsyncOperation op;
    int early = 0;
    auto subscription = op.WhenCompleted([&](AsyncOperation& done) {
        EXPECT_TRUE(done.IsDone());
        ++early;
    });
    op.SetProgress(1.5f);
    EXPECT_LT(op.Progress(), 1.0f); // only completion reaches 1
    op.SetProgress(-1.0f);
    EXPECT_EQ(op.Progress(), 0.0f);

    op.Complete();
    op.Complete();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(op.Progress(), 1.0f);
    op.SetProgress(0.2f);
    EXPECT_EQ(op.Progress(), 1.0f);

    int late = 0;
    auto none = op.WhenCompleted([&](AsyncOperation&) { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(none.IsActive());
}

} // namespace
} // namespace Corvella::Engine
