/*
 * Forwards the SDK's public calls to one shared State, which holds the settings, the ad units and
 * the events. Interstitial and rewarded calls take the same load, ready and show paths and differ
 * only in the format passed on. State's Update does the per-frame work, driven by the engine's
 * frame or by a direct call. The banner setters change a record that CreateBanner makes, so
 * CreateBanner has to come first.
 */
#include "platform/ads/MediationSdkState.h"

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {
namespace {

// Does not own the instance; the constructor sets it and the destructor hands it back.
MediationSdk* currentMediationSdk = nullptr;

} // namespace

using namespace MediationSdkDetail;

// The network part appears only when its text is not empty: code 204 with message "No fill" gives
// "Code: 204, Message: No fill".
std::string SdkErrorRecord::ToString() const {
    std::string text = "Code: " + std::to_string(Code) + ", Message: " + Message;
    if (!MediatedNetworkErrorMessage.empty()) {
        text += ", Network: " + MediatedNetworkErrorMessage;
    }
    return text;
}

// previous_ takes the old current instance before this one replaces it, so building B over A and
// then destroying B makes A current again. Without a running engine no frame callback is added,
// and the owner has to call Update() itself.
MediationSdk::MediationSdk(HouseInventory inventory, MediationSdkOptions options)
    : state_(std::make_shared<State>()), previous_(currentMediationSdk) {
    state_->inventory = std::move(inventory);
    state_->options = std::move(options);
    state_->lastUpdate = SdkNow();
    currentMediationSdk = this;
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        // The callback holds the state weakly: it does not keep the state alive, and does nothing
        // once the state is gone.
        std::weak_ptr<State> weak = state_;
        frame_ = runtime->AddFrameSystem(FramePhase::Update, [weak] {
            if (const auto state = weak.lock()) {
                state->Update();
            }
        });
    }
}

MediationSdk::~MediationSdk() {
    frame_.Dispose();
    if (state_->shown) {
        // The layer may already be gone, in which case Get() gives null; otherwise it is removed
        // here so that it does not outlive the SDK.
        if (GameObject* layer = state_->shown->Layer.Get()) {
            Object::Destroy(layer);
        }
    }
    if (currentMediationSdk == this) {
        currentMediationSdk = previous_;
    }
}

MediationSdk* MediationSdk::Current() noexcept {
    return currentMediationSdk;
}

bool MediationSdk::IsInitialized() const {
    return state_->initialized;
}

void MediationSdk::Initialize(const std::vector<std::string>& adUnitIds) {
    ++state_->initializeCalls;
    // Taken at the call, not when the answer runs, so a requested failure is used up by exactly
    // one Initialize.
    const bool fail = std::exchange(state_->failNextInitialization, false);
    state_->Later([adUnitIds, fail](State& self) {
        SdkConfiguration configuration;
        configuration.IsSuccessfullyInitialized = !fail;
        if (!fail) {
            // The state is set before the event is raised, so listeners already see the SDK as
            // initialized. The new ad unit list replaces the old one instead of adding to it.
            self.initialized = true;
            self.adUnits = adUnitIds;
            configuration.Networks.push_back({"House", "HouseMediationAdapter", "1.0.0", "Complete"});
            configuration.Networks.push_back({"House Bidding", "HouseBiddingAdapter", "1.0.0", "Complete"});
        }
        // Reads the state, not this call's result: a failed call after an earlier success leaves
        // the SDK initialized and still reports the geography.
        configuration.ConsentFlowUserGeography =
            self.initialized ? (self.options.InsideConsentRegion ? "GDPR" : "Other") : "Unknown";
        self.initializedEvent.Raise(configuration);
    });
}

Event<const SdkConfiguration&>& MediationSdk::Initialized() {
    return state_->initializedEvent;
}

void MediationSdk::SetVerboseLogging(bool verbose) {
    state_->verbose = verbose;
}

bool MediationSdk::IsVerboseLogging() const {
    return state_->verbose;
}

void MediationSdk::SetUserId(const std::string& userId) {
    state_->userId = userId;
}

const std::string& MediationSdk::UserId() const {
    return state_->userId;
}

void MediationSdk::SetMuted(bool muted) {
    state_->muted = muted;
}

