// The level's brilliance bar: each found word's points go into the campaign's open level with the word's funnel, fly
// in (after the first won level) and land on the bar, the plain fly after 0.75 s, the praise fly of the second word
// in a row (its praise localized) after its wait and flight; the bar at 0 when a level starts and hidden without a
// running campaign.

#include "wordgame/screen/BrillianceLevelReward.h"

#include "features/framework/FrameworkTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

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
        services->Localized = [this](const std::string& key, const std::string& defaultText) {
            const auto found = texts.find(key);
            return found != texts.end() ? found->second : defaultText;
        };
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
    std::map<std::string, std::string> texts;
    std::shared_ptr<const Funnel> wordFunnel = Funnel::Create("level", "word", "BrilliancePoints");
};

// How long a fly waits hidden, and when it lands on the bar.
float BarFlyHiddenSeconds(bool praise) {
    return praise ? BrillianceLevelRewardView::PraiseDelaySeconds : 0.0f;
}
float BarFlyLandingSeconds(bool praise) {
    return praise ? BrillianceLevelRewardView::PraiseDelaySeconds + BrillianceLevelRewardView::PraiseFlightSeconds
                  : BrillianceLevelRewardView::SoloSeconds;
}
float BarFlyGoneSeconds(bool praise) {
    return BarFlyLandingSeconds(praise) + (praise ? BrillianceLevelRewardView::PraiseLandingSeconds : 0.0f);
}

TEST_F(BrillianceLevelRewardTest, EachWordFliesItsPointsInAndTheBarShowsThemOnceLanded) {
    StartLevel();
    EXPECT_EQ(Bar(), "Brilliance 0");
    struct Step {
        std::int32_t streak;
        const char* fly;
        const char* before;
        const char* after;
    };
    // Three words in a row, then a word after a wrong one; frames of 1/60 s.
    constexpr float Frame = 1.0f / 60.0f;
    for (const Step s :
         {Step{1, "+10", "Brilliance 0", "Brilliance 10"}, Step{2, "X15 Great!", "Brilliance 10", "Brilliance 25"},
          Step{3, "+20", "Brilliance 25", "Brilliance 45"}, Step{1, "+10", "Brilliance 45", "Brilliance 55"}}) {
        const bool praise = s.streak == 2;
        controller->OnWordsInRow(s.streak, wordFunnel);
        EXPECT_EQ(Fly(), s.fly);
        float elapsed = 0;
        // Each frame checks where the fly is (the frames next to a step may fall either side of it).
        const auto near = [&elapsed](float step) { return std::abs(elapsed - step) < Frame * 1.5f; };
        while (view->IsFlying()) {
            if (!near(BarFlyHiddenSeconds(praise))) {
                EXPECT_EQ(Flying(), elapsed > BarFlyHiddenSeconds(praise)) << s.fly << " at " << elapsed << " s";
            }
            if (!near(BarFlyLandingSeconds(praise))) {
                EXPECT_EQ(Bar(), elapsed > BarFlyLandingSeconds(praise) ? s.after : s.before)
                    << s.fly << " at " << elapsed << " s";
            }
            view->Advance(Frame);
            elapsed += Frame;
        }
        EXPECT_NEAR(elapsed, BarFlyGoneSeconds(praise), Frame) << s.fly;
        EXPECT_FALSE(Flying()) << s.fly;
        EXPECT_EQ(Bar(), s.after);
    }
    EXPECT_EQ(campaign_->LevelBalance(), 55);
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::Brilliance), 0) << "paid only at the level's win";
}

