// The weekly bonus popup through its placement, on the game's layout, with the feature over a manual clock: the
// sentence's cells, the reveal of newly received letters 1.2 s later with the bar, the claim (paid once, presented
// only when the inventory took it), the tutorial once, the font lock, the timer, the lobby button and the in-level
// counter.

#include "store/actions/StoreActionTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"

#include "rewards/popups/WeeklyBonusButtonController.h"
#include "rewards/popups/WeeklyBonusPopup.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::WeeklyBonusAction;
using Presentation::WeeklyBonusLetterCellController;
using Presentation::WeeklyBonusPopup;
using CellStates = WeeklyBonusLetterCellController::CellStates;

// The tooltip test spells this amount out as +750 Coins, so the two have to change together.
constexpr std::int64_t WeeklyPopupCoins = 750;

// Tests call Configure, then Start, then Award, then Open. The config must be in the records
// before Start initializes the feature, and the popup's services and placement exist only after
// Start. What the popup asks of the game is recorded in fonts, presented and plays. Step counts
// tenths of a second, so Step(6) is 0.6 s.
class WeeklyBonusPopupTest : public StoreActionTest {
protected:
    WeeklyBonusPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        WeeklyBonusPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::weekly_bonus, "weekly_bonus_popup.json");
        weekly.services->Add<Data::IDataProvider>(weekly.records);
        weekly.segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
    }
    // The popup's services are static and their lambdas hold this fixture, so they are replaced by
    // empty ones before the scene and the members go.
    ~WeeklyBonusPopupTest() override {
        WeeklyBonusPopup::SetServices({});
        ReleaseScene();
    }

    // An end of 0 means a campaign without an end. With rewarded false the campaign carries no
    // reward SKUs, so a claim has nothing to add to the inventory.
    void Configure(std::vector<std::string> set, std::int64_t end = 0, bool rewarded = true) {
        WeeklyBonusConfig config;
        config.letters.emplace();
        std::int32_t id = 0;
        // Ids count from 1 in this order: B 1, O 2, N 3, U 4, S 5, T 6, H 7, E 8. The tests award
        // letters by these numbers, so BUS is 1, 4 and 5.
        for (const char* letter : {"B", "O", "N", "U", "S", "T", "H", "E"}) {
            config.letters->push_back({++id, letter, ""});
        }
        WeeklyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.st = DateTimeUtility::ToUnixTimestamp(weekly.clock->UtcNow()) - 60;
        campaign.et = end;
        campaign.ldp = std::vector<std::int32_t>{100};
        campaign.set = std::move(set);
        if (rewarded) {
            // The list alternates SKU and amount, here a single pair.
            campaign.r.skus = {static_cast<std::int64_t>(SkuId::Coins), WeeklyPopupCoins};
        }
        config.c.emplace();
        config.c->push_back(campaign);
        weekly.records->Set("weeklyBonus", config);
    }
    void Start() {
        feature = std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(weekly.services),
                                                       SkuCatalog::Default(), "");
        weekly.Pump(feature->InitializeAsync({}));
        Presentation::WeeklyBonusPopupServices services;
        // Looks the member up at each call instead of keeping the feature the popup was given
        // first.
        services.Feature = [this] { return feature; };
        // Returns a finished task, so the popup never waits for a font, and the log keeps locks
        // and unlocks in the order they came.
        services.LockFont = [this](std::string language, CancellationToken) {
            fonts.push_back("lock " + language);
            return Task<>::CompletedTask();
        };
        services.UnlockFont = [this](const std::string& language) { fonts.push_back("unlock " + language); };
        services.PresentReward = [this](const SkuBundle& reward, Popups::FunnelPtr) {
            presented.push_back(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
        };
        services.PlayNextLevel = [this] { ++plays; };
        WeeklyBonusPopup::SetServices(std::move(services));
        WeeklyBonusAction::RegisterPlacements(*placements, [this] { return feature; });
    }
    // The id travels as the SKU's amount and names the letter; it is not a quantity.
    void Award(std::int32_t id) {
        weekly.player->Inventory().Add(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, id),
                                       SkuTransactionContext("InGameReward", "Level", nullptr));
    }
    // Opens through the placement, as the game does, and not through the manager. The result is
    // null when the popup is not loaded, so callers check it.
    WeeklyBonusPopup* Open() {
        placements->Invoke(WeeklyBonusAction::Placement, std::make_shared<PlacementArgs>(nullptr));
        // Past a hiding showing's animation, and 0.6 s into the new showing at most.
        Step(6);
        return dynamic_cast<WeeklyBonusPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::weekly_bonus));
    }
    // Invokes the click directly and does not ask whether the button is visible or covered. The
    // assertion ends only this helper, and the test goes on after a missing path.
    void Press(WeeklyBonusPopup& popup, const char* path) {
        Engine::GameObject* found = popup.GetGameObject()->FindChild(path);
        ASSERT_NE(found, nullptr) << path;
        found->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    }
    std::string Label(WeeklyBonusPopup& popup, const char* path) {
        Engine::GameObject* found = popup.GetGameObject()->FindChild(path);
        // A missing child gives a question mark, so the comparison in the test fails with a
        // readable value instead of using a null pointer.
        return found != nullptr ? found->GetComponent<Engine::UI::TextLabel>()->Text() : std::string("?");
    }
    std::vector<std::string> Screen() { return Engine::Frontend::ScreenReader::Read(*ui).lines; }
    // Matches a part of a line, so a cell row is found even when the reader puts other text around
    // it.
    bool OnScreen(const std::string& text) {
        const auto lines = Screen();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::int64_t Coins() const { return weekly.player->Inventory().GetAmount(SkuId::Coins); }

    Features::Testing::FrameworkFixture weekly;
    std::shared_ptr<WeeklyBonusFeature> feature;
    std::vector<std::string> fonts;
    std::vector<std::int64_t> presented;
    int plays = 0;
};

