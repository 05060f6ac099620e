/*
 * Decides which configured messages may show, builds the action that shows one and remembers uses.
 * InitializeWithConfigAsync fills the message table and FetchWithStateAsync the usage table; both
 * are keyed by id and emptied at the start of a load. CreateInAppMessageAction copies a message's
 * texts into an action, which awaits the presenter; a popup that was shown and not cancelled leads
 * to OnShown, which may record a use through SetUsed. GetSerializableState writes the usage table
 * out again.
 */
#include "account/InAppMessagesFeature.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/common/TimeProvider.h"
#include "framework/logging/ILogger.h"
#include "player/record/IPlayer.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora {

namespace {

// One showing of one message. It refers to the feature weakly, so an open popup does not keep the
// feature alive.
class InAppMessageShowAction final : public States::IInAppMessageAction {
public:
    InAppMessageShowAction(std::weak_ptr<InAppMessagesFeature> feature, InAppMessagesFeature::Presenter presenter,
                           InAppMessageTexts texts)
        : feature_(std::move(feature)), presenter_(std::move(presenter)), texts_(std::move(texts)) {}

    Task<> RunAsync(CancellationToken cancellationToken) override {
        return Show(feature_, presenter_, texts_, std::move(cancellationToken));
    }

private:
    // Static, with every argument by value: a caller such as CreateAndRun drops the action while
    // the popup is still open, so the coroutine must not touch the action's members.
    static Task<> Show(std::weak_ptr<InAppMessagesFeature> feature, InAppMessagesFeature::Presenter presenter,
                       InAppMessageTexts texts, CancellationToken cancellationToken) {
        // Read now, because the next line moves the texts away.
        const std::int32_t id = texts.InAppId;
        const bool shown = co_await presenter(std::move(texts), cancellationToken);
        // A presenter may also return normally after a cancellation; throwing here keeps that from
        // being recorded as a use.
        cancellationToken.ThrowIfCancellationRequested();
        const auto held = feature.lock();
        if (!held) {
            co_return;
        }
        if (!shown) {
            // Not seen by the player: no use is recorded, so a message shown once still shows later.
            if (const auto logger = held->Logger()) {
                logger->LogWarning("[" + held->Tag() + "] In-app with id " + std::to_string(id) +
                                   " could not show; it is not recorded as shown");
            }
            co_return;
        }
        held->OnShown(id);
    }

    std::weak_ptr<InAppMessagesFeature> feature_;
    InAppMessagesFeature::Presenter presenter_;
    InAppMessageTexts texts_;
};

// The triggers that compare against an earlier showing, and so need a usage record.
bool DependsOnUse(InAppLoginTrigger trigger) {
    return trigger == InAppLoginTrigger::Once || trigger == InAppLoginTrigger::OncePerDay ||
           trigger == InAppLoginTrigger::PerXHours;
}

bool HasReward(const InAppMessageDto& message) {
    return message.r.skus && !message.r.skus->empty();
}

} // namespace

Features::FeatureOptions InAppMessagesFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureTag;
    options.SerializationKey = FeatureTag;
    options.Required = true;
    return options;
}

InAppMessagesFeature::InAppMessagesFeature(std::shared_ptr<Features::IFeatureContext> context,
                                           const Features::FeatureOptions& options, std::int32_t versionCode,
                                           Presenter presenter)
    : StatefulFeature(std::move(context), &options, -1), versionCode_(versionCode), presenter_(std::move(presenter)) {}

