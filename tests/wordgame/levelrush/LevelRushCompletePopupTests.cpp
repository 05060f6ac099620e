// The level rush's completion popup over its shipped layout and its action: shown only with unseen rewards and in
// the farm, the rewards since the last one ("+150 coins"), closed by "Collect" or by itself after 3 seconds, and the
// close clearing the unseen rewards so that the next return to the lobby shows nothing; where the rewards fly: the
// default position for coins, the running tournament's lobby icon for trophies; the flights themselves on the
// layout's clips: one item per unit earned, each leaving the value half a "react" clip after the one before, landing
// on the fly target and going back to the pool, the value counting down, and the hide sequence closing the popup;
// what shows around a coin reward (its picture, the glow, the title and slogan, "Tap to claim") and a trophy one,
// and a trophy reward shown outside the farm (the tournament's total made ready, a tap that flies nothing).

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushCompletePopup.h"
#include "wordgame/levelrush/LevelRushLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// The tournaments' lobby icons, objects of the test's scene handed out or not.
class FakeTournamentLobbyIcons final : public ITournamentLobbyIcons {
public:
    Engine::Transform* SoloTournamentIcon() override { return solo; }
    Engine::Transform* TeamsTournamentIcon() override { return team; }
    std::int32_t UnseenLobbyScore() const override { return unseen; }

    Engine::Transform* solo = nullptr;
    Engine::Transform* team = nullptr;
    std::int32_t unseen = 0;
};

class LevelRushCompletePopupTest : public Popups::Testing::PopupTest {
protected:
    explicit LevelRushCompletePopupTest(LevelRushTypes type = LevelRushTypes::SKU,
                                        const std::vector<Testing::RushStage>& stages = Testing::ThreeFiveSeven()) {
        if (type == LevelRushTypes::TROPHY) {
            // A trophy rush runs only beside running tournaments.
            rush.solo->tournament = std::make_shared<Testing::RushTournament>();
            rush.team->tournament = std::make_shared<Testing::RushTournament>();
        }
        rush.Configure({Testing::RushCampaign(1, type, stages)});
        feature = rush.Start();
        campaign = rush.Started(*feature);
        lobby->Register(rush.messenger);
        soloIcon = Engine::GameObject::Create("SoloTournamentIcon")->GetTransform();
        teamIcon = Engine::GameObject::Create("TeamsTournamentIcon")->GetTransform();
        auto loader = Popups::PopupLayouts::CreateLoader();
        auto main = std::make_shared<LevelRushMainPopupServices>();
        main->CurrentMode = [this] { return mode; };
        LevelRushLayouts::Register(*loader, nullptr, main, lobby, icons);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::level_rush_complete_popup,
                        std::string(LevelRushLayouts::CompleteLayout) + ".json");
    }
    // The icons first: the scene's release ends every object left in it, the icons with them.
    ~LevelRushCompletePopupTest() override {
        Engine::Object::DestroyImmediate(soloIcon->GetGameObject());
        Engine::Object::DestroyImmediate(teamIcon->GetGameObject());
        ReleaseScene();
    }

    std::shared_ptr<LevelRushCompletePopupAction> Action() {
        return std::make_shared<LevelRushCompletePopupAction>(campaign, GameMode::Vistara, nullptr,
                                                              Funnel::CreateDefault(), lobby, [this] { return mode; });
    }
    LevelRushCompletePopup* Popup() const {
        return dynamic_cast<LevelRushCompletePopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_complete_popup));
    }
    void WinLevels(int levels) {
        for (int i = 0; i < levels; ++i) {
            feature->PayWonLevel(rush.LevelFunnel());
        }
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushCampaign> campaign;
    // Shows the popup over three won levels, `seconds` run after the show; the popup shown, or none.
    LevelRushCompletePopup* ShowAfterThreeLevels(Task<>& shown, double seconds = 0.5) {
        campaign->ClearProgress(nullptr);
        WinLevels(3);
        // Held as the queue holds it while it runs.
        running = Action();
        shown = running->InvokeAsync(CancellationToken());
        Run(seconds);
        LevelRushCompletePopup* popup = Popup();
        return popup != nullptr && popup->IsShowing() ? popup : nullptr;
    }

    std::shared_ptr<LevelRushLobbyState> lobby = std::make_shared<LevelRushLobbyState>();
    std::shared_ptr<LevelRushCompletePopupAction> running;
    std::shared_ptr<FakeTournamentLobbyIcons> icons = std::make_shared<FakeTournamentLobbyIcons>();
    Engine::Transform* soloIcon = nullptr;
    Engine::Transform* teamIcon = nullptr;
    GameMode mode = GameMode::Vistara;
};

