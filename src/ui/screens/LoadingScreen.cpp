/*
 * Runs the cover through its showing: ShowLoadingScreenAsync makes the bar if needed, ChangeStatus
 * activates the object and resets the showing, Update moves the bar, and Hide plays the effect and
 * deactivates the object after a delay. Hiding early goes through HideAfterMinimum first. Bar
 * creation is split between a task, which ShowCore waits on, and a routine of this object that
 * loads and builds the layout; a stopped routine cannot finish its task, so stopping it must be
 * paired with AbandonSliderCreation. A generation counter makes outdated delayed hides do nothing.
 */
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoadingScreenBarText.h"
#include "ui/screens/LoadingScreenInputStop.h"

#include "backend/localization/LabelExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILayoutLoader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvella::Screens {

using Engine::Debug;
using Engine::GameObject;
using Engine::ObjectPtr;

namespace {

// Steps toward the target without passing it: from 0.4 to 1 by at most 0.06 gives 0.46, and from
// 0.97 it lands exactly on 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

// Languages whose tips the screen does not show.
constexpr std::array<const char*, 4> HiddenTipLanguages = {"ar", "he", "zh", "zh-Latn-pinyin"};

} // namespace

// Timers, fade and hide flags, the pending creation and the parsed tips are left at their
// defaults; Awake and Start set the copy up again.
LoadingScreen::LoadingScreen(const LoadingScreen& other)
    : Behaviour(other), IProgress<float>(other), loadingScreenDelay(other.loadingScreenDelay),
      changeTextDelay(other.changeTextDelay), minimumShowSeconds(other.minimumShowSeconds),
      fadeInEffect(other.fadeInEffect), fadeOutEffect(other.fadeOutEffect),
      loadingSliderAsset(other.loadingSliderAsset), loadingSliderParent(other.loadingSliderParent),
      loadingTipsJson(other.loadingTipsJson), loadingSliderGO(other.loadingSliderGO),
      loadingSlider(other.loadingSlider), loadingText(other.loadingText), player_(other.player_),
      localization_(other.localization_), analytics_(other.analytics_), addressables_(other.addressables_) {}

UtcTime LoadingScreen::UtcNow() const {
    return Engine::EngineRuntime::Require().Clock().UtcNow();
}

void LoadingScreen::Awake() {
    lastFakeUpdate_ = UtcNow();
    // Awake while active: showing from now on (a copy of a fading screen takes input again).
    shownAt_ = Engine::Time::RealtimeSinceStartup();
    SetTakingInput(true);
}

void LoadingScreen::Start() {
    // A damaged tips file only costs the tips: the screen still shows.
    if (loadingTipsJson) {
        try {
            LoadingTooltips tips = LoadingTooltips::Parse(loadingTipsJson->Text());
            tips.Init();
            loadingTooltips_ = std::move(tips);
        } catch (const Exception& error) {
            Debug::LogError("[LoadingScreen] The loading tips cannot be read: " + error.ToString(), this);
        }
    }
    Forget(ShowLoadingScreenAsync(false));
}

// --- Showing and hiding -----------------------------------------------------------------------------------

Task<> LoadingScreen::ShowLoadingScreenAsync(bool shouldFakeIt) {
    // A pending delayed hide or an unfinished bar creation ends here; a hide asked for later is honoured.
    StopAllCoroutines();
    // StopAllCoroutines has just ended CreateSlider, which can no longer complete its task;
    // cancelling it releases the earlier ShowCore waiting on it.
    AbandonSliderCreation();
    isFading_ = false;
    hidePending_ = false;
    ++showGeneration_;
    GameObject* go = GetGameObject();
    // The bar is made by a routine of this object, and routines stop when the object goes
    // inactive, so creation is tried only while it is active.
    const bool needsSlider = !loadingSliderGO && go != nullptr && go->ActiveSelf();
    return ShowCore(ObjectPtr<LoadingScreen>(this), shouldFakeIt, needsSlider);
}