// Without a time provider the time is 0.
std::int64_t InAppMessagesFeature::NowSeconds() const {
    const auto time = TimeProvider();
    const UtcTime now = time ? time->Now() : UtcTime{};
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

// Level 0 without a player, so a message asking for level 1 or more is not active then.
std::int32_t InAppMessagesFeature::PlayerLevel() const {
    const auto player = Player();
    return player ? player->Level() : 0;
}

Task<> InAppMessagesFeature::InitializeWithConfigAsync(std::shared_ptr<InAppConfig> config, CancellationToken) {
    // Cleared before the test, so a missing configuration leaves no messages from an earlier load.
    inApps_.clear();
    if (!config || !config->c) {
        co_return;
    }
    const std::int64_t now = NowSeconds();
    for (const auto& record : *config->c) {
        if (!record) {
            continue;
        }
        const InAppMessageDto& message = *record;
        // The end second itself still loads; IsActive is the one that turns it away.
        const bool ended = message.EndTime() && *message.EndTime() < now;
        // A bound of 0 means no bound, and both bounds are inclusive: with vmin 120 and vmax 130,
        // versions 120 to 130 pass.
        const bool tooOld = message.vmin > 0 && versionCode_ < message.vmin;
        const bool tooNew = message.vmax > 0 && versionCode_ > message.vmax;
        // Either of the two addresses is enough; a message is dropped only when both are absent or
        // empty.
        const bool noBackground = message.img.value_or("").empty() && message.imgd.value_or("").empty();
        if (ended || tooOld || tooNew || noBackground) {
            continue;
        }
        // The first record of an id stays.
        inApps_.emplace(message.id, message);
    }
}

Task<> InAppMessagesFeature::FetchWithStateAsync(std::shared_ptr<InAppMessagesFeatureState> state, CancellationToken) {
    usedInApps_.clear();
    if (!state || !state->u) {
        co_return;
    }
    // 300 days are 25,920,000 seconds; a usage exactly that old is already dropped.
    const std::int64_t cutoff = NowSeconds() - DaysToStoreInApps * 24 * 3600;
    for (const auto& usage : *state->u) {
        if (usage.ts > cutoff) {
            // Of two usages of one id the last one read wins, unlike the messages, where the first
            // stays.
            usedInApps_[usage.id] = usage;
        } else if (const auto logger = Logger()) {
            logger->LogInformation("[" + Tag() + "] In-app usage expired for message " + std::to_string(usage.id));
        }
    }
}

std::shared_ptr<InAppMessagesFeatureState> InAppMessagesFeature::GetSerializableState() {
    auto state = std::make_shared<InAppMessagesFeatureState>();
    std::vector<InAppMessageUsage> used;
    used.reserve(usedInApps_.size());
    for (const auto& [id, usage] : usedInApps_) {
        used.push_back(usage);
    }
    // Set even when nothing was used, so the state then holds an empty list and not an absent one.
    state->u = std::move(used);
    return state;
}

const InAppMessageDto* InAppMessagesFeature::TryGetInApp(std::int32_t inAppId) const {
    const auto found = inApps_.find(inAppId);
    return found == inApps_.end() ? nullptr : &found->second;
}

bool InAppMessagesFeature::InSegments(const InAppMessageDto& message) const {
    const auto segments = Segments();
    const auto query = segments ? segments->Query() : nullptr;
    // Without a segment query no message passes: an unknown segment counts as not being in it.
    if (!query) {
        return false;
    }
    const std::vector<std::int32_t> ids = message.s.value_or(std::vector<std::int32_t>{});
    return Segments::SegmentExtensions::Contains(*query, ids, message.sg);
}

bool InAppMessagesFeature::IsActive(const InAppMessageDto& message) const {
    const std::int64_t now = NowSeconds();
    if (message.StartTime() && now < *message.StartTime()) {
        return false;
    }
    // The end is exclusive and the start inclusive: from 100 to 200, a message is active at 100
    // and at 199 but not at 200.
    if (message.EndTime() && now >= *message.EndTime()) {
        return false;
    }
    return PlayerLevel() >= message.l;
}

bool InAppMessagesFeature::IsRewardCollected(std::int32_t inAppId) const {
    const auto found = usedInApps_.find(inAppId);
    return found != usedInApps_.end() && found->second.c;
}

std::optional<InAppMessageUsage> InAppMessagesFeature::TryGetUsageInfo(std::int32_t inAppId) const {
    const auto found = usedInApps_.find(inAppId);
    return found == usedInApps_.end() ? std::nullopt : std::optional(found->second);
}

bool InAppMessagesFeature::HasActiveInApp(std::int32_t inAppId) const {
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    const InAppMessageDto* message = TryGetInApp(inAppId);
    return message != nullptr && InSegments(*message) && IsActive(*message) && !IsRewardCollected(inAppId);
}

std::vector<std::int32_t> InAppMessagesFeature::LoadedIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, message] : inApps_) {
        ids.push_back(id);
    }
    return ids;
}

