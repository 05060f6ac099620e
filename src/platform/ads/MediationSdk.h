#pragma once

// Our stand-in of the ad-mediation SDK, filled from the house inventory (HouseInventory). It answers as the
// service does: asynchronously (every answer and event comes with the next frame, on the main thread), with the
// ad unit id as every event's first argument, and with the SDK's error codes:
//
// | code  | when                                                                  |
// | 204   | no fill: the inventory has no creative of the format, or `Fill::None` |
// | -1009 | no network: the device is offline                                     |
// | -5603 | an ad unit id the SDK was not initialized with                        |
// | -23   | a show while a full-screen ad is up                                   |
// | -24   | a show without a ready ad                                             |
// | -4205 | a show of an ad that expired ("The ad is not ready: it expired")      |
//
// A loaded ad is ready until its lifetime ends. A shown full-screen ad is the SDK's topmost layer over an input
// blocker ("Ad · <title>", "Reward in 5" or "Close in 3", "Close"); while it is up the application is paused
// (the platform pauses it), the immediate GUI is covered, and closing it resumes the application first, then
// reports it hidden. A rewarded ad rewards when its countdown ends ("Reward earned"); closed earlier it does
// not. Banners load and refresh by themselves (a creative's refresh interval; a failed load is tried again
// after 10 s); a shown one is a strip ("Ad · <title>") at its position, and each ad it shows is paid once.
// Its two debugger screens are plain text overlays with a "Close" button.
//
// Installed as Current() while it lives (the adapter talks to Current(), as to the service's static calls).
// Main thread; the test handle below scripts answers, holds them, expires ads, drops events and raises events
// of other units.

#include "platform/ads/HouseInventory.h"