TEST_F(WeeklyBonusPopupTest, LettersReceivedSinceTheLastShowingRevealWithTheBarAfterTheDelay) {
    Configure({"en", "BONUS"});
    Start();
    Award(5);
    // Makes S an old letter: it stays in the inventory but leaves the list of new ones. Only B, O
    // and N are left to reveal.
    feature->ClearLastReceivedItemsList();
    for (const std::int32_t id : {1, 2, 3}) {
        Award(id);
    }
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The label counts all four received letters at once. The bar starts without the three new
    // ones, 4 - 3 = 1, and catches up with the reveal.
    EXPECT_EQ(Label(*popup, "Window/Progress"), "4/5");
    EXPECT_EQ(popup->SliderValue(), 1.0f) << "three short of the count";
    EXPECT_EQ(popup->Cell(0, 4)->State(), CellStates::Showing) << "S was revealed before";
    for (const std::int32_t column : {0, 1, 2}) {
        EXPECT_EQ(popup->Cell(0, column)->State(), CellStates::Empty) << column;
    }
    EXPECT_EQ(popup->Cell(0, 3)->State(), CellStates::Empty) << "U is still missing";
    EXPECT_TRUE(OnScreen("_ _ _ _ S")) << "the grid reads as a row of cells";
    // Opening takes the letters off the list, so a later showing would not reveal them again.
    EXPECT_TRUE(feature->LastReceivedLetterItems().empty()) << "revealed once";

    // Open used at most 0.6 s, so this reaches 1.0 s, short of the 1.2 s delay. The next four
    // steps reach 1.4 s and pass it.
    Step(4);
    EXPECT_EQ(popup->Cell(0, 0)->State(), CellStates::Empty) << "not before 1.2 s";
    Step(4);
    for (const std::int32_t column : {0, 1, 2}) {
        EXPECT_EQ(popup->Cell(0, column)->State(), CellStates::Showing) << column;
    }
    EXPECT_EQ(popup->Cell(0, 3)->State(), CellStates::Empty);
    // The bar starts at about 1.2 s and needs 0.35 s, so it ends near 1.55 s; these steps go past
    // that.
    Step(3);
    EXPECT_EQ(popup->SliderValue(), 4.0f) << "the bar fills in 0.35 s";
    EXPECT_TRUE(OnScreen("B O N _ S"));
    // Four of five letters is not a full sentence, so the popup offers another level and no claim.
    EXPECT_TRUE(popup->IsPlayShown());
    EXPECT_FALSE(popup->IsClaimShown());

    Press(*popup, "Window/ReadyToPlay/PlayButton");
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(WeeklyBonusPopupTest, TheClaimPaysOncePresentsTheRewardAndHidesTheButtonNextTime) {
    Configure({"en", "BUS"});
    Start();
    for (const std::int32_t id : {1, 4, 5}) {
        Award(id);
    }
    // The claim is measured against the balance before it, so the test does not depend on what the
    // player starts with.
    const std::int64_t coins = Coins();
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsClaimShown());
    EXPECT_FALSE(popup->IsPlayShown());
    Press(*popup, "Window/RewardState/ClaimButton");
    EXPECT_EQ(Coins(), coins + WeeklyPopupCoins);
    EXPECT_EQ(presented, (std::vector<std::int64_t>{WeeklyPopupCoins}));
    EXPECT_FALSE(popup->IsShowing());
    // One second for the hiding to finish, so that the next Open gets a new showing and not the
    // closing one.
    Step(10);

    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsClaimShown()) << "claimed: the reward state without its button";
    // The button is gone, so the claim is called directly. This checks that the claim itself
    // refuses a second payment and does not rely on the hidden button.
    popup->ClaimReward();
    EXPECT_EQ(Coins(), coins + WeeklyPopupCoins) << "paid once";
    EXPECT_EQ(presented.size(), 1u);
}

