// Cost of the farm camera's per-frame step while the player drags and wheels (goal: under 2 us a frame).

#include "farm/camera/PinchZoom.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/TouchInput.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

// Times the camera's step under made-up mouse input, with a popup service that is available but
// reports nothing open. Each iteration sets the mouse state, then calls Step directly with a fixed
// frame time. The runtime lives in an inner block, so it is gone before its data folder is
// deleted.
class NoPopups final : public Tillora::ICameraPopups {
public:
    bool IsAvailable() const override { return true; }
    bool HasActivePopups() const override { return false; }
    Popups::PopupID TopPopupID() const override { return Popups::PopupID::none; }
};

void BM_CameraFrameWithInput(benchmark::State& state) {
    const EngineRuntimeOptions options = Bench::RuntimeOptions("farm_camera");
    {
        EngineRuntime runtime(options);
        EngineTweens::Install(runtime);
        GameObject* go = GameObject::Create("farm camera");
        auto* camera = go->AddComponent<Camera>();
        Tillora::PinchZoomServices services;
        services.popups = std::make_shared<NoPopups>();
        auto* zoom = go->AddComponent<Tillora::PinchZoom>(camera, std::make_shared<Tillora::PintchZoomCameraSettings>(),
                                                          services);
        zoom->SetCameraSettings(std::make_shared<Tillora::FarmCameraSettings>());
        zoom->SetIsPinchOn(true);
        float x = 500;
        float step = 3;
        for (auto _ : state) {
            // A drag back and forth with the wheel turning: every frame pans, zooms and is clamped.
            x += step;
            // The turn comes one step past the limit: 500 climbs by 3 to 701, flips and goes on to
            // 698, then falls to 299 and returns to 302. One step back is enough to be in range,
            // so the direction cannot flip twice in a row.
            if (x > 700 || x < 300) {
                step = -step;
            }
            UI::TouchInput::SetMouse({true, {x, 900}, true, step > 0 ? 0.01f : -0.01f});
            zoom->Step(1.0f / 60);
            benchmark::DoNotOptimize(zoom->CurrentZoom());
        }
        // The mouse state is set through a static call rather than on a local object, so it is
        // cleared here by hand.
        UI::TouchInput::Reset();
        EngineTweens::Uninstall();
    }
    std::error_code ec;
    // The error code overload reports a failed removal through ec instead of throwing, and the
    // result is ignored.
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_CameraFrameWithInput);

} // namespace
