// The gifts' states saved in the player's feature states ("inGameRVGift", "InGameInstallGift"), read against the
// shipped campaigns: any text restores both features without an error escaping; the restored counts are never
// negative and the active item is one of the campaign's; a restored gift pays at most once; and what the features
// save restores the same counts.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"
#include "tests/features/framework/product/ProductFeatureTestSupport.h"

#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/InGameRVGiftFeature.h"

#include "features/framework/product/FeatureContext.h"

#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Sends one saved text through two separate checks, RVGift and InstallGift. Each puts the text
// into the player of a world local to the call, starts its gift feature over it, checks what was
// restored and then lets the feature pay. To prove the saving, the first feature is dropped and a
// second is started on the same world, so that its counts can be compared with the first one's.
// The shipped configurations are static locals, parsed once and shared by all later inputs.
template <typename Config> std::shared_ptr<Config> Shipped(const char* file) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / file);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<Config>(Json::FieldBased::FromJson<Config>(text.str()));
}

// Videos are always on offer at a fixed eCPM of 10.0, so the ads side never makes two runs of one
// text differ. ShowRewardedVideo drops its callback, which is why RVGift calls the reward methods
// itself.
class GiftFuzzVideos final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
    bool TryGetRewardedVideoEcpm(const std::string&, double& ecpm) override {
        ecpm = 10.0;
        return true;
    }
};

void RVGift(const std::string& text) {
    static const auto config = Shipped<InGameRVGiftConfig>("inGameRVGift.json");
    Testing::FeatureTestWorld world;
    world.Serve(
        std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, InGameRVGiftFeature::FeatureSegment}),
        std::make_shared<Testing::TaggedRecords<InGameRVGiftConfig>>(InGameRVGiftFeature::FeatureTag, config));
    // The text has to be in the player before start() runs, because the feature restores its state
    // while it initializes.
    world.player->Features().SetValue(InGameRVGiftFeature::FeatureTag, text);
    // Each call makes a new feature and a new FeatureContext over the same world.services, so a
    // second start sees the player as the first feature left it.
    const auto start = [&] {
        auto feature = std::make_shared<InGameRVGiftFeature>(std::make_shared<FeatureContext>(world.services),
                                                             std::make_shared<GiftFuzzVideos>());
        world.Pump(feature->InitializeAsync({}));
        return feature;
    };
    auto feature = start();
    if (const auto& campaign = feature->ActiveCampaign()) {
        Fuzz::Check(campaign->NumberOfImpressions() >= 0, "a negative balloon count");
        const auto& item = campaign->ActiveItem();
        // The order of the tests matters: the index is known to be non-negative before the cast to
        // size_t, and below the size before it is used as a subscript. With 3 items an index of -1
        // or 3 fails the check without reading outside the list.
        Fuzz::Check(!item || (item->NumberOfImpressions() >= 0 && item->Index() >= 0 &&
                              static_cast<std::size_t>(item->Index()) < campaign->Items().size() &&
                              campaign->Items()[static_cast<std::size_t>(item->Index())] == item),
                    "an active item that is not the campaign's");
    }
    // Read after the start, so the bound below covers just the balloon and popup payments.
    const std::int64_t before = world.Coins();
    std::shared_ptr<InGameRVGiftItem> item;
    const InGameRvGiftReward* gift = nullptr;
    double ecpm = 0.0;
    bool flag = false;
    // gift is null until a TryGet call fills it, so it is dereferenced only inside the branches
    // where the call returned true.
    if (feature->TryGetBalloonItem(item, gift, ecpm, flag)) {
        feature->GiftItemShown();
        feature->SetGiftReceived(*gift->Reward);
    }
    // Asked after the balloon has paid, so one run can collect both. The limit of 60 is a ceiling,
    // not an expected sum: a restored state that offers neither gift pays 0.
    if (feature->TryGetPopupItem(false, item, gift, ecpm, flag)) {
        feature->SetGiftReceivedX2(*gift->Reward);
    }
    // The shipped item's balloon pays 20 coins and its double gift 40.
    Fuzz::Check(world.Coins() - before <= 20 + 40, "paid more than a balloon and a popup");
    const auto* campaign = feature->ActiveCampaign().get();
    // The counts are copied into plain numbers because campaign is a raw pointer that must not be
    // read once the feature is reset; a missing campaign or item counts as 0.
    const std::int32_t noi = campaign ? campaign->NumberOfImpressions() : 0;
    const std::int32_t ac = campaign && campaign->ActiveItem() ? campaign->ActiveItem()->NumberOfImpressions() : 0;
    const std::int32_t ac2 = feature->X2Filter().Impressions();
    const bool active = campaign != nullptr;
    // The first feature is gone before the second starts, so the counts can come back only through
    // the state kept in the world.
    feature.reset();
    auto again = start();
    const auto* restored = again->ActiveCampaign().get();
    Fuzz::Check((restored != nullptr) == active, "the active campaign did not restore");
    if (restored != nullptr) {
        Fuzz::Check(restored->NumberOfImpressions() == noi && restored->ActiveItem() &&
                        restored->ActiveItem()->NumberOfImpressions() == ac && again->X2Filter().Impressions() == ac2,
                    "the saved counts did not restore as they were");
    }
}

