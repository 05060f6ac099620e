// The story scene tests' world and the fakes of SceneTestSupport.h, compiled once for the folder's tests
// (test_story_scene_support).

#include "SceneTestSupport.h"

namespace Corvella::Story::Testing {

FakeCharacterLoader::~FakeCharacterLoader() = default;
SceneWorld::~SceneWorld() = default;
CountingCompletion::~CountingCompletion() = default;

// Notes the name before anything else, so a load that never completes is still listed in asked. A
// name in pending gets an unfinished task that Complete ends later; other names are answered at
// once. An unknown character gives a null result, not a failed task, and the cancellation token is
// ignored.
Task<std::shared_ptr<CharacterData_SO>> FakeCharacterLoader::LoadCharacterAsync(const std::string& name,
                                                                                CancellationToken) {
    asked.push_back(name);
    if (pending.contains(name)) {
        TaskCompletionSource<std::shared_ptr<CharacterData_SO>> source;
        // The stored copy and the local source stand for the same task, which is how Complete can
        // later end the one returned here.
        waiting[name].push_back(source);
        return source.Task();
    }
    const auto found = characters.find(name);
    // The caller gets its own copy, so changes to it do not reach the characters table or later
    // loads.
    return Task<>::FromResult(found == characters.end() ? std::shared_ptr<CharacterData_SO>()
                                                        : std::make_shared<CharacterData_SO>(found->second));
}
void FakeCharacterLoader::ReleaseCharacter(const std::shared_ptr<CharacterData_SO>& data) {
    if (data) {
        released.push_back(data->characterData.name);
    }
}
// Answers the loads waiting for this name with what the table holds now, so a test may add the
// character after the load began. The name stays in pending, and a later load waits again.
void FakeCharacterLoader::Complete(const std::string& name) {
    // The list is moved out and erased before any result is set. A load started in response then
    // opens a new list instead of changing the one being walked. With nobody waiting the list is
    // empty and nothing happens.
    auto sources = std::move(waiting[name]);
    waiting.erase(name);
    const auto found = characters.find(name);
    for (auto& source : sources) {
        source.TrySetResult(found == characters.end() ? std::shared_ptr<CharacterData_SO>()
                                                      : std::make_shared<CharacterData_SO>(found->second));
    }
}

// Builds the paths from the name: "mila" with "happy" gives the impression "happy",
// "characters/mila" and "mila/happy".
CharacterInfo MakeCharacter(const std::string& name, std::vector<std::string> impressions) {
    CharacterInfo info;
    info.name = name;
    for (const std::string& impression : impressions) {
        info.impressions.push_back({impression, "characters/" + name, name + "/" + impression});
    }
    return info;
}

SceneWorld::SceneWorld(bool withPrinters) {
    std::filesystem::create_directories(resources / "NovelScripts");
    profile.profile->Initialize(profile.record);
    links->player = profile.profile.get();
    // The context receives links before the controllers exist. That works because SceneLinks reads
    // its pointers when asked, and Build fills them in.
    context = std::make_shared<NLangContext>(NLangContextOptions{
        logging.first->CreateLogger("NLang"), clock, std::make_shared<const Engine::ResourceStore>(resources), links,
        nullptr, analytics, nullptr});
    Build(withPrinters);
}

Engine::GameObject* SceneWorld::UiObject(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->AddComponent<Engine::UI::RectTransform>();
    return object;
}

// Makes a dialog box that starts transparent. Without a printer the text and blinker objects are
// not created either, so a test using such a box must not reach for them.
DialogBox SceneWorld::Box(const std::string& name, Engine::GameObject* parent, bool withPrinter) {
    DialogBox result;
    Engine::GameObject* object = UiObject(name, parent);
    object->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
    result.box = object->AddComponent<DialogController>();
    result.name = UiObject("name", object)->AddComponent<Engine::UI::TextLabel>();
    result.box->nameText.Reset(result.name);
    if (withPrinter) {
        result.printer = object->AddComponent<TextPrinter>();
        // The printer runs on the test's clock, so typing moves on only as Frames advances it.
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

// Builds the object tree and wires the controllers to it. Both scene controllers sit on the root,
// not on the layer, so switching the layer off leaves their own object active. Objects and
// references come first, then hooks and services, then the Init calls that rely on them.
void SceneWorld::Build(bool withPrinters) {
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
    // This hook and several services capture this, so the world must stay at one address and
    // outlive the calls its controllers make.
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
    // The lookup happens at each call, so tests can fill remoteConfig after the world is built. A
    // missing key reads as empty text.
    services.RemoteConfigText = [this](const std::string& key) {
        const auto found = remoteConfig.find(key);
        return found == remoteConfig.end() ? std::string() : found->second;
    };
    services.IsInSegment = [this](std::int32_t id) {
        return std::find(segments.begin(), segments.end(), id) != segments.end();
    };
    services.RunInAppMessage = [this](std::int32_t id) { inAppMessages.push_back(id); };
    // The lambda holds its own shared pointer to the fake. Tests should change the fake itself: a
    // new object put in links->popups would reach the context but not this service.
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
    // The layer is switched off last, after the Init calls have run with it on, so a test that
    // finds it active knows a story turned it on.
    layer->SetActive(false);
}

void SceneWorld::WriteScript(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller asks for the script. Writing the same name again replaces it.
    std::ofstream(resources / "NovelScripts" / (name + ".txt")) << text;
}

void SceneWorld::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame runs, so code that reads the clock and code that uses
        // the delta agree on the time within that frame.
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(delta)));
        runtime.RunFrame(delta);
    }
}

// Looks through everything logged since the world was built, with case, so a message from an
// earlier step of a test counts as well.
bool SceneWorld::Logged(std::string_view part) const {
    const auto messages = logs->Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

} // namespace Corvella::Story::Testing
