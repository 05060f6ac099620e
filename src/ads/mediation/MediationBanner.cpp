/*
 * Runs banner ads from the SDK's events through to the screen. A loader subscribes to the SDK's
 * banner events, creates the SDK banner and turns each reported load into an ad that is either
 * cached or handed to the banner already on screen. Pop wraps the ad in a MediationBanner, whose
 * PresentAd makes a present result that moves, shows and later hides the SDK banner. After each
 * load the loader also tells the shared client, which may present the unit and starts the
 * rotation. Loader and client are tied by weak references, and a released loader ignores whatever
 * still arrives.
 */
#include "ads/mediation/MediationBanner.h"

#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdUnitGroup.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/mediation/MediationAdInfo.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/mediation/MediationFormat.h"
#include "ads/mediation/MediationPlatform.h"
#include "framework/app/UpdateExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"

namespace Corvella::Ads {
namespace {

// The pre-bid request carries this fixed size; AdaptiveBannersEnabled goes into the SDK banner's
// configuration only.
constexpr std::int32_t BannerPrebidWidth = 320;
constexpr std::int32_t BannerPrebidHeight = 50;

} // namespace

// --- the client ---

MediationBannerImpl::MediationBannerImpl(std::shared_ptr<MediationPlatform> platform,
                                         std::shared_ptr<const MediationBannerOptions> options)
    : platform_(std::move(platform)), options_(std::move(options)),
      adUnits_(options_ ? options_->AdUnits().size() : 0) {}

MediationBannerImpl::~MediationBannerImpl() {
    // The rotation exists only once a banner has loaded with two or more units configured, so it
    // may be null here.
    if (rotation_) {
        rotation_->Dispose();
    }
}

std::shared_ptr<AdLoader> MediationBannerImpl::CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                                            const std::shared_ptr<IAdUnitContext>& context) {
    const auto segment = static_cast<std::size_t>(adUnit->Segment());
    // There is one slot per configured unit. With two units, segments 0 and 1 are kept; segment 2,
    // or a negative segment that wraps to a huge value, still gets a loader but takes no part in
    // the rotation.
    if (segment < adUnits_.size()) {
        adUnits_[segment] = adUnit;
    }
    // The loader gets a weak reference, so it does not keep the client alive. The client must
    // itself be owned by a shared_ptr, otherwise the reference is empty and loads are not reported
    // back.
    return std::make_shared<MediationBannerLoader>(adUnit, context, weak_from_this(), platform_, options_);
}

void MediationBannerImpl::OnAdLoaded(IAdUnit& adUnit, const std::shared_ptr<AdInfo>& ad) {
    if (options_->PresentWhenLoaded && !presentWhenLoadedDone_) {
        const AdPlacement placement(options_->DefaultPlacement(), options_->DefaultPosition());
        AdUnavailableReason reason{};
        if (adUnit.CanPresent(placement, reason)) {
            // A unit that cannot present now leaves the first presentation to the next loaded banner.
            presentWhenLoadedDone_ = true;
            // The flag is already set at this point, so a load reported during Present, or an
            // exception from it, does not lead to a second automatic presentation.
            adUnit.Present(placement, nullptr, ad->LoadFunnel(), CancellationToken());
        }
    }
    // The size is the number of configured units, not of units alive or loaded, so the first
    // loaded banner is enough to start the rotation.
    if (adUnits_.size() >= 2 && !rotation_) {
        // Without an update provider rotation_ stays null and the next loaded banner tries again.
        if (const auto& updates = platform_->UpdateProvider()) {
            // The client owns the subscription, so a strong reference in the callback would form a
            // cycle and the destructor that disposes of the rotation would not run.
            std::weak_ptr<MediationBannerImpl> weak = weak_from_this();
            rotation_ = UpdateExtensions::Subscribe(
                *updates,
                [weak] {
                    if (const auto self = weak.lock()) {
                        // A failed step is logged here instead of throwing into the update
                        // provider that made the call.
                        try {
                            self->Rotate();
                        } catch (...) {
                            MediationExtensions::LogException(*self->platform_->Logger(), std::current_exception());
                        }
                    }
                },
                std::chrono::seconds(1));
        }
    }
}

