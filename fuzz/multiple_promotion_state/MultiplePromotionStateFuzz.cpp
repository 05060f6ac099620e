// The multiple promotion's outside inputs: its saved state in the player's feature states, the older record of the
// player profile ("multiPromotionSaveData") and the payload text of a store purchase. Any text restores the
// feature without an error escaping; what the feature saves restores the same record again; a purchase with any
// payload grants its coins once and records at most one stage of a configured offer.

#include "FuzzSupport.h"

#include "tests/promotions/MultiplePromotionTestSupport.h"

#include "framework/json/JsonText.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void Prepare(Testing::PromotionFixture& fixture) {
    fixture.Configure({Testing::Promotion(7, {Testing::PromotionOffer(1),
                                              Testing::PromotionOffer(2, MultiPromotionOfferType::Hard, 3)}),
                       Testing::Promotion(8, {Testing::PromotionOffer(1)})});
}

std::int32_t RecordedStages(const MultiplePromotionFeature& feature) {
    std::int32_t stages = 0;
    if (const auto* record = feature.CurrentMultiPromotionSave()) {
        for (const auto& entry : record->MultiPromotionOffers) {
            stages += entry.CompletedStageCount;
        }
    }
    return stages;
}

void SavedState(const std::string& text) {
    Testing::PromotionFixture fixture;
    Prepare(fixture);
    fixture.SaveState(text);
    const auto feature = fixture.Start();
    Fuzz::Check(feature->CurrentMultiPromotionSave() != nullptr, "no record after the fetch");
    const MultiPromotionSaveData restored = *feature->CurrentMultiPromotionSave();
    static_cast<void>(feature->IsPromotionClaimed());
    static_cast<void>(feature->GetClaimedOffersCount());
    feature->SaveFeatureState();
    const std::string saved = fixture.SavedState();
    Fuzz::Check(!saved.empty(), "nothing saved");
    const auto again = fixture.Start();
    Fuzz::Check(again->CurrentMultiPromotionSave() != nullptr && *again->CurrentMultiPromotionSave() == restored,
                "the saved state did not restore as it was");
}

void LegacyRecord(const std::string& text) {
    Json::JsonValue legacy;
    try {
        legacy = Json::JsonText::Parse(text);
    } catch (const std::exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Testing::PromotionFixture fixture;
    Prepare(fixture);
    fixture.legacy = legacy;
    const auto feature = fixture.Start();
    Fuzz::Check(fixture.legacyCleared, "the older record was not removed");
    const MultiPromotionSaveData adopted = *feature->CurrentMultiPromotionSave();
    const auto again = fixture.Start();
    Fuzz::Check(*again->CurrentMultiPromotionSave() == adopted, "the adopted record was not written as it was");
}

void Payload(const std::string& text) {
    if (const auto payload = MultiplePromotionPayload::Parse(text)) {
        Fuzz::Check(MultiplePromotionPayload::Parse(payload->ToText()) == payload, "the payload did not read back");
    }
    Testing::PromotionFixture fixture;
    Prepare(fixture);
    const auto feature = fixture.Start();
    const std::int64_t coins = fixture.Coins();
    Fuzz::Check(feature->Consume(Testing::PromotionPurchase(40, text)), "a purchase was refused");
    Fuzz::Check(fixture.Coins() == coins + 40, "the purchase's coins were not granted once");
    Fuzz::Check(RecordedStages(*feature) <= 1, "a purchase recorded more than one stage");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedState(text);
    LegacyRecord(text);
    Payload(text);
    return 0;
}
