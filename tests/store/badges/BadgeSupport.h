#pragma once

// The sources of the sale badges in code: payment pages read from a small record (each page's options with or
// without the lobby mark), the player's segments, and a rolling shop whose campaign holds one slot per given
// offer type. Shared by the badge tests and the badge benchmark.

#include "store/badges/UIBadge.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FixedSegments final : public Segments::ISegmentQueryable {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override { return query; }
    std::shared_ptr<const Segments::ISegmentQuery> query = SegmentsOf({});
};

// A page record of that type: `options` options of segment 0, the last one marked for the lobby when `marked`.
inline std::string BadgePage(std::int32_t id, PaymentPageTypes type, bool marked, std::int32_t options = 3) {
    std::string text =
        R"({"id":)" + std::to_string(id) + R"(,"pt":)" + std::to_string(static_cast<int>(type)) + R"(,"ppo":[)";
    for (std::int32_t i = 1; i <= options; ++i) {
        const bool mark = marked && i == options;
        text += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id * 100 + i) + R"(,"gid":)" +
                std::to_string(i) + R"(,"s":0)" + (mark ? R"(,"slr":true)" : "") + "}";
    }
    return text + "]}";
}

struct BadgeSourcesFixture : PaymentPagesFixture {
    BadgeSourcesFixture() {
        sources->pages = pages;
        sources->segments = segments;
        sources->rollingShop = rollingShop;
    }

    // The pages of the records, in order.
    void SetPages(const std::vector<std::string>& records) {
        std::string text = R"({"pages":[)";
        for (std::size_t i = 0; i < records.size(); ++i) {
            text += (i > 0 ? "," : "") + records[i];
        }
        config = ReadPaymentConfig(text + "]}");
        pages->Reset(config.get());
    }
    // A running campaign with one slot per type (each slot showing an offer of that type, a video offer's
    // fallback free); none: no campaign.
    void SetRollingSlots(const std::vector<MultiPromotionOfferType>& types) {
        std::vector<std::shared_ptr<RollingShopSlot>> slots;
        for (const MultiPromotionOfferType type : types) {
            RollingShopOffer::Terms terms;
            terms.type = type;
            terms.fallbackType = MultiPromotionOfferType::Free;
            slots.push_back(RollingShopSlot::Create(static_cast<std::int32_t>(slots.size()), {terms}));
        }
        rollingShop->SetCampaign(
            RollingShopCampaign::Create("shop", std::move(slots), "", false, std::chrono::hours{1}));
    }

    std::shared_ptr<PaymentConfig> config;
    std::shared_ptr<FixedSegments> segments = std::make_shared<FixedSegments>();
    std::shared_ptr<RollingShop> rollingShop = std::make_shared<RollingShop>();
    std::shared_ptr<UIBadgeSources> sources = std::make_shared<UIBadgeSources>();
};

} // namespace Corvella::Tillora::Testing
