#include "platform/ads/MediationSdk.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <variant>

namespace Corvella::Engine {
namespace {

MediationSdk* currentMediationSdk = nullptr;

// Above every screen of the game and the consent form: banners, then the full-screen ad, then the debuggers.
constexpr std::int32_t BannerSortingOrder = 31000;
constexpr std::int32_t AdSortingOrder = 32000;
constexpr std::int32_t DebuggerSortingOrder = 32500;
constexpr const char* AdMark = "Ad \xC2\xB7 ";

double SdkNow() {
    EngineRuntime* runtime = EngineRuntime::Current();
    return runtime ? runtime->UnscaledTime() : 0.0;
}

UI::RectTransform* SdkBox(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<UI::RectTransform>();
    rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
    return rect;
}

UI::TextLabel* SdkLabel(const char* name, GameObject* parent, std::string text, Vector2 anchorMin, Vector2 anchorMax,
                        float size, Color color) {
    auto* label =
        SdkBox(name, parent, anchorMin, anchorMax)->GetGameObject()->AddComponent<UI::TextLabel>(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(UI::TextAlignment::Center);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

UI::Button* SdkButton(GameObject* parent, const char* text, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = SdkBox(text, parent, anchorMin, anchorMax)->GetGameObject();
    go->AddComponent<UI::Image>()->SetColor(Color{0.25f, 0.25f, 0.28f, 1});
    auto* button = go->AddComponent<UI::Button>();
    SdkLabel("Text", go, text, {0, 0}, {1, 1}, 44, Color::White());
    return button;
}

GameObject* SdkLayer(const char* name, std::int32_t sortingOrder) {
    GameObject* root = GameObject::Create(name);
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetScaleMode(UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortingOrder(sortingOrder);
    dynamic_cast<UI::RectTransform*>(root->GetTransform())->Stretch();
    return root;
}

void SdkCover(bool covered) {
    if (UI::UISystem* ui = UI::UISystem::Current()) {
        ui->Gui().SetCovered(covered);
    }
}

// The strip of a banner position: top, middle or bottom third of the index, 8% of the screen high.
std::pair<Vector2, Vector2> StripAnchors(std::int32_t position) {
    const std::int32_t row = (position >= 0 && position <= 8) ? position / 3 : 1;
    constexpr float height = 0.08f;
    if (row == 0) {
        return {{0, 1 - height}, {1, 1}};
    }
    if (row == 1) {
        return {{0, 0.5f - height / 2}, {1, 0.5f + height / 2}};
    }
    return {{0, 0}, {1, height}};
}

std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<std::int64_t>(std::ceil(std::max(0.0, seconds) - 1e-9)));
}

} // namespace

std::string SdkErrorRecord::ToString() const {
    std::string text = "Code: " + std::to_string(Code) + ", Message: " + Message;
    if (!MediatedNetworkErrorMessage.empty()) {
        text += ", Network: " + MediatedNetworkErrorMessage;
    }
    return text;
}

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

    SdkAdEvents& EventsOf(SdkAdFormat format) {
        switch (format) {
        case SdkAdFormat::Interstitial:
            return interstitials;
        case SdkAdFormat::Rewarded:
            return rewarded;
        case SdkAdFormat::Banner:
            break;
        }
        return banners;
    }

    bool Sends(SdkEvent event) const { return !dropped.contains(event); }

    // Runs with the next frame (at once without an engine), while the SDK lives.
    void Later(std::function<void(State&)> work) {
        std::weak_ptr<State> weak = weak_from_this();
        auto run = [weak, work = std::move(work)] {
            if (const auto self = weak.lock()) {
                work(*self);
            }
        };
        if (EngineRuntime* runtime = EngineRuntime::Current()) {
            runtime->MainThreadContext().Post(std::move(run));
        } else {
            run();
        }
    }

    bool Online() const { return !offline && (!options.Online || options.Online()); }

    SdkAdRecord MakeRecord(const std::string& adUnitId, SdkAdFormat format, const HouseCreative& creative) {
        SdkAdRecord record;
        record.AdUnitIdentifier = adUnitId;
        record.Format = ToSdkLabel(format);
        record.NetworkName = creative.Network;
        record.NetworkPlacement = creative.NetworkPlacement;
        record.CreativeIdentifier = creative.CreativeId + "-" + std::to_string(++serial);
        record.Revenue = creative.Revenue;
        record.RevenuePrecision = creative.Precision;
        record.Latency = creative.Latency;
        record.DspName = creative.DspName;
        record.WaterfallName = creative.WaterfallName;
        record.Title = creative.Title;
        return record;
    }

