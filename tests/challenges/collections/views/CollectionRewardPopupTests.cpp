// The completed collection's reward popup over its shipped layout: the schedule of the tile, the flights and the
// collect label by the reward's size; the showing's steps in that order with nothing granted; "Collect" to the farm
// once; the records it cannot show logged and closed. The rules popup: Back hides it, the event's icon only while
// an event runs.

#include "challenges/collections/views/CollectionRewardPopup.h"
#include "challenges/collections/views/CollectionsAlbumInfoView.h"
#include "challenges/collections/views/CollectionsInfoPopup.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"

#include "support/AnsweredImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

TEST(CollectionRewardTimeline, FlightsAndTheCollectLabelFollowTheReward) {
    struct Case {
        std::int32_t skus;
        std::vector<float> flightsAfterCompletion;
        float labelAfterCompletion;
    };
    for (const auto& c :
         {Case{1, {0.0f}, 0.3f}, Case{3, {0.0f, 0.2f, 0.4f}, 1.02f}, Case{4, {0.0f, 0.2f, 0.4f, 0.6f}, 1.38f}}) {
        const auto timeline = CollectionRewardTimeline::For(c.skus, 60);
        EXPECT_NEAR(timeline.TileFillStart, 35.0f / 60, 1e-4) << c.skus;
        ASSERT_EQ(timeline.FlyStarts.size(), c.flightsAfterCompletion.size()) << c.skus;
        for (std::size_t at = 0; at < c.flightsAfterCompletion.size(); ++at) {
            EXPECT_NEAR(timeline.FlyStarts[at] - timeline.TileCompleted, c.flightsAfterCompletion[at], 1e-4)
                << c.skus << " #" << at;
        }
        EXPECT_NEAR(timeline.CollectLabelStart - timeline.TileCompleted, c.labelAfterCompletion, 1e-4) << c.skus;
    }
    // The "in" clip's own frame rate sets when the tile starts; a rate of 0 is read as 60.
    EXPECT_NEAR(CollectionRewardTimeline::For(1, 30).TileFillStart, 35.0f / 30, 1e-4);
    EXPECT_NEAR(CollectionRewardTimeline::For(1, 0).TileFillStart, 35.0f / 60, 1e-4);
}

class CollectionRewardPopupTest : public Popups::Testing::PopupTest {
protected:
    CollectionRewardPopupTest() {
        world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000}]})");
        world.Start();
        rewardServices->SkuText = [](const SkuItem& sku) {
            return std::to_string(sku.Amount) + " " + ToString(static_cast<SkuId>(sku.Sku));
        };
        rewardServices->Coins = [this] { return world.Amount(SkuId::Coins); };
        rewardServices->Shovels = [this] { return world.Amount(SkuId::Shovel); };
        rewardServices->GoToFarm = [this] { ++farmSwitches; };
        rewardServices->Logger = world.loggerFactory->CreateLogger("CollectionRewardPopup");
        infoServices->EventIconUrl = [this] { return eventIcon; };
        infoServices->Images = [this] { return std::static_pointer_cast<Assets::IImageLoader>(images); };
        auto loader = Popups::PopupLayouts::CreateLoader();
        CollectionRewardPopup::RegisterLayout(*loader, rewardServices);
        CollectionsInfoPopup::RegisterLayout(*loader, infoServices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::collection_reward_popup, std::string(CollectionRewardPopup::Layout) + ".json");
        ShippedTemplate(Popups::PopupID::collections_info_popup, std::string(CollectionsInfoPopup::Layout) + ".json");
    }
    // The pictures still asked for end as failed loads, so that no waiting load keeps its loader alive.
    ~CollectionRewardPopupTest() override {
        for (std::size_t i = 0; i < images->requests.size(); ++i) {
            images->Fail(i);
        }
        for (int round = 0; round < 5; ++round) {
            world.queue.Pump();
            runtime->MainThreadContext().Pump();
        }
        ReleaseScene();
    }

    Engine::GameObject* PopupObject(Popups::PopupID id) const {
        Popups::APopup* popup = manager->GetPopupByIdIfLoaded(id);
        return popup != nullptr ? popup->GetGameObject() : nullptr;
    }
    Engine::GameObject* Part(const char* path) const {
        Engine::GameObject* root = PopupObject(Popups::PopupID::collection_reward_popup);
        return root != nullptr ? root->FindChild(path) : nullptr;
    }
    std::string Text(const char* path) const {
        Engine::GameObject* part = Part(path);
        auto* label = part != nullptr ? part->GetComponent<Engine::UI::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    bool Shown(const char* path) const {
        Engine::GameObject* part = Part(path);
        return part != nullptr && part->ActiveInHierarchy();
    }
    bool IsOpen(Popups::PopupID id) const {
        Engine::GameObject* root = PopupObject(id);
        return root != nullptr && root->ActiveSelf();
    }
    static void Press(Engine::GameObject* part) {
        ASSERT_NE(part, nullptr);
        part->GetComponent<Engine::UI::Button>()->Press();
    }
    std::size_t Warnings(const std::string& text) const {
        std::size_t found = 0;
        for (const auto& message : world.logs->Messages()) {
            found += message.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    void ShowReward(std::shared_ptr<CollectionRewardPopupInData> data) {
        ASSERT_TRUE(manager->Show(Popups::PopupID::collection_reward_popup, std::move(data)));
    }
    std::shared_ptr<CollectionRewardPopupInData> ThreeSkus() {
        auto data = std::make_shared<CollectionRewardPopupInData>();
        data->Campaign = world.Collection(1);
        data->Reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300));
        data->Reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), 5));
        data->Reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::CollectionWildCard), 1));
        return data;
    }

    CollectionsWorld world;
    std::shared_ptr<CollectionRewardPopupServices> rewardServices = std::make_shared<CollectionRewardPopupServices>();
    std::shared_ptr<CollectionsInfoPopupServices> infoServices = std::make_shared<CollectionsInfoPopupServices>();
    std::string eventIcon;
    std::shared_ptr<AnsweredImages> images = std::make_shared<AnsweredImages>();
    int farmSwitches = 0;
};

