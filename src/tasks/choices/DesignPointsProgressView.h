#pragma once

// The design points bar of the choices popup: the player's points against the campaign maximum, the filled
// part, the highlight of the points a tapped choice would add, the design point icon and the final reward's
// picture. Every setter does nothing when its element is missing. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ImageStateSwitcher;

class DesignPointsProgressView : public Engine::Behaviour {
public:
    static constexpr float ANIMATION_TIME = 0.35f;

    DesignPointsProgressView() = default;
    DesignPointsProgressView(const DesignPointsProgressView& other);

    Engine::ObjectPtr<Engine::GameObject> _viewContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _currentPointsTMP;
    Engine::ObjectPtr<Engine::UI::TextLabel> _maxPointsTMP;
    Engine::ObjectPtr<Engine::UI::Slider> _mainSlider;
    Engine::ObjectPtr<Engine::UI::Slider> _highlightSlider;
    Engine::ObjectPtr<Presentation::ImageLoader> _skuImageLoader;
    Engine::ObjectPtr<Presentation::ImageLoader> _rewardImageLoader;
    Engine::ObjectPtr<Effects::BaseEffect> _showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;

    void SetCurrentPoints(const std::string& text);
    // Shows "/" followed by the value.
    void SetMaxPoints(std::int32_t value);
    void SetRewardURL(const std::string& url);
    void SetSkuItemURL(const std::string& url);
    void Show();
    void Hide();
    void SetViewActive(bool active);
    // The main slider at once (0..1).
    void SetProgress(float value);
    // The main slider tweened to the value over ANIMATION_TIME.
    void SetProgressWithAnimation(float value);
    void HighlightProgress(float value);
    // The normal look when `active`, greyed otherwise.
    void SetActiveState(bool active);

    float Progress() const;
    float Highlight() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<ImageStateSwitcher>> imageStateSwitchers_;
    Engine::Tween progressTween_;
};

} // namespace Corvella::Tillora