bool MediationSdk::IsMuted() const {
    return state_->muted;
}

void MediationSdk::SetHasUserConsent(bool consent) {
    state_->consent = consent;
}

// Empty until the game sets a consent, so "not asked yet" stays distinct from a refusal.
std::optional<bool> MediationSdk::HasUserConsent() const {
    return state_->consent;
}

std::string MediationSdk::ConsentFlowUserGeography() const {
    if (!state_->initialized) {
        return "Unknown";
    }
    return state_->options.InsideConsentRegion ? "GDPR" : "Other";
}

// Creates the unit's entry if there is none, so a parameter can be set before the first load; a
// second value under the same key replaces the first.
void MediationSdk::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value) {
    state_->units[adUnitId].Extras[key] = std::move(value);
}

SdkAdEvents& MediationSdk::Events(SdkAdFormat format) {
    return state_->EventsOf(format);
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    state_->LoadFullscreen(adUnitId, SdkAdFormat::Interstitial);
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return state_->IsReady(adUnitId, SdkAdFormat::Interstitial);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                    const std::string& customData) {
    state_->Show(SdkAdFormat::Interstitial, adUnitId, placement, customData);
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    state_->LoadFullscreen(adUnitId, SdkAdFormat::Rewarded);
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return state_->IsReady(adUnitId, SdkAdFormat::Rewarded);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) {
    state_->Show(SdkAdFormat::Rewarded, adUnitId, placement, customData);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, const SdkBannerConfiguration& configuration) {
    State::Unit& unit = state_->units[adUnitId];
    BannerState banner;
    banner.Created = true;
    banner.Position = configuration.Position;
    banner.Adaptive = configuration.Adaptive;
    // The whole record is replaced, so a placement, custom data, colour or shown flag from an
    // earlier banner is lost and has to be set again. This also clears Destroyed, which lets
    // ShowBanner work once more.
    unit.Banner = banner;
    unit.BannerAd.reset();
    unit.PaidSerial = -1;
    state_->LoadBannerNow(adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
    // Without a created banner the call has no effect; the value is not kept for a later
    // CreateBanner.
    if (auto& banner = state_->units[adUnitId].Banner) {
        banner->Background[0] = r;
        banner->Background[1] = g;
        banner->Background[2] = b;
        banner->Background[3] = a;
    }
}

void MediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    if (auto& banner = state_->units[adUnitId].Banner) {
        banner->Placement = placement;
    }
}

void MediationSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
    if (auto& banner = state_->units[adUnitId].Banner) {
        banner->CustomData = customData;
    }
}

void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, std::int32_t position) {
    if (auto& banner = state_->units[adUnitId].Banner) {
        // Stored before the call, because PresentBanner is given only the unit id.
        banner->Position = position;
        state_->PresentBanner(adUnitId);
    }
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    auto& banner = state_->units[adUnitId].Banner;
    // A destroyed banner keeps its record, so the flag has to be tested as well as the record's
    // presence.
    if (!banner || banner->Destroyed) {
        return;
    }
    banner->Shown = true;
    state_->PresentBanner(adUnitId);
}

// Clears the shown flag and takes the strip away, but leaves the loaded ad and the next planned
// load in place, unlike DestroyBanner.
void MediationSdk::HideBanner(const std::string& adUnitId) {
    State::Unit& unit = state_->units[adUnitId];
    if (unit.Banner) {
        unit.Banner->Shown = false;
    }
    state_->HideStrip(unit);
}

void MediationSdk::LoadBanner(const std::string& adUnitId) {
    state_->LoadBannerNow(adUnitId);
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
    State::Unit& unit = state_->units[adUnitId];
    if (unit.Banner) {
        // The record is marked, not erased, so Banner settings stay readable while ShowBanner
        // ignores the unit until CreateBanner is called again.
        unit.Banner->Destroyed = true;
        unit.Banner->Shown = false;
    }
    // Clearing the planned load together with the ad keeps the refresh cycle from going on for a
    // destroyed banner.
    unit.NextBannerLoad.reset();
    unit.BannerAd.reset();
    state_->HideStrip(unit);
}

void MediationSdk::Update() {
    state_->Update();
}

} // namespace Corvella::Engine
