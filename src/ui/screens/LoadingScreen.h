#pragma once

// The full-screen cover shown while the game starts and while a farm is switched or reloaded: a progress bar,
// one loading tip in the player's language, a fade in and out through two effects, and the analytics event
// "poor_connection" when a showing lasts more than 95 seconds.
//
// It receives progress as fractions (Report). The bar moves toward the higher of the highest report of the
// showing and the time-driven part (timer / 90 s), by at most 3 per second, so that with no reports it still
// fills in 90 seconds and a jump in the reports is drawn within a third of a second. In fake mode the bar runs
// to the end by itself, in steps at most every 0.1 s of wall-clock time.
//
// States: hidden (object inactive), shown, hiding (hide effect played, deactivation pending). A showing
// (timer, target, slow-loading flag, fake mode) starts only on the move from hidden to shown; a show request
// while hiding cancels the pending deactivation. A showing lasts at least `minimumShowSeconds`: a hide asked for
// sooner waits for the rest of them (a show request in the meantime cancels it), so that a start-up quicker
// than a glance still lets the tip be read. The screen shows itself once when it starts. Main thread.
//
// From the start of a hide the screen takes no input (LoadingScreenInputStop): presses and touches go to what
// is under the fading cover, and a text screen reads nothing of it; it takes input again when it is shown.
//
// The bar it creates is read by a text screen as "Loading N%" and the tip (LoadingScreenBarText).

#include "account/LocalizationFeature.h"
#include "analytics/IAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"
#include "ui/screens/IPlayer.h"
#include "ui/screens/IProgress.h"
#include "ui/screens/LoadingTooltips.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Screens {

class LoadingScreen : public Engine::Behaviour, public IProgress<float> {
public:
    // Seconds after which the time-driven part of the bar reaches the end.
    static constexpr float MaxLoadingTime = 90;
    // A showing longer than this sends "poor_connection" at the next slow-loading check.
    static constexpr float SlowLoadingTime = 95;
    static constexpr const char* PoorConnectionEvent = "poor_connection";

    LoadingScreen() = default;
    // Copies the scene settings and services; the copy starts a showing of its own.
    LoadingScreen(const LoadingScreen& other);

    // Scene settings.
    // Seconds from the start of the hide effect to the deactivation of the screen object.
    float loadingScreenDelay = 1;
    // Period of the slow-loading check, in seconds.
    float changeTextDelay = 3;
    // Real-time seconds a showing lasts at least before a hide takes effect; 0: hides at once.
    float minimumShowSeconds = 0;
    // Played when the screen hides.
    Engine::ObjectPtr<Effects::BaseEffect> fadeInEffect;
    // Played when the screen shows.
    Engine::ObjectPtr<Effects::BaseEffect> fadeOutEffect;
    // The progress bar: a UI layout (a "json" addressable entry, or a reference that already holds it) built
    // under `loadingSliderParent` on the first show.
    Engine::AssetReference loadingSliderAsset;
    Engine::ObjectPtr<Engine::Transform> loadingSliderParent;
    // The tips file.
    std::shared_ptr<const Engine::TextAsset> loadingTipsJson;
    // The created bar; its slider and its first label (the tip) are taken from it where not set. A child
    // "Fill" of the slider's object is drawn as the filled part: its right anchor follows the bar's value.
    Engine::ObjectPtr<Engine::GameObject> loadingSliderGO;
    Engine::ObjectPtr<Engine::UI::Slider> loadingSlider;
    Engine::ObjectPtr<Engine::UI::TextLabel> loadingText;

    // Services; each may be missing. Without a player the tips follow the system language, as on a first run.
    void SetPlayer(std::shared_ptr<IPlayer> player) { player_ = std::move(player); }
    void SetLocalization(std::shared_ptr<Tillora::LocalizationFeature> localization) {
        localization_ = std::move(localization);
    }
    void SetAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics) { analytics_ = std::move(analytics); }
    // The addressable system the bar is loaded from (the engine's when none is set).
    void SetAddressables(Engine::AddressableAssets* assets) { addressables_ = assets; }

    // Shows the screen, creating the bar first when needed. A later show request abandons an earlier one
    // still waiting for the bar (its task ends cancelled). Callers do not wait for it.
    Task<> ShowLoadingScreenAsync(bool shouldFakeIt);
    // Shows (true) or hides (false) the screen.
    void ChangeStatus(bool isOn);
    // Raises the bar's target to `progress` when it is higher; lower values are ignored.
    void Report(float progress) override;
    // The created bar object, or null (no template, parent or loaded asset, or a layout that cannot be built).
    Task<Engine::ObjectPtr<Engine::GameObject>> InitializeLoadingSlider();
    // Shows a random tip of the tips language; the label is hidden for "ar", "he", "zh", "zh-Latn-pinyin".
    void UpdateTooltip();
    // The system language on the player's first run, otherwise the player's language.
    std::string GetTipLangCode() const;

    // State, for the owners and tests.
    float Timer() const noexcept { return timer_; }
    float TargetProgress() const noexcept { return targetProgress_; }
    bool IsFading() const noexcept { return isFading_; }
    // On screen and taking the input meant for what is below it: shown (a hide waiting for the minimum
    // showing included), not fading out.
    bool IsTakingInput() const;
    // A hide asked for before the minimum showing time is waiting for it.
    bool IsHidePending() const noexcept { return hidePending_; }
    bool IsFakeIt() const noexcept { return fakeIt_; }
    bool SlowConnectionEventSent() const noexcept { return slowConnectionEventSent_; }
    const std::optional<LoadingTooltips>& Tooltips() const noexcept { return loadingTooltips_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Task<> ShowCore(Engine::ObjectPtr<LoadingScreen> self, bool shouldFakeIt, bool needsSlider);
    Engine::Routine CreateSlider(TaskCompletionSource<Engine::ObjectPtr<Engine::GameObject>> done);
    Engine::Routine DelayedHide();
    Engine::Routine HideAfterMinimum(float seconds, std::int32_t generation);
    void Hide();
    // Lets the cover take input or stops it (the input stop, added on the first stop).
    void SetTakingInput(bool takes);
    void AbandonSliderCreation();
    void TakeBarParts();
    void SetBarValue(float value);
    float BarValue() const;
    UtcTime UtcNow() const;

    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<Tillora::LocalizationFeature> localization_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    Engine::AddressableAssets* addressables_ = nullptr;
    // The bar's filled part, when it has one.
    Engine::ObjectPtr<Engine::UI::RectTransform> barFill_;
    std::optional<TaskCompletionSource<Engine::ObjectPtr<Engine::GameObject>>> sliderCreation_;
    // The time of the last step in fake mode (the creation time at first).
    UtcTime lastFakeUpdate_{};
    bool isFading_ = false;
    bool hidePending_ = false;
    // Counts show requests: a pending hide started before the latest one does nothing.
    std::int32_t showGeneration_ = 0;
    // The real time of the latest move from hidden to shown.
    double shownAt_ = 0;
    bool fakeIt_ = false;
    bool slowConnectionEventSent_ = false;
    float timer_ = 0;
    float targetProgress_ = 0;
    float changeTextTimer_ = 0;
    std::optional<LoadingTooltips> loadingTooltips_;
};

} // namespace Corvella::Screens
