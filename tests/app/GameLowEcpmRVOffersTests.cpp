// The screens' low-eCPM offers over the root: without a registration no campaign runs and an asked offer is
// skipped; once the no-ads installer registered the composed offers, every question goes to them, and they are
// held by the screens' seam from then on (a placement action walking them outlives the root's registration).

#include "app/root/AM.h"

#include "app/root/AMTestSupport.h"

#include "app/GameLowEcpmRVOffers.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::App::Testing {
namespace {

class RunningCampaign final : public Tillora::LowEcpmRVCampaign {
public:
    double ecpm() const override { return 0.35; }
    bool IsReadyToPresent() const override { return true; }
};

class RegisteredOffers final : public Tillora::LowEcpmRVFeature {
public:
    bool TryGetCampaign(std::shared_ptr<const Tillora::LowEcpmRVCampaign>& campaign) const override {
        campaign = running;
        return true;
    }
    void Present(const std::string&, const std::string&, double, std::shared_ptr<const Funnel>,
                 std::function<void()> onReward, std::function<void()>) override {
        ++presented;
        onReward();
    }
    std::shared_ptr<const Tillora::LowEcpmRVCampaign> running = std::make_shared<RunningCampaign>();
    int presented = 0;
};

class GameLowEcpmRVOffersTest : public AMTest {};

TEST_F(GameLowEcpmRVOffersTest, AsksTheRootsRegisteredOffersAndHoldsThemOnceFound) {
    GameLowEcpmRVOffers offers;
    std::shared_ptr<const Tillora::LowEcpmRVCampaign> campaign;
    int rewarded = 0;
    int skipped = 0;
    // No root: no campaign, the offer skipped.
    EXPECT_FALSE(offers.TryGetCampaign(campaign));
    EXPECT_EQ(campaign, nullptr);
    offers.Present(
        "Hammer", "sender", 0.1, nullptr, [&rewarded] { ++rewarded; }, [&skipped] { ++skipped; });
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(skipped, 1);

    CreateRoot();
    EXPECT_FALSE(offers.TryGetCampaign(campaign)) << "nothing registered yet";
    auto registered = std::make_shared<RegisteredOffers>();
    root->RegisterPart<Tillora::LowEcpmRVFeature>(registered);
    ASSERT_TRUE(offers.TryGetCampaign(campaign));
    EXPECT_EQ(campaign, registered->running);
    offers.Present(
        "Hammer", "sender", 0.1, nullptr, [&rewarded] { ++rewarded; }, [&skipped] { ++skipped; });
    EXPECT_EQ(registered->presented, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(skipped, 1);

    // The root goes: the offers found stay answering through the seam.
    const std::weak_ptr<RegisteredOffers> weak = registered;
    registered.reset();
    Engine::Object::Destroy(root->GetGameObject());
    Step();
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(offers.TryGetCampaign(campaign));
}

} // namespace
} // namespace Corvella::App::Testing