TEST_F(WeeklyBonusPopupTest, TheRewardsTooltipListsTheRewardUntilABlockerPressAndStartsClosedAtTheNextShowing) {
    Configure({"en", "BUS"});
    Start();
    // No letter has been awarded: the reward can be looked up before the sentence is complete.
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsRewardTooltipShown());
    EXPECT_TRUE(OnScreen("] Reward"));
    Press(*popup, "Window/Reward");
    EXPECT_TRUE(popup->IsRewardTooltipShown());
    EXPECT_EQ(Label(*popup, "Window/RewardTooltip/Text"), "+750 Coins");
    EXPECT_TRUE(OnScreen("+750 Coins")) << "the player reads the reward";
    Press(*popup, "Window/RewardBlocker");
    EXPECT_FALSE(popup->IsRewardTooltipShown());
    // The blocker has to go with the tooltip, since it exists to catch the press that closes it.
    EXPECT_FALSE(popup->GetGameObject()->FindChild("Window/RewardBlocker")->ActiveSelf());

    // Left open when the popup closes: the next showing starts without it, and one press opens it once.
    Press(*popup, "Window/Reward");
    Press(*popup, "Window/CloseButton");
    Step(10);
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsRewardTooltipShown());
    // One press to open and one to close must be enough. Presses handled twice after reopening
    // would upset this pair.
    Press(*popup, "Window/Reward");
    Press(*popup, "Window/RewardBlocker");
    EXPECT_FALSE(popup->IsRewardTooltipShown()) << "the blocker closes it again at the next showing";
}

TEST_F(WeeklyBonusPopupTest, AClaimTheInventoryRefusesIsNotPresentedAndTheButtonStays) {
    Configure({"en", "BUS"}, 0, false);
    Start();
    // The sentence is complete, so the claim button shows and the empty reward is the only thing
    // that stops the claim.
    for (const std::int32_t id : {1, 4, 5}) {
        Award(id);
    }
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Press(*popup, "Window/RewardState/ClaimButton");
    EXPECT_TRUE(presented.empty()) << "nothing added: no presentation";
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->IsClaimShown());
    // The campaign is not marked as collected, so the player keeps the right to claim after a
    // refusal.
    EXPECT_FALSE(feature->CurrentCampaign()->IsRewardCollected());
}

TEST_F(WeeklyBonusPopupTest, TheTutorialOpensOnceAfterASecondAndTheFontIsHeldWhileShowing) {
    Configure({"en", "THE SUN"});
    Start();
    Award(6);
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(fonts, (std::vector<std::string>{"lock en"}));
    EXPECT_FALSE(popup->IsTutorialOpen());
    // The popup was at most 0.6 s old and still without the tutorial; 1.1 s more takes it past the
    // one second after which it opens.
    Step(11);
    EXPECT_TRUE(popup->IsTutorialOpen());
    // Already finished when the tutorial opens, before Continue is pressed, so closing the popup
    // early does not bring it back.
    EXPECT_TRUE(feature->IsTutorialFinished());
    Press(*popup, "Window/Tutorial/ContinueButton");
    EXPECT_FALSE(popup->IsTutorialOpen());
    EXPECT_EQ(Label(*popup, "Window/Timer"), "No end") << "a campaign without an end counts nothing down";
    Press(*popup, "Window/CloseButton");
    EXPECT_EQ(fonts, (std::vector<std::string>{"lock en", "unlock en"}));
    Step(10);

    popup = Open();
    ASSERT_NE(popup, nullptr);
    // Well past the second after which the first showing opened it, so a tutorial still waiting
    // would have appeared by now.
    Step(15);
    EXPECT_FALSE(popup->IsTutorialOpen()) << "once per player";
    Press(*popup, "Window/TutorialButton");
    EXPECT_TRUE(popup->IsTutorialOpen()) << "its button opens it at any time";
}

