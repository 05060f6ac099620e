#pragma once

// The first-time tooltip of the bonus-words button: opening shows it with its sound; closing plays its hide
// effect and, after the hide duration, hides it with the closing sound. Its close button closes it. Opening an
// open tooltip or closing a closed one does nothing. It is the button's first-time hint (the button holds it as
// IBonusWordsTutorialTooltip). Main thread only; held by std::shared_ptr.

#include "framework/core/Event.h"
#include "platform/engine/Object.h"
#include "ui/audio/AudioIndex.h"
#include "wordgame/screen/BonusWordsScreenServices.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Engine {
class GameObject;
namespace UI {
class Button;
}
} // namespace Corvella::Engine

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora::Presentation {
class ISoundPlayer;
}

namespace Corvella::Tillora {

class BonusWordsTutorialTooltip final : public Presentation::IBonusWordsTutorialTooltip,
                                        public std::enable_shared_from_this<BonusWordsTutorialTooltip> {
public:
    struct Parts {
        Engine::GameObject* tooltipGO = nullptr;
        Effects::BaseEffect* tooltipHideEffect = nullptr;
        float tooltipHideDuration = 0.25f;
        Engine::UI::Button* tooltipCloseButton = nullptr;
        std::optional<Audio::AudioIndex> tooltipShowAudio;
        std::optional<Audio::AudioIndex> tooltipCloseAudio;
    };

    // `callAfter` runs a callback after that many seconds (none: at once); `sounds` may be null.
    BonusWordsTutorialTooltip(Parts parts, std::shared_ptr<Presentation::ISoundPlayer> sounds,
                              std::function<void(float seconds, std::function<void()> callback)> callAfter);
    ~BonusWordsTutorialTooltip() override;

    // When it wakes: the close button closes it.
    void Awake();
    void SetTooltipActivate(bool activate) override;
    void DebugTooltipShow() { SetTooltipActivate(true); }
    void DebugTooltipHide() { SetTooltipActivate(false); }

    // Open (closing counts as closed from its start).
    bool IsOpen() const noexcept { return open_; }
    // Not raised by the tooltip itself.
    Event<>& TutorialClosed() noexcept { return tutorialClosed_; }

private:
    void Play(const std::optional<Audio::AudioIndex>& audio);

    Engine::ObjectPtr<Engine::GameObject> tooltipGO_;
    Engine::ObjectPtr<Effects::BaseEffect> tooltipHideEffect_;
    float tooltipHideDuration_;
    Engine::ObjectPtr<Engine::UI::Button> tooltipCloseButton_;
    std::optional<Audio::AudioIndex> tooltipShowAudio_;
    std::optional<Audio::AudioIndex> tooltipCloseAudio_;
    std::shared_ptr<Presentation::ISoundPlayer> sounds_;
    std::function<void(float, std::function<void()>)> callAfter_;
    bool open_ = false;
    // A pending hide runs only while its generation is current (a reopening cancels it).
    std::uint64_t pendingHide_ = 0;
    EventSubscription closeClick_;
    Event<> tutorialClosed_;
};

} // namespace Corvella::Tillora
