// A view's held remote picture (a promotion's; the weekly bonus button's): what a load hands over and holds, what
// a replaced or released load does with a sprite that arrives late, and a load that brings nothing.

#include "support/AnsweredImages.h"

#include "backend/images/HeldSprite.h"

#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Each load waits until the test answers it; a cancelled load ends cancelled, as the real loader's does.

class HeldSpriteTest : public ::testing::Test {
protected:
    Assets::HeldSprite::Arrived Record() {
        return [this](const std::shared_ptr<Engine::Sprite>& sprite) {
            arrivals.push_back(sprite ? std::optional<std::string>(sprite->CatalogName()) : std::nullopt);
        };
    }

    // No context: a load goes on inline as the test answers it (the game's goes on on its main thread's queue).
    SynchronizationContextScope inline_{nullptr};
    std::shared_ptr<AnsweredImages> images = std::make_shared<AnsweredImages>(AnsweredImages::EndsWhenCancelled::Yes);
    std::vector<std::optional<std::string>> arrivals;
};

TEST_F(HeldSpriteTest, AnArrivedSpriteIsHandedOverAndHeldUntilANewerOneOrTheReleaseGivesItBack) {
    Assets::HeldSprite sprite;
    sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/puzzle.png"), nullptr, Record());
    ASSERT_EQ(images->requests.size(), 1u);
    EXPECT_EQ(images->requests[0]->id.Id(), "puzzle_sprite");
    EXPECT_EQ(images->requests[0]->id.GetUrl(), "https://cdn.test/puzzle.png");
    EXPECT_EQ(images->requests[0]->priority, AsyncActionPriority::Foreground) << "unless the view asks for another";
    EXPECT_EQ(images->requests[0]->timeout, std::chrono::nanoseconds::zero()) << "no time-out";
    EXPECT_TRUE(sprite.Loading());

    const auto first = images->Answer(0, "first");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0], images->sprites[0]->CatalogName());
    EXPECT_TRUE(sprite.Holds());
    EXPECT_FALSE(sprite.Loading());
    EXPECT_EQ(first->disposals, 0);

    sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/puzzle2.png"), nullptr, Record(),
                AsyncActionPriority::Background);
    EXPECT_EQ(images->requests[1]->priority, AsyncActionPriority::Background) << "the priority the view asked for";
    const auto second = images->Answer(1, "second");
    EXPECT_EQ(first->disposals, 1) << "the newer sprite replaces the held one";
    EXPECT_EQ(second->disposals, 0);

    sprite.Release();
    EXPECT_EQ(second->disposals, 1);
    EXPECT_FALSE(sprite.Holds());
    EXPECT_EQ(arrivals.size(), 2u);
}

// A load given up before its sprite comes hands nothing over: released, replaced by a newer load, or its holder
// destroyed; a sprite that still comes (a loader that does not stop) is given back at once.
TEST_F(HeldSpriteTest, ALoadGivenUpHandsNothingOverAndALateSpriteIsGivenBackAtOnce) {
    {
        Assets::HeldSprite sprite;
        sprite.Load(images, Assets::ImageId("puzzle_promo_title", "https://cdn.test/title.png"), nullptr, Record());
        sprite.Release();
        EXPECT_FALSE(sprite.Loading());
        EXPECT_TRUE(images->requests[0]->answer.Task().IsCompleted()) << "the load is cancelled";
    }
    {
        auto sprite = std::make_unique<Assets::HeldSprite>();
        sprite->Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/a.png"), nullptr, Record());
        sprite.reset();
        EXPECT_TRUE(images->requests[1]->answer.Task().IsCompleted()) << "the holder's end cancels its load";
    }
    {
        // A loader that ignores the cancellation and answers anyway.
        Assets::HeldSprite sprite;
        sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/b.png"), nullptr, Record());
        images->requests[2]->cancelled->Dispose();
        sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/c.png"), nullptr, Record());
        const auto late = images->Answer(2, "late");
        EXPECT_EQ(late->disposals, 1) << "a replaced load's sprite is not wanted";
        EXPECT_FALSE(sprite.Holds());
        const auto current = images->Answer(3, "current");
        EXPECT_EQ(current->disposals, 0);
        EXPECT_TRUE(sprite.Holds());
    }
    ASSERT_EQ(arrivals.size(), 1u) << "only the current load hands its sprite over";
    EXPECT_EQ(arrivals[0], images->sprites[1]->CatalogName());
}

TEST_F(HeldSpriteTest, ALoadThatBringsNothingHandsOverNoneAndKeepsWhatIsHeld) {
    Assets::HeldSprite sprite;
    sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/a.png"), nullptr, Record());
    const auto held = images->Answer(0, "held");
    sprite.Load(images, Assets::ImageId("puzzle_sprite", "https://cdn.test/missing.png"), nullptr, Record());
    images->requests[1]->answer.TrySetException(std::make_exception_ptr(std::runtime_error("unreadable picture")));
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1], std::nullopt);
    EXPECT_TRUE(sprite.Holds());
    EXPECT_EQ(held->disposals, 0);

    Assets::HeldSprite without;
    without.Load(nullptr, Assets::ImageId("puzzle_sprite", "https://cdn.test/a.png"), nullptr, Record());
    EXPECT_FALSE(without.Loading()) << "no loader, no load";
    EXPECT_EQ(arrivals.size(), 2u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