TEST_F(WeeklyBonusPopupTest, ACampaignEndingWhileShowingReadsZeroAndItsClaimDoesNothing) {
    // Ends five seconds from now: still running when the popup opens, and one second past its end
    // after the clock advances by six.
    Configure({"en", "BUS"}, DateTimeUtility::ToUnixTimestamp(weekly.clock->UtcNow()) + 5);
    Start();
    for (const std::int32_t id : {1, 4, 5}) {
        Award(id);
    }
    const std::int64_t coins = Coins();
    WeeklyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    weekly.clock->Advance(std::chrono::seconds(6));
    // The clock jump alone redraws nothing; the popup needs frames to notice the end and refresh
    // its timer.
    Step(12);
    EXPECT_EQ(Label(*popup, "Window/Timer"), "00:00");
    // All letters are there and nothing was claimed, so the ended campaign is the only reason left
    // for the balance to stay.
    popup->ClaimReward();
    EXPECT_EQ(Coins(), coins) << "the campaign was dropped";
}

TEST_F(WeeklyBonusPopupTest, TheLobbyButtonFollowsTheCampaignAndTheCounterCountsFlyingLetters) {
    Configure({"en", "BONUS THE"});
    Start();
    Engine::GameObject* holder = Engine::GameObject::Create("Holder", container);
    Engine::GameObject* view = Engine::GameObject::Create("WeeklyBonusButton", holder);
    view->AddComponent<Engine::UI::Button>();
    Engine::GameObject* caption = Engine::GameObject::Create("Caption", view);
    Engine::GameObject::Create("Label", caption)->AddComponent<Engine::UI::TextLabel>()->SetText("Weekly bonus");
    Engine::GameObject::Create("Timer", view)->AddComponent<Engine::UI::TextLabel>();
    auto* controller = holder->AddComponent<Presentation::WeeklyBonusButtonController>();
    std::vector<std::string> invoked;
    Presentation::WeeklyBonusButtonServices services;
    services.Feature = [this] { return feature; };
    // Records the placement and whether a funnel came with it, and returns true as if the popup
    // had been opened.
    services.InvokeIfNotBusy = [&invoked](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
        invoked.push_back(placement + (funnel ? " with a funnel" : ""));
        return true;
    };
    controller->SetServices(std::move(services));
    controller->SetView(view);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(view->FindChild("Timer")->GetComponent<Engine::UI::TextLabel>()->Text(), "No end");
    controller->OnPressed();
    EXPECT_EQ(invoked, (std::vector<std::string>{"WeeklyBonus with a funnel"}));

    // Eight letters to collect: B, O, N, U, S, T, H, E.
    for (const std::int32_t id : {1, 2, 3, 4}) {
        Award(id);
    }
    // Four received plus letter 5 in flight gives 5 of 8. The inventory does not change, and the
    // letter is counted only in the returned text.
    EXPECT_EQ(Presentation::WeeklyGameSwitcherCounter::UpdateCounter(*feature, 5, 1), "5/8") << "one in flight";
    // Letter 2 is already among the four. An empty result means leave the label alone, which
    // differs from returning the same text again.
    EXPECT_EQ(Presentation::WeeklyGameSwitcherCounter::UpdateCounter(*feature, 2, 1), std::nullopt)
        << "a letter already received changes nothing";

    for (const std::int32_t id : {5, 6, 7, 8}) {
        Award(id);
    }
    // No frames run in this test, so the button is told to refresh before its caption is read.
    controller->UpdateState();
    EXPECT_EQ(caption->FindChild("Label")->GetComponent<Engine::UI::TextLabel>()->Text(), "Claim");
    // Claims through the feature itself, without the popup, so the caption can only follow the
    // campaign's own state.
    ASSERT_TRUE(feature->SetRewardClaimed(*feature->CurrentCampaign()->Reward(), nullptr));
    controller->UpdateState();
    EXPECT_FALSE(caption->ActiveSelf()) << "claimed: the caption goes";

    std::string letter;
    std::string image;
    // Id -2 is the placeholder and gives a blank letter, while -1 and 99 belong to no letter and
    // return false. Being negative is therefore not enough to count as the placeholder.
    ASSERT_TRUE(Presentation::WeeklyBonusSkuItemText::TryGetLetter(*feature, -2, letter, image));
    EXPECT_EQ(letter, " ") << "the placeholder is a blank letter";
    EXPECT_FALSE(Presentation::WeeklyBonusSkuItemText::TryGetLetter(*feature, -1, letter, image));
    EXPECT_FALSE(Presentation::WeeklyBonusSkuItemText::TryGetLetter(*feature, 99, letter, image));
}

} // namespace
} // namespace Corvella::Tillora::Testing