#include "framework/core/Event.h"

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {

class EngineRuntime;

// A loaded ad as the SDK reports it.
struct SdkAdRecord {
    std::string AdUnitIdentifier;
    // The SDK's format label ("INTER", "REWARDED", "BANNER").
    std::string Format;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string CreativeIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string RevenuePrecision;
    std::chrono::milliseconds Latency{0};
    std::string DspName;
    std::string WaterfallName;
    // The creative's title (what the player reads).
    std::string Title;
};

struct SdkErrorRecord {
    std::int32_t Code = 0;
    std::string Message;
    std::string MediatedNetworkErrorMessage;
    // "Code: {code}, Message: {message}", then ", Network: {network message}" when there is one.
    std::string ToString() const;
};

struct SdkNetworkInfo {
    std::string Name;
    std::string AdapterClassName;
    std::string AdapterVersion;
    std::string InitializationStatus;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::vector<SdkNetworkInfo> Networks;
    std::string ConsentFlowUserGeography;
};

struct SdkReward {
    std::string Label;
    std::int32_t Amount = 0;
};

struct SdkBannerConfiguration {
    // The SDK's position index: 0 top left ... 3 centred ... 7 bottom centre, 8 bottom right.
    std::int32_t Position = 7;
    bool Adaptive = false;
};

// The events of one format.
struct SdkAdEvents {
    Event<const std::string&, const SdkAdRecord&> Loaded;
    Event<const std::string&, const SdkErrorRecord&> LoadFailed;
    Event<const std::string&, const std::string&, const SdkAdRecord&> CreativeReviewId;
    Event<const std::string&, const SdkAdRecord&> Clicked;
    Event<const std::string&, const SdkAdRecord&> RevenuePaid;
    Event<const std::string&, const SdkAdRecord&> Displayed;
    Event<const std::string&, const SdkAdRecord&> Hidden;
    Event<const std::string&, const SdkErrorRecord&, const SdkAdRecord&> DisplayFailed;
    Event<const std::string&, const SdkReward&, const SdkAdRecord&> ReceivedReward;
    Event<const std::string&, const SdkAdRecord&> Expanded;
    Event<const std::string&, const SdkAdRecord&> Collapsed;
};

enum class SdkEvent : std::int32_t {
    Loaded,
    LoadFailed,
    CreativeReviewId,
    Clicked,
    RevenuePaid,
    Displayed,
    Hidden,
    DisplayFailed,
    ReceivedReward,
    Expanded,
    Collapsed,
};

struct MediationSdkOptions {
    enum class Fill : std::int32_t { House = 0, None = 1 };
    // None: every load answers no fill (scripts/play's "--ads-fill none").
    Fill AdFill = Fill::House;
    // The device is inside the region where the user's consent is asked ("GDPR"; "Other" outside).
    bool InsideConsentRegion = false;
    // Whether the device reaches the network; always when empty.
    std::function<bool()> Online;
};

class MediationSdk {
public:
    static constexpr std::int32_t NoFillCode = 204;
    static constexpr std::int32_t NoNetworkCode = -1009;
    static constexpr std::int32_t InvalidAdUnitCode = -5603;
    static constexpr std::int32_t FullscreenAdAlreadyShowingCode = -23;
    static constexpr std::int32_t FullscreenAdNotReadyCode = -24;
    static constexpr std::int32_t DisplayFailedCode = -4205;
    static constexpr std::int32_t NotInitializedCode = -1;
    static constexpr const char* Version = "12.6.0-house";
    static constexpr const char* AdLayerName = "Ad";
    static constexpr const char* CloseButton = "Close";
    static constexpr const char* RewardEarnedText = "Reward earned";
    static constexpr const char* MediationDebuggerTitle = "Mediation Debugger";
    static constexpr const char* CreativeDebuggerTitle = "Creative Debugger";
    // A banner whose load failed tries again after this long.
    static constexpr std::chrono::seconds BannerRetryDelay{10};

    MediationSdk(HouseInventory inventory, MediationSdkOptions options = {});
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // The newest live one, or null.
    static MediationSdk* Current() noexcept;

    // --- the SDK ---
    bool IsInitialized() const;
    // The ad unit ids it may load; the configuration comes with the Initialized event (once per call).
    void Initialize(const std::vector<std::string>& adUnitIds);
    Event<const SdkConfiguration&>& Initialized();
    void SetVerboseLogging(bool verbose);
    bool IsVerboseLogging() const;
    void SetUserId(const std::string& userId);
    const std::string& UserId() const;
    void SetMuted(bool muted);
    bool IsMuted() const;
    // The consent the game recorded with the SDK (none until set), and the consent flow's geography ("Unknown"
    // until initialized, then "GDPR" or "Other").
    void SetHasUserConsent(bool consent);
    std::optional<bool> HasUserConsent() const;
    std::string ConsentFlowUserGeography() const;
    void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value);

    SdkAdEvents& Events(SdkAdFormat format);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string& customData);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData);

    void CreateBanner(const std::string& adUnitId, const SdkBannerConfiguration& configuration);
    void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData);
    void UpdateBannerPosition(const std::string& adUnitId, std::int32_t position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void LoadBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    // The per-frame work (countdowns, expiry, banner refreshes); the engine runs it in its Update phase.
    void Update();

    // --- the test handle ---
    struct Answer {
        // No code: a fill.
        std::optional<std::int32_t> ErrorCode;
        std::string Message;
        std::string NetworkMessage;
        static Answer FillAnswer() { return {}; }
        static Answer Error(std::int32_t code, std::string message = {}, std::string networkMessage = {}) {
            return {code, std::move(message), std::move(networkMessage)};
        }
    };
    // The unit's next load answers this (in the order given).
    void SetNextAnswer(const std::string& adUnitId, Answer answer);
    // While held, loads wait without answer until ReleaseHeldAnswers; how many were answered.
    void HoldAnswers(bool hold);
    std::int32_t ReleaseHeldAnswers();
    // The unit's ready ad (full screen) expires now.
    void ExpireAd(const std::string& adUnitId);
    // Events of this kind are no longer raised (or again).
    void DropEvents(SdkEvent event, bool drop);
    // Raises an event of a unit the game did not ask about (a loaded ad, a failure or a show event with a record
    // of that unit), with the next frame.
    void RaiseForUnit(SdkAdFormat format, SdkEvent event, const std::string& adUnitId);
    // The next initialization reports an unsuccessful configuration.
    void FailNextInitialization();
    void SetOffline(bool offline);
    void SetFill(MediationSdkOptions::Fill fill);
    // The full-screen ad on screen: close it (as its button), or play it to the end of its countdown.
    bool CloseAd();
    bool FinishAd();
    bool IsAdShowing() const;
    std::string ShownAdTitle() const;
    // Seconds left of the shown ad's countdown (0 without one).
    double ShownAdRemaining() const;
    // Clicks the shown full-screen ad or the unit's banner.
    bool ClickAd(const std::string& adUnitId);
    bool IsDebuggerShowing() const;
    bool CloseDebugger();

    struct ShowCall {
        std::string AdUnitId;
        std::string Placement;
        std::string CustomData;
    };
    struct BannerState {
        bool Created = false;
        bool Shown = false;
        bool Destroyed = false;
        std::int32_t Position = 0;
        bool Adaptive = false;
        std::string Placement;
        std::string CustomData;
        float Background[4] = {0, 0, 0, 0};
        std::string Title;
        std::int32_t Loads = 0;
    };
    std::int32_t LoadCalls(const std::string& adUnitId) const;
    std::int32_t InitializeCalls() const;
    const std::vector<ShowCall>& ShowCalls() const;
    std::optional<BannerState> Banner(const std::string& adUnitId) const;
    // The local extra parameter, or an empty value.
    std::any LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;
    const std::vector<std::string>& InitializedAdUnits() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    MediationSdk* previous_ = nullptr;
    EventSubscription frame_;
};

} // namespace Corvella::Engine