void InAppMessagesFeature::SetUsed(std::int32_t inAppId, bool rewardCollected) {
    // A first use creates the record here; a later one overwrites its time and level, so each id
    // keeps a single usage.
    InAppMessageUsage& usage = usedInApps_[inAppId];
    usage.id = inAppId;
    usage.ts = NowSeconds();
    usage.l = PlayerLevel();
    usage.c = usage.c || rewardCollected;
    SetDirty();
}

void InAppMessagesFeature::OnShown(std::int32_t inAppId) {
    const InAppMessageDto* message = TryGetInApp(inAppId);
    // The configuration may have been loaded again while the popup was open, and the message may
    // be gone from it.
    if (message == nullptr) {
        return;
    }
    // HideOnFirstImpression counts as a rule on use because CreateInAppMessageAction looks for the
    // usage to decide on the close button. A message with none of these rules leaves the saved
    // state unchanged.
    const bool dependsOnUse = message->tal > 0 || message->talo > 0 || message->talopd > 0 ||
                              DependsOnUse(message->tl) || DependsOnUse(message->tf) ||
                              message->cm == InAppCloseModes::HideOnFirstImpression;
    if (dependsOnUse) {
        SetUsed(inAppId, false);
    }
}

// Each refusal answers null with its own warning, from the most basic reason on: unknown id, not
// active now, then a message that cannot be shown.
std::shared_ptr<States::IInAppMessageAction>
InAppMessagesFeature::CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel>) {
    const auto logger = Logger();
    if (TryGetInApp(inAppId) == nullptr) {
        if (logger) {
            logger->LogWarning("[" + Tag() + "] In-app with id " + std::to_string(inAppId) + " not found");
        }
        return nullptr;
    }
    if (!HasActiveInApp(inAppId)) {
        if (logger) {
            logger->LogWarning("[" + Tag() + "] In-app with id " + std::to_string(inAppId) + " is not active");
        }
        return nullptr;
    }
    // Cannot be null: the id was found above and nothing since then changes the table.
    const InAppMessageDto& message = *TryGetInApp(inAppId);
    if (message.a != InAppCtaTypes::CloseInapp || HasReward(message) || !presenter_) {
        if (logger) {
            logger->LogWarning("[" + Tag() + "] In-app with id " + std::to_string(inAppId) +
                               " has a button this game does not act on yet; it is not shown");
        }
        return nullptr;
    }
    InAppMessageTexts texts;
    texts.InAppId = inAppId;
    texts.HeaderKey = message.ht.value_or("");
    texts.BodyKey = message.bt.value_or("");
    texts.ButtonKey = message.ct.value_or("");
    // With HideOnFirstImpression the first showing has no close button; OnShown then records a
    // use, so the next showing has one. Once that usage has expired and been dropped on a load,
    // the button is hidden again. Hide never shows it.
    texts.ShowClose = message.cm != InAppCloseModes::Hide &&
                      (message.cm != InAppCloseModes::HideOnFirstImpression || TryGetUsageInfo(inAppId).has_value());
    // The feature has to be owned by a shared_ptr already, or shared_from_this throws.
    std::weak_ptr<InAppMessagesFeature> weak =
        std::static_pointer_cast<InAppMessagesFeature>(Features::AbstractFeature::shared_from_this());
    return std::make_shared<InAppMessageShowAction>(std::move(weak), presenter_, std::move(texts));
}

} // namespace Corvella::Tillora
