// The level rush's completion popup over its shipped layout and its action: shown only with unseen rewards and in
// the farm, the rewards since the last one ("+150 coins"), closed by "Collect" or by itself after 3 seconds, and the
// close clearing the unseen rewards so that the next return to the lobby shows nothing; where the rewards fly: the
// default position for coins, the running tournament's lobby icon for trophies.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushCompletePopup.h"
#include "wordgame/levelrush/LevelRushLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// The tournaments' lobby icons, objects of the test's scene handed out or not.
class FakeTournamentLobbyIcons final : public ITournamentLobbyIcons {
public:
    Engine::Transform* SoloTournamentIcon() override { return solo; }
    Engine::Transform* TeamsTournamentIcon() override { return team; }
    std::int32_t UnseenLobbyScore() const override { return 0; }

    Engine::Transform* solo = nullptr;
    Engine::Transform* team = nullptr;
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
        LevelRushLayouts::Register(*loader, nullptr, nullptr, lobby, icons);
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
    // Shows the popup over three won levels; the popup shown, or none.
    LevelRushCompletePopup* ShowAfterThreeLevels(Task<>& shown) {
        campaign->ClearProgress(nullptr);
        WinLevels(3);
        // Held as the queue holds it while it runs.
        running = Action();
        shown = running->InvokeAsync(CancellationToken());
        Run(0.5);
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
            popup->_collectButton->Press();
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
    popup->_collectButton->Press();
    Run(0.5);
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
        LevelRushCompletePopup* popup = ShowAfterThreeLevels(shown);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_customItemValue->Text(), "+15") << "three levels of 5 trophies";
        EXPECT_EQ(popup->_itemName->Text(), "trophies");
        Engine::Transform* expected = c.target == Target::Solo   ? soloIcon
                                      : c.target == Target::Team ? teamIcon
                                                                 : popup->_skusOutPosition.Get();
        EXPECT_EQ(popup->FlyTarget(), expected);
        popup->_collectButton->Press();
        Run(0.5);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(lobby->UnseenProgress(), 0);
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
