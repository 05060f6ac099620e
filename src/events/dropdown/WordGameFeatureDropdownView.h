#pragma once

// The level screen's feature dropdown: a header (the default element, or one element raised to the main icon), a
// main button that opens and closes the list of visible elements (closing by itself after the auto-hide time), the
// slots ordered by the remote setting "core_game_dropdown_features_order", and the operations the element handles
// forward by id (an id no slot has, 999, does nothing). It only lays out and animates: the frame (`Advance`, run
// by Update with the frame time) moves the list's frame, the scale, the fades and the auto-hide timer. At a level
// start (LevelStartedMessage) the header shows online or offline. Main thread only.

#include "events/dropdown/DropdownValue.h"
#include "events/dropdown/WordGameFeatureElementView.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella {
class IMessenger;
}
namespace Corvella::Engine::UI {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace Corvella::Engine::UI
namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora::Presentation {

// What the dropdown reads around it; every part may be absent.
struct WordGameFeatureDropdownServices {
    std::shared_ptr<IMessenger> Messenger;
    // The remote setting's text; none or empty: the default order.
    std::function<std::string()> OrderSetting;
    // The application's connection provider says the device is connected; none: connected.
    std::function<bool()> IsConnected;
};

class WordGameFeatureDropdownView : public Engine::Behaviour {
public:
    static constexpr std::size_t NoSlot = 999;
    static constexpr const char* DefaultId = "Default";

    explicit WordGameFeatureDropdownView(std::shared_ptr<const WordGameFeatureDropdownServices> services = nullptr)
        : services_(std::move(services)) {}
    WordGameFeatureDropdownView(const WordGameFeatureDropdownView&) = delete;

    std::vector<Engine::ObjectPtr<WordGameFeatureElementView>> elements;
    Engine::ObjectPtr<Engine::UI::Button> mainButton;
    Engine::ObjectPtr<Engine::UI::Button> dropMainButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> container;
    Engine::ObjectPtr<Engine::UI::RectTransform> containerView;
    float slotHeight = 100;
    float slotGap = 100;
    std::int32_t minimumSlotCount = 6;
    float autoHideTime = 3;
    Engine::ObjectPtr<Engine::Transform> mainArrow;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> arrowHeaderGroup;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> arrowDropGroup;
    Engine::ObjectPtr<WordGameFeatureElementView> defaultMainElement;
    Engine::ObjectPtr<Engine::UI::RectTransform> mainFlyTarget;
    Engine::ObjectPtr<Effects::BaseEffect> mainButtonReactionEffect;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> defaultHeaderGroup;
    Engine::ObjectPtr<Engine::GameObject> avatarRoot;
    Engine::ObjectPtr<Engine::GameObject> offlineRoot;
    // The top spacing of the container's vertical layout.
    float topGap = 0;

    void SetButtonsOrder(const std::vector<std::string>& names);
    void ShowHideToaster();
    void EnableDropdown(bool enable);
    void MainButtonClick();
    // The slots animator's clips: "receive", and "receive_wave" after the delay.
    void PlaySoloReceive();
    void PlayWaveReceive(float delay);
    void CalculateDropdownHeight(float& height, float& maxHeight) const;
    std::int32_t GetActiveChildCount() const;
    std::size_t FindSlotByID(const std::string& id) const;
    WordGameFeatureElementView* FindSlotElementByID(const std::string& id) const;
    void SetupAvatarHeaderByID(const std::string& id, std::function<void()> onCompleted = nullptr);
    std::vector<std::string> DropdownActiveFeaturesID(bool none) const;
    Engine::UI::RectTransform* MainFlyTarget() const { return mainFlyTarget.Get(); }

    void SetVisible(const std::string& id, bool visible);
    void SetElementOffline(const std::string& id, bool offline);
    void LoadImageURL(const std::string& id, const std::string& url);
    void LoadImageSprite(const std::string& id, const std::string& sprite);
    void UpdateFeatureElement(const std::string& id, const DropdownValue& value);
    void UpdateFeatureElementAnimated(const std::string& id, const DropdownValue& value, float delay);
    void FlyItem(const std::string& id, const DropdownValue& data);
    void AssignElementState(const std::string& id, ElementState state);
    void ElementTooltipShow(const std::string& id, std::int32_t tooltip);
    WordGameFeatureElementTooltipView* FindElementTooltip(const std::string& id, std::int32_t tooltip) const;

    // The level started: the header shows online or offline.
    void OnLevelStarted();

    bool IsShown() const noexcept { return shown_; }
    bool IsEnabled() const noexcept { return enabled_; }
    bool IsHideTimerArmed() const noexcept { return hideTimerArmed_; }
    std::int32_t CurrentHeaderId() const noexcept { return currentHeaderId_; }
    WordGameFeatureElementView* MainElement() const { return defaultMainElement.Get(); }
    WordGameFeatureElementView* CurrentElement() const { return currentElement_.Get(); }
    // The clips the slots animator played, in order ("receive", "receive_wave").
    const std::vector<std::string>& PlayedClips() const noexcept { return clips_; }
    // Raised when the slots animator plays a clip.
    Event<const std::string&>& ClipPlayed() noexcept { return clipPlayed_; }

    // The frame: the list's frame, scale, pivot, fades and the auto-hide timer.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct FrameStep {
        float to;
        float duration;
    };
    void AnimateFrame(std::vector<FrameStep> steps, std::function<void()> done);
    void SetFrameHeight(float height);
    float FrameHeight() const;
    void SetScale(float scale);
    float Scale() const;
    void SetPivotY(float pivot);
    void FlipArrow(bool open);
    void FadeDefaultHeader(float alpha);
    void PlayClip(const std::string& clip);
    void RunAnimatedUpdate(std::size_t slot, DropdownValue value);
    void UpdateRoots();

    std::shared_ptr<const WordGameFeatureDropdownServices> services_;
    Engine::ObjectPtr<WordGameFeatureElementView> initialAvatar_;
    Engine::ObjectPtr<WordGameFeatureElementView> currentElement_;
    DropdownValue currentElementValue_;
    std::vector<EventSubscription> buttonClicks_;
    Event<const std::string&> clipPlayed_;
    std::vector<std::string> clips_;

    std::vector<FrameStep> frameSteps_;
    std::function<void()> frameDone_;
    DropdownRamp frame_;
    DropdownRamp scale_;
    DropdownRamp pivot_;
    DropdownRamp headerFade_;
    DropdownRamp waveDelay_;
    // Pending animated updates: a delay, then the value shown over the header.
    struct AnimatedUpdate {
        std::size_t slot;
        DropdownValue value;
        float wait;
    };
    std::vector<AnimatedUpdate> pending_;
    float hideTimer_ = 0;
    bool hideTimerArmed_ = false;
    bool shown_ = false;
    bool enabled_ = false;
    std::int32_t currentHeaderId_ = -1;
};

} // namespace Corvella::Tillora::Presentation
