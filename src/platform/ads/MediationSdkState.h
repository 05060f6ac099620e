#pragma once

// What the files of MediationSdk share: the SDK's state (`MediationSdk::State`: its units, the ad on screen, the
// banners and the debugger) and the layers it draws with. Included by MediationSdk.cpp (the SDK's calls),
// MediationSdkState.cpp (loads, shows, countdowns, banner refreshes), MediationSdkScreens.cpp (the full-screen ad,
// banner strips and debugger layers) and MediationSdkTestHandle.cpp (the test handle) only.

#include "platform/ads/MediationSdk.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <deque>
#include <map>
#include <set>
#include <utility>
#include <variant>

namespace Corvella::Engine {

namespace UI {
class Button;
class RectTransform;
} // namespace UI

namespace MediationSdkDetail {

// Above every screen of the game and the consent form: banners, then the full-screen ad, then the debuggers.
inline constexpr std::int32_t BannerSortingOrder = 31000;
inline constexpr std::int32_t AdSortingOrder = 32000;
inline constexpr std::int32_t DebuggerSortingOrder = 32500;
inline constexpr const char* AdMark = "Ad \xC2\xB7 ";

// The engine's unscaled time (0 without an engine).
double SdkNow();

// A box of the SDK's layers, a centred label in one, a button with its text, and a layer of its own canvas.
UI::RectTransform* SdkBox(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax);
UI::TextLabel* SdkLabel(const char* name, GameObject* parent, std::string text, Vector2 anchorMin, Vector2 anchorMax,
                        float size, Color color);
UI::Button* SdkButton(GameObject* parent, const char* text, Vector2 anchorMin, Vector2 anchorMax);
GameObject* SdkLayer(const char* name, std::int32_t sortingOrder);
// Covers the immediate GUI (or uncovers it).
void SdkCover(bool covered);
// The strip of a banner position: top, middle or bottom third of the index, 8% of the screen high.
std::pair<Vector2, Vector2> StripAnchors(std::int32_t position);

} // namespace MediationSdkDetail

struct MediationSdk::State : std::enable_shared_from_this<State> {
    struct Ready {
        SdkAdRecord Record;
        HouseCreative Creative;
        double ExpiresAt = 0;
    };
    struct Unit {
        std::optional<Ready> ReadyAd;
        bool HadExpired = false;
        std::deque<Answer> Scripted;
        std::int32_t Loads = 0;
        std::size_t NextCreative = 0;
        std::map<std::string, std::any> Extras;
        // Banners.
        std::optional<BannerState> Banner;
        std::optional<Ready> BannerAd;
        std::optional<double> NextBannerLoad;
        bool BannerLoadPending = false;
        std::int32_t PaidSerial = -1;
        ObjectPtr<GameObject> Strip;
        ObjectPtr<UI::TextLabel> StripLabel;
    };
    struct Shown {
        SdkAdFormat Format = SdkAdFormat::Interstitial;
        std::string AdUnitId;
        Ready Ad;
        double Remaining = 0;
        bool Ended = false;
        ObjectPtr<GameObject> Layer;
        ObjectPtr<UI::TextLabel> Countdown;
        std::string CountdownText;
    };

    HouseInventory inventory;
    MediationSdkOptions options;
    bool initialized = false;
    bool failNextInitialization = false;
    std::int32_t initializeCalls = 0;
    std::vector<std::string> adUnits;
    bool verbose = true;
    std::string userId;
    bool muted = false;
    std::optional<bool> consent;
    bool offline = false;
    bool hold = false;
    std::vector<std::function<void()>> held;
    std::set<SdkEvent> dropped;
    std::map<std::string, Unit> units;
    std::optional<Shown> shown;
    std::vector<ShowCall> showCalls;
    std::int32_t serial = 0;
    double lastUpdate = 0;
    ObjectPtr<GameObject> debugger;
    Event<const SdkConfiguration&> initializedEvent;
    SdkAdEvents interstitials;
    SdkAdEvents rewarded;
    SdkAdEvents banners;
    std::vector<std::string> pendingBannerLoads;

    SdkAdEvents& EventsOf(SdkAdFormat format);
    bool Sends(SdkEvent event) const { return !dropped.contains(event); }
    // Runs with the next frame (at once without an engine), while the SDK lives.
    void Later(std::function<void(State&)> work);
    bool Online() const { return !offline && (!options.Online || options.Online()); }

    // --- loads and shows (MediationSdkState.cpp) ---
    SdkAdRecord MakeRecord(const std::string& adUnitId, SdkAdFormat format, const HouseCreative& creative);
    SdkAdRecord EmptyRecord(const std::string& adUnitId, SdkAdFormat format) const;
    // What a load of the unit answers now: a ready ad, or an error.
    std::variant<Ready, SdkErrorRecord> Decide(const std::string& adUnitId, SdkAdFormat format);
    Ready Fill(const std::string& adUnitId, SdkAdFormat format, const HouseCreative& creative);
    void Deliver(std::function<void(State&)> answer);
    void LoadFullscreen(const std::string& adUnitId, SdkAdFormat format);
    bool IsReady(const std::string& adUnitId, SdkAdFormat format) const;
    void Show(SdkAdFormat format, const std::string& adUnitId, const std::string& placement,
              const std::string& customData);
    std::string CountdownText() const;
    void EndCountdown();
    void RefreshCountdown();
    bool Close();
    void LoadBannerNow(const std::string& adUnitId);
    // Draws a shown banner's strip with its ad, and pays each ad once.
    void PresentBanner(const std::string& adUnitId);
    static std::int32_t BannerSerial(const Unit& unit);
    void Update();

    // --- what it draws (MediationSdkScreens.cpp) ---
    void BuildAdLayer();
    // The unit's strip at its banner's position with its ad's title (made on first use).
    void DrawStrip(Unit& unit);
    void HideStrip(Unit& unit);
    void ShowDebugger(const char* title, const std::vector<std::string>& lines);
    bool CloseDebuggerLayer();
};

} // namespace Corvella::Engine
