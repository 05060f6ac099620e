/*
 * Keeps the pass flag and the list of gifted transactions, and writes both through the feature
 * state. An award of the pass SKU reaches TurnOn through the inventory's event, also when the
 * award is made by Consume itself. Consume therefore never sets the flag directly: it adds the
 * goods, reports the purchase, tries the team gift, then saves and raises the change.
 */
#include "events/seasonalquest/BramwellsPassFeature.h"

#include "analytics/AnalyticsEventBuilder.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "player/state/PlayerInventory.h"
#include "store/engine/PurchaseResult.h"

#include <algorithm>
#include <any>

namespace Corvella::Tillora {

namespace {

FeatureAttribute PassAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = BramwellsPassFeature::FeatureTag;
    attribute.Segment = -1;
    attribute.Required = true;
    return attribute;
}

using OnePassChange = Player2::ChangedScope;

} // namespace

BramwellsPassFeature::BramwellsPassFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), PassAttribute(), 0, -1.0) {
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        awarded_ = inventory->ItemAwarded().Subscribe([this](PlayerInventory&, const SkuItemAwardedEventArgs& args) {
            if (args.Sku() == SkuId::BramwellPass) {
                TurnOn();
            }
        });
    }
}

BramwellsPassFeature::~BramwellsPassFeature() = default;

Task<> BramwellsPassFeature::InitializeWithConfigAsync(std::shared_ptr<NoRecord>, CancellationToken) {
    return Task<>::CompletedTask();
}

// A null state leaves the fields as they are; a state without a gifted list empties the list.
Task<> BramwellsPassFeature::FetchWithStateAsync(std::shared_ptr<BramwellsPassFeatureState> state, CancellationToken) {
    if (state) {
        active_ = state->active;
        gifted_ = state->gifted.value_or(std::vector<std::string>());
    }
    return Task<>::CompletedTask();
}

const BramwellsPassFeatureState* BramwellsPassFeature::GetFeatureState(BramwellsPassFeatureState& reusable) {
    if (!active_) {
        return nullptr;
    }
    // The object is reused between calls, so both fields are written each time; an empty list
    // stays unset rather than being stored as an empty one.
    reusable.active = true;
    reusable.gifted.reset();
    if (!gifted_.empty()) {
        reusable.gifted = gifted_;
    }
    return &reusable;
}

void BramwellsPassFeature::TurnOn() {
    // The flag must be set before the save, because GetFeatureState returns null while it is off.
    active_ = true;
    SaveFeatureState();
    RaiseChanged();
}

void BramwellsPassFeature::Reset() {
    active_ = false;
    gifted_.clear();
    SaveFeatureState();
    RaiseChanged();
}

bool BramwellsPassFeature::Consume(const PurchaseResult& result) {
    // Lives until the function returns, so the award, the gift and the final save all fall within
    // one scope.
    const OnePassChange change(*Player());
    const auto& reward = result.Reward();
    // A missing reward ends here like a refused one, before the event is sent or a gift is tried.
    if (!reward || !Player()->Inventory().Add(*reward, SkuTransactionContext(BonusType, Tag(), result.Funnel(),
                                                                             SkuTransactionFlags::Purchase))) {
        Logger()->LogError("[BramwellsPass] The pass purchase {0} could not be awarded", result.ProductId());
        return false;
    }
    if (const auto& analytics = Context()->Analytics()) {
        Corvella::Analytics::AnalyticsEventBuilder event(*analytics, "bramwells_pass_purchased");
        event.AddParameter("purchase_funnel_id", result.Funnel() ? result.Funnel()->Id() : std::nullopt);
        event.AddParameter("sku_id", result.ProductId());
        if (const SeasonRoom room = seasonRoom_ ? seasonRoom_() : SeasonRoom{}; room.Open) {
            event.AddParameter("seasonal_name", room.FarmType);
        }
        event.Send();
    }
    // The team gift of a pass bought with one, before the state that keeps its transaction is written below.
    // (A restored purchase carries its payload as the text it was saved as.)
    const auto* payload = std::any_cast<std::string>(&result.Payload());
    // The payload pointer is null when the payload holds anything but a string. A purchase without
    // a transaction id gets no gift, as a repeat of it could not be recognised.
    if (teamGift_ && payload != nullptr && *payload == TeamGiftPayload && !result.TransactionId().empty() &&
        !WasGifted(result.TransactionId())) {
        // The goods are already awarded here, so a gift that throws is logged and the purchase
        // still counts as consumed. The transaction is noted only when the grant returns true;
        // after false or an exception WasGifted stays false for it.
        try {
            if (teamGift_(result)) {
                gifted_.push_back(result.TransactionId());
            }
        } catch (const std::exception& error) {
            Logger()->LogError("[BramwellsPass] The team gift of {0} failed: {1}", result.TransactionId(),
                               error.what());
        }
    }
    // The pass itself came with the bundle's SKU BramwellPass (the award above turned it on); a bundle without it
    // grants its goods only. The state keeps the gift's transaction.
    SaveFeatureState();
    RaiseChanged();
    return true;
}

bool BramwellsPassFeature::WasGifted(const std::string& transactionId) const {
    return std::find(gifted_.begin(), gifted_.end(), transactionId) != gifted_.end();
}

} // namespace Corvella::Tillora