class LevelRushTrophyCompletePopupTest : public LevelRushCompletePopupTest {
protected:
    LevelRushTrophyCompletePopupTest()
        : LevelRushCompletePopupTest(LevelRushTypes::TROPHY, {{3, 4, 60, 100, 5}, {5, 3, 60, 150, 8}}) {}
};

// A trophy a level: three won levels fly three items, few enough for the hide sequence to end before the popup's
// own close.
class LevelRushFewTrophiesCompletePopupTest : public LevelRushCompletePopupTest {
protected:
    LevelRushFewTrophiesCompletePopupTest()
        : LevelRushCompletePopupTest(LevelRushTypes::TROPHY, {{3, 4, 60, 100, 1}, {5, 3, 60, 150, 2}}) {}
};

float RushFlyDistance(const Engine::Transform& a, const Engine::Transform& b) {
    const Engine::Vector3 p = a.Position();
    const Engine::Vector3 q = b.Position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

bool IsFlyItemActive(const Engine::ObjectPtr<LevelRushRewardFlyItem>& item) {
    return item && item->GetGameObject()->ActiveSelf();
}

int ActiveFlyItems(const LevelRushCompletePopup& popup) {
    int active = 0;
    for (const auto& item : popup.PoolItems()) {
        active += IsFlyItemActive(item) ? 1 : 0;
    }
    return active;
}

TEST_F(LevelRushCompletePopupTest, ShowsNothingWithoutUnseenRewardsOrOutsideTheFarm) {
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully()) << "nothing unseen";
    WinLevels(2);
    campaign->ResetProgress(nullptr);
    EXPECT_EQ(lobby->UnseenProgress(), 0) << "a reset before the lobby";
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    WinLevels(1);
    mode = GameMode::Word;
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(LevelRushCompletePopupTest, ShowsTheRewardsSinceTheLastOneAndItsCloseClearsThem) {
    EXPECT_FALSE(lobby->WasShowInSession());
    for (const bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collected" : "closed by itself");
        campaign->ClearProgress(nullptr);
        WinLevels(3);
        ASSERT_EQ(lobby->UnseenProgress(), 150);
        // The queue holds the action while it runs.
        const auto action = Action();
        Task<> shown = action->InvokeAsync(CancellationToken());
        Run(0.5);
        LevelRushCompletePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_EQ(popup->_customItemValue->Text(), "+150");
        EXPECT_EQ(popup->_itemName->Text(), "coins");
        EXPECT_FALSE(shown.IsCompleted());
        if (collect) {
            // Collect can be pressed once "in" and the tap-to-claim step have played; the coins then fly until the
            // popup closes by itself.
            Run(0.6);
            popup->_collectButton->Press();
            Run(2);
        } else {
            Run(2);
            EXPECT_TRUE(popup->IsShowing());
            Run(1);
        }
        Run(0.5);
        // Asked again: the manager may have released the popup once hidden.
        const auto* after = manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_complete_popup);
        EXPECT_FALSE(after != nullptr && after->IsShowing());
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(lobby->UnseenProgress(), 0);
        EXPECT_FALSE(lobby->UnseenSkuReward().has_value());
        EXPECT_TRUE(lobby->WasShowInSession());
    }
}

