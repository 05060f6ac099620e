#pragma once

// Makes an image pulse its opacity between the values of its curve's first two keys, back and forth without
// end: a 0.33 s fade to the first value after StartDelay, then a fade to the second over FlickSpeed seconds
// (in-out sine). It flickers while active and enabled; becoming inactive fades the image out over 0.33 s and
// then switches off the parent's mask. The image is its own unless one is set.

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Tillora::Presentation {

class SimpleImageAlphaFlickeringEffect : public Engine::UI::UIBehaviour {
public:
    static constexpr float FadeTime = 0.33f;

    SimpleImageAlphaFlickeringEffect() = default;
    SimpleImageAlphaFlickeringEffect(const SimpleImageAlphaFlickeringEffect& other)
        : UIBehaviour(other), flickeringCurve(other.flickeringCurve), playOnAwake(other.playOnAwake), img(other.img),
          startFlickSpeed_(other.startFlickSpeed_), startDelay_(other.startDelay_) {}

    // Scene settings.
    Engine::AnimationCurve flickeringCurve;
    bool playOnAwake = true;
    Engine::ObjectPtr<Engine::UI::Image> img;

    float FlickSpeed() const noexcept { return startFlickSpeed_; }
    // Stores the speed; the running flicker keeps its own.
    void SetFlickSpeedValue(float speed) noexcept { startFlickSpeed_ = speed; }
    float StartDelay() const noexcept { return startDelay_; }
    void SetStartDelay(float delay) noexcept { startDelay_ = delay; }

    // Stores the speed and restarts the flicker when the component is enabled and its object active.
    void SetFlickSpeed(float speed);
    void PlayFlickering() { SetEnabled(true); }
    void StopFlickeringImmediate() { SetEnabled(false); }
    void StartFlickering();
    void StopFlickering();

    Engine::UI::RectMask* Mask() const { return mask_.Get(); }
    const Engine::Tween& FlickerSequence() const noexcept { return flickerSequence_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopFlickering(); }
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override { img.Reset(map.Remap(img.Get())); }

private:
    void FindParts();

    float startFlickSpeed_ = 1;
    float startDelay_ = 0;
    Engine::ObjectPtr<Engine::UI::RectMask> mask_;
    Engine::Tween flickerSequence_;
    Engine::Tween fadeOutTween_;
};

} // namespace Corvella::Tillora::Presentation
