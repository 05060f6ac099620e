#pragma once

// A UI runtime with the tween layer, a loading screen on a plain scene (a bar with its slider and tip label
// set as scene references, probe effects as its fades) and fakes of the services it reads.

#include "ui/effects/EffectTestSupport.h"

#include "account/LocalizationFeature.h"
#include "analytics/IAnalyticsProvider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/screens/IPlayer.h"
#include "ui/screens/LoadingScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Screens::Testing {

class FakePlayer final : public IPlayer {
public:
    bool firstRun = false;
    std::string languageCode = "en";
    std::int32_t lastLevelWon = 0;
    std::vector<std::string> farmsWithTasks;

    bool FirstRun() const override { return firstRun; }
    std::string LanguageCode() const override { return languageCode; }
    std::int32_t LastLevelWon() const override { return lastLevelWon; }
    bool DidCompleteOrHasTasksForFarm(const std::string& farm) const override {
        return std::find(farmsWithTasks.begin(), farmsWithTasks.end(), farm) != farmsWithTasks.end();
    }
};

class FakeLocalization final : public Tillora::LocalizationFeature {
public:
    std::string systemLanguage = "en";
    bool IsInitializedAndEnabled() const override { return true; }
    std::string GetSystemLanguage() const override { return systemLanguage; }
    std::string Language() const override { return systemLanguage; }
    std::vector<std::string> SupportedLanguages() const override { return {systemLanguage}; }
    std::string Tag() const override { return "Localization"; }
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override {
        return Task<>::CompletedTask();
    }
};

// Records each event's name with the unscaled time it was sent at.
class TimedAnalytics final : public Analytics::IAnalyticsProvider {
public:
    struct Sent {
        std::string name;
        double at;
    };
    std::vector<Sent> events;
    using Analytics::IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        events.push_back({eventData.Name(), Engine::EngineRuntime::Require().UnscaledTime()});
    }
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter&) override {}
};

inline std::shared_ptr<const Engine::TextAsset> Tips(std::string json) {
    return std::make_shared<const Engine::TextAsset>("LoadingTips", std::move(json));
}

class ScreenTest : public Effects::Testing::EffectTest {
protected:
    // A screen whose bar object (a tip label and a slider) is already in the scene; not started yet (it
    // shows itself in its first frame).
    LoadingScreen* MakeScreen(bool withFadeIn = true) {
        Engine::GameObject* root = Engine::GameObject::Create("LoadingScreen", canvasObject);
        Engine::GameObject* barObject = Rect("BarObject", root, {0, 0}, {800, 200})->GetGameObject();
        tip = Rect("Tip", barObject, {0, 50}, {800, 80})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        tip->SetText("(no tip)");
        bar = Rect("Bar", barObject, {0, -50}, {800, 40})->GetGameObject()->AddComponent<Engine::UI::Slider>();
        screen = root->AddComponent<LoadingScreen>();
        screen->loadingSliderGO.Reset(barObject);
        if (withFadeIn) {
            screen->fadeInEffect.Reset(AddProbe("fadeIn"));
        }
        screen->fadeOutEffect.Reset(AddProbe("fadeOut"));
        screen->SetPlayer(player);
        screen->SetLocalization(localization);
        screen->SetAnalytics(analytics);
        return screen;
    }
    // Frames of 0.1 s (real time moving with them) for `seconds`.
    void Run(double seconds, float step = 0.1f) {
        const double end = Now() + seconds;
        while (Now() < end - 1e-6) {
            Frame(step);
        }
    }
    bool Active() const { return screen->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
    std::shared_ptr<TimedAnalytics> analytics = std::make_shared<TimedAnalytics>();
    LoadingScreen* screen = nullptr;
    Engine::UI::Slider* bar = nullptr;
    Engine::UI::TextLabel* tip = nullptr;
};

} // namespace Corvella::Screens::Testing
