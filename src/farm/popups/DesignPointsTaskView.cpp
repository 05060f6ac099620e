/*
 * Writes a task's points to two labels and a bar, and passes a stored time to a timer view. Setup
 * applies the points at once but only keeps the time; activating the view is what hands that time
 * on. Setup therefore has to come before the activation, or the timer view gets the earlier value,
 * zero at first.
 */
#include "farm/popups/DesignPointsTaskView.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The stored time is copied too, so a clone made after Setup can be activated without another
// Setup.
DesignPointsTaskView::DesignPointsTaskView(const DesignPointsTaskView& other)
    : Behaviour(other), _viewContainer(other._viewContainer), _slider(other._slider),
      _upToCountText(other._upToCountText), _currentPointsTMP(other._currentPointsTMP),
      _maxPointsTMP(other._maxPointsTMP), _timerView(other._timerView), _skuImageLoader(other._skuImageLoader),
      _timer(other._timer) {}

void DesignPointsTaskView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // Until these lines run, the clone's pointers still name the source's parts, and its updates
    // would show there.
    _viewContainer.Reset(map.Remap(_viewContainer.Get()));
    _slider.Reset(map.Remap(_slider.Get()));
    _upToCountText.Reset(map.Remap(_upToCountText.Get()));
    _currentPointsTMP.Reset(map.Remap(_currentPointsTMP.Get()));
    _maxPointsTMP.Reset(map.Remap(_maxPointsTMP.Get()));
    _timerView.Reset(map.Remap(_timerView.Get()));
    _skuImageLoader.Reset(map.Remap(_skuImageLoader.Get()));
}

void DesignPointsTaskView::SetSkuItemURL(std::string url) {
    if (Presentation::ImageLoader* loader = _skuImageLoader.Get()) {
        loader->SetImageUrl(std::move(url));
    }
}

void DesignPointsTaskView::SetCurrentPoints(const std::string& text) {
    UISafeTool::SetText(_currentPointsTMP.Get(), text);
}

void DesignPointsTaskView::SetMaxPoints(const std::string& text) {
    UISafeTool::SetText(_maxPointsTMP.Get(), text);
}

void DesignPointsTaskView::SetSliderValue(float value) {
    if (Engine::UI::Slider* slider = _slider.Get()) {
        slider->SetValue(value);
    }
}

// Calling this on a view that is already active changes the points but not the running timer; the
// new time waits for the next SetViewActive(true).
void DesignPointsTaskView::Setup(std::int32_t currentPoints, std::int32_t maxPoints, std::chrono::seconds timer) {
    UpdatePointsCount(currentPoints, maxPoints);
    _timer = timer;
}

// The bar takes a fraction, so 30 of 40 points gives 0.75. Both counts are cast first, because
// integer division would give 0.
void DesignPointsTaskView::UpdatePointsCount(std::int32_t currentPoints, std::int32_t maxPoints) {
    SetCurrentPoints(std::to_string(currentPoints));
    SetMaxPoints(std::to_string(maxPoints));
    // A campaign without a maximum shows an empty bar rather than a division by zero.
    SetSliderValue(maxPoints == 0 ? 0.0f : static_cast<float>(currentPoints) / static_cast<float>(maxPoints));
}

void DesignPointsTaskView::SetViewActive(bool state) {
    UISafeTool::SetSceneItemActive(_viewContainer.Get(), state);
    // The container is activated before the timer view is shown. Each activation passes the full
    // stored time again, and deactivation does not call the timer view.
    if (state && _timerView) {
        _timerView->Show(_timer);
    }
}

} // namespace Corvella::Tillora