Task<> LoadingScreen::ShowCore(ObjectPtr<LoadingScreen> self, bool shouldFakeIt, bool needsSlider) {
    if (needsSlider) {
        auto creation = self->InitializeLoadingSlider();
        ObjectPtr<GameObject> created = co_await creation;
        if (!self) {
            co_return;
        }
        self->loadingSliderGO = created;
    }
    LoadingScreen& screen = *self;
    if (screen.loadingSliderGO) {
        screen.TakeBarParts();
        screen.UpdateTooltip();
    }
    GameObject* go = screen.GetGameObject();
    if (screen.loadingSlider) {
        screen.loadingSlider->GetGameObject()->SetActive(true);
        // Only a hidden screen takes the new mode and starts from zero; one already visible keeps
        // its progress. This has to precede ChangeStatus, after which the object counts as active.
        if (go != nullptr && !go->ActiveSelf()) {
            screen.timer_ = 0;
            screen.slowConnectionEventSent_ = false;
            screen.lastFakeUpdate_ = screen.UtcNow();
            screen.targetProgress_ = 0;
            screen.fakeIt_ = shouldFakeIt;
            screen.SetBarValue(0);
        }
    }
    screen.ChangeStatus(true);
}

void LoadingScreen::ChangeStatus(bool isOn) {
    GameObject* go = GetGameObject();
    if (go == nullptr || !go->IsAlive()) {
        return;
    }
    if (isOn && hidePending_) {
        // Still on screen: the hide waiting for the minimum is called off.
        hidePending_ = false;
        ++showGeneration_;
    }
    // A called-off hide also returns here, as the object never went inactive, so the timer and the
    // bar go on.
    if (go->ActiveSelf() == isOn) {
        return;
    }
    if (isOn) {
        timer_ = 0;
        targetProgress_ = 0;
        SetBarValue(0);
        slowConnectionEventSent_ = false;
        changeTextTimer_ = changeTextDelay;
        isFading_ = false;
        shownAt_ = Engine::Time::RealtimeSinceStartup();
        SetTakingInput(true);
        go->SetActive(true);
        if (Effects::BaseEffect* fade = fadeOutEffect.Get()) {
            fade->Play();
        }
        UpdateTooltip();
        return;
    }
    if (isFading_ || hidePending_) {
        return;
    }
    const double shown = Engine::Time::RealtimeSinceStartup() - shownAt_;
    // With a minimum of 2 s and 0.5 s shown, the hide waits another 1.5 s; a second hide request
    // meanwhile changes nothing.
    if (shown < static_cast<double>(minimumShowSeconds)) {
        hidePending_ = true;
        StartCoroutine(HideAfterMinimum(static_cast<float>(minimumShowSeconds - shown), showGeneration_));
        return;
    }
    Hide();
}

Engine::Routine LoadingScreen::HideAfterMinimum(float seconds, std::int32_t generation) {
    Engine::WaitForSecondsRealtime wait(seconds);
    co_await wait;
    // A show request has called this hide off. The flag alone is not enough, as a later hide
    // request may have set it again; the counter tells the two apart.
    if (generation != showGeneration_ || !hidePending_) {
        co_return;
    }
    hidePending_ = false;
    Hide();
}

void LoadingScreen::Hide() {
    GameObject* go = GetGameObject();
    if (isFading_ || go == nullptr || !go->ActiveSelf()) {
        return;
    }
    // Set before the effect so that further hide requests are ignored until DelayedHide ends.
    isFading_ = true;
    if (Effects::BaseEffect* fade = fadeInEffect.Get()) {
        // Going from now on: what comes up under the fading cover takes the presses at once.
        SetTakingInput(false);
        fade->Play();
        StartCoroutine(DelayedHide());
    } else {
        Debug::LogError("[LoadingScreen] FadeIn Effect is NULL!", this);
        isFading_ = false;
        go->SetActive(false);
    }
}

bool LoadingScreen::IsTakingInput() const {
    const GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy()) {
        return false;
    }
    const auto* stop = go->GetComponent<LoadingScreenInputStop>();
    return stop == nullptr || !stop->Enabled();
}

void LoadingScreen::SetTakingInput(bool takes) {
    GameObject* go = GetGameObject();
    if (go == nullptr) {
        return;
    }
    auto* stop = go->GetComponent<LoadingScreenInputStop>();
    if (stop == nullptr) {
        if (takes) {
            return;
        }
        stop = go->AddComponent<LoadingScreenInputStop>();
    }
    stop->SetEnabled(!takes);
}

Engine::Routine LoadingScreen::DelayedHide() {
    Engine::WaitForSeconds delay{loadingScreenDelay};
    co_await delay;
    // Cleared first, because deactivating the object stops its routines, this one included.
    isFading_ = false;
    GetGameObject()->SetActive(false);
}

