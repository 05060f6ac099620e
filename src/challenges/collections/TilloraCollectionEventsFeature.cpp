/*
 * Turns a trigger's rule text into the levels that carry event items, and gives levels their view
 * of the running collection event. The trigger factory builds the spawn trigger, which parses its
 * rules once and then only compares the player's current level with the level it started from. The
 * feature sits on the shared event layer: a campaign that starts, or is active once initialization
 * ends, sets off one background preload of its album pictures. That preload is a static coroutine
 * that reaches the feature through a weak pointer, so it never keeps the feature alive while it
 * waits. The icon source asks the same active-campaign check as the levels.
 */
#include "challenges/collections/TilloraCollectionEventsFeature.h"

#include "challenges/collections/CollectionsExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Corvella::Tillora {

// --- the spawn trigger

CollectionEventsItemsSpawnTrigger::CollectionEventsItemsSpawnTrigger(const Features::FeatureTriggerDto& record,
                                                                     std::shared_ptr<IPlayer> player,
                                                                     std::shared_ptr<const ITimeProvider> timeProvider)
    : FeatureTrigger(record, std::move(timeProvider)), player_(std::move(player)),
      startingLevel_(player_ ? player_->Level() : 0), rules_(ParseRules(record.xs.value_or(std::string()))) {}

// Rewrites the bracketed form into one comma-separated list and reads it in threes. For example
// "(1-10:2)(11-20:3)" becomes "1,10,2,11,20,3," and, without its last comma, gives the rules {1,
// 10, 2} and {11, 20, 3}. One unreadable part drops the whole text, not just its own rule.
std::vector<CollectionEventsItemsSpawnTrigger::Rule>
CollectionEventsItemsSpawnTrigger::ParseRules(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The plain form must be one number filling the whole text and fitting 16 bits: "3" gives {0,
    // max, 3}, while "70000" is out of range, falls through to the bracketed form and ends with no
    // rules.
    std::uint16_t every = 0;
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), every);
        error == std::errc() && end == text.data() + text.size()) {
        return {Rule{0, std::numeric_limits<std::int32_t>::max(), every}};
    }
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    std::string written;
    written.reserve(text.size());
    for (const char c : text) {
        if (c == '(') {
            continue;
        }
        // Since '-' is a separator here, a negative number can't be written: it leaves an empty
        // part, which the loop below rejects.
        written.push_back(c == '-' || c == ':' || c == ')' ? ',' : c);
    }
    if (written.empty()) {
        return {};
    }
    // The closing parenthesis, now a comma.
    written.pop_back();
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = written.find(',', start);
        const std::string_view part(written.data() + start,
                                    (comma == std::string::npos ? written.size() : comma) - start);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters, since from_chars stops without an error at
        // the first one it can't use. Leading blanks fail too, so spaces between two groups void
        // the text; only the outer ones were trimmed.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
            return {};
        }
        numbers.push_back(value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (numbers.empty() || numbers.size() % 3 != 0) {
        return {};
    }
    std::vector<Rule> rules;
    for (std::size_t at = 0; at < numbers.size(); at += 3) {
        rules.push_back(Rule{numbers[at], numbers[at + 1], numbers[at + 2]});
    }
    return rules;
}

// The count is 1 on the starting level. With a start at level 5 and the rule {1, 10, 2}, level 5
// gives 1 and no items, level 6 gives 2 and items. Both ends of a range are included, and a rule
// that covers the count without matching it still lets later rules decide, so ranges may overlap.
bool CollectionEventsItemsSpawnTrigger::TryUpdate() {
    if (!player_) {
        return false;
    }
    // Widened to 64 bits before the subtraction, so that the difference and the + 1 can't
    // overflow.
    const std::int64_t count = static_cast<std::int64_t>(player_->Level()) - startingLevel_ + 1;
    for (const auto& [first, last, every] : rules_) {
        if (count < first || count > last) {
            continue;
        }
        // A rule of every 0 takes only the count 0 (and is never a divisor).
        if (every == 0 ? count == 0 : count % every == 0) {
            return true;
        }
    }
    return false;
}

// A record without an id goes to the default factory as well; with no default factory the result
// is null.
std::shared_ptr<Features::FeatureTrigger>
CollectionEventsTriggerFactory::CreateTrigger(const Features::FeatureTriggerDto& record) {
    if (record.id && *record.id == CollectionEventsCampaign::SpawnTriggerId) {
        return std::make_shared<CollectionEventsItemsSpawnTrigger>(record, player_);
    }
    return defaultFactory_ ? defaultFactory_->CreateTrigger(record) : nullptr;
}

// --- the feature

TilloraCollectionEventsFeature::TilloraCollectionEventsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                               std::shared_ptr<CollectionsFeature> collections,
                                                               std::shared_ptr<Assets::IImageLoader> imageLoader,
                                                               std::shared_ptr<CollectionEventsTriggerFactory> triggers,
                                                               const Features::FeatureOptions& options,
                                                               std::shared_ptr<ICollectionEventsAnalytics> analytics)
    : CollectionEventsFeature(std::move(context), std::move(collections), options, std::move(analytics)),
      imageLoader_(std::move(imageLoader)), triggers_(std::move(triggers)) {
    if (triggers_) {
        SetTriggerFactory(triggers_);
    }
}

