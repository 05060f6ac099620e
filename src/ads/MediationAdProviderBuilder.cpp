/*
 * Runs the ads machinery without a mediation SDK: loads pass through the real request queue and
 * end in a no-fill error. The builder makes one platform in its constructor and gives it to a new
 * client for each format added; a client hands that platform's queue to the loaders it creates, so
 * the cooldowns are shared across formats. Segments and ids gathered by the builder reach the
 * platform only in BuildPlatform. GetSegmentData therefore returns an empty string before that
 * step.
 */
#include "ads/MediationAdProviderBuilder.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/runtime/AdRequestQueue.h"
#include "ads/runtime/AdUtility.h"
#include "ads/runtime/QueueingAdLoader.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {
namespace {

// The stand-in's loader: every load the queue runs is answered with "no fill".
class NoFillAdLoader final : public Ads::QueueingAdLoader {
public:
    using QueueingAdLoader::QueueingAdLoader;

protected:
    // The result carries an AdError, not an exception, so a caller sees an ordinary failed load.
    // The request and the token are not looked at.
    Task<Ads::AdRequestResult> LoadAsync(std::shared_ptr<Ads::AdLoadRequest>, CancellationToken) override {
        return Task<>::FromResult(Ads::AdRequestResult(
            std::make_shared<Ads::AdError>(MediationAdProviderBuilder::NoFillErrorCode,
                                           MediationAdProviderBuilder::NoFillError, Ads::AdErrorCategories::NoFill)));
    }
};

// One format of the stand-in: nothing is capped; a default unit retries without limit, a segmented one three
// times.
class NoFillAdUnitClient final : public Ads::IAdUnitClient {
public:
    explicit NoFillAdUnitClient(std::shared_ptr<MediationPlatform> platform) : platform_(std::move(platform)) {}

    bool IsPlacementCapped(std::string_view) const override { return false; }
    // Called per unit; the first call is also what brings the platform's queue into being, through
    // RequestQueue().
    std::shared_ptr<Ads::AdLoader> CreateLoader(const std::shared_ptr<Ads::IAdUnit>& adUnit,
                                                const std::shared_ptr<Ads::IAdUnitContext>& context) override {
        // The limit follows the unit's segment, not the options: segment 0 gets UnlimitedAttempts,
        // segment 2 gets 3.
        const std::int32_t attempts = adUnit->Segment() == 0 ? Ads::QueueingAdLoader::UnlimitedAttempts
                                                             : MediationAdUnitOptions::DefaultMaxLoadAttempts;
        return std::make_shared<NoFillAdLoader>(adUnit, context, platform_->RequestQueue(), attempts);
    }

private:
    std::shared_ptr<MediationPlatform> platform_;
};

// The mediation's full-screen ads cover the application: its pause and resume are events they wait for.
Ads::AdWatchdogOptions TrackingPauses() {
    Ads::AdWatchdogOptions options;
    options.TrackApplicationPaused = true;
    return options;
}

// Takes an untyped pointer so one check serves both option types. The Add methods call it first,
// so null options throw before a client is made or the base is told of the unit.
void RequireOptions(const void* options) {
    if (!options) {
        throw ArgumentNullException("options");
    }
}

} // namespace

std::shared_ptr<MediationAdUnitOptions>
MediationAdUnitOptions::DeserializeInterstitial(const IReadOnlyKeyValueStorage* storage,
                                                std::string_view defaultAdUnitsCsv) {
    auto options = std::make_shared<MediationAdUnitOptions>();
    options->MaxLoadAttempts = DefaultMaxLoadAttempts;
    options->SetAdUnits(Ads::AdUtility::DeserializeAdUnits(storage, MediationAdProviderBuilder::ProviderName,
                                                           Ads::AdUnitNames::Interstitial,
                                                           Ads::AdUtility::GetPlatformName(), defaultAdUnitsCsv));
    return options;
}

// The runtime is copied because the queue that needs it is made later, on first use.
MediationPlatform::MediationPlatform(std::shared_ptr<Logging::ILogger> logger,
                                     std::shared_ptr<IUpdateProvider> updateProvider, const Ads::AdRuntime& runtime)
    : logger_(std::move(logger)), updateProvider_(std::move(updateProvider)), runtime_(runtime), version_("stand-in") {}

MediationPlatform::~MediationPlatform() = default;

Task<> MediationPlatform::InitializeAsync(CancellationToken) {
    // The flag makes repeated calls harmless: the message is logged once, and a null logger only
    // silences it.
    if (!initialized_) {
        initialized_ = true;
        if (logger_) {
            logger_->LogInformation("Ads platform initialized without a mediation SDK: every load ends in no fill");
        }
    }
    return Task<>::CompletedTask();
}

