/*
 * Puts a points task view together by hand on the test canvas and checks its point labels, bar,
 * timer and visibility. The constructor fills the view's references with parts created under one
 * container, so a test can call the view and read the result from those same parts. Later steps in
 * a test build on the earlier ones, down to the last, where two references have been emptied.
 */
#include "farm/popups/DesignPointsTaskView.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

class DesignPointsTaskViewTest : public Effects::Testing::EffectTest {
protected:
    DesignPointsTaskViewTest() {
        Engine::GameObject* go = Engine::GameObject::Create("DesignPoints", canvasObject);
        go->AddComponent<Engine::UI::RectTransform>();
        view = go->AddComponent<DesignPointsTaskView>();
        container = Engine::GameObject::Create("Container", go);
        // Starts hidden, so a later ActiveSelf() of true can only come from SetViewActive(true).
        container->SetActive(false);
        view->_viewContainer.Reset(container);
        view->_slider.Reset(Part("Slider")->AddComponent<Engine::UI::Slider>());
        view->_currentPointsTMP.Reset(Part("Current")->AddComponent<Engine::UI::TextLabel>());
        view->_maxPointsTMP.Reset(Part("Max")->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* timerGo = Part("Timer");
        auto* timer = timerGo->AddComponent<DesignPointsTimerView>();
        timer->_timerTMP.Reset(timerGo->AddComponent<Engine::UI::TextLabel>());
        view->_timerView.Reset(timer);
    }
    Engine::GameObject* Part(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, container);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }

    DesignPointsTaskView* view = nullptr;
    Engine::GameObject* container = nullptr;
};

TEST_F(DesignPointsTaskViewTest, PointsAndBarFollowCurrentOverMaximumAndAMaximumOfZeroShowsAnEmptyBar) {
    struct Case {
        std::int32_t current, max;
        float bar;
    };
    for (const Case& c :
         {Case{30, 40, 0.75f}, Case{0, 40, 0.0f}, Case{40, 40, 1.0f}, Case{0, 0, 0.0f}, Case{12, 0, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        view->UpdatePointsCount(c.current, c.max);
        EXPECT_EQ(view->_currentPointsTMP->Text(), std::to_string(c.current));
        EXPECT_EQ(view->_maxPointsTMP->Text(), std::to_string(c.max));
        EXPECT_FLOAT_EQ(view->_slider->Value(), c.bar);
    }
}

TEST_F(DesignPointsTaskViewTest, ShowingStartsTheStoredTimeLeftAndAMissingPartIsSkipped) {
    view->Setup(5, 10, std::chrono::seconds(3 * 3600 + 5));
    // Setup only stores the time; the countdown waits until the view is shown.
    EXPECT_FALSE(view->_timerView->IsTicking());
    view->SetViewActive(true);
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(view->_timerView->TimeLeft(), std::chrono::seconds(3 * 3600 + 5));
    EXPECT_EQ(view->_timerView->TimerText(), "3:00:05");
    view->SetViewActive(false);
    EXPECT_FALSE(container->ActiveSelf());

    // UpdatePointsCount must pass over the emptied references and still write the current points.
    view->_slider.Reset(nullptr);
    view->_maxPointsTMP.Reset(nullptr);
    view->UpdatePointsCount(7, 10);
    EXPECT_EQ(view->_currentPointsTMP->Text(), "7");
}

} // namespace
} // namespace Corvella::Tillora
