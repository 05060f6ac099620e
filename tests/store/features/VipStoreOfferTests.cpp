// Which VIP plan the store's card sells, over a VIP page whose plans differ only in their marks: 1 popular, 2 best
// value, 3 on sale (its override's window is open), 4 plain, 5 with a badge text, 6 popular again; and when the store
// shows a VIP card at all.

#include "store/features/VipBenefitsExtensions.h"
#include "store/features/VipBenefitsFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

std::string StorePlansText() {
    return R"({"pages":[
  {"id":114,"pt":14,"n":"VIP","ppo":[
     {"id":11401,"gid":11401,"s":0,"n":"A","pandroid":"vip.a","up":2.99,"pt":1,"pl":true},
     {"id":11402,"gid":11402,"s":0,"n":"B","pandroid":"vip.b","up":2.99,"pt":1,"bv":true},
     {"id":11403,"gid":11403,"s":0,"n":"C","pandroid":"vip.c","up":2.99,"pt":1},
     {"id":11404,"gid":11404,"s":0,"n":"D","pandroid":"vip.d","up":2.99,"pt":1},
     {"id":11405,"gid":11405,"s":0,"n":"E","pandroid":"vip.e","up":2.99,"pt":1,"blk":"vip.badge"},
     {"id":11406,"gid":11406,"s":0,"n":"F","pandroid":"vip.f","up":2.99,"pt":1,"pl":true}],
   "ppoo":[
     {"id":11413,"gid":11403,"s":0,"n":"C on sale","pandroid":"vip.c","up":1.99,"pt":1,"st":)" +
           std::to_string(NowSeconds() - 100) + R"(,"et":)" + std::to_string(NowSeconds() + 100) + R"(}]}]})";
}

class VipStoreWorld : public Features::Testing::FrameworkFixture {
public:
    VipStoreWorld() {
        auto provider = std::make_shared<PaymentDataProvider>();
        provider->record = ReadPaymentConfig(StorePlansText());
        pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, player);
        pages->Reset(provider->record.get());
    }
    // Plan n is the option group 11400 + n.
    static std::vector<std::int32_t> Groups(const std::vector<std::int32_t>& plans) {
        std::vector<std::int32_t> groups;
        for (const std::int32_t plan : plans) {
            groups.push_back(11400 + plan);
        }
        return groups;
    }
    std::int32_t Pick(const std::vector<std::int32_t>& plans) {
        std::shared_ptr<PaymentPageOption> option;
        const bool found = VipBenefitsExtensions::TryPickStoreOption(
            Groups(plans), pages->GetPaymentOptions(PaymentPageTypes::VIPSubscription, *segments->Query()), option);
        EXPECT_EQ(found, option != nullptr);
        return option ? option->GroupId() - 11400 : 0;
    }
    std::shared_ptr<PaymentPageCollection> pages;
};

TEST(VipStoreOfferTest, TheCardSellsTheBestMarkedPlanAndStopsAtOneOnSale) {
    const struct {
        std::vector<std::int32_t> plans;
        std::int32_t picked;
    } cases[] = {
        {{1, 2, 3}, 3}, // popular, best value, on sale: the sale
        {{3, 1, 2}, 3}, // the walk stops at the sale
        {{4, 5}, 5},    // plain, then a badge text
        {{5, 4}, 5},    // a plain one never replaces a badge
        {{1, 6}, 6},    // both popular: the later one
        {{4, 2}, 2},    // best value over plain
        {{9, 4}, 4},    // a plan missing from the page is skipped
        {{9}, 0},       // none found
        {{}, 0},
    };
    VipStoreWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.plans));
        EXPECT_EQ(world.Pick(c.plans), c.picked);
    }
}

TEST(VipStoreOfferTest, OnlyANonSubscriberWithACampaignSayingExactlyOneSeesTheCard) {
    const struct {
        const char* value;
        bool subscribed;
        bool shown;
    } cases[] = {
        {"1", false, true}, {"true", false, false}, {"0", false, false}, {nullptr, false, false}, {"1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "none") + (c.subscribed ? " subscribed" : ""));
        VipStoreWorld world;
        VipBenefitsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        if (c.value) {
            campaign.dx = std::vector<std::string>{"show_store_offer", c.value};
        }
        VipBenefitsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        world.records->Set("vip_benefits", config);
        auto feature = Features::AbstractFeature::Create<VipBenefitsFeature>(world.Context(), nullptr, world.pages);
#if TILLORA_FEATURE_CHEATS
        feature->Cheats().SetVipCheatActive(c.subscribed);
#else
        if (c.subscribed) {
            continue; // a subscription needs the store's receipt, which VipBenefitsFeatureTests covers
        }
#endif
        world.Pump(feature->InitializeAsync({}));
        EXPECT_EQ(VipBenefitsExtensions::ShowsStoreOffer(*feature), c.shown);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