void LoadingScreen::Report(float progress) {
    if (progress > targetProgress_) {
        targetProgress_ = progress;
    }
}

// --- The bar ------------------------------------------------------------------------------------------------

Task<ObjectPtr<GameObject>> LoadingScreen::InitializeLoadingSlider() {
    try {
        // Continuations run asynchronously so that completing or cancelling the task does not
        // resume the waiting ShowCore in the middle of this screen's own work.
        TaskCompletionSource<ObjectPtr<GameObject>> done(TaskCreationOptions::RunContinuationsAsynchronously);
        AbandonSliderCreation();
        sliderCreation_ = done;
        StartCoroutine(CreateSlider(done));
        return done.Task();
    } catch (const std::exception&) {
        Debug::LogException(std::current_exception(), this);
        return Task<ObjectPtr<GameObject>>::FromResult(nullptr);
    }
}

Engine::Routine LoadingScreen::CreateSlider(TaskCompletionSource<ObjectPtr<GameObject>> done) {
    Engine::AddressableAssets* assets =
        addressables_ ? addressables_
                      : (Engine::EngineAssets::IsInstalled() ? &Engine::EngineAssets::Addressables() : nullptr);
    if (loadingSliderGO || !loadingSliderAsset.RuntimeKeyIsValid() || !loadingSliderParent) {
        done.TrySetResult(nullptr);
        co_return;
    }
    if (!loadingSliderAsset.LoadedAsset() && assets != nullptr) {
        // By key: the load must not write into this screen, which may be gone when it ends.
        auto handle = assets->LoadAssetAsync<Engine::DataAsset>(loadingSliderAsset.RuntimeKey());
        auto isDone = [handle] { return handle.IsDone(); };
        Engine::WaitUntil loaded(isDone);
        co_await loaded;
        if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
            // Kept in the reference, so a later creation finds the asset and skips the load.
            loadingSliderAsset.SetLoadedAsset(handle.Result());
        } else {
            Debug::LogError("[LoadingScreen] The loading bar cannot be loaded: " +
                                ExceptionToString(handle.OperationException()),
                            this);
        }
    }
    // The cast gives null both for an asset that did not load and for one of another type; either
    // way the screen goes on without a bar.
    const auto layout = std::dynamic_pointer_cast<const Engine::DataAsset>(loadingSliderAsset.LoadedAsset());
    Engine::Transform* parent = loadingSliderParent.Get();
    if (!layout || parent == nullptr) {
        done.TrySetResult(nullptr);
        co_return;
    }
    try {
        GameObject* bar = Engine::UI::UILayoutLoader().Build(layout->Data(), parent->GetGameObject());
        loadingSliderGO = bar;
        done.TrySetResult(ObjectPtr<GameObject>(bar));
    } catch (const Exception& error) {
        Debug::LogError("[LoadingScreen] The loading bar cannot be built: " + error.ToString(), this);
        done.TrySetResult(nullptr);
    }
}

void LoadingScreen::AbandonSliderCreation() {
    // The source is dropped after the cancel, so a second call does nothing; cancelling an already
    // completed task has no effect.
    if (sliderCreation_) {
        sliderCreation_->TrySetCanceled();
        sliderCreation_.reset();
    }
}

void LoadingScreen::TakeBarParts() {
    GameObject* bar = loadingSliderGO.Get();
    if (bar == nullptr) {
        return;
    }
    // References that are already set are kept, so a repeated show does not search the bar again.
    if (!loadingSlider) {
        loadingSlider.Reset(bar->GetComponentInChildren<Engine::UI::Slider>(true));
    }
    if (!loadingText) {
        loadingText.Reset(bar->GetComponentInChildren<Engine::UI::TextLabel>(true));
    }
    auto* text = bar->GetComponent<LoadingScreenBarText>();
    if (text == nullptr) {
        text = bar->AddComponent<LoadingScreenBarText>();
    }
    text->screen.Reset(this);
    text->slider = loadingSlider;
    text->tip = loadingText;
    // Cleared so that a slider without a usable Fill child does not keep an earlier one; the cast
    // leaves it null when that child has no RectTransform.
    barFill_.Reset(nullptr);
    if (Engine::UI::Slider* slider = loadingSlider.Get()) {
        if (GameObject* fill = slider->GetGameObject()->FindChild("Fill")) {
            barFill_.Reset(dynamic_cast<Engine::UI::RectTransform*>(fill->GetTransform()));
        }
    }
}

