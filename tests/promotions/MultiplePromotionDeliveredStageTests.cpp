// A purchase of the promotion's paid offer that the store delivers at the start, before the feature is the
// Promotion page's consumer, is granted by the store alone: the feature's fetch records its stage from the player's
// payments, once, however often the game starts again.

#include "MultiplePromotionTestSupport.h"

#include "player/record/PlayerPayment.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

constexpr std::int32_t PaidOption = 10501;
constexpr std::int32_t PaidGroup = 103;

// The stages recorded for the paid offer (id 3); 0 without an entry.
std::int32_t PaidStages(const MultiplePromotionFeature& feature) {
    const MultiPromotionSaveData* record = feature.CurrentMultiPromotionSave();
    const MultiPromotionOfferSaveData* entry = record ? record->Find(3) : nullptr;
    return entry ? entry->CompletedStageCount : 0;
}

TEST(MultiplePromotionDeliveredStage, TheFetchRecordsTheStagesThatPaymentsPaidForOnce) {
    struct Case {
        const char* name;
        // Seconds from now of each payment of the paid option (the promotion started an hour ago).
        std::vector<std::int64_t> payments;
        std::int32_t stagesBefore;
        std::int32_t available;
        std::int32_t stagesAfter;
    };
    const Case cases[] = {
        {"a payment delivered without its stage", {-60}, 0, 1, 1},
        {"a payment whose stage was recorded with it", {-60}, 1, 2, 1},
        {"two payments of a two-stage offer, one recorded", {-120, -60}, 1, 2, 2},
        {"more payments than stages", {-180, -120, -60}, 0, 2, 2},
        {"a payment before the promotion started", {-7200}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionFixture fixture;
        auto paid = PromotionOffer(3, MultiPromotionOfferType::Hard, c.available);
        paid.BundleId = PaidGroup;
        fixture.Configure({Promotion(7, {PromotionOffer(1), paid})});
        fixture.extra.GroupOfOption = [](std::int32_t option) -> std::optional<std::int32_t> {
            return option == PaidOption ? std::optional<std::int32_t>(PaidGroup) : std::nullopt;
        };
        if (c.stagesBefore > 0) {
            fixture.SaveState(R"({"pid":7,"o":[{"id":3,"sc":)" + std::to_string(c.stagesBefore) + R"(,"c":false}]})");
        }
        for (const std::int64_t at : c.payments) {
            fixture.player->Payments().Add(PlayerPayment(fixture.clock->UtcNow() + std::chrono::seconds(at),
                                                         "com.example.promotion", "t" + std::to_string(at), Decimal(),
                                                         105, PaidOption, "multi_promotion", 2));
        }
        const auto feature = fixture.Start();
        EXPECT_EQ(PaidStages(*feature), c.stagesAfter);
        const std::string saved = fixture.SavedState();

        // Started again over the saved record: nothing more.
        const auto again = fixture.Start();
        EXPECT_EQ(PaidStages(*again), c.stagesAfter);
        EXPECT_EQ(fixture.SavedState(), saved);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