// Safe to repeat, since the second call finds no queue. The initialized flag stays set, and a
// later RequestQueue() would make a fresh queue.
void MediationPlatform::Dispose() {
    if (requestQueue_) {
        requestQueue_->Dispose();
        requestQueue_.reset();
    }
}

// The reference is to the member itself, so it reads null after Dispose; copy the pointer to keep
// the queue.
const std::shared_ptr<Ads::AdRequestQueue>& MediationPlatform::RequestQueue() {
    if (!requestQueue_) {
        requestQueue_ = Ads::AdRequestQueue::Create(SharedCooldown, TypeCooldown, runtime_);
    }
    return requestQueue_;
}

// With segments DiffGroup=a and Tier=b and funnel "Lobby" the result is
// "DiffGroup:a,Tier:b,funnel:Lobby". Unset segments give an empty string even with a funnel, while
// a set but empty list gives "funnel:Lobby".
std::string MediationPlatform::GetSegmentData(std::string_view funnel) const {
    if (!Segments) {
        return {};
    }
    std::string text;
    for (const auto& [key, value] : *Segments) {
        // Each pair adds at least a colon, so empty text means the first pair.
        if (!text.empty()) {
            text += ',';
        }
        text.append(key).append(":").append(value);
    }
    if (!funnel.empty()) {
        if (!Segments->empty()) {
            text += ',';
        }
        text.append("funnel:").append(funnel);
    }
    return text;
}

MediationAdProviderBuilder::MediationAdProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                       std::shared_ptr<Ads::IAdViewFactory> viewFactory,
                                                       std::shared_ptr<IUpdateProvider> updateProvider,
                                                       const Ads::AdRuntime& runtime)
    : AdProviderBuilder(ProviderName, std::move(loggerFactory), std::move(viewFactory), Ads::AdRewardOptions{},
                        TrackingPauses()) {
    // The base and the platform must get the same runtime, so that units and queue share one
    // clock. Logger() comes from the base because the factory was already moved into it.
    WithRuntime(runtime);
    platform_ = std::make_shared<MediationPlatform>(Logger(), std::move(updateProvider), runtime);
}

MediationAdProviderBuilder&
MediationAdProviderBuilder::AddRewardedVideo(std::shared_ptr<const MediationAdUnitOptions> options) {
    RequireOptions(options.get());
    // The qualified call reaches the base's method, which this overload hides; unqualified it
    // would not.
    AdProviderBuilder::AddRewardedVideo(std::make_shared<NoFillAdUnitClient>(platform_), std::move(options));
    return *this;
}

MediationAdProviderBuilder&
MediationAdProviderBuilder::AddInterstitial(std::shared_ptr<const MediationAdUnitOptions> options) {
    RequireOptions(options.get());
    AdProviderBuilder::AddInterstitial(std::make_shared<NoFillAdUnitClient>(platform_), std::move(options));
    return *this;
}

MediationAdProviderBuilder&
MediationAdProviderBuilder::AddBanner(std::shared_ptr<const MediationBannerOptions> options) {
    RequireOptions(options.get());
    AdProviderBuilder::AddBanner(std::make_shared<NoFillAdUnitClient>(platform_), std::move(options));
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::WithApsAppId(std::string apsAppId) {
    // The check comes before the assignment, so a rejected value leaves the earlier one in place.
    if (apsAppId.empty()) {
        throw ArgumentException("Value cannot be empty.", "apsAppId");
    }
    apsAppId_ = std::move(apsAppId);
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::WithUserId(std::string userId) {
    if (userId.empty()) {
        throw ArgumentException("Value cannot be empty.", "userId");
    }
    userId_ = std::move(userId);
    return *this;
}

std::shared_ptr<Ads::IAdPlatform>
MediationAdProviderBuilder::BuildPlatform(const std::vector<std::shared_ptr<Ads::IAdUnitInfo>>& adUnits) {
    // The list is cleared first so that building again does not repeat units. The same platform
    // object is returned each time, so a later build also changes what an earlier caller holds.
    platform_->AdUnits.clear();
    for (const auto& unit : adUnits) {
        platform_->AdUnits.push_back(unit->AdUnitId());
    }
    platform_->Segments = Segments();
    // An id that was never given stays nullopt here, distinct from an empty string, which the
    // setters refuse.
    platform_->ApsAppId = apsAppId_;
    platform_->UserId = userId_;
    return platform_;
}

} // namespace Corvella::Tillora