bool MediationBannerImpl::Rotate() {
    std::vector<std::shared_ptr<IAdUnit>> units;
    units.reserve(adUnits_.size());
    for (const auto& weak : adUnits_) {
        // Slots that were not filled or whose unit is gone are skipped. Three slots with the
        // middle unit gone give a list of two, still in segment order.
        if (auto unit = weak.lock()) {
            units.push_back(std::move(unit));
        }
    }
    return AdUnitGroup::TryRotate(units, options_->MinRotateInterval, options_->MaxRotateInterval);
}

// --- the loader ---

MediationBannerLoader::MediationBannerLoader(const std::shared_ptr<IAdUnitInfo>& adUnit,
                                             const std::shared_ptr<IAdUnitContext>& context,
                                             std::weak_ptr<MediationBannerImpl> group,
                                             std::shared_ptr<MediationPlatform> platform,
                                             std::shared_ptr<const MediationBannerOptions> options)
    : AdLoader(adUnit, context), group_(std::move(group)), contextRef_(context), platform_(std::move(platform)),
      options_(std::move(options)) {}

MediationBannerLoader::~MediationBannerLoader() {
    // The handlers capture a raw this, so the subscriptions are dropped before the rest of the
    // loader goes.
    subscriptions_.clear();
    prebidAnswers_.clear();
}

void MediationBannerLoader::Initialize() {
    // All four conditions must hold for a pre-bid. A unit of segment 1, or a default unit whose
    // metrics already count an ad request, goes straight to CreateBanner.
    const bool prebid = !platform_->InEditor() && !options_->ApsSlotId.empty() && AdUnit().Segment() == 0 &&
                        AdUnit().Metrics().AdRequests() == 0;
    if (!prebid) {
        CreateBanner();
        return;
    }
    Engine::PrebidSdk* sdk = platform_->Prebid();
    bool ready = false;
    // An exception from the pre-bid SDK counts as not ready: it is logged and the banner is
    // created without a pre-bid.
    try {
        ready = sdk && sdk->IsInitialized();
    } catch (...) {
        MediationExtensions::LogException(Logger(), std::current_exception());
    }
    if (!ready) {
        CreateBanner();
        return;
    }
    auto request = sdk->CreateRequest(Engine::PrebidAdKind::Banner, BannerPrebidWidth, BannerPrebidHeight,
                                      options_->ApsSlotId, MediationPrebid::Network);
    platform_->AddApsAdRequest(request);
    // The answers come on the main thread; they go with the loader.
    prebidAnswers_.push_back(
        request->Succeeded().Subscribe([this](const std::shared_ptr<const Engine::PrebidResponse>& response) {
            // Release does not drop the pre-bid subscriptions, so an answer can still arrive after
            // it. Without this check the answer would create a new SDK banner for a released
            // loader.
            if (destroyed_) {
                return;
            }
            // The response is attached to the ad unit before CreateBanner, because the SDK starts
            // loading by itself once the banner exists.
            if (Engine::MediationSdk* mediation = platform_->Sdk()) {
                mediation->SetLocalExtraParameter(AdUnitId(), MediationPrebid::ResponseParameter, response);
            }
            CreateBanner();
        }));
    prebidAnswers_.push_back(
        request->Failed().Subscribe([this](const std::shared_ptr<const Engine::PrebidError>& error) {
            if (destroyed_) {
                return;
            }
            // A failed pre-bid is passed to the SDK under its own parameter and the banner is
            // created all the same, so the failure costs time but not the banner.
            if (Engine::MediationSdk* mediation = platform_->Sdk()) {
                mediation->SetLocalExtraParameter(AdUnitId(), MediationPrebid::ErrorParameter, error);
            }
            CreateBanner();
        }));
    // Sent only after both answers are subscribed, so an answer given during this call is not
    // missed.
    request->LoadAd();
}

