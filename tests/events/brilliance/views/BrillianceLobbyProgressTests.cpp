// The lobby's brilliance counter: hidden at 0 and without a campaign, the balance shown at once, held at what the
// player last saw after a won level, then counted up after the wait once the lobby is back; a lobby left during the
// wait is left alone and the wait starts again.

#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "features/framework/FrameworkTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora {
namespace {

constexpr auto Brilliance = static_cast<std::uint16_t>(SkuId::Brilliance);

class BrillianceLobbyProgressTest : public Engine::Testing::EngineTest, public Features::Testing::FrameworkFixture {
protected:
    BrillianceLobbyProgressTest() {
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

        Engine::GameObject* host = Engine::GameObject::Create("Counter");
        view = host->AddComponent<BrillianceLobbyProgressView>();
        Engine::GameObject* content = Engine::GameObject::Create("Content", host);
        view->_value.Reset(content->AddComponent<Engine::UI::TextLabel>());
        view->_content.Reset(content);
        auto services = std::make_shared<BrillianceLobbyProgressServices>();
        services->Counter = counter;
        services->Campaign = [this] { return running ? campaign_.get() : nullptr; };
        services->IsLobbyShown = [this] { return lobby; };
        controller = host->AddComponent<BrillianceLobbyProgressController>(std::move(services));
        controller->_view.Reset(view);
    }

    bool Shown() const { return view->_content->ActiveSelf(); }
    std::string Text() const { return view->_value->Text(); }
    void Pay(std::int32_t points) {
        feature->AddPoints(SkuBundle(SkuItem(Brilliance, points)), Funnel::CreateDefault());
    }
    // A level won with one word of 10 points, as the level flow plays it.
    void WinALevel() {
        lobby = false;
        counter->OnLobbyLeft(campaign_.get());
        campaign_->BeginLevel(Funnel::CreateDefault());
        controller->Advance(0.1f);
        campaign_->AddPointsForWord(0, Funnel::CreateDefault());
        counter->SetDoNotUpdateCounter(true);
        campaign_->EndLevel(true, Funnel::CreateDefault());
        controller->Advance(0.1f);
    }

    std::shared_ptr<BrilliancePointsFeature> feature;
    std::shared_ptr<BrilliancePointsCampaign> campaign_;
    std::shared_ptr<BrillianceLobbyCounter> counter = std::make_shared<BrillianceLobbyCounter>();
    BrillianceLobbyProgressView* view = nullptr;
    BrillianceLobbyProgressController* controller = nullptr;
    bool running = true;
    bool lobby = true;
};

TEST_F(BrillianceLobbyProgressTest, TheBalanceShowsAtOnceFromOnePointAndNotWithoutACampaign) {
    controller->Advance(0.1f);
    EXPECT_FALSE(Shown()) << "no points yet";
    Pay(52);
    controller->Advance(0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Brilliance 52");
    running = false;
    controller->Advance(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(BrillianceLobbyProgressTest, AWonLevelIsCountedUpAfterTheWaitOnceTheLobbyIsBack) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    EXPECT_EQ(campaign_->Balance(), 62);
    lobby = true;
    controller->Advance(0.1f);
    EXPECT_TRUE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 52") << "held at what the player saw";
    controller->Advance(BrillianceLobbyProgressController::CatchUpWaitSeconds - 0.2f);
    EXPECT_EQ(Text(), "Brilliance 52");
    controller->Advance(0.1f + BrillianceLobbyProgressController::CountSeconds / 2);
    EXPECT_EQ(Text(), "Brilliance 57") << "half way through the count";
    controller->Advance(BrillianceLobbyProgressController::CountSeconds);
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_FALSE(counter->DoNotUpdateCounter());
    EXPECT_EQ(counter->LastSeenBalance(), 62);

    // Back once more with nothing won: no count.
    lobby = false;
    counter->OnLobbyLeft(campaign_.get());
    controller->Advance(0.1f);
    lobby = true;
    controller->Advance(0.1f);
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 62");
}

TEST_F(BrillianceLobbyProgressTest, ALobbyLeftDuringTheWaitIsNotTouchedAndTheWaitStartsAgain) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    lobby = true;
    controller->Advance(BrillianceLobbyProgressController::CatchUpWaitSeconds - 0.5f);
    lobby = false;
    controller->Advance(5.0f);
    EXPECT_EQ(Text(), "Brilliance 52");
    EXPECT_TRUE(counter->DoNotUpdateCounter());
    lobby = true;
    controller->Advance(0.1f);
    controller->Advance(BrillianceLobbyProgressController::CatchUpWaitSeconds - 0.2f);
    EXPECT_EQ(Text(), "Brilliance 52") << "a new wait";
    controller->Advance(BrillianceLobbyProgressController::CountSeconds + 0.2f);
    EXPECT_EQ(Text(), "Brilliance 62");
}

TEST_F(BrillianceLobbyProgressTest, PointsTheLevelsVipRewardShowedAreTakenWithoutACount) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    counter->SetSkipAwardAnimation(true);
    lobby = true;
    controller->Advance(0.1f);
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_FALSE(counter->DoNotUpdateCounter());
}

} // namespace
} // namespace Corvella::Tillora