TEST_F(LevelRushCompletePopupTest, CoinsFlyToTheDefaultPositionWhateverTournamentsRun) {
    icons->solo = soloIcon;
    icons->team = teamIcon;
    Task<> shown;
    LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_skusOutPosition.Get(), nullptr) << "the layout's default position";
    EXPECT_EQ(popup->FlyTarget(), popup->_skusOutPosition.Get());
    Run(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(LevelRushTrophyCompletePopupTest, TrophiesFlyToTheSoloTournamentsIconElseTheTeamOnesElseTheDefault) {
    enum class Target { Solo, Team, Default };
    const struct {
        const char* name;
        bool solo;
        bool team;
        Target target;
    } cases[] = {
        {"both tournaments", true, true, Target::Solo},
        {"the solo one", true, false, Target::Solo},
        {"the team one", false, true, Target::Team},
        {"no icon in the lobby", false, false, Target::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        icons->solo = c.solo ? soloIcon : nullptr;
        icons->team = c.team ? teamIcon : nullptr;
        Task<> shown;
        // Before the value counts down (the trophies are collected by themselves).
        LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown, 0.1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_customItemValue->Text(), "+15") << "three levels of 5 trophies";
        EXPECT_EQ(popup->_itemName->Text(), "trophies");
        Engine::Transform* expected = c.target == Target::Solo   ? soloIcon
                                      : c.target == Target::Team ? teamIcon
                                                                 : popup->_skusOutPosition.Get();
        EXPECT_EQ(popup->FlyTarget(), expected);
        Run(3.4);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(lobby->UnseenProgress(), 0);
    }
}

TEST_F(LevelRushCompletePopupTest, CoinsFlyOneItemACoinFromTheValueToTheDefaultPositionOnceCollected) {
    Task<> shown;
    LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_flyStartTransform.Get(), nullptr);
    Engine::Transform* target = popup->FlyTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_GT(RushFlyDistance(*popup->_flyStartTransform, *target), 100) << "the layout's value and default position";
    ASSERT_EQ(popup->PoolItems().size(), 150u) << "one item for each of the 150 coins";
    EXPECT_EQ(ActiveFlyItems(*popup), 0);
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("in"));
    // "in" (0.3 s) and the tap-to-claim step (0.4 s, then 0.33 s) first.
    EXPECT_FALSE(popup->_collectButton->IsInteractable()) << "0.5 s after the show";
    Run(0.6);
    ASSERT_TRUE(popup->_collectButton->IsInteractable()) << "1.1 s after the show";
    popup->_collectButton->Press();
    EXPECT_FALSE(popup->_collectButton->IsInteractable()) << "collected once";
    // Half the "react" clip (24 frames at 60) between two items.
    ASSERT_FLOAT_EQ(popup->ItemStep(), 0.2f);
    const auto& items = popup->PoolItems();
    Run(0.1);
    EXPECT_EQ(ActiveFlyItems(*popup), 0) << "the first leaves 0.2 s after the collect";
    Run(0.1);
    ASSERT_TRUE(IsFlyItemActive(items[0]));
    EXPECT_FALSE(IsFlyItemActive(items[1]));
    EXPECT_LT(RushFlyDistance(*items[0]->GetGameObject()->GetTransform(), *popup->_flyStartTransform), 60)
        << "it leaves from the value";
    EXPECT_FLOAT_EQ(items[0]->GetGameObject()->GetTransform()->LocalScale().x, LevelRushCompletePopup::ItemScale);
    EXPECT_TRUE(items[0]->IsTrailVisible());
    EXPECT_EQ(items[0]->_customItem->Sprite(), "sku/Coins");
    EXPECT_EQ(items[0]->_customItemValue->Text(), "+50") << "each item shows the stage's reward";
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("react"));
    Run(0.2);
    EXPECT_TRUE(IsFlyItemActive(items[1])) << "the second 0.2 s later";
    EXPECT_NE(popup->_customItemValue->Text(), "+150") << "the value counts down";
    const std::size_t idle = popup->IdleItems();
    // The first item's arc (0.5 s) ends 0.7 s after the collect: on the target, back in the pool, trail off.
    Run(0.5);
    EXPECT_LT(RushFlyDistance(*items[0]->GetGameObject()->GetTransform(), *target), 1);
    EXPECT_GT(popup->IdleItems(), idle);
    EXPECT_FALSE(items[0]->IsTrailVisible());
    Run(0.4);
    EXPECT_FALSE(IsFlyItemActive(items[0])) << "scaled out and switched off";
    // The popup's own close, 3 s after the show, cuts the rest short: every item is back in the pool, switched off.
    Run(1.0);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    popup = Popup();
    if (popup != nullptr) {
        EXPECT_EQ(ActiveFlyItems(*popup), 0);
        EXPECT_EQ(popup->IdleItems(), 150u);
    }
    EXPECT_EQ(lobby->UnseenProgress(), 0);
}