void MediationBannerLoader::CreateBanner() {
    Engine::MediationSdk* sdk = platform_->Sdk();
    if (sdk) {
        Engine::SdkAdEvents& events = sdk->Events(Engine::SdkAdFormat::Banner);
        subscriptions_.push_back(
            events.Loaded.Subscribe([this](const std::string& adUnitId, const Engine::SdkAdRecord& record) {
                // The banner events are shared by all banner units, so each handler picks out its
                // own by ad unit id.
                if (adUnitId == AdUnitId() && !destroyed_) {
                    OnBannerLoaded(record);
                }
            }));
        subscriptions_.push_back(
            events.LoadFailed.Subscribe([this](const std::string& adUnitId, const Engine::SdkErrorRecord& error) {
                if (adUnitId == AdUnitId() && !destroyed_) {
                    OnBannerLoadFailed(error);
                }
            }));
        subscriptions_.push_back(events.CreativeReviewId.Subscribe(
            [this](const std::string& adUnitId, const std::string& reviewId, const Engine::SdkAdRecord& record) {
                if (adUnitId == AdUnitId() && !destroyed_) {
                    OnCreativeReview(reviewId, record);
                }
            }));
        Engine::SdkBannerConfiguration configuration;
        configuration.Position = MediationExtensions::ToMaxPosition(options_->DefaultPosition());
        configuration.Adaptive = options_->AdaptiveBannersEnabled;
        // Comes after the subscriptions so that the first load result finds its handlers in place;
        // the background and placement calls below need the banner to exist.
        sdk->CreateBanner(AdUnitId(), configuration);
        const auto& colour = options_->BackgroundColor;
        sdk->SetBannerBackgroundColor(AdUnitId(), colour.R, colour.G, colour.B, colour.A);
        if (!options_->DefaultPlacement().empty()) {
            sdk->SetBannerPlacement(AdUnitId(), options_->DefaultPlacement());
        }
    }
    // Auto marks that the SDK drives the loading, in line with the empty Load. It is set without
    // an SDK too, in which case no banner is created.
    SetState(AdLoadStates::Auto);
}

void MediationBannerLoader::OnBannerLoaded(const Engine::SdkAdRecord& record) {
    const auto unit = LockAdUnit();
    if (!unit) {
        return;
    }
    auto request = std::make_shared<AdLoadRequest>(unit);
    // The counter is recorded before it is reset below. After two failures in a row, which carried
    // attempts 0 and 1, this load carries attempt 2 and the next one starts again at 0.
    request->SetRetryAttempt(retryCounter_);
    std::shared_ptr<AdInfo> ad =
        std::make_shared<MediationAdInfo>(AdUnit(), record, request->LoadFunnel(), Context().Runtime().Clock);
    OnAdLoaded(request, ad, true);
    retryCounter_ = 0;
    // TryRefresh gives the new ad to the handed-out banner in either case. True means the ad is on
    // screen and so already used; false means it is also kept as unused for the next Pop.
    if (cachedBanner_ && cachedBanner_->TryRefresh(request, ad)) {
        cachedAd_.reset();
    } else {
        cachedAd_ = ad;
    }
    lastLoadedAd_ = ad;
    // The group is told last, because it may present the unit at once and the loader must hold the
    // new ad by then.
    if (const auto group = group_.lock()) {
        if (const auto adUnit = std::dynamic_pointer_cast<IAdUnit>(unit)) {
            group->OnAdLoaded(*adUnit, ad);
        }
    }
}

void MediationBannerLoader::OnBannerLoadFailed(const Engine::SdkErrorRecord& error) {
    const auto unit = LockAdUnit();
    if (!unit) {
        return;
    }
    auto request = std::make_shared<AdLoadRequest>(unit);
    // The request carries the count of earlier failures; the counter goes up only after the
    // failure is reported.
    request->SetRetryAttempt(retryCounter_);
    OnAdLoadFailed(request, std::make_shared<MediationAdError>(error), true);
    ++retryCounter_;
    // The default unit leaves the retries to the SDK.
    if (AdUnit().Segment() == 0) {
        return;
    }
    // With a limit of 3 the failures carry attempts 0, 1 and 2, and the third raises the counter
    // to 3 and stops the unit. A limit of zero or less means no limit.
    if (options_->MaxLoadAttempts > 0 && retryCounter_ >= options_->MaxLoadAttempts) {
        SetState(AdLoadStates::RetryLimitReached);
        Release();
        OnLoadingStopped(*request, RetryLimitReason);
    }
}