// With animators, the plain fly plays the bar's "receive_solo"; the praise fly plays the bar's "in", the main
// animator's "fly" once that clip has run (the fly showing that much later) and the bar's "receive" as it lands.
TEST_F(BrillianceLevelRewardTest, TheAnimatorsPlayTheirStatesAndThePraiseWaitsForTheBarsIn) {
    constexpr float BarIn = 0.2f;
    auto* bar = view->GetGameObject()->AddComponent<Engine::AnimatorComponent>();
    for (const char* state : {BrillianceLevelRewardView::BarInState, BrillianceLevelRewardView::BarReceiveState,
                              BrillianceLevelRewardView::BarReceiveSoloState}) {
        const float length = std::string(state) == BrillianceLevelRewardView::BarInState ? BarIn : 0.1f;
        bar->GetAnimator().AddState({.name = state, .length = length});
    }
    auto* main = view->_fly->AddComponent<Engine::AnimatorComponent>();
    main->GetAnimator().AddState({.name = BrillianceLevelRewardView::MainFlyState, .length = 0.5f});
    view->_barAnimator.Reset(bar);
    view->_mainAnimator.Reset(main);
    StartLevel();
    const auto barState = [bar] { return bar->GetAnimator().CurrentStateName(); };
    const auto mainState = [main] { return main->GetAnimator().CurrentStateName(); };

    controller->OnWordsInRow(1, wordFunnel);
    EXPECT_EQ(barState(), BrillianceLevelRewardView::BarReceiveSoloState);
    view->Advance(BrillianceLevelRewardView::SoloSeconds + 0.01f);
    EXPECT_EQ(Bar(), "Brilliance 10");
    EXPECT_EQ(mainState(), "") << "the plain fly has no main state";

    controller->OnWordsInRow(2, wordFunnel);
    EXPECT_EQ(barState(), BrillianceLevelRewardView::BarInState);
    view->Advance(BarIn - 0.05f);
    EXPECT_EQ(mainState(), "");
    view->Advance(0.1f);
    EXPECT_EQ(mainState(), BrillianceLevelRewardView::MainFlyState);
    view->Advance(BrillianceLevelRewardView::PraiseDelaySeconds - 0.1f);
    EXPECT_FALSE(Flying()) << "the praise waits its delay after the bar's in";
    view->Advance(0.1f);
    EXPECT_TRUE(Flying());
    EXPECT_EQ(barState(), BrillianceLevelRewardView::BarInState);
    view->Advance(BrillianceLevelRewardView::PraiseFlightSeconds + 0.01f);
    EXPECT_EQ(barState(), BrillianceLevelRewardView::BarReceiveState);
    EXPECT_EQ(Bar(), "Brilliance 25");
    // Landed (a few hundredths of a second ago), it swells a little, then shrinks away.
    view->Advance(0.02f);
    EXPECT_GT(view->_fly->GetTransform()->LocalScale().x, 1.0f);
    view->Advance(0.2f);
    EXPECT_LT(view->_fly->GetTransform()->LocalScale().x, 0.6f);
    view->Advance(0.1f);
    EXPECT_FALSE(Flying());
    controller->OnWordsInRow(1, wordFunnel);
    EXPECT_FLOAT_EQ(view->_fly->GetTransform()->LocalScale().x, 1.0f) << "the next fly at its own scale";
}

TEST_F(BrillianceLevelRewardTest, ThePraiseIsLocalizedAndTheWordsPointsCarryTheWordsFunnel) {
    texts[BrillianceLevelRewardView::PraiseKey] = "Super!";
    std::vector<std::shared_ptr<const Funnel>> funnels;
    auto awarded = player->Inventory().ItemAwarded().Subscribe(
        [&funnels](PlayerInventory&, const SkuItemAwardedEventArgs& args) { funnels.push_back(args.Funnel()); });
    // No level transaction is open (the level began before the campaign ran): the points are paid at once.
    controller->OnLevelStarted();
    controller->OnWordsInRow(1, wordFunnel);
    controller->OnWordsInRow(2, wordFunnel);
    EXPECT_EQ(Fly(), "X15 Super!");
    ASSERT_EQ(funnels.size(), 2u);
    for (const auto& funnel : funnels) {
        EXPECT_EQ(funnel, wordFunnel);
    }
}

TEST_F(BrillianceLevelRewardTest, AWordDuringAFlyLandsTheFirstAtOnce) {
    StartLevel();
    controller->OnWordsInRow(1, wordFunnel);
    controller->OnWordsInRow(2, wordFunnel);
    EXPECT_EQ(Bar(), "Brilliance 10");
    EXPECT_EQ(Fly(), "X15 Great!");
    view->Advance(BarFlyLandingSeconds(true) + 0.01f);
    EXPECT_EQ(Bar(), "Brilliance 25");
}

TEST_F(BrillianceLevelRewardTest, BeforeTheFirstWonLevelThePointsCountWithoutAFly) {
    lastWon = 0;
    StartLevel();
    controller->OnWordsInRow(1, wordFunnel);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Bar(), "Brilliance 10");
    controller->OnWordsInRow(2, wordFunnel);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Bar(), "Brilliance 25");
}

TEST_F(BrillianceLevelRewardTest, ALevelStartShowsTheBarAtZeroAndNoCampaignHidesIt) {
    StartLevel();
    controller->OnWordsInRow(1, wordFunnel);
    campaign_->EndLevel(false, Funnel::CreateDefault());
    StartLevel();
    EXPECT_FALSE(Flying()) << "the last level's fly is dropped";
    EXPECT_EQ(Bar(), "Brilliance 0");
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());

    running = false;
    controller->OnLevelStarted();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    controller->OnWordsInRow(1, wordFunnel);
    EXPECT_EQ(campaign_->LevelBalance(), 0) << "no campaign runs: nothing is counted";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