float RushScaleOf(const Engine::ObjectPtr<Engine::Transform>& shape) {
    return shape->LocalScale().x;
}

TEST_F(LevelRushCompletePopupTest, ACoinRewardGlowsInPopsItsTitleThenTapToClaimAndCollectingTakesThemOut) {
    Task<> shown;
    LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown, 0.1);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_sku.Get(), nullptr);
    ASSERT_NE(popup->_background.Get(), nullptr);
    ASSERT_NE(popup->_titleSlogan.Get(), nullptr);
    ASSERT_NE(popup->_tapToClaim.Get(), nullptr);
    EXPECT_TRUE(popup->_sku->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->_sku->Sprite(), "sku/Coins");
    EXPECT_FALSE(popup->_customItem->GetGameObject()->ActiveSelf()) << "the item's own picture";
    EXPECT_TRUE(popup->_tapToClaim->GetGameObject()->Parent()->ActiveSelf());
    // 0.1 s: the glow on its way, the title waiting for its 0.2 s, nothing to claim yet.
    EXPECT_GT(popup->_background->GetColor().a, 0);
    EXPECT_LT(popup->_background->GetColor().a, LevelRushCompletePopup::BackgroundAlpha);
    EXPECT_EQ(RushScaleOf(popup->_title), 0);
    EXPECT_EQ(RushScaleOf(popup->_tapToClaim), 0);
    Run(0.2);
    EXPECT_GT(RushScaleOf(popup->_title), 0) << "popping in";
    EXPECT_EQ(RushScaleOf(popup->_titleSlogan), 0) << "waiting for its 0.35 s";
    Run(0.3);
    EXPECT_FLOAT_EQ(popup->_background->GetColor().a, LevelRushCompletePopup::BackgroundAlpha);
    EXPECT_FLOAT_EQ(RushScaleOf(popup->_title), 1) << "0.2 s + 0.33 s";
    EXPECT_EQ(RushScaleOf(popup->_tapToClaim), 0) << "not before \"in\" has played and 0.4 s more";
    Run(0.6);
    EXPECT_FLOAT_EQ(RushScaleOf(popup->_titleSlogan), 1);
    EXPECT_FLOAT_EQ(RushScaleOf(popup->_tapToClaim), 1) << "0.3 s + 0.4 s + 0.33 s";
    ASSERT_TRUE(popup->_collectButton->IsInteractable());
    popup->_collectButton->Press();
    Run(0.3);
    EXPECT_EQ(RushScaleOf(popup->_tapToClaim), 0) << "popped out in 0.24 s";
    EXPECT_FLOAT_EQ(RushScaleOf(popup->_title), 1) << "until the items leave, 0.2 s more";
    Run(0.6);
    EXPECT_EQ(popup->_background->GetColor().a, 0) << "faded out from the first item's leave, in 0.5 s";
    EXPECT_EQ(RushScaleOf(popup->_title), 0);
    Run(0.4);
    EXPECT_EQ(RushScaleOf(popup->_titleSlogan), 0);
}

