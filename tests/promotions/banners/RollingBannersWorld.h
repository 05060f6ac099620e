#pragma once

// The rolling banners over the framework's fakes: a manual clock (2024-03-10 12:00 UTC), the player record with a
// settable level, the configuration as built records, the events recorded, and call-to-action targets whose answer
// the test sets.

#include "promotions/banners/RollingBannersFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Banners::Testing {

struct BannersGroupDef {
    std::int32_t cap = 1;
    std::int32_t imp = 1;
    std::vector<RollingBannersCTAType> banners{RollingBannersCTAType::Store};
};

// A target answering what `available` says, counting the ids it was asked about.
class SettableBannerTarget final : public IRollingBannersOffer {
public:
    explicit SettableBannerTarget(bool answer = true) : available(answer) {}
    bool IsOfferAvailable(std::int32_t id) override {
        asked.push_back(id);
        return available;
    }
    bool available;
    std::vector<std::int32_t> asked;
};

class RollingBannersWorld : public Features::Testing::FrameworkFixture {
public:
    static RollingBannersCampaignDto Campaign(std::int32_t id, std::vector<BannersGroupDef> groups,
                                              bool isDefault = false);
    void Configure(std::vector<RollingBannersCampaignDto> campaigns);
    // A new feature over the configuration and the player's saved state, initialized, with a Store target that
    // answers available.
    std::shared_ptr<RollingBannersFeature> Start();
    // The framework's pass: a Dirty feature writes its state.
    void SaveNow();
    std::string Saved() const;
    void Save(std::optional<std::string> text);

    // The campaign id and the group's index within it, or {0, -1} for no group.
    std::pair<std::int32_t, int> Take();
    std::pair<std::int32_t, int> Peek();
    std::vector<std::string> SelectedEvents() const;

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<SettableBannerTarget> store = std::make_shared<SettableBannerTarget>();
    std::shared_ptr<RollingBannersFeature> banners;
    // The pictures' folder the game configures (a relative one is under the content base: "https://content.test/").
    std::string picturesFolder = "https://cdn.test/end_of_level_banner/";

private:
    std::pair<std::int32_t, int> Lookup(bool take);
};

} // namespace Corvella::Tillora::Banners::Testing
