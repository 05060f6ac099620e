#pragma once

// What the story scene tests share: a story layer built in code over a fresh engine runtime with tweens
// (the controller on an always-active root, the layer with its curtains, two dialogue boxes with printers,
// name fields and blinkers, the characters' canvas and a portrait template), the story context with the
// scene links pointing at it, a started player profile, and fakes of the character loader, the popup manager
// and the camera. Frames advance the injected clock and the engine together.
//
//   SceneWorld world;
//   world.Characters().ShowCharacter("@mila", "happy", 0.5f, false);
//   world.Frames(10);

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
    Task<std::shared_ptr<CharacterData_SO>> LoadCharacterAsync(const std::string& name, CancellationToken) override {
        asked.push_back(name);
        if (pending.contains(name)) {
            TaskCompletionSource<std::shared_ptr<CharacterData_SO>> source;
            waiting[name].push_back(source);
            return source.Task();
        }
        const auto found = characters.find(name);
        return Task<>::FromResult(found == characters.end() ? std::shared_ptr<CharacterData_SO>()
                                                            : std::make_shared<CharacterData_SO>(found->second));
    }
    void ReleaseCharacter(const std::shared_ptr<CharacterData_SO>& data) override {
        if (data) {
            released.push_back(data->characterData.name);
        }
    }
    // Answers every waiting load of the name with its data.
    void Complete(const std::string& name) {
        auto sources = std::move(waiting[name]);
        waiting.erase(name);
        const auto found = characters.find(name);
        for (auto& source : sources) {
            source.TrySetResult(found == characters.end() ? std::shared_ptr<CharacterData_SO>()
                                                          : std::make_shared<CharacterData_SO>(found->second));
        }
    }

    std::map<std::string, CharacterInfo> characters;
    std::set<std::string> pending;
    std::map<std::string, std::vector<TaskCompletionSource<std::shared_ptr<CharacterData_SO>>>> waiting;
    std::vector<std::string> asked;
    std::vector<std::string> released;
};

