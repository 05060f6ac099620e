/*
 * Chooses and grants the two welcome gifts from their configuration. The bonus is granted during
 * initialization, guarded by given_ and the first-run check. The welcome-back gift takes two
 * steps: initialization stores the items, and each fetch chooses among them by the player's
 * segments, so the items must be stored first.
 */
#include "rewards/features/WelcomeFeatures.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

#include <map>

namespace Corvella::Tillora {

namespace {

// Never returns null: a record that yields no bundle becomes an empty one, so Bonus and Reward can
// dereference their pointers.
std::shared_ptr<const SkuBundle> WelcomeBundle(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> bundle = SkuBundleExtensions::ToBundle(dto, true);
    return bundle ? std::shared_ptr<const SkuBundle>(std::move(bundle)) : std::make_shared<const SkuBundle>(true);
}

FeatureAttribute WelcomeAttribute(const char* tag) {
    FeatureAttribute attribute;
    attribute.Tag = tag;
    attribute.Required = true;
    return attribute;
}

} // namespace

// --- the welcome bonus

WelcomeBonusFeature::WelcomeBonusFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId,
                                         std::function<bool()> isFirstRun)
    : AbstractFeatureOf(std::move(context), WelcomeAttribute(FeatureTag), popupId, -1.0),
      isFirstRun_(std::move(isFirstRun)), bonus_(std::make_shared<const SkuBundle>(true)) {}

// Tells "nothing given" (null) apart from a configured bonus that is empty.
std::shared_ptr<const SkuBundle> WelcomeBonusFeature::BonusBundle() const {
    return given_ ? bonus_ : nullptr;
}

Task<> WelcomeBonusFeature::InitializeWithConfigAsync(std::shared_ptr<WelcomeBonusConfig> config, CancellationToken) {
    // An empty function throws when called, so it is tested before the call. Returning here leaves
    // given_ false, and a later initialization can still give the bonus.
    if (given_ || !config || !isFirstRun_ || !isFirstRun_()) {
        return Task<>::CompletedTask();
    }
    bonus_ = WelcomeBundle(config->bonus);
    // Set before the inventory is asked, so the grant is tried at most once per instance; a
    // refusal is only logged.
    given_ = true;
    if (!bonus_->IsEmpty() &&
        !Player()->Inventory().Add(*bonus_, SkuTransactionContext(Tag(), Tag(), Funnel::CreateDefault()))) {
        Logger()->LogWarning("[" + Tag() + "] The inventory refused the welcome bonus {Bonus}", bonus_->ToString());
    }
    return Task<>::CompletedTask();
}

// --- the welcome-back gift

WelcomeBackGiftFeature::WelcomeBackGiftFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId)
    : AbstractFeatureOf(std::move(context), WelcomeAttribute(FeatureTag), popupId, -1.0),
      reward_(std::make_shared<const SkuBundle>(true)) {}

Task<> WelcomeBackGiftFeature::InitializeWithConfigAsync(std::shared_ptr<WelcomeBackGiftConfig> config,
                                                         CancellationToken) {
    giftItems_ = config && config->items ? *config->items : std::vector<WelcomeBackGiftConfigItem>{};
    return Task<>::CompletedTask();
}

// The former choice is cleared first, so a fetch that matches nothing ends with the empty bundle
// rather than an old gift.
Task<> WelcomeBackGiftFeature::FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) {
    segmentedGiftItem_.reset();
    reward_ = std::make_shared<const SkuBundle>(true);
    const auto& segments = Context()->Segments();
    if (giftItems_.empty() || !segments) {
        return Task<>::CompletedTask();
    }
    std::map<std::int32_t, const WelcomeBackGiftConfigItem*> bySegment;
    for (const WelcomeBackGiftConfigItem& item : giftItems_) {
        // emplace keeps the first item of a segment and ignores later ones. The pointers lead into
        // giftItems_, which does not change during this call.
        bySegment.emplace(item.segment, &item);
    }
    const auto query = segments->Query();
    if (!query) {
        return Task<>::CompletedTask();
    }
    for (const auto& segment : query->AsSpan()) {
        if (!segment) {
            continue;
        }
        // The player's segment order decides, not the item order: with items for 5 and 8 and
        // player segments 8, 5, the gift of 8 is chosen.
        if (const auto found = bySegment.find(segment->Id()); found != bySegment.end()) {
            segmentedGiftItem_ = *found->second;
            reward_ = WelcomeBundle(found->second->reward);
            break;
        }
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