    SdkAdRecord EmptyRecord(const std::string& adUnitId, SdkAdFormat format) const {
        SdkAdRecord record;
        record.AdUnitIdentifier = adUnitId;
        record.Format = ToSdkLabel(format);
        return record;
    }

    // What a load of the unit answers now: a ready ad, or an error.
    std::variant<Ready, SdkErrorRecord> Decide(const std::string& adUnitId, SdkAdFormat format) {
        Unit& unit = units[adUnitId];
        ++unit.Loads;
        if (!initialized) {
            return SdkErrorRecord{NotInitializedCode, "The SDK is not initialized", {}};
        }
        if (std::find(adUnits.begin(), adUnits.end(), adUnitId) == adUnits.end()) {
            return SdkErrorRecord{InvalidAdUnitCode, "Invalid ad unit identifier", {}};
        }
        const std::vector<HouseCreative>& creatives = inventory.Creatives(format);
        if (!unit.Scripted.empty()) {
            Answer answer = std::move(unit.Scripted.front());
            unit.Scripted.pop_front();
            if (answer.ErrorCode) {
                return SdkErrorRecord{*answer.ErrorCode, answer.Message, answer.NetworkMessage};
            }
            HouseCreative creative;
            if (creatives.empty()) {
                creative.Title = "House Ad";
                creative.NetworkPlacement = "house-scripted";
                creative.CreativeId = "house-scripted-creative";
            } else {
                creative = creatives[unit.NextCreative++ % creatives.size()];
            }
            return Fill(adUnitId, format, creative);
        }
        if (!Online()) {
            return SdkErrorRecord{NoNetworkCode, "No network", {}};
        }
        if (options.AdFill == MediationSdkOptions::Fill::None || creatives.empty()) {
            return SdkErrorRecord{NoFillCode, "No fill", {}};
        }
        return Fill(adUnitId, format, creatives[unit.NextCreative++ % creatives.size()]);
    }

    Ready Fill(const std::string& adUnitId, SdkAdFormat format, const HouseCreative& creative) {
        Ready ready;
        ready.Record = MakeRecord(adUnitId, format, creative);
        ready.Creative = creative;
        ready.ExpiresAt = SdkNow() + static_cast<double>(creative.Lifetime.count());
        return ready;
    }

    void Deliver(std::function<void(State&)> answer) {
        if (hold) {
            std::weak_ptr<State> weak = weak_from_this();
            held.push_back([weak, answer = std::move(answer)] {
                if (const auto self = weak.lock()) {
                    answer(*self);
                }
            });
            return;
        }
        Later(std::move(answer));
    }

    void LoadFullscreen(const std::string& adUnitId, SdkAdFormat format) {
        auto decided = Decide(adUnitId, format);
        Deliver([adUnitId, format, decided = std::move(decided)](State& self) {
            if (const auto* ready = std::get_if<Ready>(&decided)) {
                Unit& unit = self.units[adUnitId];
                unit.ReadyAd = *ready;
                unit.HadExpired = false;
                if (self.Sends(SdkEvent::Loaded)) {
                    self.EventsOf(format).Loaded.Raise(adUnitId, ready->Record);
                }
            } else if (self.Sends(SdkEvent::LoadFailed)) {
                self.EventsOf(format).LoadFailed.Raise(adUnitId, std::get<SdkErrorRecord>(decided));
            }
        });
    }

    bool IsReady(const std::string& adUnitId, SdkAdFormat format) const {
        const auto it = units.find(adUnitId);
        return it != units.end() && it->second.ReadyAd && it->second.ReadyAd->Record.Format == ToSdkLabel(format) &&
               SdkNow() < it->second.ReadyAd->ExpiresAt;
    }