TEST_F(CollectionRewardPopupTest, TheTileFillsThenEachSkuLandsThenCollectShows) {
    SetBalance(*world.player, SkuId::Coins, 1300);
    const std::int64_t cards = world.Amount(SkuId::CollectionWildCard);
    ShowReward(ThreeSkus());
    // At 60 frames a second the tile starts at 0.583 s: its count reaches 100% at 1.583 s, the bar shrinks away
    // (0.4 s), the completed look pops in at 1.983 s and the check mark 0.66 s later, so the tile is complete at
    // 3.043 s; the SKUs land 0.5 s after they leave (3.543, 3.743, 3.943 s) and the collect label is in at
    // 3.043 + 1.02 + 0.24 s.
    struct Step {
        double at;
        const char* percent;
        bool completed;
        std::vector<bool> slots;
        bool collect;
    };
    double now = 0;
    for (const auto& step :
         {Step{0.3, "0%", false, {false, false, false}, false}, Step{1.7, "100%", false, {false, false, false}, false},
          Step{2.1, "100%", true, {false, false, false}, false}, Step{3.6, "100%", true, {true, false, false}, false},
          Step{3.8, "100%", true, {true, true, false}, false}, Step{4.0, "100%", true, {true, true, true}, false},
          Step{4.4, "100%", true, {true, true, true}, true}}) {
        RunFor(step.at - now);
        now = step.at;
        EXPECT_EQ(Text("Window/Tile/Percent"), step.percent) << step.at;
        EXPECT_EQ(Shown("Window/Tile/Completed"), step.completed) << step.at;
        for (std::size_t slot = 0; slot < step.slots.size(); ++slot) {
            const std::string path = "Window/Slots/Slot" + std::to_string(slot);
            EXPECT_EQ(Shown(path.c_str()), step.slots[slot]) << step.at << " slot " << slot;
        }
        EXPECT_FALSE(Shown("Window/Slots/Slot3")) << step.at;
        EXPECT_EQ(Shown("Window/Collect"), step.collect) << step.at;
    }
    EXPECT_EQ(Text("Window/Title"), "Garden complete!");
    EXPECT_EQ(Text("Window/Slots/Slot0"), "+300 Coins");
    EXPECT_EQ(Text("Window/Slots/Slot1"), "+5 Shovel");
    // The balances shown are the player's, with the reward already in them; the popup granted nothing.
    EXPECT_EQ(Text("Window/Coins"), "1300");
    EXPECT_EQ(world.Amount(SkuId::Coins), 1300);
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), cards);
}

