// A milestone's items over the shipped layout: the cards and what they tell (copies, new, duplicate currency), the
// reveal turning only the cards whose copies were all duplicates, "Collect" closing after the cards' flight, "Skip"
// ending the reveal with the popup; the chain of milestones through the shared record, its end (the album with
// the tutorial, or the collection) and the record reset for the next chain; a milestone it cannot show.

#include "challenges/collections/views/CollectionEventRewardPopup.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

class CollectionEventRewardPopupTest : public Popups::Testing::PopupTest {
protected:
    CollectionEventRewardPopupTest() {
        world.Start();
        popupServices->DuplicateCurrency = [](bool golden) { return golden ? 50 : 10; };
        popupServices->Logger = world.loggerFactory->CreateLogger("CollectionEventRewardPopup");
        auto loader = Popups::PopupLayouts::CreateLoader();
        CollectionEventRewardPopup::RegisterLayout(*loader, popupServices);
        manager->SetLayoutLoader(loader);
        // Kept in this game mode, so that a closed popup can be looked at and shown again.
        ShippedTemplate(Popups::PopupID::collection_event_reward_popup,
                        std::string(CollectionEventRewardPopup::Layout) + ".json", GameMode::Word);
        chain->Next = [this](std::shared_ptr<Popups::PopupAction> action) { next.push_back(std::move(action)); };
        chain->End = [this](std::shared_ptr<CollectionsCampaign> campaign, bool tutorial,
                            std::map<std::int32_t, std::int32_t> before) {
            ends.push_back(campaign->LocalizedName() + (tutorial ? " with the tutorial" : "") + " from " +
                           std::to_string(before.size()) + " states");
        };
    }
    ~CollectionEventRewardPopupTest() override { ReleaseScene(); }

    // (item, copies, duplicates) of collection 1.
    CollectionEventsReward Reward(const std::vector<std::array<std::int32_t, 3>>& cards) const {
        CollectionEventsReward reward;
        for (const auto& [item, copies, duplicates] : cards) {
            reward.CollectableItems.push_back(world.Collection(1)->FindItem(item));
            reward.AddedItemsAmounts.push_back(copies);
            reward.DuplicatesCount.push_back(duplicates);
        }
        return reward;
    }
    // The queue keeps the actions it runs; so does the test.
    Task<> Run(std::shared_ptr<Popups::PopupAction> action) {
        kept.push_back(action);
        Task<> running = action->InvokeAsync({});
        for (int frame = 0; frame < 50 && (Popup() == nullptr || !Popup()->IsShowing()); ++frame) {
            RunFor(0.01);
        }
        return running;
    }
    CollectionEventRewardPopup* Popup() const {
        return dynamic_cast<CollectionEventRewardPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::collection_event_reward_popup));
    }
    Engine::GameObject* Root() const { return Popup() != nullptr ? Popup()->GetGameObject() : nullptr; }
    bool Open() const { return Root() != nullptr && Root()->ActiveSelf(); }
    bool Shown(const std::string& path) const { return CollectionsViewParts::IsShown(Root(), path); }
    void Press(const std::string& path) const {
        auto* button = CollectionsViewParts::Get<Engine::UI::Button>(Root(), path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    std::vector<std::shared_ptr<CollectionEventRewardPopupInData>> Milestones(std::size_t count) const {
        std::vector<CollectionEventsReward> rewards;
        for (std::size_t at = 0; at < count; ++at) {
            rewards.push_back(Reward({{1, 1, 0}, {2, 1, 0}}));
        }
        return CollectionEventRewardChain::InDataFor(world.Collection(1), rewards, {{1, 0}, {2, 0}}, 1);
    }

    CollectionsWorld world;
    std::shared_ptr<CollectionEventRewardPopupServices> popupServices =
        std::make_shared<CollectionEventRewardPopupServices>();
    std::shared_ptr<CollectionEventRewardChain> chain = std::make_shared<CollectionEventRewardChain>();
    std::vector<std::shared_ptr<Popups::PopupAction>> next;
    std::vector<std::shared_ptr<Popups::PopupAction>> kept;
    std::vector<std::string> ends;
};

TEST_F(CollectionEventRewardPopupTest, TheRevealTurnsOnlyTheCardsWhoseCopiesWereAllDuplicates) {
    // Item 3 once (new), item 4 three times all duplicates, item 5 three times one a duplicate, item 6 (golden) once.
    const auto data = CollectionEventRewardChain::InDataFor(world.Collection(1),
                                                            {Reward({{3, 1, 0}, {4, 3, 3}, {5, 3, 1}, {6, 1, 0}})},
                                                            {{3, 0}, {4, 2}, {5, 0}, {6, 1}}, 2);
    Run(CollectionEventRewardPopupAction::Start(chain, data, world.MakeFunnel()));
    ASSERT_NE(Popup(), nullptr);
    ASSERT_EQ(Popup()->Cards().size(), 4u);
    EXPECT_EQ(CollectionsViewParts::Text(Root(), "Window/Title"), "Milestone 2");
    RunFor(1.5);
    const auto& cards = Popup()->Cards();
    std::vector<std::string> counts;
    std::vector<bool> fresh;
    for (Engine::GameObject* card : cards) {
        counts.push_back(CollectionsViewParts::Text(card, "Count"));
        fresh.push_back(CollectionsViewParts::IsShown(card, "New"));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"x1", "x3", "x3", "x1"}));
    EXPECT_EQ(fresh, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(CollectionsViewParts::Text(cards[1], "Duplicate/Regular"), "3x10");
    EXPECT_EQ(CollectionsViewParts::Text(cards[2], "Duplicate/Regular"), "1x10");
    // New copies with a duplicate show the currency at once; all-duplicate copies wait for the reveal.
    EXPECT_TRUE(CollectionsViewParts::IsShown(cards[2], "Duplicate"));
    EXPECT_FALSE(CollectionsViewParts::IsShown(cards[1], "Duplicate"));
    // The reveal at 35 frames + 4 × 0.2 + 1 s (2.38 s) turns card 2 only, waits 0.5 s once, then the 0.5 s clip.
    RunFor(0.95);
    EXPECT_EQ(Popup()->Revealed(), (std::vector<std::size_t>{1}));
    RunFor(0.85);
    EXPECT_FALSE(Shown("Window/Collect"));
    EXPECT_TRUE(Shown("Window/Skip"));
    RunFor(0.15);
    EXPECT_TRUE(Shown("Window/Collect"));
    EXPECT_FALSE(Shown("Window/Skip"));
    // Card 2 turns 1 s into the reveal (its icon's width to nothing) and shows its currency and sparks at 1.16 s,
    // with the "duplicate" text popping in and away.
    EXPECT_FALSE(CollectionsViewParts::IsShown(cards[1], "Duplicate"));
    RunFor(0.3);
    EXPECT_TRUE(CollectionsViewParts::IsShown(cards[1], "Duplicate"));
    EXPECT_TRUE(CollectionsViewParts::IsShown(cards[1], "Sparks"));
    EXPECT_NEAR(cards[1]->FindChild("Icon")->GetTransform()->LocalScale().x, 0.0f, 1e-3);
    EXPECT_EQ(cards[0]->FindChild("Icon")->GetTransform()->LocalScale().x, 1.0f) << "only card 2 turns";
    RunFor(0.4);
    EXPECT_TRUE(CollectionsViewParts::IsShown(cards[1], "DuplicateText"));
    // Collect with 4 cards: T = 1.44 s, the popup closes T + 1.3 s + the 0.25 s clip later.
    EXPECT_FLOAT_EQ(CollectionEventRewardPopup::FlyOutSeconds(4), 1.44f);
    Press("Window/Collect");
    Press("Window/Collect");
    RunFor(2.9);
    EXPECT_TRUE(Open());
    RunFor(0.4);
    EXPECT_FALSE(Open());
    EXPECT_EQ(ends, (std::vector<std::string>{"Garden from 0 states"}));
}