    void Show(SdkAdFormat format, const std::string& adUnitId, const std::string& placement,
              const std::string& customData) {
        showCalls.push_back({adUnitId, placement, customData});
        Unit& unit = units[adUnitId];
        SdkAdRecord record = unit.ReadyAd ? unit.ReadyAd->Record : EmptyRecord(adUnitId, format);
        record.Placement = placement;
        std::optional<SdkErrorRecord> error;
        if (shown) {
            error = SdkErrorRecord{FullscreenAdAlreadyShowingCode, "Another fullscreen ad is already showing", {}};
        } else if (!IsReady(adUnitId, format)) {
            const bool expired = unit.HadExpired || (unit.ReadyAd && SdkNow() >= unit.ReadyAd->ExpiresAt);
            error = expired ? SdkErrorRecord{DisplayFailedCode, "Ad display failed", "The ad is not ready: it expired"}
                            : SdkErrorRecord{FullscreenAdNotReadyCode, "Ad not ready", {}};
        }
        if (error) {
            Later([format, adUnitId, error = *error, record](State& self) {
                if (self.Sends(SdkEvent::DisplayFailed)) {
                    self.EventsOf(format).DisplayFailed.Raise(adUnitId, error, record);
                }
            });
            return;
        }
        Ready ad = *unit.ReadyAd;
        unit.ReadyAd.reset();
        ad.Record.Placement = placement;
        Shown next;
        next.Format = format;
        next.AdUnitId = adUnitId;
        next.Ad = ad;
        next.Remaining = static_cast<double>(ad.Creative.Length.count());
        shown = std::move(next);
        Later([adUnitId](State& self) {
            if (!self.shown || self.shown->AdUnitId != adUnitId) {
                return;
            }
            self.BuildAdLayer();
            if (EngineRuntime* runtime = EngineRuntime::Current()) {
                runtime->SetPause(true);
            }
            const SdkAdFormat shownFormat = self.shown->Format;
            const SdkAdRecord shownRecord = self.shown->Ad.Record;
            SdkAdEvents& events = self.EventsOf(shownFormat);
            if (self.Sends(SdkEvent::Displayed)) {
                events.Displayed.Raise(adUnitId, shownRecord);
            }
            if (self.Sends(SdkEvent::RevenuePaid)) {
                events.RevenuePaid.Raise(adUnitId, shownRecord);
            }
            if (self.Sends(SdkEvent::CreativeReviewId)) {
                events.CreativeReviewId.Raise(adUnitId, "review-" + shownRecord.CreativeIdentifier, shownRecord);
            }
        });
    }

    void BuildAdLayer() {
        GameObject* root = SdkLayer(AdLayerName, AdSortingOrder);
        GameObject* dim = SdkBox("Blocker", root, {0, 0}, {1, 1})->GetGameObject();
        dim->AddComponent<UI::Image>()->SetColor(Color{0.05f, 0.06f, 0.08f, 0.96f});
        dim->AddComponent<UI::InputBlocker>();
        SdkLabel("Title", root, AdMark + shown->Ad.Creative.Title, {0.05f, 0.62f}, {0.95f, 0.72f}, 64, Color::White());
        shown->CountdownText = CountdownText();
        shown->Countdown.Reset(SdkLabel("Countdown", root, shown->CountdownText, {0.05f, 0.48f}, {0.95f, 0.56f}, 48,
                                        Color{0.85f, 0.85f, 0.6f, 1}));
        std::weak_ptr<State> weak = weak_from_this();
        SdkButton(root, CloseButton, {0.3f, 0.2f}, {0.7f, 0.28f})->OnClick().AddListener([weak] {
            if (const auto self = weak.lock()) {
                self->Close();
            }
        });
        shown->Layer.Reset(root);
        SdkCover(true);
    }

    std::string CountdownText() const {
        if (!shown) {
            return {};
        }
        const bool rewardedAd = shown->Format == SdkAdFormat::Rewarded;
        if (shown->Remaining <= 0) {
            return rewardedAd ? RewardEarnedText : "";
        }
        return std::string(rewardedAd ? "Reward in " : "Close in ") + WholeSeconds(shown->Remaining);
    }

    void EndCountdown() {
        shown->Remaining = 0;
        if (shown->Ended) {
            return;
        }
        shown->Ended = true;
        if (shown->Format == SdkAdFormat::Rewarded && shown->Layer && Sends(SdkEvent::ReceivedReward)) {
            const std::string adUnitId = shown->AdUnitId;
            const SdkAdRecord record = shown->Ad.Record;
            rewarded.ReceivedReward.Raise(adUnitId, SdkReward{"coins", 1}, record);
        }
    }