void InstallGift(const std::string& text) {
    static const auto config = Shipped<InGameInstallGiftConfig>("inGameInstallGift.json");
    Features::Testing::FrameworkFixture world;
    world.records->Set("inGameInstallGift", *config);
    world.player->Features().SetValue(InGameInstallGiftFeature::FeatureTag, text);
    bool installed = false;
    const auto start = [&] {
        // Dropping the old context first keeps a second start from running in the context the
        // first feature used.
        world.context.reset();
        InstallGiftServices services;
        // installed is captured by reference, so changing it later changes the answer for a
        // feature that is already running. It is declared ahead of the features and so outlives
        // them.
        services.IsApplicationInstalled = [&installed](const std::string&, const std::string&) { return installed; };
        auto feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(world.Context(), services);
        world.Pump(feature->InitializeAsync({}));
        return feature;
    };
    auto feature = start();
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    std::int32_t day = 0;
    bool clicked = false;
    if (feature->TryGetActiveCampaign(campaign)) {
        Fuzz::Check(campaign->DayImpressions() >= 0, "a negative day count");
        campaign->IsAble(1.0e9);
        // Read after IsAble, so any change that call makes is part of the number the restart has
        // to match.
        day = campaign->DayImpressions();
        clicked = campaign->WasClicked();
        feature->Update();
    }
    // The app counts as absent during the start and the campaign checks, and as installed only
    // from here, so the coins measured next come from the two TryPayInstalled calls.
    installed = true;
    const std::int64_t before = world.player->Inventory().GetAmount(SkuId::Coins);
    feature->TryPayInstalled(nullptr);
    // The second call must add nothing: a clicked campaign ends at 100 coins, where paying twice
    // would give 200, and an unclicked one stays at 0.
    feature->TryPayInstalled(nullptr);
    const std::int64_t paid = world.player->Inventory().GetAmount(SkuId::Coins) - before;
    Fuzz::Check(paid == (clicked ? 100 : 0), "the install gift paid other than once for a click");
    if (campaign && !clicked) {
        feature.reset();
        // Set back so that the second start meets the same device as the first, with the app not
        // installed.
        installed = false;
        auto again = start();
        std::shared_ptr<InGameInstallGiftCampaign> restored;
        Fuzz::Check(again->TryGetActiveCampaign(restored) && restored->DayImpressions() == day,
                    "the saved day count did not restore as it was");
    }
}

} // namespace

// Nothing here catches exceptions, so one that escapes from either feature ends the run as a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    RVGift(text);
    InstallGift(text);
    return 0;
}
