// The store's feature states saved in the player's feature states: any text restores the feature without an error
// escaping. "VipBenefits": a subscription count never negative, saved and restored again the same, and a
// subscription bought after it pays its sign-up coins once, counts once and is in the saved state at once. The same
// text as the "vip_benefits" record: whatever campaign it selects pays a won level's extra reward at most once, and
// only a multiplier above 1 pays anything.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/skus/SkuId.h"
#include "store/features/VipBenefitsFeature.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <limits>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

std::shared_ptr<VipBenefitsFeature> StartVip(Features::Testing::FrameworkFixture& fixture) {
    fixture.context.reset();
    auto feature = Features::AbstractFeature::Create<VipBenefitsFeature>(fixture.Context(), nullptr, nullptr);
    fixture.Pump(feature->InitializeAsync({}));
    fixture.queue.Pump();
    return feature;
}

std::string SavedVip(const Features::Testing::FrameworkFixture& fixture) {
    std::string text;
    fixture.player->Features().TryGetValue("VipBenefits", text);
    return text;
}

void VipBenefitsSaved(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    VipBenefitsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    fixture.records->Set("vip_benefits", config);
    fixture.player->Features().SetValue("VipBenefits", text);

    auto feature = StartVip(fixture);
    const std::int32_t count = feature->SubscriptionCount();
    Fuzz::Check(count >= 0, "a negative subscription count");

    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    Store::PurchaseResult bought(11401, "vip.week", "t-1", std::string(), nullptr, std::string(),
                                 Store::PurchaseFlags::None);
    bought.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300)}));
    if (const auto consumer = fixture.purchases->consumers[VipBenefitsFeature::PaymentPage].lock()) {
        consumer->Consume(bought);
    }
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == coins + 300, "not the sign-up coins once");
    const std::int32_t after = feature->SubscriptionCount();
    Fuzz::Check(after == count + 1 || (count == after && after == std::numeric_limits<std::int32_t>::max()),
                "not counted once");
    Fuzz::Check(SavedVip(fixture) == R"({"sc":)" + std::to_string(after) + "}", "not saved at once");

    auto again = StartVip(fixture);
    Fuzz::Check(again->SubscriptionCount() == after, "the count did not restore");
}

void VipBenefitsRecord(const std::string& text) {
    VipBenefitsConfig config;
    try {
        config = Json::FieldBased::FromJson<VipBenefitsConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("vip_benefits", config);
    auto feature = StartVip(fixture);
    const auto campaign = feature->ActiveCampaign();
    if (!campaign) {
        return;
    }
    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    std::shared_ptr<SkuBundle> extra;
    const bool paid = campaign->TryCollectWordGameExtraReward(
        SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 25)}, Funnel::CreateDefault(), extra);
    Fuzz::Check(paid == (campaign->WordGameRewardMultiplier() > 1.0F), "paid without a multiplier above 1");
    const std::int64_t added = fixture.player->Inventory().GetAmount(SkuId::Coins) - coins;
    Fuzz::Check(paid ? extra && added == extra->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)) : added == 0,
                "the extra reward not paid once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    VipBenefitsSaved(text);
    VipBenefitsRecord(text);
    return 0;
}
