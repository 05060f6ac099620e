// The level's brilliance bar: each found word's points go into the campaign's open level, fly in (after the first
// won level) and land on the bar; the praise fly of the second word in a row; the bar at 0 when a level starts and
// hidden without a running campaign.

#include "wordgame/screen/BrillianceLevelReward.h"

#include "features/framework/FrameworkTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Presentation {
namespace {

class BrillianceLevelRewardTest : public Engine::Testing::EngineTest, public Features::Testing::FrameworkFixture {
protected:
    BrillianceLevelRewardTest() {
        BrilliancePointsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ppw = 10;
        campaign.si = 5;
        BrilliancePointsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("brilliance_points", config);
        feature = Features::AbstractFeature::Create<BrilliancePointsFeature>(Context());
        Pump(feature->InitializeAsync({}));
        EXPECT_TRUE(feature->TryGetCampaign(campaign_));

        Engine::GameObject* bar = Engine::GameObject::Create("Bar");
        view = bar->AddComponent<BrillianceLevelRewardView>();
        view->_barText.Reset(Engine::GameObject::Create("Value", bar)->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* fly = Engine::GameObject::Create("Fly", bar);
        view->_flyText.Reset(fly->AddComponent<Engine::UI::TextLabel>());
        fly->SetActive(false);
        view->_fly.Reset(fly);
        auto services = std::make_shared<BrillianceLevelRewardServices>();
        services->Campaign = [this] { return running ? campaign_.get() : nullptr; };
        services->LastWonLevel = [this] { return lastWon; };
        controller = bar->AddComponent<BrillianceLevelRewardController>(std::move(services));
        controller->_view.Reset(view);
    }

    std::string Bar() const { return view->_barText->Text(); }
    bool Flying() const { return view->_fly->ActiveSelf(); }
    std::string Fly() const { return view->_flyText->Text(); }
    void StartLevel() {
        campaign_->BeginLevel(Funnel::CreateDefault());
        controller->OnLevelStarted();
    }

    std::shared_ptr<BrilliancePointsFeature> feature;
    std::shared_ptr<BrilliancePointsCampaign> campaign_;
    BrillianceLevelRewardView* view = nullptr;
    BrillianceLevelRewardController* controller = nullptr;
    bool running = true;
    std::int32_t lastWon = 3;
};

TEST_F(BrillianceLevelRewardTest, EachWordFliesItsPointsInAndTheBarShowsThemOnceLanded) {
    StartLevel();
    EXPECT_EQ(Bar(), "Brilliance 0");
    struct Step {
        std::int32_t streak;
        const char* fly;
        const char* before;
        const char* after;
    };
    // Three words in a row, then a word after a wrong one.
    for (const Step s :
         {Step{1, "+10", "Brilliance 0", "Brilliance 10"}, Step{2, "X15 Great!", "Brilliance 10", "Brilliance 25"},
          Step{3, "+20", "Brilliance 25", "Brilliance 45"}, Step{1, "+10", "Brilliance 45", "Brilliance 55"}}) {
        controller->OnWordsInRow(s.streak);
        EXPECT_TRUE(Flying()) << s.fly;
        EXPECT_EQ(Fly(), s.fly);
        EXPECT_EQ(Bar(), s.before) << "the bar waits for the fly " << s.fly;
        view->Advance(BrillianceLevelRewardView::FlySeconds / 2);
        EXPECT_EQ(Bar(), s.before);
        view->Advance(BrillianceLevelRewardView::FlySeconds / 2);
        EXPECT_FALSE(Flying()) << s.fly;
        EXPECT_EQ(Bar(), s.after);
    }
    EXPECT_EQ(campaign_->LevelBalance(), 55);
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::Brilliance), 0) << "paid only at the level's win";
}

TEST_F(BrillianceLevelRewardTest, AWordDuringAFlyLandsTheFirstAtOnce) {
    StartLevel();
    controller->OnWordsInRow(1);
    controller->OnWordsInRow(2);
    EXPECT_EQ(Bar(), "Brilliance 10");
    EXPECT_EQ(Fly(), "X15 Great!");
    view->Advance(BrillianceLevelRewardView::FlySeconds);
    EXPECT_EQ(Bar(), "Brilliance 25");
}

TEST_F(BrillianceLevelRewardTest, BeforeTheFirstWonLevelThePointsCountWithoutAFly) {
    lastWon = 0;
    StartLevel();
    controller->OnWordsInRow(1);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Bar(), "Brilliance 10");
    controller->OnWordsInRow(2);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Bar(), "Brilliance 25");
}

TEST_F(BrillianceLevelRewardTest, ALevelStartShowsTheBarAtZeroAndNoCampaignHidesIt) {
    StartLevel();
    controller->OnWordsInRow(1);
    campaign_->EndLevel(false, Funnel::CreateDefault());
    StartLevel();
    EXPECT_FALSE(Flying()) << "the last level's fly is dropped";
    EXPECT_EQ(Bar(), "Brilliance 0");
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());

    running = false;
    controller->OnLevelStarted();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    controller->OnWordsInRow(1);
    EXPECT_EQ(campaign_->LevelBalance(), 0) << "no campaign runs: nothing is counted";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