void MediationBannerLoader::OnCreativeReview(const std::string& reviewId, const Engine::SdkAdRecord& record) {
    if (!cachedBanner_) {
        return;
    }
    const auto& ad = cachedBanner_->Ad();
    // The review id arrives in an event of its own. Comparing ids drops a review that belongs to
    // an ad the banner no longer holds, for example after a refresh.
    if (ad && ad->AdId() == MediationExtensions::GetAdId(record)) {
        MediationAdInfo::SetAdReviewId(*ad, reviewId);
    }
}

bool MediationBannerLoader::IsLoaded() const {
    return cachedAd_ != nullptr || lastLoadedAd_ != nullptr;
}

std::shared_ptr<AdInfo> MediationBannerLoader::Peek() const {
    return cachedAd_ ? cachedAd_ : lastLoadedAd_;
}

// Differs from Peek once the ad is used: after Pop, or after a refresh on screen, this returns
// null while Peek still returns the last loaded ad.
std::shared_ptr<AdInfo> MediationBannerLoader::PeekUnused() const {
    return cachedAd_;
}

std::shared_ptr<AdLoadResult> MediationBannerLoader::Pop() {
    std::shared_ptr<AdInfo> ad = cachedAd_ ? cachedAd_ : lastLoadedAd_;
    const auto unit = LockAdUnit();
    auto context = contextRef_.lock();
    // The unit and the context are held weakly, so Pop throws not only when nothing has loaded but
    // also when either of them is gone.
    if (!ad || !unit || !context) {
        ThrowNotLoaded();
    }
    auto request = std::make_shared<AdLoadRequest>(unit, ad->LoadFunnel());
    auto banner =
        std::make_shared<MediationBanner>(std::move(request), std::move(ad), std::move(context), platform_, options_);
    cachedAd_.reset();
    // Kept so that later loads and creative reviews reach the banner that was handed out.
    cachedBanner_ = banner;
    return banner;
}

bool MediationBannerLoader::TryRefresh(const std::shared_ptr<AdLoadRequest>& request,
                                       const std::shared_ptr<AdInfo>& ad) {
    return cachedBanner_ && cachedBanner_->TryRefresh(request, ad);
}

void MediationBannerLoader::Release() {
    if (destroyed_) {
        return;
    }
    // Set before anything is dropped, so that a nested call returns at once and late events are
    // ignored.
    destroyed_ = true;
    cachedAd_.reset();
    cachedBanner_.reset();
    lastLoadedAd_.reset();
    subscriptions_.clear();
    // Platform and id are copied into the call because it may run after this loader is gone; it
    // must not capture this.
    std::shared_ptr<MediationPlatform> platform = platform_;
    std::string adUnitId = AdUnitId();
    SyncContextUtility::InvokeOnEngineThread([platform, adUnitId] {
        if (Engine::MediationSdk* sdk = platform->Sdk()) {
            sdk->DestroyBanner(adUnitId);
        }
    });
}

void MediationBannerLoader::Dispose(bool disposing) {
    // The base class is disposed of last, because Release still reads the ad unit id through it.
    if (disposing) {
        Release();
        prebidAnswers_.clear();
    }
    AdLoader::Dispose(disposing);
}

// --- the presentation ---

MediationBannerPresentResult::MediationBannerPresentResult(const AdLoadResult* loadResult,
                                                           std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                           AdPlacement placement, std::optional<std::string> funnel,
                                                           std::shared_ptr<MediationPlatform> platform)
    : MediationAdPresentResult(loadResult, std::move(originalAdUnit), std::move(placement), std::move(funnel),
                               std::move(platform), Engine::SdkAdFormat::Banner) {}

MediationBannerPresentResult::~MediationBannerPresentResult() = default;

