/*
 * Times a background switch by the popup's own clips. Waking up registers the clips as animator
 * states and derives one delay from two of them; each showing then sets the images, plays the
 * transition and starts a hide timer with that delay. The delay is not worked out again on
 * showing, so clips changed after waking up need another call to CalculateDelay.
 */
#include "wordgame/endlevel/LevelTransitionPopup.h"

#include "wordgame/endlevel/EndLevelTweens.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"

#include <cmath>

namespace Corvella::Tillora::Presentation {

// The delay and the hide timer are left out: a copy starts with delay 0 until its own Awake, and
// does not share the source's timer.
LevelTransitionPopup::LevelTransitionPopup(const LevelTransitionPopup& other)
    : GenericPopup(other), _colorImage(other._colorImage), _oldBG(other._oldBG), _newBG(other._newBG),
      _mainAnimator(other._mainAnimator), _controllerClips(other._controllerClips) {}

LevelTransitionPopup::~LevelTransitionPopup() {
    // The timer was started on this popup, so it must not outlive it.
    KillTimer();
}

void LevelTransitionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copy constructor left these pointers on the source's objects. A new pointer member needs
    // a line both there and here.
    _colorImage.Reset(map.Remap(_colorImage.Get()));
    _oldBG.Reset(map.Remap(_oldBG.Get()));
    _newBG.Reset(map.Remap(_newBG.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void LevelTransitionPopup::Awake() {
    GenericPopup::Awake();
    _mainAnimator.Reset(GetComponent<Engine::AnimatorComponent>());
    if (_mainAnimator) {
        for (const Engine::AnimationClip& clip : _controllerClips) {
            if (!_mainAnimator->GetAnimator().HasState(clip.name)) {
                _mainAnimator->GetAnimator().AddState(clip);
            }
        }
    }
    // Has to follow the animator lookup: without an animator GetClipByName finds no clip and the
    // delay would be 0.
    CalculateDelay();
}

void LevelTransitionPopup::KillTimer() {
    EndLevelTweens::Kill(hideTimer_);
}

void LevelTransitionPopup::CalculateDelay() {
    const Engine::AnimationClip* transition = GetClipByName(TransitionClip);
    const Engine::AnimationClip* out = GetClipByName(OutClip);
    // At 60 frames per second, clips of 1 s and 0.5 s give 60 + 30 = 90 frames, so 1.5 s. A
    // missing "out" clip is logged and adds no frames.
    const std::int32_t frames = CountFrames(transition) + CountFrames(out);
    // Without the "transition" clip there is no frame rate to time the clips by.
    _transitionDelay =
        transition != nullptr && transition->frameRate > 0 ? GetTimeInSeconds(frames, transition->frameRate) : 0.0f;
}

const Engine::AnimationClip* LevelTransitionPopup::GetClipByName(const std::string& clipName) const {
    if (!_mainAnimator || _controllerClips.empty()) {
        Engine::Debug::LogError(NoControllerError, this);
        return nullptr;
    }
    for (const Engine::AnimationClip& clip : _controllerClips) {
        if (clip.name == clipName) {
            // Points into _controllerClips, so it holds only until that vector changes.
            return &clip;
        }
    }
    return nullptr;
}

std::int32_t LevelTransitionPopup::CountFrames(const Engine::AnimationClip* clip) {
    if (clip == nullptr) {
        Engine::Debug::LogError(NoClipError);
        return 0;
    }
    // Nearest whole frame, halves to the even one.
    return static_cast<std::int32_t>(std::nearbyint(clip->frameRate * clip->length));
}

void LevelTransitionPopup::OnShowing(std::shared_ptr<LevelTransitionPopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    if (!inData) {
        return;
    }
    if (_oldBG && !inData->OldBackground.empty()) {
        _oldBG->SetSprite(inData->OldBackground);
    }
    if (_newBG) {
        _newBG->SetSprite(inData->NewBackground);
    }
    if (_colorImage) {
        _colorImage->SetColor(inData->TransitionColor);
    }
    PlayTransition();
}

void LevelTransitionPopup::PlayTransition() {
    if (!_mainAnimator) {
        Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        return;
    }
    _mainAnimator->GetAnimator().Play(TransitionClip);
    // A timer left from an earlier showing would hide this one too soon.
    KillTimer();
    hideTimer_ = EndLevelTweens::HideLater(*this, _transitionDelay);
}

} // namespace Corvella::Tillora::Presentation
