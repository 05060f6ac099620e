/*
 * Drives two independent sliders, two labels and a set of greyable images under one container.
 * Awake puts everything in an empty, hidden state, after which callers fill in the values and call
 * Show. The main slider has a single tween slot shared by the instant and the animated setter, so
 * the latest call wins. The highlight slider is set directly and never tweened here.
 */
#include "tasks/choices/DesignPointsProgressView.h"

#include "tasks/choices/ImageStateSwitcher.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora {

// The tween and the switcher list are left out on purpose of the copy: a clone starts with no
// running tween and collects its own switchers in Awake.
DesignPointsProgressView::DesignPointsProgressView(const DesignPointsProgressView& other)
    : Engine::Behaviour(other), _viewContainer(other._viewContainer), _currentPointsTMP(other._currentPointsTMP),
      _maxPointsTMP(other._maxPointsTMP), _mainSlider(other._mainSlider), _highlightSlider(other._highlightSlider),
      _skuImageLoader(other._skuImageLoader), _rewardImageLoader(other._rewardImageLoader),
      _showEffect(other._showEffect), _hideEffect(other._hideEffect) {}

void DesignPointsProgressView::Awake() {
    if (_viewContainer) {
        _viewContainer->SetActive(false);
        imageStateSwitchers_.clear();
        // The container has just been switched off, so the search has to include inactive objects
        // (the true argument) to find the switchers.
        for (ImageStateSwitcher* switcher : _viewContainer->GetComponentsInChildren<ImageStateSwitcher>(true)) {
            imageStateSwitchers_.emplace_back(switcher);
        }
    }
    SetCurrentPoints("");
    if (_maxPointsTMP) {
        _maxPointsTMP->SetText("");
    }
    SetProgress(0.0f);
    HighlightProgress(0.0f);
}

// Ends a running animation together with the view.
void DesignPointsProgressView::OnDestroy() {
    progressTween_.Kill();
}

void DesignPointsProgressView::SetCurrentPoints(const std::string& text) {
    if (_currentPointsTMP) {
        _currentPointsTMP->SetText(text);
    }
}

void DesignPointsProgressView::SetMaxPoints(std::int32_t value) {
    if (_maxPointsTMP) {
        _maxPointsTMP->SetText("/" + std::to_string(value));
    }
}

void DesignPointsProgressView::SetRewardURL(const std::string& url) {
    if (_rewardImageLoader) {
        _rewardImageLoader->SetImageUrl(url);
    }
}

void DesignPointsProgressView::SetSkuItemURL(const std::string& url) {
    if (_skuImageLoader) {
        _skuImageLoader->SetImageUrl(url);
    }
}

// The container is switched on before the effect plays, so the effect starts on a visible view.
void DesignPointsProgressView::Show() {
    SetViewActive(true);
    if (_showEffect) {
        _showEffect->Play();
    }
}

// Only plays the effect; the container is not switched off here, and without a hide effect the
// call changes nothing.
void DesignPointsProgressView::Hide() {
    if (_hideEffect) {
        _hideEffect->Play();
    }
}

void DesignPointsProgressView::SetViewActive(bool active) {
    if (_viewContainer) {
        _viewContainer->SetActive(active);
    }
}

void DesignPointsProgressView::SetProgress(float value) {
    // A tween still running would overwrite the new value on its next step, so it is ended first.
    progressTween_.Kill();
    if (_mainSlider) {
        _mainSlider->SetValue(value);
    }
}

void DesignPointsProgressView::SetProgressWithAnimation(float value) {
    if (!_mainSlider) {
        return;
    }
    progressTween_.Kill();
    // Without the tween system the bar jumps straight to the value, so the end result is the same.
    if (!Engine::EngineTweens::IsInstalled()) {
        _mainSlider->SetValue(value);
        return;
    }
    // The callbacks hold their own object pointer instead of this view and test it on each call,
    // so a slider that is gone reads as 0 and is not written.
    Engine::ObjectPtr<Engine::UI::Slider> slider = _mainSlider;
    // The start is read from the slider itself: a bar at 0.2 sent to 0.5 moves on from 0.2 and
    // arrives after 0.35 seconds.
    progressTween_ = Engine::EngineTweens::Manager().To<float>([slider] { return slider ? slider->Value() : 0.0f; },
                                                               [slider](float v) {
                                                                   if (slider) {
                                                                       slider->SetValue(v);
                                                                   }
                                                               },
                                                               value, ANIMATION_TIME);
}

void DesignPointsProgressView::HighlightProgress(float value) {
    if (_highlightSlider) {
        _highlightSlider->SetValue(value);
    }
}

// Reaches only the switchers found in Awake, so images added under the container later are not
// greyed.
void DesignPointsProgressView::SetActiveState(bool active) {
    for (const auto& switcher : imageStateSwitchers_) {
        if (switcher) {
            switcher->SetActiveState(active);
        }
    }
}

float DesignPointsProgressView::Progress() const {
    return _mainSlider ? _mainSlider->Value() : 0.0f;
}

float DesignPointsProgressView::Highlight() const {
    return _highlightSlider ? _highlightSlider->Value() : 0.0f;
}

void DesignPointsProgressView::OnCloned(const Engine::CloneMap& map) {
    _viewContainer.Reset(map.Remap(_viewContainer.Get()));
    _currentPointsTMP.Reset(map.Remap(_currentPointsTMP.Get()));
    _maxPointsTMP.Reset(map.Remap(_maxPointsTMP.Get()));
    _mainSlider.Reset(map.Remap(_mainSlider.Get()));
    _highlightSlider.Reset(map.Remap(_highlightSlider.Get()));
    _skuImageLoader.Reset(map.Remap(_skuImageLoader.Get()));
    _rewardImageLoader.Reset(map.Remap(_rewardImageLoader.Get()));
    _showEffect.Reset(map.Remap(_showEffect.Get()));
    _hideEffect.Reset(map.Remap(_hideEffect.Get()));
}

} // namespace Corvella::Tillora
