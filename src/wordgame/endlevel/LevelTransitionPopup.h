#pragma once

// The cross-fade between two level backgrounds ("switch_backgrounds_popup"): the old background (when one is
// given) and the new one are set, the colour overlay takes the transition colour, the animator plays
// "transition", and the popup hides itself after its clips "transition" and "out" have run (their frames at the
// frame rate of "transition"). Without an animator it hides at once. Main thread only.

#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/shared/SwitchBackgroundsAction.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class LevelTransitionPopup : public Popups::GenericPopup<LevelTransitionPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* TransitionClip = "transition";
    static constexpr const char* OutClip = "out";
    static constexpr const char* NoControllerError = "Animator or its RuntimeAnimatorController is null.";
    static constexpr const char* NoClipError = "Animation clip is null.";

    LevelTransitionPopup() = default;
    LevelTransitionPopup(const LevelTransitionPopup& other);
    ~LevelTransitionPopup() override;

    Engine::ObjectPtr<Engine::UI::Image> _colorImage;
    Engine::ObjectPtr<Engine::UI::Image> _oldBG;
    Engine::ObjectPtr<Engine::UI::Image> _newBG;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    // The clips of the animator's controller; waking up, the popup adds those its animator lacks as states.
    std::vector<Engine::AnimationClip> _controllerClips;

    void PlayTransition();
    void CalculateDelay();
    const Engine::AnimationClip* GetClipByName(const std::string& clipName) const;
    static std::int32_t CountFrames(const Engine::AnimationClip* clip);
    static float GetTimeInSeconds(std::int32_t frameCount, float fps) { return frameCount / fps; }

    float TransitionDelay() const noexcept { return _transitionDelay; }

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<LevelTransitionPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void KillTimer();

    float _transitionDelay = 0;
    Engine::Tween hideTimer_;
};

} // namespace Corvella::Tillora::Presentation
