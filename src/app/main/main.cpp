// The game's executable: boots the engine stand-in with the application root, shows its screen through the
// text front end, and runs until "--frames N" frames have passed, the input ends or "quit" is typed
// (whichever comes first, once the asynchronous initialization has ended).

#include "app/PlayApplicationRoot.h"
#include "framework/app/BuildInfo.h"
#include "framework/logging/FirebaseInitializer.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/UISystem.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

using namespace Corvella;

// "--frames N": a positive frame count; anything else is refused.
bool ParseFrames(int argc, char** argv, std::optional<long>& frames) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--frames") {
            continue;
        }
        long value = 0;
        const char* text = i + 1 < argc ? argv[i + 1] : "";
        const auto end = text + std::strlen(text);
        const auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec != std::errc{} || ptr != end || value <= 0) {
            std::fprintf(stderr, "--frames needs a positive number of frames\n");
            return false;
        }
        frames = value;
        ++i;
    }
    return true;
}

std::shared_ptr<BuildInfo> MakeBuildInfo() {
    BuildInfoValues values;
    values.SemVer = Engine::Application::Version();
    values.MajorMinorPatch = values.SemVer;
    std::sscanf(values.SemVer.c_str(), "%d.%d.%d", &values.Major, &values.Minor, &values.Patch);
    values.Platform = "LinuxPlayer";
    values.VersionCode = values.Major * 10000 + values.Minor * 100 + values.Patch;
    return Engine::ScriptableObject::CreateInstance<BuildInfo>(std::move(values));
}

} // namespace

int main(int argc, char** argv) {
    std::optional<long> frameLimit;
    if (!ParseFrames(argc, argv, frameLimit)) {
        return 2;
    }

    Engine::EngineRuntime rt(Engine::EngineRuntimeOptions::ForMachine(argc, argv));
    auto contextSubscription = rt.BeforeSceneLoad().Subscribe([] { SyncContextUtility::Initialize(); });
    // The headless cloud SDK is always usable.
    Cloud::DependencyCheck::Default()->Complete(Cloud::DependencyStatus::Available);

    auto state = std::make_shared<App::PlayState>();
    auto buildInfo = MakeBuildInfo();
    rt.RegisterScene("Main", [state, buildInfo] {
        Engine::GameObject::Create("Application")->AddComponent<App::PlayApplicationRoot>(state, buildInfo);
    });
    rt.Boot("Main");

    // The screen is shown as text and driven by the lines typed on standard input.
    Engine::UI::UISystem ui(rt);
    Engine::Frontend::TextFrontEnd frontEnd(ui, std::cout);
    frontEnd.ReadFrom(std::cin);

    long frames = 0;
    bool announced = false;
    const int code = rt.RunRealTime([&] {
        ++frames;
        if (!state->InitializationEnded) {
            return false;
        }
        if (!announced) {
            announced = true;
            if (state->FileTarget) {
                std::cout << "Log file: " << state->FileTarget->CurrentLogPath().string() << std::endl;
            } else {
                std::cout << "Log file: none (the log folder could not be opened)" << std::endl;
            }
        }
        return (frameLimit && frames >= *frameLimit) || frontEnd.InputFinished();
    });
    if (state->FileTarget) {
        state->FileTarget->Flush();
    }
    return code;
}