TEST_F(CollectionEventRewardPopupTest, ThreeMilestonesShowInARowThenTheChainEndsOnce) {
    chain->RunDoubleCurrencyTutorial = true;
    chain->ItemsStateBeforeRewards = {{1, 0}, {2, 0}};
    const auto milestones = Milestones(3);
    // Each milestone's states follow from the ones before it.
    EXPECT_EQ(milestones[1]->PreviousCampaignItemsStates.at(1), 1);
    EXPECT_EQ(milestones[2]->Title, "Milestone 3");
    Run(CollectionEventRewardPopupAction::Start(chain, milestones, world.MakeFunnel()));
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(Open()) << shown;
        RunFor(3.5);
        Press("Window/Collect");
        RunFor(4);
        world.queue.Pump();
        ASSERT_FALSE(Open()) << shown;
        if (shown < 2) {
            ASSERT_EQ(next.size(), static_cast<std::size_t>(shown + 1));
            EXPECT_TRUE(ends.empty());
            Run(next.back());
        }
    }
    EXPECT_EQ(next.size(), 2u);
    EXPECT_EQ(ends, (std::vector<std::string>{"Garden with the tutorial from 2 states"}));
    EXPECT_TRUE(chain->Remaining.empty());
    EXPECT_FALSE(chain->RunDoubleCurrencyTutorial);
    EXPECT_TRUE(chain->ItemsStateBeforeRewards.empty());
}

TEST_F(CollectionEventRewardPopupTest, ASkipOnTheFirstDropsTheOthersAndEndsTheRevealWithThePopup) {
    Run(CollectionEventRewardPopupAction::Start(chain, Milestones(3), world.MakeFunnel()));
    // During the reveal (from 1.98 s; "Collect" would come at 2.48 s).
    RunFor(2.2);
    Press("Window/Skip");
    RunFor(0.5);
    world.queue.Pump();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(ends.size(), 1u);
    // The skip is the chain's only: the record is reset for the next chain.
    EXPECT_FALSE(chain->SkipRewardQueue);
    EXPECT_TRUE(chain->Remaining.empty());
    // Nothing of the skipped reveal runs on the closed (kept) popup.
    ASSERT_NE(Popup(), nullptr);
    RunFor(4);
    EXPECT_TRUE(Popup()->Revealed().empty());
    EXPECT_FALSE(Shown("Window/Collect"));
    // A new chain runs in full.
    Run(CollectionEventRewardPopupAction::Start(chain, Milestones(2), world.MakeFunnel()));
    RunFor(3.5);
    Press("Window/Collect");
    RunFor(4);
    world.queue.Pump();
    EXPECT_EQ(next.size(), 1u);
}

TEST_F(CollectionEventRewardPopupTest, AMilestoneWithoutItemsIsLoggedAndTheChainGoesOn) {
    auto milestones = Milestones(2);
    milestones[0]->ItemsRewardData = CollectionEventsReward{};
    Run(CollectionEventRewardPopupAction::Start(chain, milestones, world.MakeFunnel()));
    RunFor(1);
    world.queue.Pump();
    EXPECT_FALSE(Open());
    ASSERT_EQ(next.size(), 1u);
    std::size_t logged = 0;
    for (const auto& message : world.logs->Messages()) {
        logged += message.find("has no items to show") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1u);
    EXPECT_EQ(CollectionEventRewardPopupAction::Start(chain, {}, world.MakeFunnel()), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
