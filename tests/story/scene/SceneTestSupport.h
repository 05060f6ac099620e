#pragma once

// What the story scene tests share: a story layer built in code over a fresh engine runtime with tweens
// (the controller on an always-active root, the layer with its curtains, two dialogue boxes with printers,
// name fields and blinkers, the characters' canvas and a portrait template), the story context with the
// scene links pointing at it, a started player profile, and fakes of the character loader, the popup manager
// and the camera. Frames advance the injected clock and the engine together. The bodies are in
// SceneTestSupport.cpp, compiled once into the folder's support library.
//
//   SceneWorld world;
//   world.Characters().ShowCharacter("@mila", "happy", 0.5f, false);
//   world.Frames(10);

#include "story/StoryRuntimeOptions.h"
#include "story/scene/SceneLinksSupport.h"

#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/NLangProgram.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"

#include "player/profile/ProfileTestSupport.h"
#include "support/ScratchFolder.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/assets/ResourceStore.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "story/IPinchZoom.h"
#include "story/IStoryPopupManager.h"
#include "ui/popups/PopupID.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

// Answers each name from `characters` at once, or, for a name in `pending`, when the test completes it.
class FakeCharacterLoader final : public ICharacterLoader {
public:
    ~FakeCharacterLoader() override;
    Task<std::shared_ptr<CharacterData_SO>> LoadCharacterAsync(const std::string& name, CancellationToken) override;
    void ReleaseCharacter(const std::shared_ptr<CharacterData_SO>& data) override;
    // Answers every waiting load of the name with its data.
    void Complete(const std::string& name);

    std::map<std::string, CharacterInfo> characters;
    std::set<std::string> pending;
    std::map<std::string, std::vector<TaskCompletionSource<std::shared_ptr<CharacterData_SO>>>> waiting;
    std::vector<std::string> asked;
    std::vector<std::string> released;
};

// A character with impressions named after the given list, each a picture key "<name>/<impression>".
CharacterInfo MakeCharacter(const std::string& name, std::vector<std::string> impressions = {"neutral"});

struct DialogBox {
    DialogController* box = nullptr;
    TextPrinter* printer = nullptr;
    Engine::UI::TextLabel* text = nullptr;
    Engine::UI::TextLabel* name = nullptr;
    Engine::GameObject* blinker = nullptr;
};

struct SceneWorld {
    Corvella::Testing::ScratchFolder folder{"tillora_story_scene"};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime{StoryRuntimeOptions(clock, folder.Path())};
    bool tweens = (Engine::EngineTweens::Install(runtime), true);
    Tillora::Testing::ProfileFixture profile;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs = logging.second;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<SceneLinks> links = std::make_shared<SceneLinks>();
    std::shared_ptr<FakeCharacterLoader> loader = std::make_shared<FakeCharacterLoader>();
    std::filesystem::path resources = folder.Path() / "resources";
    std::shared_ptr<NLangContext> context;
    std::map<std::string, std::string> remoteConfig;
    std::vector<std::int32_t> segments;
    std::vector<std::int32_t> inAppMessages;

    Engine::GameObject* root = nullptr;
    Engine::GameObject* layer = nullptr;
    NovelController* novel = nullptr;
    NLCharacterController* characters = nullptr;
    DialogManager* dialogs = nullptr;
    Engine::UI::Image* curtainTop = nullptr;
    Engine::UI::Image* curtainBottom = nullptr;
    Engine::GameObject* background = nullptr;
    DialogBox left;
    DialogBox right;

    // `withPrinters` false leaves the dialogue boxes without typewriters.
    explicit SceneWorld(bool withPrinters = true);
    ~SceneWorld();

    static Engine::GameObject* UiObject(const std::string& name, Engine::GameObject* parent);

    DialogBox Box(const std::string& name, Engine::GameObject* parent, bool withPrinter);

    void Build(bool withPrinters);

    NLCharacterController& Characters() { return *characters; }

    // Writes a script resource "NovelScripts/<name>".
    void WriteScript(const std::string& name, const std::string& text);

    // Frames of `delta` seconds, the clock moving with them.
    void Frames(int count, float delta = 0.1f);
    // Frames until the condition holds, at most `limit`; whether it held.
    template <typename F> bool FramesUntil(F&& condition, int limit = 2000, float delta = 0.1f) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Frames(1, delta);
        }
        return condition();
    }

    bool Logged(std::string_view part) const;
};

// Counts its completions.
class CountingCompletion final : public ICompletionAware {
public:
    ~CountingCompletion() override;
    void SetCompleted() override { ++count; }
    int count = 0;
};

} // namespace Corvella::Story::Testing