// A character with impressions named after the given list, each a picture key "<name>/<impression>".
inline CharacterInfo MakeCharacter(const std::string& name, std::vector<std::string> impressions = {"neutral"}) {
    CharacterInfo info;
    info.name = name;
    for (const std::string& impression : impressions) {
        info.impressions.push_back({impression, "characters/" + name, name + "/" + impression});
    }
    return info;
}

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
    Engine::EngineRuntime runtime{Options()};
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
    explicit SceneWorld(bool withPrinters = true) {
        std::filesystem::create_directories(resources / "NovelScripts");
        profile.profile->Initialize(profile.record);
        links->player = profile.profile.get();
        context = std::make_shared<NLangContext>(NLangContextOptions{
            logging.first->CreateLogger("NLang"), clock, std::make_shared<const Engine::ResourceStore>(resources),
            links, nullptr, analytics, nullptr});
        Build(withPrinters);
    }

    Engine::EngineRuntimeOptions Options() {
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(1);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        return options;
    }

    static Engine::GameObject* UiObject(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<Engine::UI::RectTransform>();
        return object;
    }

    DialogBox Box(const std::string& name, Engine::GameObject* parent, bool withPrinter) {
        DialogBox result;
        Engine::GameObject* object = UiObject(name, parent);
        object->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
        result.box = object->AddComponent<DialogController>();
        result.name = UiObject("name", object)->AddComponent<Engine::UI::TextLabel>();
        result.box->nameText.Reset(result.name);
        if (withPrinter) {
            result.printer = object->AddComponent<TextPrinter>();
            result.printer->SetClock(clock);
            result.text = UiObject("text", object)->AddComponent<Engine::UI::TextLabel>();
            result.printer->textBox.Reset(result.text);
            result.blinker = UiObject("blinker", object);
            result.blinker->SetActive(false);
            result.printer->blinker.Reset(result.blinker);
            result.box->printer.Reset(result.printer);
        }
        return result;
    }

    void Build(bool withPrinters) {
        root = UiObject("story", nullptr);
        root->AddComponent<Engine::UI::CanvasGroup>();
        layer = UiObject("novel", root);
        curtainTop = UiObject("curtain_top", layer)->AddComponent<Engine::UI::Image>();
        curtainTop->GetTransform()->SetPosition({0.0f, 1800.0f, 0.0f});
        curtainBottom = UiObject("curtain_bottom", layer)->AddComponent<Engine::UI::Image>();
        curtainBottom->GetTransform()->SetPosition({0.0f, 120.0f, 0.0f});
        Engine::GameObject* dialogObject = UiObject("dialogs", layer);
        dialogObject->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
        dialogs = dialogObject->AddComponent<DialogManager>();
        background = UiObject("background", dialogObject);
        background->SetActive(false);
        left = Box("left", dialogObject, withPrinters);
        right = Box("right", dialogObject, withPrinters);
        dialogs->leftDialog.Reset(left.box);
        dialogs->rightDialog.Reset(right.box);
        dialogs->semitransparentBg.Reset(background);
        dialogs->SetFarmMode([] { return true; });

        Engine::GameObject* canvas = UiObject("characters", layer);
        Engine::GameObject* portrait = Engine::GameObject::CreateTemplate("portrait");
        portrait->AddComponent<Engine::UI::RectTransform>();
        auto* character = portrait->AddComponent<Character>();
        character->image1.Reset(UiObject("image1", portrait)->AddComponent<Engine::UI::Image>());
        character->image2.Reset(UiObject("image2", portrait)->AddComponent<Engine::UI::Image>());

        characters = root->AddComponent<NLCharacterController>();
        characters->characterPrefab.Reset(portrait);
        characters->charactersCanvas.Reset(canvas->GetTransform());
        characters->leftDialogController.Reset(left.box);
        characters->rightDialogController.Reset(right.box);
        characters->SetDialogManager(dialogs);
        NLCharacterController::Hooks hooks;
        hooks.Logger = logging.first->CreateLogger("Characters");
        hooks.AddKnownCharacter = [this](const std::string& name) { profile.profile->AddKnownCharacter(name); };
        hooks.ScreenSize = [] { return std::pair<float, float>(1080.0f, 1920.0f); };
        characters->SetHooks(std::move(hooks));

        novel = root->AddComponent<NovelController>();
        novel->novel.Reset(layer);
        novel->dialogCanvas.Reset(dialogObject->GetComponent<Engine::UI::CanvasGroup>());
        novel->nLCharacterController.Reset(characters);
        novel->dialogManager.Reset(dialogs);
        novel->blackCurtainTop.Reset(curtainTop);
        novel->blackCurtainBottom.Reset(curtainBottom);
        NovelControllerServices services;
        services.Context = context;
        services.Scripts = std::make_shared<ScriptManager>(std::make_shared<const Engine::ResourceStore>(resources),
                                                           logging.first->CreateLogger("Scripts"));
        services.Logger = logging.first->CreateLogger("Novel");
        services.Player = [this] { return profile.profile.get(); };
        services.Analytics = analytics;
        services.RemoteConfigText = [this](const std::string& key) {
            const auto found = remoteConfig.find(key);
            return found == remoteConfig.end() ? std::string() : found->second;
        };
        services.IsInSegment = [this](std::int32_t id) {
            return std::find(segments.begin(), segments.end(), id) != segments.end();
        };
        services.RunInAppMessage = [this](std::int32_t id) { inAppMessages.push_back(id); };
        services.Popups = [popups = links->popups]() -> IStoryPopupManager* { return popups.get(); };
        services.PinchZoom = [pinch = links->pinch]() -> IPinchZoom* { return pinch.get(); };
        novel->SetServices(std::move(services));
        links->novel = novel;
        links->characters = characters;

        for (const char* name : {"mila", "otto"}) {
            characters->defaultCharacterInfos.push_back(MakeCharacter(name, {"neutral", "happy"}));
        }
        characters->InitCharactersData(loader);
        dialogs->Init();
        novel->Init();
        layer->SetActive(false);
    }

    NLCharacterController& Characters() { return *characters; }

    // Writes a script resource "NovelScripts/<name>".
    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(resources / "NovelScripts" / (name + ".txt")) << text;
    }

    // Frames of `delta` seconds, the clock moving with them.
    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(delta)));
            runtime.RunFrame(delta);
        }
    }
    // Frames until the condition holds, at most `limit`; whether it held.
    template <typename F> bool FramesUntil(F&& condition, int limit = 2000, float delta = 0.1f) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Frames(1, delta);
        }
        return condition();
    }

    bool Logged(std::string_view part) const {
        const auto messages = logs->Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
};

// Counts its completions.
class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

} // namespace Corvella::Story::Testing