// Each SKU flies out of the tile's pool onto its slot with its trail, one pooled item per SKU, also at a showing
// again.
TEST_F(CollectionRewardPopupTest, EachSkuFliesFromThePoolOntoItsSlotWithItsTrailAndThePoolServesAgain) {
    ShowReward(ThreeSkus());
    RunFor(0.05);
    Engine::GameObject* pool = Part("Window/FlyPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ChildCount(), 3u);
    // The first SKU leaves at 3.043 s and lands 0.5 s later.
    RunFor(3.2);
    Engine::GameObject* flying = nullptr;
    for (std::size_t at = 0; at < pool->ChildCount(); ++at) {
        flying = pool->GetChild(at)->ActiveSelf() ? pool->GetChild(at) : flying;
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(CollectionsViewParts::Text(flying, "Sku"), "+300 Coins");
    EXPECT_TRUE(CollectionsViewParts::IsShown(flying, "Trail"));
    const float from = pool->GetTransform()->Position().y;
    const float to = Part("Window/Slots/Slot0")->GetTransform()->Position().y;
    const float at = flying->GetTransform()->Position().y;
    EXPECT_LT(at, from);
    EXPECT_GT(at, to);
    RunFor(0.4);
    EXPECT_FALSE(flying->ActiveSelf());
    EXPECT_FALSE(CollectionsViewParts::IsShown(flying, "Trail"));
    EXPECT_TRUE(Shown("Window/Slots/Slot0"));
    RunFor(1.5);
    Press(Part("Window/Collect"));
    RunFor(0.5);
    ShowReward(ThreeSkus());
    RunFor(0.05);
    ASSERT_NE(Part("Window/FlyPool"), nullptr);
    EXPECT_EQ(Part("Window/FlyPool")->ChildCount(), 3u);
}

TEST_F(CollectionRewardPopupTest, CollectGoesToTheFarmOnceAndCloses) {
    ShowReward(ThreeSkus());
    RunFor(4.5);
    Engine::GameObject* collect = Part("Window/Collect");
    Press(collect);
    Press(collect);
    RunFor(0.5);
    EXPECT_EQ(farmSwitches, 1);
    EXPECT_FALSE(IsOpen(Popups::PopupID::collection_reward_popup));
    // Shown again (a kept instance), it starts over from an empty tile with its button hidden.
    ShowReward(ThreeSkus());
    RunFor(0.3);
    EXPECT_EQ(Text("Window/Tile/Percent"), "0%");
    EXPECT_FALSE(Shown("Window/Collect"));
    EXPECT_FALSE(Shown("Window/Slots/Slot0"));
}

TEST_F(CollectionRewardPopupTest, ARecordItCannotShowIsLoggedAndCloses) {
    struct Case {
        const char* name;
        bool data;
        bool campaign;
        bool reward;
        const char* logged;
    };
    for (const auto& c : {Case{"no record", false, false, false, "has no record to show"},
                          Case{"no collection", true, false, true, "has no collection to show"},
                          Case{"an empty reward", true, true, false, "has no reward to show"}}) {
        std::shared_ptr<CollectionRewardPopupInData> data;
        if (c.data) {
            data = c.reward ? ThreeSkus() : std::make_shared<CollectionRewardPopupInData>();
            data->Campaign = c.campaign ? world.Collection(1) : nullptr;
        }
        ShowReward(data);
        RunFor(3);
        EXPECT_FALSE(IsOpen(Popups::PopupID::collection_reward_popup)) << c.name;
        EXPECT_FALSE(Shown("Window/Collect")) << c.name;
        EXPECT_EQ(Warnings(c.logged), 1u) << c.name;
    }
    EXPECT_EQ(farmSwitches, 0);
}

TEST_F(CollectionRewardPopupTest, TheRulesShowTheEventIconOnlyWhileAnEventRunsAndBackHides) {
    struct Case {
        const char* icon;
        bool shown;
    };
    for (const auto& c : {Case{"collections/garden/milestone.png", true}, Case{"", false}}) {
        eventIcon = c.icon;
        ASSERT_TRUE(manager->Show(Popups::PopupID::collections_info_popup));
        RunFor(0.5);
        Engine::GameObject* root = PopupObject(Popups::PopupID::collections_info_popup);
        ASSERT_NE(root, nullptr);
        Engine::GameObject* icon = root->FindChild("Window/MilestoneIcon");
        EXPECT_EQ(icon->ActiveSelf(), c.shown) << c.icon;
        if (c.shown) {
            // Through the image loader: the address is no sprite name.
            ASSERT_FALSE(images->requests.empty());
            EXPECT_EQ(images->requests.back()->id.GetUrl(), c.icon);
            images->Answer(images->requests.size() - 1, "milestone");
            world.queue.Pump();
            RunFor(0.1);
            EXPECT_EQ(icon->GetComponent<Engine::UI::Image>()->Sprite(), images->sprites.back()->CatalogName());
        }
        Press(root->FindChild("Back"));
        RunFor(0.5);
        EXPECT_FALSE(IsOpen(Popups::PopupID::collections_info_popup)) << c.icon;
    }
}

// The rules' view plays its "out" clip as the popup hides and goes inactive once its frames have played, not
// before; a showing while that close is under way ends it, so the view stays up.
TEST_F(CollectionRewardPopupTest, TheRulesViewClosesAfterItsOutClipAndAShowingInBetweenKeepsItUp) {
    eventIcon = "collections/garden/milestone.png";
    ASSERT_TRUE(manager->Show(Popups::PopupID::collections_info_popup));
    RunFor(0.5);
    Engine::GameObject* root = PopupObject(Popups::PopupID::collections_info_popup);
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponentInChildren<CollectionsAlbumInfoView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_animator.Get(), nullptr);
    EXPECT_EQ(view->_picture.Get(), root->FindChild("Window/MilestoneIcon")->GetComponent<Engine::UI::Image>());
    ASSERT_FALSE(images->requests.empty());
    EXPECT_EQ(images->requests.back()->id.GetUrl(), "collections/garden/milestone.png");
    EXPECT_NEAR(Widgets::AnimationTiming::GetClipAnimationTime(&view->_clips, "out"), 0.15f, 1e-5f);

    view->CloseView();
    EXPECT_TRUE(view->_animator->GetAnimator().IsInState("out"));
    RunFor(0.1);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf()) << "before the clip's end";
    RunFor(0.1);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "after the clip's end";

    view->Open();
    view->CloseView();
    RunFor(0.1);
    view->Open();
    RunFor(0.3);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf()) << "the close ended by the showing";
    EXPECT_FALSE(view->Closing());
}

} // namespace
} // namespace Corvella::Tillora::Testing