TEST_F(LevelRushFewTrophiesCompletePopupTest, ATrophyRewardShowsItsTypesPictureWithoutGlowOrTapToClaim) {
    Task<> shown;
    LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown, 0.05);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_customItem.Get(), nullptr);
    EXPECT_TRUE(popup->_customItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->_customItem->Sprite(), "level_rush/trophy");
    EXPECT_FALSE(popup->_sku->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_background->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_tapToClaim->GetGameObject()->Parent()->ActiveSelf());
    Run(0.2);
    ASSERT_FALSE(popup->PoolItems().empty());
    EXPECT_EQ(popup->PoolItems().front()->_customItem->Sprite(), "level_rush/trophy") << "collected: they fly it too";
}

TEST_F(LevelRushTrophyCompletePopupTest, OutsideTheFarmATrophyRewardWaitsForItsTapAndFliesNothing) {
    icons->solo = soloIcon;
    icons->unseen = 40;
    WinLevels(3);
    ASSERT_EQ(lobby->UnseenProgress(), 15);
    mode = GameMode::Word;
    ASSERT_TRUE(
        manager->Show(Popups::PopupID::level_rush_complete_popup, std::make_shared<LevelRushPopupInData>(campaign)));
    Run(0.1);
    LevelRushCompletePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->SkipsCollect());
    EXPECT_EQ(popup->HeaderCount(), 25) << "the tournament's total before these 15";
    EXPECT_EQ(popup->_customHeaderItemValue->Text(), "25");
    EXPECT_FALSE(popup->_headerRoot->ActiveSelf()) << "made ready, hidden";
    EXPECT_EQ(popup->FlyTarget(), popup->_headerRoot->GetTransform());
    EXPECT_TRUE(popup->_customItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->_customItem->Sprite(), "level_rush/trophy");
    EXPECT_EQ(popup->_customItemValue->Text(), "+15");
    EXPECT_TRUE(popup->_collectButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_collectButton->IsInteractable()) << "no collect without a tap";
    Run(1.1);
    ASSERT_TRUE(popup->_collectButton->IsInteractable());
    EXPECT_FLOAT_EQ(popup->_tapToClaim->LocalScale().x, 1);
    popup->_collectButton->Press();
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("out")) << "the hide sequence at once";
    Run(0.1);
    EXPECT_EQ(ActiveFlyItems(*popup), 0) << "nothing flies";
    Run(0.5);
    // Asked again: the manager may have released the popup once hidden.
    popup = Popup();
    EXPECT_FALSE(popup != nullptr && popup->IsShowing()) << "closed once \"out\" has played, before its own 3 s";
}

TEST_F(LevelRushFewTrophiesCompletePopupTest, TrophiesFlyByThemselvesToTheIconAndTheHideSequenceClosesThePopup) {
    icons->solo = soloIcon;
    soloIcon->SetPosition({300, 900, 0});
    Task<> shown;
    LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->PoolItems().size(), 3u);
    const std::vector<Engine::ObjectPtr<LevelRushRewardFlyItem>> items = popup->PoolItems();
    // Collected without a tap 0.15 s after the show, its button hidden; the items show the trophies earned.
    EXPECT_FALSE(popup->_collectButton->GetGameObject()->ActiveSelf());
    Run(0.1);
    ASSERT_TRUE(IsFlyItemActive(items[0]));
    EXPECT_EQ(items[0]->_customItemValue->Text(), "+3");
    // Three items 0.2 s apart, 0.5 s each; the hide sequence after 1.5 x 0.8 s, "out" 0.2 s: closed before the
    // popup's own close at 3 s, every item landed on the solo icon by then.
    std::vector<float> landed;
    auto ended = popup->RewardSequenceEnded.Subscribe([&landed, &items, this] {
        for (const auto& item : items) {
            landed.push_back(item ? RushFlyDistance(*item->GetGameObject()->GetTransform(), *soloIcon) : -1);
        }
    });
    Run(1.6);
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "the hide sequence ended the popup";
    ASSERT_EQ(landed.size(), 3u);
    for (const float distance : landed) {
        EXPECT_TRUE(distance >= 0 && distance < 1) << distance;
    }
    EXPECT_EQ(lobby->UnseenProgress(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
