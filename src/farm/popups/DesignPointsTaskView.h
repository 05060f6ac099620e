#pragma once

// The design points of a task: the current and the maximum points as whole numbers, a bar at current ÷ maximum
// (0 for a maximum of 0) and the offer period's time left, which starts counting down when the view is shown.
// Every part is optional. Main thread only.
//
// Layout component "DesignPointsTaskView": paths _viewContainer, _slider, _upToCountText, _currentPointsTMP,
// _maxPointsTMP, _timerView, _skuImageLoader.

#include "tasks/choices/DesignPointsTimerView.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class DesignPointsTaskView : public Engine::Behaviour {
public:
    DesignPointsTaskView() = default;
    DesignPointsTaskView(const DesignPointsTaskView& other);

    Engine::ObjectPtr<Engine::GameObject> _viewContainer;
    Engine::ObjectPtr<Engine::UI::Slider> _slider;
    Engine::ObjectPtr<Engine::UI::TextLabel> _upToCountText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _currentPointsTMP;
    Engine::ObjectPtr<Engine::UI::TextLabel> _maxPointsTMP;
    Engine::ObjectPtr<DesignPointsTimerView> _timerView;
    Engine::ObjectPtr<Presentation::ImageLoader> _skuImageLoader;

    void SetSkuItemURL(std::string url);
    void SetCurrentPoints(const std::string& text);
    void SetMaxPoints(const std::string& text);
    void SetSliderValue(float value);

    void Setup(std::int32_t currentPoints, std::int32_t maxPoints, std::chrono::seconds timer);
    void UpdatePointsCount(std::int32_t currentPoints, std::int32_t maxPoints);
    void SetViewActive(bool state);

    std::chrono::seconds Timer() const noexcept { return _timer; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::chrono::seconds _timer{0};
};

} // namespace Corvella::Tillora
