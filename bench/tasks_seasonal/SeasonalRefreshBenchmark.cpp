// The room screens' once-a-second work: the lobby room button's refresh (its timer text and whether it
// shows, over a feature of three rooms) and the options popup's room timer. Goal: under 20 us each.

#include "tasks/seasonal/SeasonalOptionsScreenPopupButtonView.h"
#include "tasks/seasonal/SeasonalRoomButton.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

// Times the periodic refresh of two room views by calling their update methods directly, with no
// frames run in the loop. Room and Rooms stand in for the seasonal feature with fixed answers, and
// Scene puts them behind a SeasonalServices whose clock moves on by itself. Each benchmark builds
// its view under an inactive root, passes it the services, activates it and then repeats the
// refresh. What the views show is read back in each round so that the work cannot be optimised
// away.
class Room final : public SeasonalRoom {
public:
    explicit Room(std::string farm) : farm_(std::move(farm)) {}
    std::string FarmId() const override { return farm_; }
    bool IsActive() const override { return true; }
    std::int64_t EndTime() const override { return 100000; }

private:
    std::string farm_;
};

class Rooms final : public SeasonalRoomsFeature {
public:
    bool IsInitializedAndEnabled() const override { return true; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return true; }
    // Returns a copy, so each call allocates a vector and raises three reference counts, and a
    // refresh that asks for the rooms pays for that.
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return rooms; }
    std::vector<std::shared_ptr<const SeasonalRoom>> rooms{std::make_shared<Room>("SpringGarden"),
                                                           std::make_shared<Room>("WinterLodge"),
                                                           std::make_shared<Room>("AutumnMill")};
};

Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>();
    return go;
}

// The runtime is declared before ui because ui is constructed from it, and members are destroyed
// in reverse, so ui also goes first.
struct Scene {
    Scene() : runtime(Bench::RuntimeOptions("tasks_seasonal")), ui(runtime) {
        Engine::EngineTweens::Install(runtime);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        auto shared = std::make_shared<SeasonalServices>();
        const auto feature = std::make_shared<Rooms>();
        // The lambda shares ownership of the feature, which therefore lives as long as the
        // services do.
        shared->Feature = [feature] { return feature; };
        shared->CurrentGameMode = [] { return GameMode::Vistara; };
        std::int64_t now = 1000;
        // The counter is the lambda's own copy, which mutable lets it change; the local variable
        // stays at 1000. Time moves by one per call, not per second: the first call gives 1000,
        // the next 1001, so repeated refreshes do not keep seeing the same moment.
        shared->UtcNow = [now]() mutable { return now++; };
        shared->TimerText = [](std::chrono::seconds left) {
            // Integer division drops the odd seconds: 3725 s is 62 minutes, shown as "1h 2m".
            // Hours are not folded into days, so 90000 s reads "25h 0m".
            const auto minutes = left.count() / 60;
            return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
        };
        shared->SeasonalFarms = [] { return std::vector<FarmDataPtr>{}; };
        services = shared;
    }
    // The destructor body runs before members are destroyed, so the tweens are uninstalled while
    // the runtime still exists.
    ~Scene() { Engine::EngineTweens::Uninstall(); }

    Engine::EngineRuntime runtime;
    Engine::UI::UISystem ui;
    Engine::GameObject* canvas = nullptr;
    std::shared_ptr<const SeasonalServices> services;
};

void BM_RoomButtonRefreshOncePerSecond(benchmark::State& state) {
    Scene scene;
    Engine::GameObject* root = Child("RoomButton", scene.canvas);
    root->SetActive(false);
    auto* button = root->AddComponent<SeasonalRoomButton>();
    button->_seasonRoomButton.Reset(root->AddComponent<Engine::UI::Button>());
    Engine::GameObject* content = Child("Content", root);
    // The content is a child of the root, so switching it off would leave the object that holds
    // the button component active.
    button->_content.Reset(content);
    button->timerText.Reset(Child("Timer", content)->AddComponent<Engine::UI::TextLabel>());
    // Comes before activation, so the component has its services by the time its object becomes
    // active.
    button->SetServices(scene.services);
    root->SetActive(true);
    for (auto _ : state) {
        button->UpdateTimerText();
        button->UpdateFeatureEnabled();
        benchmark::DoNotOptimize(button->IsContentShown());
    }
}
BENCHMARK(BM_RoomButtonRefreshOncePerSecond);

void BM_OptionsRoomTimerOncePerSecond(benchmark::State& state) {
    Scene scene;
    Engine::GameObject* root = Child("RoomOption", scene.canvas);
    root->SetActive(false);
    auto* option = root->AddComponent<SeasonalOptionsScreenPopupButtonView>();
    option->_timerText.Reset(Child("Timer", root)->AddComponent<Engine::UI::TextLabel>());
    option->_nameRoomText.Reset(Child("Name", root)->AddComponent<Engine::UI::TextLabel>());
    option->SetServices(scene.services);
    root->SetActive(true);
    // Done once, outside the loop, so only the timer text is timed. The result of FeatureOrNull is
    // used directly because Scene always supplies a feature.
    option->SetupSeasonal(scene.services->FeatureOrNull()->ActiveSeasonalRoom());
    for (auto _ : state) {
        option->UpdateTimerText();
        benchmark::DoNotOptimize(option->_timerText->Text());
    }
}
BENCHMARK(BM_OptionsRoomTimerOncePerSecond);

} // namespace