TilloraCollectionEventsFeature::~TilloraCollectionEventsFeature() = default;

// The argument is cleared first, so a false result leaves null in it and never a campaign from an
// earlier call.
bool TilloraCollectionEventsFeature::TryGetActiveCampaign(std::shared_ptr<CollectionEventsCampaign>& campaign) const {
    campaign.reset();
    const auto& active = ActiveCampaign();
    if (IsPaused() || !active || active->IsExpired() || active->IsCompleted() || active->IsPaused()) {
        return false;
    }
    campaign = active;
    return true;
}

// The same check for callers that know only the interface; on false the moved pointer is null, so
// the argument is cleared here too.
bool TilloraCollectionEventsFeature::TryGetActiveCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const {
    std::shared_ptr<CollectionEventsCampaign> active;
    const bool found = TryGetActiveCampaign(active);
    campaign = std::move(active);
    return found;
}

// Looser than the active check: a paused, expired or completed campaign is still handed out, as
// long as the feature holds one.
bool TilloraCollectionEventsFeature::TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const {
    campaign = ActiveCampaign();
    return campaign != nullptr;
}

void TilloraCollectionEventsFeature::OnCampaignStarted(CollectionEventsCampaign& campaign) {
    CollectionEventsFeature::OnCampaignStarted(campaign);
    StartPreload(campaign);
}

void TilloraCollectionEventsFeature::OnInitialized() {
    CollectionEventsFeature::OnInitialized();
    if (const auto& campaign = ActiveCampaign()) {
        StartPreload(*campaign);
    }
}

void TilloraCollectionEventsFeature::StartPreload(CollectionEventsCampaign& campaign) {
    std::shared_ptr<CollectionsCampaign> collection;
    // Once per run of an event: a campaign started during the initialization is not preloaded again after it.
    if (!imageLoader_ || preloaded_ == &campaign || !campaign.TryGetCollectionsCampaign(collection)) {
        return;
    }
    // Marked only after the album collection was found, so a call that came too early doesn't use
    // up the single preload. The pointer serves for comparison and is not dereferenced.
    preloaded_ = &campaign;
    // shared_from_this needs the feature to be owned by a shared_ptr already, which rules out a
    // call from the constructor. The strong pointer lives only in this function; the coroutine
    // receives a weak one.
    const auto self = std::dynamic_pointer_cast<TilloraCollectionEventsFeature>(shared_from_this());
    Forget(PreloadCollectionSpritesAsync(self, std::move(collection), {}));
}

Task<>
TilloraCollectionEventsFeature::PreloadCollectionSpritesAsync(std::weak_ptr<TilloraCollectionEventsFeature> feature,
                                                              std::shared_ptr<CollectionsCampaign> collection,
                                                              CancellationToken token) {
    // Each try locks the feature anew, copies what it needs and releases it before the first
    // co_await. A feature destroyed during a wait therefore ends the loop at the next try.
    for (std::int32_t attempt = 0; attempt < MaxPreloadTries; ++attempt) {
        std::shared_ptr<Assets::IImageLoader> loader;
        Delay delay;
        std::shared_ptr<Logging::ILogger> logger;
        if (const auto held = feature.lock()) {
            loader = held->imageLoader_;
            delay = held->delay_;
            logger = held->CollectionEventsFeature::Logger();
        } else {
            co_return;
        }
        bool loaded = false;
        bool failed = false;
        try {
            Task<bool> preload = CollectionsCampaignExtensions::PreloadItemSpritesAsync(
                collection, loader, std::chrono::nanoseconds::zero(), AsyncActionPriority::Background, token);
            loaded = co_await preload;
        } catch (const OperationCanceledException&) {
            co_return;
        } catch (...) {
            // The flag takes the outcome out of the handler: an error goes straight on to the next
            // try, while a plain false result pauses first.
            failed = true;
            logger->LogError(std::current_exception(), "{MethodName} failed", "PreloadCollectionSpritesAsync");
        }
        if (loaded) {
            co_return;
        }
        if (failed) {
            continue;
        }
        try {
            // Grows with the zero-based attempt: no wait after the first unsuccessful try, 10 s
            // after the second, 20 s after the third.
            const std::chrono::nanoseconds wait = FirstRetryDelay * attempt;
            Task<> pause = delay ? delay(wait, token) : Task<>::Delay(wait, token);
            co_await pause;
        } catch (const OperationCanceledException&) {
            co_return;
        }
    }
}

// The lookup's result is not checked: the string goes to the helper either way, and the choice
// between the configured SKU and the default is made there.
SkuItem TilloraCollectionEventsFeature::GetReplacementSkuItem(std::int32_t count) {
    std::string fallback;
    Data().TryGetValue(FallbackSkuKey, fallback);
    return CollectionsCampaignExtensions::ReplacementSkuItem(fallback, count);
}

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

// Locks the feature for the length of the call; a feature that is gone and one without an active
// campaign both give no icon.
std::optional<std::string> CollectionEventIconSource::CampaignIconUrl() const {
    std::shared_ptr<CollectionEventsCampaign> campaign;
    const auto feature = feature_.lock();
    return feature && feature->TryGetActiveCampaign(campaign) ? campaign->IconUrl() : std::nullopt;
}

} // namespace Corvella::Tillora
