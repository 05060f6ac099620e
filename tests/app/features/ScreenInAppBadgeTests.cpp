// The screen's in-app badge over the real badges feature: the root's badge shows its container only once the
// badge's picture came (asked at foreground priority within 5 s), keeps it hidden without one until the next
// change tries again, and hides it when the badge is clicked away; the idle's badge finds the placement's badge and
// reports the click with the funnel it made.

#include "app/features/ScreenInAppBadge.h"

#include "promotions/badges/InAppBadgesWorld.h"

#include "backend/images/IImageLoader.h"
#include "framework/core/TaskCompletionSource.h"
#include "support/ScratchFolder.h"

#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>

namespace Corvella::App::Testing {
namespace {

using Tillora::InAppBadgeHideCondition;
using Tillora::InAppBadgePlacement;

// Pictures answered by the test, in the order they were asked for.
class AnsweredPictures final : public Assets::IImageLoader {
public:
    // One request as it was made, with the source its task waits on, so a test can check the
    // arguments and choose when the answer comes.
    struct Ask {
        Assets::ImageId id;
        AsyncActionPriority priority;
        std::chrono::nanoseconds timeout;
        TaskCompletionSource<std::shared_ptr<Assets::ISpriteReference>> answer;
    };
    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId id, AsyncActionPriority priority,
                                                        std::chrono::nanoseconds timeout, CancellationToken) override {
        // The deque keeps this reference valid while later asks are added at the back, and the
        // task stays pending until Answer completes it.
        Ask& ask = asks.emplace_back();
        ask.id = std::move(id);
        ask.priority = priority;
        ask.timeout = timeout;
        return ask.answer.Task();
    }
    std::deque<Ask> asks;
};

class BadgePicture final : public Assets::ISpriteReference {
public:
    explicit BadgePicture(Assets::ImageId id) : id_(std::move(id)) {
        auto texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
        sprite_ = Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect);
    }
    const Assets::ImageId& ImageId() const noexcept override { return id_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override { return sprite_; }
    // Only counted, and the sprite stays, so a test can tell one disposal from none or two.
    void Dispose() override { ++disposals; }
    int disposals = 0;

private:
    Assets::ImageId id_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

class ScreenInAppBadgeTest : public Tillora::Badges::Testing::InAppBadgesWorld, public ::testing::Test {
protected:
    // The container starts inactive, so a test that finds it active knows the root turned it on.
    // Badge 5 is placed in both lobby and level, which lets the root and the idle find the same
    // one.
    ScreenInAppBadgeTest() {
        container->SetActive(false);
        Configure({Badge({.id = 5, .p = InAppBadgePlacement::LobbyAndLevel})});
    }
    // The root was given the raw container pointer, so it ends before the container is destroyed.
    ~ScreenInAppBadgeTest() override {
        root.reset();
        Engine::Object::DestroyImmediate(container);
    }
    // Replaces the feature with one that loads through pictures, and initializes it before the
    // root is made over it. The load is started but not awaited: it waits for the picture, so its
    // task is kept in loading for the test to check.
    void StartWithPictures() {
        context.reset();
        badges = Features::AbstractFeature::Create<Tillora::Badges::InAppBadgesFeature>(
            Context(), nullptr, Tillora::Badges::InAppBadgesFeature::DefaultOptions(), pictures,
            [this](std::int32_t id) { return activeInApps.contains(id); });
        Pump(badges->InitializeAsync({}));
        root =
            std::make_shared<ScreenInAppBadge>(badges, views, States::InAppBadgePlacement::Lobby, container, nullptr);
        loading = root->LoadViewAsync(stop.Token());
    }
    // Needs a pending ask, since front() on an empty deque is undefined. The ask is taken out
    // before it is answered, because a continuation may ask again and add to the same deque.
    // Without a picture the task still succeeds, with null, and null is returned.
    std::shared_ptr<BadgePicture> Answer(bool withPicture) {
        auto ask = std::move(pictures->asks.front());
        pictures->asks.pop_front();
        auto picture = withPicture ? std::make_shared<BadgePicture>(ask.id) : nullptr;
        ask.answer.TrySetResult(picture);
        Settle();
        return picture;
    }
    // The feature's pass, then the root sub-state's next round.
    void NextRound() {
        badges->Update();
        root->UpdateCampaignShown();
        Settle();
    }
    // The posted continuations run, whichever main-thread queue they went to.
    void Settle() {
        // Work run from one queue may post to the other, so both are run in turn, four times over.
        for (int round = 0; round < 4; ++round) {
            queue.Pump();
            runtime->RunFrame(0.02f);
        }
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // runtime takes its paths, and the runtime before the container's object is created.
    Corvella::Testing::ScratchFolder folder{"badge_screen"};
    std::unique_ptr<Engine::EngineRuntime> runtime = std::make_unique<Engine::EngineRuntime>(
        Engine::EngineRuntimeOptions{.clock = clock,
                                     .random = std::make_shared<SeededRandom>(7),
                                     .persistentDataPath = folder.Path() / "data",
                                     .temporaryCachePath = folder.Path() / "cache",
                                     .streamingAssetsPath = folder.Path()});
    std::shared_ptr<AnsweredPictures> pictures = std::make_shared<AnsweredPictures>();
    std::shared_ptr<Assets::SharedView<InAppBadgeView>> views = std::make_shared<Assets::SharedView<InAppBadgeView>>();
    Engine::GameObject* container = Engine::GameObject::Create("InAppBadge");
    CancellationTokenSource stop;
    std::shared_ptr<ScreenInAppBadge> root;
    Task<> loading;
};

TEST_F(ScreenInAppBadgeTest, TheContainerShowsTheBadgeOnlyOnceItsPictureCame) {
    StartWithPictures();
    ASSERT_EQ(pictures->asks.size(), 1u);
    EXPECT_EQ(pictures->asks[0].id.Id(), "in_app_badge_5");
    EXPECT_EQ(pictures->asks[0].priority, AsyncActionPriority::Foreground);
    EXPECT_EQ(pictures->asks[0].timeout, std::chrono::seconds(5));
    EXPECT_FALSE(container->ActiveSelf()) << "no picture yet";
    ASSERT_TRUE(views->HasView()) << "the view is made at once";
    const auto picture = Answer(true);
    EXPECT_TRUE(loading.IsCompleted());
    EXPECT_TRUE(container->ActiveSelf());
    ASSERT_EQ(root->Shown()->Id(), 5);
    const InAppBadgeView& view = views->View();
    EXPECT_EQ(view.Caption(), "New!");
    EXPECT_TRUE(view.CaptionShown());
    EXPECT_TRUE(view.PlateShown());
    EXPECT_EQ(view.Icon(), picture->Sprite());
}

TEST_F(ScreenInAppBadgeTest, WithoutAPictureTheBadgeStaysHiddenUntilTheNextChangeTriesAgain) {
    StartWithPictures();
    Answer(false);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(root->Shown(), nullptr);
    EXPECT_TRUE(pictures->asks.empty()) << "no retry without a change";
    // No ask is pending at this point, so the one found after the round can only come from this
    // change.
    badges->Changed().Raise();
    NextRound();
    ASSERT_EQ(pictures->asks.size(), 1u) << "the change tries again";
    Answer(true);
    EXPECT_TRUE(container->ActiveSelf());
}

TEST_F(ScreenInAppBadgeTest, AClickedAwayBadgeLeavesTheScreenAndItsPictureIsGivenBack) {
    StartWithPictures();
    const auto picture = Answer(true);
    // The idle has no container and looks at the level placement, while sharing the feature and
    // the view slot with the root. Its click callback returns an empty command, as this test
    // checks only the report.
    auto idle = std::make_shared<ScreenInAppBadge>(
        badges, views, States::InAppBadgePlacement::Level, nullptr,
        [](std::int32_t, std::shared_ptr<const Funnel>) { return States::CommandPtr(); });
    // The source and the trigger given here come back in the text of the click event below.
    const auto funnel = idle->CreateFunnel("Level", "click");
    const auto found = idle->FindCampaign("Level");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id, "5");
    EXPECT_EQ(found->InAppId, 115);
    idle->ReportIconClick(*found);
    EXPECT_EQ(ClickEvents(), (std::vector<std::string>{"icon_clicked(source=Level, trigger=click, type=InAppBadges)"}));
    // The root sits in the lobby placement, yet a click reported through the idle takes its badge
    // away too once the round has run.
    NextRound();
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(root->Shown(), nullptr);
    EXPECT_FALSE(idle->FindCampaign("Level"));
    // The idle still holds the same view slot here, so it is the root's end that empties it.
    root.reset();
    EXPECT_EQ(picture->disposals, 1) << "the badge's end gives the picture back";
    EXPECT_FALSE(views->HasView()) << "and clears the shared slot";
}

} // namespace
} // namespace Corvella::App::Testing
