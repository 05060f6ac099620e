#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <vector>

// Every form of the global allocation functions is replaced (the nothrow ones too, which a sanitizer would
// otherwise serve while these frees release): allocations on the test's thread are counted on demand.
#include "framework/core/ReplacedAllocator.h"

namespace Allocations = Corvella::Testing::Allocations;

namespace Corvella::Engine {
namespace {

// One round at full load: 2500 tweens (half of them delayed calls) and 2500 sequences with a callback,
// all played to their end.
void PlayFullRound(TweenManager& manager, std::vector<float>& values, int& calls) {
    for (int i = 0; i < 1250; ++i) {
        manager.To(values[static_cast<std::size_t>(i)], 1.0f, 0.5f).SetEase(Ease::OutBack);
        manager.DelayedCall(0.25f, [&calls] { ++calls; });
    }
    for (int i = 0; i < 2500; ++i) {
        manager.CreateSequence().AppendInterval(0.25f).AppendCallback([&calls] { ++calls; });
    }
    for (int f = 0; f < 10; ++f) {
        manager.Update(0.1f, 0.1f);
    }
}

TEST(TweenPool, FullLoadIsServedFromThePoolsWithoutAllocationOnceWarm) {
    TweenManager manager;
    std::vector<float> values(1250);
    int calls = 0;
    EXPECT_EQ(manager.TweenPoolSize(), 2500);
    EXPECT_EQ(manager.SequencePoolSize(), 2500);

    PlayFullRound(manager, values, calls); // warm-up
    EXPECT_EQ(calls, 3750);
    EXPECT_EQ(manager.ActiveTweenCount(), 0);
    EXPECT_EQ(manager.ActiveSequenceCount(), 0);

    Allocations::Count = 0;
    Allocations::Counting = true;
    PlayFullRound(manager, values, calls);
    Allocations::Counting = false;
    EXPECT_EQ(Allocations::Count, 0);
    EXPECT_EQ(calls, 7500);
    EXPECT_EQ(manager.TweenPoolSize(), 2500);
    EXPECT_EQ(manager.SequencePoolSize(), 2500);
}

TEST(TweenPool, HandleToARecycledSlotIsInert) {
    TweenManager manager{TweenCapacities{1, 1}};
    float a = 0;
    float b = 0;
    Tween old = manager.To(a, 1.0f, 1);
    old.Kill();
    Tween reused = manager.To(b, 1.0f, 1).SetEase(Ease::Linear);
    ASSERT_EQ(reused.SlotIndex(), old.SlotIndex()); // the one slot came back
    EXPECT_FALSE(old.IsActive());
    old.Pause();
    old.Complete();
    old.SetLoops(5);
    manager.Update(0.5f, 0.5f);
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(reused.Loops(), 1);
    EXPECT_EQ(a, 0);
}

TEST(TweenPool, GrowsBeyondItsCapacityWhenNeeded) {
    TweenManager manager{TweenCapacities{2, 0}};
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        manager.DelayedCall(0, [&calls] { ++calls; });
    }
    manager.CreateSequence();
    EXPECT_EQ(manager.TweenPoolSize(), 5);
    EXPECT_EQ(manager.SequencePoolSize(), 1);
    manager.Update(0, 0);
    EXPECT_EQ(calls, 5);
}

} // namespace
} // namespace Corvella::Engine
