#pragma once

// The in-app badges over the framework's fakes: a manual clock, the player record, the configuration as built
// records, the player's segments settable, the events recorded, and the in-app messages as a set of active ids.

#include "promotions/badges/InAppBadgesFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Badges::Testing {

struct BadgeDef {
    std::int32_t id = 0;
    InAppBadgePlacement p = InAppBadgePlacement::Lobby;
    InAppBadgeHideCondition hc = InAppBadgeHideCondition::OnClick;
    std::int32_t inApp = 115;
    // The segment the badge is for (0: everyone).
    std::int32_t segment = 0;
};

class InAppBadgesWorld : public Features::Testing::FrameworkFixture {
public:
    InAppBadgesWorld();
    static InAppBadgeDto Badge(const BadgeDef& def);
    void Configure(std::vector<InAppBadgeDto> badges);
    // A new feature over the configuration and the player's saved state, initialized.
    std::shared_ptr<InAppBadgesFeature> Start();
    void SaveNow() { badges->Update(); }
    std::string Saved() const;
    void Save(std::optional<std::string> text);
    // The badge id a screen shows now, 0 for none.
    std::int32_t Shown(InAppBadgePlacement placement);
    std::vector<std::int32_t> Running() const;
    std::vector<std::string> ClickEvents() const;

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::set<std::int32_t> activeInApps{115};
    std::shared_ptr<InAppBadgesFeature> badges;
};

} // namespace Corvella::Tillora::Badges::Testing