    void RefreshCountdown() {
        if (!shown) {
            return;
        }
        std::string text = CountdownText();
        if (text != shown->CountdownText) {
            shown->CountdownText = text;
            if (UI::TextLabel* label = shown->Countdown.Get()) {
                label->SetText(std::move(text));
            }
        }
    }

    bool Close() {
        if (!shown) {
            return false;
        }
        Shown closing = std::move(*shown);
        shown.reset();
        if (GameObject* layer = closing.Layer.Get()) {
            Object::Destroy(layer);
        }
        SdkCover(debugger.Get() != nullptr);
        // The platform resumes the application before the SDK reports the ad hidden.
        if (EngineRuntime* runtime = EngineRuntime::Current()) {
            runtime->SetPause(false);
        }
        if (Sends(SdkEvent::Hidden)) {
            EventsOf(closing.Format).Hidden.Raise(closing.AdUnitId, closing.Ad.Record);
        }
        return true;
    }

    // --- banners ---
    void LoadBannerNow(const std::string& adUnitId) {
        Unit& unit = units[adUnitId];
        if (!unit.Banner || unit.Banner->Destroyed || unit.BannerLoadPending) {
            return;
        }
        unit.BannerLoadPending = true;
        unit.NextBannerLoad.reset();
        ++unit.Banner->Loads;
        auto decided = Decide(adUnitId, SdkAdFormat::Banner);
        Deliver([adUnitId, decided = std::move(decided)](State& self) {
            Unit& target = self.units[adUnitId];
            target.BannerLoadPending = false;
            if (!target.Banner || target.Banner->Destroyed) {
                return;
            }
            if (const auto* ready = std::get_if<Ready>(&decided)) {
                target.BannerAd = *ready;
                target.BannerAd->Record.Placement = target.Banner->Placement;
                target.Banner->Title = ready->Creative.Title;
                if (ready->Creative.Refresh.count() > 0) {
                    target.NextBannerLoad = SdkNow() + static_cast<double>(ready->Creative.Refresh.count());
                }
                const SdkAdRecord record = target.BannerAd->Record;
                if (self.Sends(SdkEvent::Loaded)) {
                    self.banners.Loaded.Raise(adUnitId, record);
                }
                self.PresentBanner(adUnitId);
            } else {
                target.NextBannerLoad = SdkNow() + static_cast<double>(BannerRetryDelay.count());
                if (self.Sends(SdkEvent::LoadFailed)) {
                    self.banners.LoadFailed.Raise(adUnitId, std::get<SdkErrorRecord>(decided));
                }
            }
        });
    }

    // Draws a shown banner's strip with its ad, and pays each ad once.
    void PresentBanner(const std::string& adUnitId) {
        Unit& unit = units[adUnitId];
        if (!unit.Banner || !unit.Banner->Shown || !unit.BannerAd) {
            return;
        }
        const auto [anchorMin, anchorMax] = StripAnchors(unit.Banner->Position);
        if (!unit.Strip) {
            GameObject* root = SdkLayer(AdLayerName, BannerSortingOrder);
            GameObject* strip = SdkBox("Banner", root, anchorMin, anchorMax)->GetGameObject();
            auto* background = strip->AddComponent<UI::Image>();
            background->SetColor(Color{0.12f, 0.2f, 0.3f, 0.95f});
            // The strip takes no pointer: the game's controls it lies over stay pressable (there is no advertiser
            // to open; ClickAd clicks it).
            background->SetRaycastTarget(false);
            unit.StripLabel.Reset(SdkLabel("Text", strip, {}, {0, 0}, {1, 1}, 40, Color::White()));
            unit.StripLabel->SetRaycastTarget(false);
            unit.Strip.Reset(root);
        }
        if (GameObject* root = unit.Strip.Get()) {
            if (auto* strip = root->FindChild("Banner")) {
                dynamic_cast<UI::RectTransform*>(strip->GetTransform())
                    ->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
            }
        }
        if (UI::TextLabel* label = unit.StripLabel.Get()) {
            label->SetText(AdMark + unit.BannerAd->Creative.Title);
        }
        if (unit.PaidSerial != BannerSerial(unit)) {
            unit.PaidSerial = BannerSerial(unit);
            const SdkAdRecord record = unit.BannerAd->Record;
            if (Sends(SdkEvent::RevenuePaid)) {
                banners.RevenuePaid.Raise(adUnitId, record);
            }
        }
    }

