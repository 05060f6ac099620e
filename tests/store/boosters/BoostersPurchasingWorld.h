#pragma once

// The booster purchases over a manual clock at TestNow(), a real player record, the player's segments with their
// priorities and the "boostersPurchasing" records served by tag; the purchasing service is scripted and the payment
// pages hold a `BoosterPromotion` page (108) whose option 10801 (group 1, $0.99) gives three hammers. Campaigns are
// built by Campaign() from their items; Start() makes and initializes the feature. Header only: the benchmarks and
// the popup's tests build it too.

#include "store/boosters/BoostersPurchasingFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

inline constexpr const char* BoosterPromotionPages = R"({"pages":[{"id":108,"pt":8,"n":"Boosters","ppo":[
  {"id":10801,"gid":1,"s":0,"o":1,"n":"Hammers","up":0.99,"pandroid":"boosters_hammer","b":{"skus":[6,3]}}]}]})";

// The player's segments: each id with its priority.
class RankedSegments final : public Segments::ISegmentQueryable {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        std::vector<std::shared_ptr<const Segments::Segment>> all;
        for (const auto& [id, priority] : members) {
            all.push_back(Segments::Segment::FromValue(id, "", priority, true));
        }
        return std::make_shared<const Segments::DefaultSegmentQuery>(all);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> members{{0, 0}, {BoostersPurchasingFeature::FeatureSegment, 0}};
};

struct BoostersPurchasingWorld : FeatureTestWorld {
    BoostersPurchasingWorld() {
        Serve(segments, records);
        records->config->c.emplace();
        pagesProvider->record = ReadPaymentConfig(BoosterPromotionPages);
        pages = std::make_shared<PaymentPageCollection>(pagesConfiguration, pagesProvider, player);
        pages->Reset(pagesProvider->record.get());
    }
    ~BoostersPurchasingWorld() { purchasing->CancelPending(); }

    static std::int64_t Seconds(std::int64_t offset) { return PlayerFixture::Seconds(TestNow()) + offset; }

    static BoostersPurchasingItemDto Item(BoostersPurchasingType type, std::int32_t price, SkuId sku = SkuId::Hammer,
                                          std::int64_t amount = 1) {
        BoostersPurchasingItemDto item;
        item.pt = type;
        item.re = price;
        item.r.s = static_cast<std::int64_t>(sku);
        item.r.a = amount;
        item.l = "https://cdn.test/boosters/" + std::to_string(static_cast<int>(type)) + ".png";
        return item;
    }
    // The three offers of a campaign: 300 coins, a video, option group 1.
    static std::vector<BoostersPurchasingItemDto> ThreeOffers(SkuId sku = SkuId::Hammer) {
        return {Item(BoostersPurchasingType::Coins, 300, sku), Item(BoostersPurchasingType::ADS, 0, sku),
                Item(BoostersPurchasingType::USD, 1, sku)};
    }
    // A campaign open from an hour ago for a year (`end` 0: literally 0).
    static BoostersPurchasingCampaignDto Campaign(std::int32_t id, std::vector<std::int32_t> segments,
                                                  std::vector<BoostersPurchasingItemDto> items, bool instantUse = false,
                                                  std::int64_t start = Seconds(-3600),
                                                  std::int64_t end = Seconds(365 * 86400)) {
        BoostersPurchasingCampaignDto record;
        record.id = id;
        record.s = std::move(segments);
        record.st = start;
        record.et = end;
        record.iuads = instantUse;
        record.pi = std::move(items);
        return record;
    }
    void Add(BoostersPurchasingCampaignDto record) { records->config->c->push_back(std::move(record)); }
    std::shared_ptr<BoostersPurchasingFeature> Start() {
        auto feature =
            std::make_shared<BoostersPurchasingFeature>(std::make_shared<FeatureContext>(services), purchasing, pages);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    void GiveCoins(std::int64_t coins) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins),
                                SkuTransactionContext("test", "test", nullptr));
    }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }

    std::shared_ptr<RankedSegments> segments = std::make_shared<RankedSegments>();
    std::shared_ptr<TaggedRecords<BoostersPurchasingConfig>> records =
        std::make_shared<TaggedRecords<BoostersPurchasingConfig>>("boostersPurchasing",
                                                                  std::make_shared<BoostersPurchasingConfig>());
    std::shared_ptr<MapConfiguration> pagesConfiguration = std::make_shared<MapConfiguration>();
    std::shared_ptr<PaymentDataProvider> pagesProvider = std::make_shared<PaymentDataProvider>();
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<FakePurchasingApi> purchasing = std::make_shared<FakePurchasingApi>();
};

} // namespace Corvella::Tillora::Testing