void LoadingScreen::SetBarValue(float value) {
    Engine::UI::Slider* slider = loadingSlider.Get();
    if (slider == nullptr) {
        return;
    }
    slider->SetValue(value);
    if (Engine::UI::RectTransform* fill = barFill_.Get()) {
        // The value is read back from the slider as a fraction of its range: a range of 0 to 1 at
        // 0.4 puts the right anchor at 0.4, and the vertical anchor stays.
        fill->SetAnchorMax({slider->NormalizedValue(), fill->AnchorMax().y});
    }
}

float LoadingScreen::BarValue() const {
    const Engine::UI::Slider* slider = loadingSlider.Get();
    return slider ? slider->Value() : 0.0f;
}

void LoadingScreen::Update() {
    const float dt = Engine::Time::DeltaTime();
    timer_ += dt;
    if (loadingSlider) {
        if (!fakeIt_) {
            // At 45 s the timer part is 45 / 90 = 0.5: a highest report of 0.3 gives the target
            // 0.5, one of 0.8 gives 0.8. With a frame of 0.02 s the bar then moves by at most
            // 0.06.
            const float target = std::max(targetProgress_, timer_ / MaxLoadingTime);
            SetBarValue(MoveTowards(BarValue(), target, 3 * dt));
        } else if (BarValue() < 1) {
            const UtcTime now = UtcNow();
            // Steps are spaced by the clock but sized by the current frame: at 60 frames per
            // second each is 3 / 60 = 0.05, so filling takes about 20 steps and a little over 2 s.
            if (now - lastFakeUpdate_ > std::chrono::milliseconds(100)) {
                lastFakeUpdate_ = now;
                SetBarValue(MoveTowards(BarValue(), 1, 3 * dt));
            }
        }
    }
    changeTextTimer_ -= dt;
    if (changeTextTimer_ < 0) {
        changeTextTimer_ = changeTextDelay;
        // Tested only when the period runs out: with a period of 3 s the event goes out at the
        // first check past 95 s, so up to about 3 s late.
        if (timer_ > SlowLoadingTime && !slowConnectionEventSent_) {
            if (analytics_) {
                analytics_->LogEvent(PoorConnectionEvent, {});
            }
            // Set even without analytics, so a provider given later in this showing gets no event.
            slowConnectionEventSent_ = true;
        }
    }
}

// --- Tips ---------------------------------------------------------------------------------------------------

std::string LoadingScreen::GetTipLangCode() const {
    if (player_ && !player_->FirstRun()) {
        return player_->LanguageCode();
    }
    return localization_ ? localization_->GetSystemLanguage() : std::string();
}

void LoadingScreen::UpdateTooltip() {
    Engine::UI::TextLabel* label = loadingText.Get();
    if (label == nullptr) {
        return;
    }
    const std::string code = GetTipLangCode();
    if (loadingTooltips_) {
        const auto found = loadingTooltips_->TipsPerLang.find(code);
        // Without tips for this language the label keeps its present text; only its visibility is
        // decided below.
        if (found != loadingTooltips_->TipsPerLang.end() && !found->second.Txt.empty()) {
            const auto& tips = found->second.Txt;
            // The upper bound is exclusive, so the index runs from 0 to size - 1; the list was
            // checked to be non-empty.
            const auto index = Engine::Random::Range(0, static_cast<std::int32_t>(tips.size()));
            Localization::LabelExtensions::SetLocalizedText(*label, tips[static_cast<std::size_t>(index)], true);
        }
    }
    const bool hidden = std::any_of(HiddenTipLanguages.begin(), HiddenTipLanguages.end(),
                                    [&](const char* language) { return AsciiText::EqualsIgnoreCase(code, language); });
    label->GetGameObject()->SetActive(!hidden);
}

// --- Lifecycle ------------------------------------------------------------------------------------------------

void LoadingScreen::OnDisable() {
    // Routines stop with the object: a bar creation waiting for its load is abandoned.
    AbandonSliderCreation();
}

// Ends a creation still pending, so ShowCore does not wait forever for a routine that is gone.
void LoadingScreen::OnDestroy() {
    AbandonSliderCreation();
}

} // namespace Corvella::Screens