void MediationBannerPresentResult::Show(const std::string& customData) {
    OnAdPresentStarted(Ad());
    // A token cancelled before the start completes the presentation there: the banner is not shown.
    if (IsCompleted()) {
        return;
    }
    // Subscribed before ShowBanner so that events raised while showing are received.
    Subscribe(Handlers::Banner);
    if (Engine::MediationSdk* sdk = Platform()->Sdk()) {
        const std::string& adUnitId = AdUnit()->AdUnitId();
        // The SDK banner was created at the default position, so each presentation moves it to its
        // own placement's position first.
        sdk->UpdateBannerPosition(adUnitId, MediationExtensions::ToMaxPosition(Placement().Position()));
        sdk->SetBannerPlacement(adUnitId, PlacementId());
        sdk->SetBannerCustomData(adUnitId, customData);
        sdk->ShowBanner(adUnitId);
    }
    // Reported straight after the show call, without waiting for an SDK event.
    OnAdPresented(Ad());
}

void MediationBannerPresentResult::DismissBanner() {
    Engine::MediationSdk* sdk = Platform()->Sdk();
    // A copy, unlike the reference in Show: the id is used again after OnAdDismissed and stays
    // valid whatever its handlers do to the unit.
    const std::string adUnitId = AdUnit()->AdUnitId();
    if (sdk) {
        sdk->HideBanner(adUnitId);
    }
    OnAdDismissed(Ad());
    if (LoadWhenDismissed && sdk) {
        sdk->LoadBanner(adUnitId);
    }
}

// --- the loaded banner ---

MediationBanner::MediationBanner(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                                 std::shared_ptr<IAdUnitContext> context, std::shared_ptr<MediationPlatform> platform,
                                 std::shared_ptr<const MediationBannerOptions> options)
    : MediationAdLoadResult(std::move(loadRequest), std::move(adInfo), std::move(context), std::move(platform),
                            options) {}

MediationBanner::~MediationBanner() = default;

bool MediationBanner::IsPresenting() const {
    // A presentation that completed by itself, such as one with a cancelled token, no longer
    // counts, so the banner can be presented again although the old result is still stored.
    return presentResult_ && !presentResult_->IsCompleted();
}

std::shared_ptr<AdPresentResult> MediationBanner::PresentAd(const AdPlacement& placement,
                                                            std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                            std::optional<std::string> funnel,
                                                            CancellationToken cancellationToken) {
    SyncContextUtility::ThrowIfNotEngineThread();
    if (IsPresenting()) {
        throw InvalidOperationException("The banner " + ToString() + " is already presented.");
    }
    auto result = std::make_shared<MediationBannerPresentResult>(this, std::move(originalAdUnit), placement,
                                                                 std::move(funnel), Platform());
    // The token and LoadWhenDismissed are set before Show, which checks for completion as soon as
    // it has started.
    result->SetCancellationToken(std::move(cancellationToken));
    // Options are held under their base type; if they are missing or of another type, no load
    // follows a dismissal.
    const auto* options = dynamic_cast<const MediationBannerOptions*>(Options().get());
    result->LoadWhenDismissed = options && options->LoadWhenDismissed;
    // Stored before Show, so that code called back from it sees the banner as presenting and can
    // dismiss it.
    presentResult_ = result;
    result->Show(Platform()->GetSegmentData(result->Funnel()));
    return result;
}

void MediationBanner::DismissAd() {
    SyncContextUtility::ThrowIfNotEngineThread();
    // Clearing the member first makes a nested DismissAd do nothing and IsPresenting false while
    // the dismissal is reported. Without a presentation the call has no effect.
    if (auto result = std::exchange(presentResult_, nullptr)) {
        result->DismissBanner();
    }
}

bool MediationBanner::TryRefresh(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) {
    // The ad and the request are replaced even when nothing is on screen, so a later PresentAd
    // uses the newest ad; handlers of the refreshed event already find it here.
    SetAd(ad);
    SetLoadRequest(request);
    if (IsPresenting()) {
        presentResult_->OnRefreshed(ad);
        return true;
    }
    return false;
}

} // namespace Corvella::Ads