    static std::int32_t BannerSerial(const Unit& unit) {
        const std::string& id = unit.BannerAd->Record.CreativeIdentifier;
        const std::size_t dash = id.rfind('-');
        return dash == std::string::npos ? 0 : std::atoi(id.c_str() + dash + 1);
    }

    void HideStrip(Unit& unit) {
        if (GameObject* strip = unit.Strip.Get()) {
            Object::Destroy(strip);
        }
        unit.Strip.Reset();
        unit.StripLabel.Reset();
    }

    // --- debuggers ---
    void ShowDebugger(const char* title, const std::vector<std::string>& lines) {
        CloseDebuggerLayer();
        GameObject* root = SdkLayer("Debugger", DebuggerSortingOrder);
        GameObject* dim = SdkBox("Blocker", root, {0, 0}, {1, 1})->GetGameObject();
        dim->AddComponent<UI::Image>()->SetColor(Color{0.96f, 0.96f, 0.96f, 1});
        dim->AddComponent<UI::InputBlocker>();
        SdkLabel("Title", root, title, {0.05f, 0.9f}, {0.95f, 0.96f}, 56, Color{0.1f, 0.1f, 0.1f, 1});
        const float lineHeight = 0.04f;
        float top = 0.88f;
        for (const std::string& line : lines) {
            auto* label = SdkLabel("Line", root, line, {0.05f, top - lineHeight}, {0.95f, top}, 34,
                                   Color{0.15f, 0.15f, 0.15f, 1});
            label->SetAlignment(UI::TextAlignment::Left);
            top -= lineHeight;
        }
        std::weak_ptr<State> weak = weak_from_this();
        SdkButton(root, CloseButton, {0.3f, 0.04f}, {0.7f, 0.11f})->OnClick().AddListener([weak] {
            if (const auto self = weak.lock()) {
                self->CloseDebuggerLayer();
            }
        });
        debugger.Reset(root);
        SdkCover(true);
    }

    bool CloseDebuggerLayer() {
        GameObject* layer = debugger.Get();
        debugger.Reset();
        if (!layer) {
            return false;
        }
        Object::Destroy(layer);
        SdkCover(shown.has_value());
        return true;
    }

    void Update() {
        const double now = SdkNow();
        const double delta = std::max(0.0, now - lastUpdate);
        lastUpdate = now;
        if (shown && shown->Layer) {
            if (!shown->Ended) {
                shown->Remaining -= delta;
                if (shown->Remaining <= 0) {
                    EndCountdown();
                }
            }
            RefreshCountdown();
        }
        for (auto& [adUnitId, unit] : units) {
            if (unit.ReadyAd && now >= unit.ReadyAd->ExpiresAt) {
                unit.ReadyAd.reset();
                unit.HadExpired = true;
            }
            if (unit.Banner && !unit.Banner->Destroyed && unit.NextBannerLoad && now >= *unit.NextBannerLoad) {
                pendingBannerLoads.push_back(adUnitId);
            }
        }
        for (const std::string& adUnitId : std::exchange(pendingBannerLoads, {})) {
            LoadBannerNow(adUnitId);
        }
    }

