#pragma once

// One slot of the level screen's feature dropdown and its variants: the value it shows (a text, or a progress on
// the collections' sliders), its icon, the alert blink, the offline mark, the "+n" items flying into it from a pool
// of 8, its click, and the tooltips of the level rush and trophy rush variants. The slot's own frame advances its
// alert and flights (`Advance`, called by Update with the frame time); the dropdown's frame runs its fade. Main thread
// only.

#include "events/dropdown/DropdownValue.h"

#include "account/NoInternetConnectionView.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class GameObject;
class Transform;
} // namespace Corvella::Engine
namespace Corvella::Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Slider;
class TextLabel;
} // namespace Corvella::Engine::UI
namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora::Presentation {

class ImageLoader;

enum class ElementState : std::int32_t { Default = 0, Alert = 1, MainIcon = 2 };

// A value moving linearly to a target after a delay; the frame advances it.
struct DropdownRamp {
    float from = 0;
    float to = 0;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    bool active = false;
    std::function<void()> done;

    void Start(float start, float target, float seconds, float wait, std::function<void()> onDone);
    void Kill() {
        active = false;
        done = nullptr;
    }
    // Moves on by `seconds`; the value to show while it runs (none once idle). Runs `done` once at the end.
    std::optional<float> Advance(float seconds);
};

// A tooltip beside a slot: "in" when shown, "out" when hidden, and deactivated once the hide's delay ran out.
class WordGameFeatureElementTooltipView : public Engine::Behaviour {
public:
    WordGameFeatureElementTooltipView() = default;
    WordGameFeatureElementTooltipView(const WordGameFeatureElementTooltipView& other) = delete;

    Engine::ObjectPtr<Engine::UI::Button> mainButton;
    Engine::ObjectPtr<Engine::UI::Button> exitButton;
    // The animation controller's two clips; without "out" the tooltip has no controller.
    Engine::ObjectPtr<Effects::BaseEffect> inAnimation;
    Engine::ObjectPtr<Effects::BaseEffect> outAnimation;
    float disableDelay = 1;

    virtual void ShowTooltip();
    virtual void HideTooltip();
    virtual void ResetTooltip();
    bool IsDisabling() const noexcept { return disabling_; }
    float DisableTimer() const noexcept { return disableTimer_; }
    // The late frame: the hide's delay runs down and the tooltip deactivates at 0.
    void AdvanceLate(float seconds);

protected:
    void LateUpdate() override;

    float disableTimer_ = 0;
    bool disabling_ = false;
};

// The level rush's times-up tooltip: a countdown "5s" … "1s" that raises AutoClose once it has run out.
class WGFE_LRTimesUpTooltipView : public WordGameFeatureElementTooltipView {
public:
    WGFE_LRTimesUpTooltipView() = default;
    WGFE_LRTimesUpTooltipView(const WGFE_LRTimesUpTooltipView& other) = delete;

    Engine::ObjectPtr<Engine::UI::Button> coinsButton;
    Engine::ObjectPtr<Engine::UI::Button> videoButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> coinsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> secondsText;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> giveSecondsTexts;
    Engine::ObjectPtr<Engine::UI::TextLabel> endText;
    std::int32_t secondsToGet = 60;
    float waitTime = 5;
    // The localized text of a key, or the default; none: the default.
    std::function<std::string(const std::string& key, const std::string& defaultText)> localized;

    Engine::UI::Button* ToolTipCoinsButton() const { return coinsButton.Get(); }
    Engine::UI::Button* ToolTipRVButton() const { return videoButton.Get(); }
    Engine::UI::Button* ToolTipExitButton() const { return exitButton.Get(); }
    float AutoCloseTime() const noexcept { return waitTime; }
    Event<>& AutoClose() noexcept { return autoClose_; }
    bool IsAutoClosing() const noexcept { return autoClosing_; }

    void ShowTooltip() override;
    void DisableAutoClose();
    void SetReceivedSeconds(std::int32_t seconds);
    void SetCoinsValue(std::int64_t coins);
    // The frame: the countdown while auto-closing.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    Event<> autoClose_;
    float timer_ = 5;
    bool autoClosing_ = false;
};

// One "+n" flying from the slot's start anchor to its end anchor along an arc.
class WordGameFeatureElementFlyItem : public Engine::Behaviour {
public:
    WordGameFeatureElementFlyItem() = default;
    WordGameFeatureElementFlyItem(const WordGameFeatureElementFlyItem& other)
        : Behaviour(other), icon(other.icon), text(other.text), duration(other.duration), height(other.height) {}

    Engine::ObjectPtr<Engine::UI::Image> icon;
    Engine::ObjectPtr<Engine::UI::TextLabel> text;
    // The arc's time and its height above the straight line.
    float duration = 0.6f;
    float height = 80;

    void Fly(Engine::Vector3 from, Engine::Vector3 to);
    bool IsFlying() const noexcept { return flying_; }
    // Moves along the arc; true on the frame it lands.
    bool Advance(float seconds);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Vector3 from_{};
    Engine::Vector3 to_{};
    float elapsed_ = 0;
    bool flying_ = false;
};

class WordGameFeatureElementView : public Engine::Behaviour {
public:
    static constexpr std::size_t FlyPoolSize = 8;

    WordGameFeatureElementView() = default;
    WordGameFeatureElementView(const WordGameFeatureElementView& other) = delete;

    ElementState elementState = ElementState::Default;
    std::string featureId;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> groupFade;
    Engine::ObjectPtr<Engine::GameObject> mainHeaderObject;
    Engine::ObjectPtr<Engine::UI::Button> featureButton;
    std::shared_ptr<NoInternetConnectionView> offlineView = std::make_shared<OnlineConnectionView>();
    Engine::ObjectPtr<Engine::UI::TextLabel> defaultText;
    Engine::ObjectPtr<Engine::UI::TextLabel> defaultMainText;
    Engine::ObjectPtr<Effects::BaseEffect> textReactionEffect;
    Engine::ObjectPtr<Effects::BaseEffect> mainTextReactionEffect;
    Engine::ObjectPtr<ImageLoader> imageLoader;
    Engine::ObjectPtr<ImageLoader> mainImageLoader;
    std::vector<Engine::ObjectPtr<Engine::UI::Image>> alertImages;
    Engine::Color alertColor{1, 0, 0, 1};
    Engine::ObjectPtr<Engine::Transform> alertTransform;
    float alertSpeed = 0.66f;
    Engine::ObjectPtr<Engine::GameObject> flyItemPoolRoot;
    Engine::ObjectPtr<WordGameFeatureElementFlyItem> flyItemTemplate;
    Engine::ObjectPtr<Engine::Transform> flyStartAnchor;
    Engine::ObjectPtr<Engine::Transform> flyEndAnchor;
    std::vector<Engine::ObjectPtr<WordGameFeatureElementFlyItem>> availableFlyItems;
    bool inTransition = false;

    Event<>& FeatureClick() noexcept { return featureClick_; }

    virtual void UpdateElementValue(const DropdownValue& value);
    virtual void SetupImagesByURL(const std::string& url);
    virtual void SetupImagesSprite(const std::string& sprite);
    virtual void FeatureClicked();
    virtual void ShowTooltip(std::int32_t tooltip);
    virtual void HideTooltip(std::int32_t tooltip);
    virtual WordGameFeatureElementTooltipView* ElementTooltipData(std::int32_t tooltip);
    virtual void SetupAlertState(bool on);
    virtual void SetOffline(bool offline);
    virtual void FlyElementItem(const DropdownValue& data);

    // The last value handed to the slot (given back after an animated update showed another slot's).
    const DropdownValue& LastValue() const noexcept { return lastValue_; }
    bool IsAlerting() const noexcept { return alerting_; }
    std::size_t FlightsUnderWay() const noexcept { return flights_.size(); }

    float Alpha() const;
    void SetAlpha(float alpha);
    // Fades the group to `alpha`; a running fade is replaced.
    void FadeTo(float alpha, float duration, float delay = 0, std::function<void()> done = nullptr);
    void StopFade() { fade_.Kill(); }
    bool IsFading() const noexcept { return fade_.active; }

    // The fade runs with the dropdown's frame (also while the slot is hidden, as its header fade-out ends then).
    void AdvanceFade(float seconds);
    // The slot's own frame: alert blink and flights.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Run on wake after the pool is built.
    virtual void OnWake() {}
    void PlayTextReactions();

    DropdownValue lastValue_;

private:
    void BuildFlyPool();
    void ReturnToPool(WordGameFeatureElementFlyItem& item);

    Event<> featureClick_;
    EventSubscription buttonClick_;
    DropdownRamp fade_;
    bool alerting_ = false;
    float alertTime_ = 0;
    std::string iconUrl_;
    std::string iconSprite_;
    std::vector<Engine::ObjectPtr<WordGameFeatureElementFlyItem>> flights_;
};

// The collection events' slot: a progress on two sliders and as "found/total".
class WordGameFeatureElementCollectionsView : public WordGameFeatureElementView {
public:
    Engine::ObjectPtr<Engine::UI::Slider> slider;
    Engine::ObjectPtr<Engine::UI::Slider> mainSlider;

    void UpdateElementValue(const DropdownValue& value) override;
};

// The level rush's slot with its tutorial and times-up tooltips (`ElementTooltip`).
class WordGameFeatureElementLevelRushView : public WordGameFeatureElementView {
public:
    enum class ElementTooltip : std::int32_t { None = 0, Tutorial = 1, TimesUp = 2 };

    ElementTooltip tooltipStatus = ElementTooltip::None;
    std::vector<Engine::ObjectPtr<Engine::UI::Image>> crownIcons;
    Engine::ObjectPtr<WordGameFeatureElementTooltipView> tutorialTooltip;
    Engine::ObjectPtr<WGFE_LRTimesUpTooltipView> timesUpTooltip;

    bool IsEnabledInDailyChase() const noexcept { return false; }
    void ShowTooltip(std::int32_t tooltip) override;
    void HideTooltip(std::int32_t tooltip) override;
    WordGameFeatureElementTooltipView* ElementTooltipData(std::int32_t tooltip) override;
};

// The trophy rush's slot with its bonus tooltip (`TrophyRushElementTooltip`).
class WordGameFeatureElementTrophyRushView : public WordGameFeatureElementView {
public:
    enum class TrophyRushElementTooltip : std::int32_t { None = 0, Bonus = 1 };

    TrophyRushElementTooltip tooltipStatus = TrophyRushElementTooltip::None;
    Engine::ObjectPtr<WordGameFeatureElementTooltipView> bonusTooltip;

    void ShowTooltip(std::int32_t tooltip) override;
    void HideTooltip(std::int32_t tooltip) override;
    WordGameFeatureElementTooltipView* ElementTooltipData(std::int32_t tooltip) override;
};

} // namespace Corvella::Tillora::Presentation