    std::vector<std::string> pendingBannerLoads;
};

MediationSdk::MediationSdk(HouseInventory inventory, MediationSdkOptions options)
    : state_(std::make_shared<State>()), previous_(currentMediationSdk) {
    state_->inventory = std::move(inventory);
    state_->options = std::move(options);
    state_->lastUpdate = SdkNow();
    currentMediationSdk = this;
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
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
    const bool fail = std::exchange(state_->failNextInitialization, false);
    state_->Later([adUnitIds, fail](State& self) {
        SdkConfiguration configuration;
        configuration.IsSuccessfullyInitialized = !fail;
        if (!fail) {
            self.initialized = true;
            self.adUnits = adUnitIds;
            configuration.Networks.push_back({"House", "HouseMediationAdapter", "1.0.0", "Complete"});
            configuration.Networks.push_back({"House Bidding", "HouseBiddingAdapter", "1.0.0", "Complete"});
        }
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

std::optional<bool> MediationSdk::HasUserConsent() const {
    return state_->consent;
}

std::string MediationSdk::ConsentFlowUserGeography() const {
    if (!state_->initialized) {
        return "Unknown";
    }
    return state_->options.InsideConsentRegion ? "GDPR" : "Other";
}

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
    unit.Banner = banner;
    unit.BannerAd.reset();
    unit.PaidSerial = -1;
    state_->LoadBannerNow(adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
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
        banner->Position = position;
        state_->PresentBanner(adUnitId);
    }
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    auto& banner = state_->units[adUnitId].Banner;
    if (!banner || banner->Destroyed) {
        return;
    }
    banner->Shown = true;
    state_->PresentBanner(adUnitId);
}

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
        unit.Banner->Destroyed = true;
        unit.Banner->Shown = false;
    }
    unit.NextBannerLoad.reset();
    unit.BannerAd.reset();
    state_->HideStrip(unit);
}

void MediationSdk::ShowMediationDebugger() {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK ") + Version);
    lines.push_back(std::string("Initialized: ") + (state_->initialized ? "yes" : "no"));
    for (const std::string& adUnitId : state_->adUnits) {
        const auto it = state_->units.find(adUnitId);
        std::string line = adUnitId + ": ";
        if (it == state_->units.end()) {
            line += "not loaded";
        } else if (it->second.ReadyAd) {
            line += it->second.ReadyAd->Record.Format + " ready (" + it->second.ReadyAd->Creative.Title + ")";
        } else if (it->second.BannerAd) {
            line += "BANNER loaded (" + it->second.BannerAd->Creative.Title + ")";
        } else {
            line += std::to_string(it->second.Loads) + " loads, none ready";
        }
        lines.push_back(std::move(line));
    }
    state_->ShowDebugger(MediationDebuggerTitle, lines);
}

void MediationSdk::ShowCreativeDebugger() {
    std::vector<std::string> lines;
    if (state_->shown) {
        const SdkAdRecord& record = state_->shown->Ad.Record;
        lines.push_back(record.Title + " \xC2\xB7 " + record.NetworkName + " \xC2\xB7 " + record.CreativeIdentifier);
    } else {
        lines.push_back("No full-screen ad on screen");
    }
    for (const auto& [adUnitId, unit] : state_->units) {
        if (unit.BannerAd && unit.Banner && unit.Banner->Shown) {
            lines.push_back("Banner " + adUnitId + ": " + unit.BannerAd->Record.Title + " \xC2\xB7 " +
                            unit.BannerAd->Record.CreativeIdentifier);
        }
    }
    state_->ShowDebugger(CreativeDebuggerTitle, lines);
}

void MediationSdk::Update() {
    state_->Update();
}

void MediationSdk::SetNextAnswer(const std::string& adUnitId, Answer answer) {
    state_->units[adUnitId].Scripted.push_back(std::move(answer));
}

void MediationSdk::HoldAnswers(bool hold) {
    state_->hold = hold;
}

std::int32_t MediationSdk::ReleaseHeldAnswers() {
    auto held = std::exchange(state_->held, {});
    for (auto& answer : held) {
        answer();
    }
    return static_cast<std::int32_t>(held.size());
}

void MediationSdk::ExpireAd(const std::string& adUnitId) {
    State::Unit& unit = state_->units[adUnitId];
    if (unit.ReadyAd) {
        unit.ReadyAd.reset();
        unit.HadExpired = true;
    }
}

void MediationSdk::DropEvents(SdkEvent event, bool drop) {
    if (drop) {
        state_->dropped.insert(event);
    } else {
        state_->dropped.erase(event);
    }
}

void MediationSdk::RaiseForUnit(SdkAdFormat format, SdkEvent event, const std::string& adUnitId) {
    HouseCreative creative;
    creative.Title = "Other";
    creative.NetworkPlacement = "house-other";
    creative.CreativeId = "house-other-creative";
    const SdkAdRecord record = state_->MakeRecord(adUnitId, format, creative);
    state_->Later([format, event, adUnitId, record](State& self) {
        SdkAdEvents& events = self.EventsOf(format);
        const SdkErrorRecord error{NoFillCode, "No fill", {}};
        switch (event) {
        case SdkEvent::Loaded:
            events.Loaded.Raise(adUnitId, record);
            break;
        case SdkEvent::LoadFailed:
            events.LoadFailed.Raise(adUnitId, error);
            break;
        case SdkEvent::CreativeReviewId:
            events.CreativeReviewId.Raise(adUnitId, "review-other", record);
            break;
        case SdkEvent::Clicked:
            events.Clicked.Raise(adUnitId, record);
            break;
        case SdkEvent::RevenuePaid:
            events.RevenuePaid.Raise(adUnitId, record);
            break;
        case SdkEvent::Displayed:
            events.Displayed.Raise(adUnitId, record);
            break;
        case SdkEvent::Hidden:
            events.Hidden.Raise(adUnitId, record);
            break;
        case SdkEvent::DisplayFailed:
            events.DisplayFailed.Raise(adUnitId, error, record);
            break;
        case SdkEvent::ReceivedReward:
            events.ReceivedReward.Raise(adUnitId, SdkReward{"coins", 1}, record);
            break;
        case SdkEvent::Expanded:
            events.Expanded.Raise(adUnitId, record);
            break;
        case SdkEvent::Collapsed:
            events.Collapsed.Raise(adUnitId, record);
            break;
        }
    });
}

void MediationSdk::FailNextInitialization() {
    state_->failNextInitialization = true;
}

void MediationSdk::SetOffline(bool offline) {
    state_->offline = offline;
}

void MediationSdk::SetFill(MediationSdkOptions::Fill fill) {
    state_->options.AdFill = fill;
}

bool MediationSdk::CloseAd() {
    return state_->Close();
}

bool MediationSdk::FinishAd() {
    if (!state_->shown) {
        return false;
    }
    state_->EndCountdown();
    state_->RefreshCountdown();
    return true;
}

bool MediationSdk::IsAdShowing() const {
    return state_->shown.has_value();
}

std::string MediationSdk::ShownAdTitle() const {
    return state_->shown ? state_->shown->Ad.Creative.Title : std::string();
}

double MediationSdk::ShownAdRemaining() const {
    return state_->shown ? std::max(0.0, state_->shown->Remaining) : 0.0;
}

bool MediationSdk::ClickAd(const std::string& adUnitId) {
    if (state_->shown && state_->shown->AdUnitId == adUnitId) {
        if (state_->Sends(SdkEvent::Clicked)) {
            const SdkAdRecord record = state_->shown->Ad.Record;
            state_->EventsOf(state_->shown->Format).Clicked.Raise(adUnitId, record);
        }
        return true;
    }
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end() || !it->second.Banner || !it->second.Banner->Shown || !it->second.BannerAd) {
        return false;
    }
    if (state_->Sends(SdkEvent::Clicked)) {
        const SdkAdRecord record = it->second.BannerAd->Record;
        state_->banners.Clicked.Raise(adUnitId, record);
    }
    return true;
}

bool MediationSdk::IsDebuggerShowing() const {
    return state_->debugger.Get() != nullptr;
}

bool MediationSdk::CloseDebugger() {
    return state_->CloseDebuggerLayer();
}

std::int32_t MediationSdk::LoadCalls(const std::string& adUnitId) const {
    const auto it = state_->units.find(adUnitId);
    return it == state_->units.end() ? 0 : it->second.Loads;
}

std::int32_t MediationSdk::InitializeCalls() const {
    return state_->initializeCalls;
}

const std::vector<MediationSdk::ShowCall>& MediationSdk::ShowCalls() const {
    return state_->showCalls;
}

std::optional<MediationSdk::BannerState> MediationSdk::Banner(const std::string& adUnitId) const {
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end()) {
        return std::nullopt;
    }
    return it->second.Banner;
}

std::any MediationSdk::LocalExtraParameter(const std::string& adUnitId, const std::string& key) const {
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end()) {
        return {};
    }
    const auto extra = it->second.Extras.find(key);
    return extra == it->second.Extras.end() ? std::any() : extra->second;
}

const std::vector<std::string>& MediationSdk::InitializedAdUnits() const {
    return state_->adUnits;
}

} // namespace Corvella::Engine
