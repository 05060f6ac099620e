// The story scene's outside input, on the story layer of resources/layouts: the named camera spots
// ("Configs/cam"), a story character's data file (shown on stage and speaking its description), and a story
// script run by the scene controller to its end or for a bounded number of frames, with the skip button
// pressed half-way. Every input is tried as all three. A damaged spot file or character file is refused with
// an error of the framework's hierarchy; what is read holds its names; a run refused completes at once and
// every run's completion is told at most once; nothing is left on stage after the characters are removed.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "farm/data/CharacterDataReader.h"
#include "story/INLangSceneLinks.h"
#include "story/NLangContext.h"
#include "story/NLangProgram.h"
#include "story/scene/DialogManager.h"
#include "story/scene/LocationManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/StoryLayouts.h"
#include "support/BuildPaths.h"
#include "tests/story/scene/SceneLinksSupport.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace Corvella;
using namespace Corvella::Story;

namespace {

// Tallies calls instead of latching a flag, so a check can tell a completion told twice from one
// told once.
class Counting final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

// The clock goes back to the caller through the reference, while the options carry the same object
// into the runtime. Both ends then share one manual clock.
Engine::EngineRuntimeOptions StageOptions(std::shared_ptr<ManualClock>& clock) {
    Engine::EngineRuntimeOptions options = Fuzz::ScratchEngineOptions();
    clock = std::make_shared<ManualClock>();
    options.clock = clock;
    return options;
}

struct Stage {
    Stage() : runtime(StageOptions(clock)) {
        Fuzz::QuietConsole();
        Engine::EngineTweens::Install(runtime);
        Popups::PopupLayouts::CreateLoader().swap(loader);
        StoryLayouts::Register(*loader);
        layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                        "story_layer.json");
    }
    // Must stay declared before the runtime: members are built in this order, and the runtime's
    // initializer fills this pointer through StageOptions. Declared after it, the pointer would be
    // reset to null once filled, and the layers would hand their printers no clock.
    std::shared_ptr<ManualClock> clock;
    Engine::EngineRuntime runtime;
    std::shared_ptr<Engine::UI::UILayoutLoader> loader;
    nlohmann::json layout;
};

// A fresh layer and story context for one input; the layer goes at the end.
struct Layer {
    explicit Layer(Stage& stage) : stage(stage) {
        root = stage.loader->Build(stage.layout);
        novel = root->GetComponent<NovelController>();
        characters = root->GetComponent<NLCharacterController>();
        Fuzz::Check(novel && characters, "the story layer lost its controllers");
        if (auto* dialogs = novel->dialogManager.Get()) {
            characters->SetDialogManager(dialogs);
            // Both dialog boxes type by the stage's manual clock, so their text advances with
            // Frames and not with real time.
            for (auto* box : {dialogs->leftDialog.Get(), dialogs->rightDialog.Get()}) {
                box->printer->SetClock(stage.clock);
            }
        }
        // The links get both controllers before the context takes them, and the context goes into
        // the services before Init, so Init starts with the whole chain in place.
        links->novel = novel;
        links->characters = characters;
        NLangContextOptions options;
        options.SceneLinks = links;
        context = std::make_shared<NLangContext>(std::move(options));
        NovelControllerServices services;
        services.Context = context;
        novel->SetServices(std::move(services));
        novel->Init();
    }
    // The stage outlives the layer and serves the next input, so the tree is destroyed here and
    // one zero-length frame runs without moving the clock.
    ~Layer() {
        Engine::Object::DestroyImmediate(root);
        stage.runtime.RunFrame(0.0f);
    }
    // Moves the clock and the frame time by the same quarter second; unequal steps would let the
    // printers drift from the rest of the scene. Four frames make one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            stage.clock->Advance(std::chrono::milliseconds(250));
            stage.runtime.RunFrame(0.25f);
        }
    }

    Stage& stage;
    Engine::GameObject* root = nullptr;
    NovelController* novel = nullptr;
    NLCharacterController* characters = nullptr;
    std::shared_ptr<Testing::SceneLinks> links = std::make_shared<Testing::SceneLinks>();
    std::shared_ptr<NLangContext> context;
};

void Spots(std::string_view text) {
    try {
        const LocationManager manager(LocationManager::Parse(text));
        std::set<std::string> names;
        for (const Location& location : manager.Collection().locations) {
            // The insert reports false for a name already in the set, which is how a duplicate
            // shows. Comparing lid below catches a lookup that returns a different spot.
            Fuzz::Check(names.insert(location.name).second, "a spot name was read twice");
            const auto found = manager.GetLocation(location.name);
            Fuzz::Check(found && found->lid == location.lid, "a spot read is not found by its name");
        }
    } catch (const Exception& refused) {
        Fuzz::Refused(refused);
    }
}

void Speaker(Stage& stage, std::string_view text) {
    std::shared_ptr<CharacterData_SO> data;
    // Only the reading may be refused. Once the data is accepted, an exception from showing or
    // speaking leaves this function uncaught, and the entry point does not catch it around this
    // call either.
    try {
        data = Tillora::CharacterDataReader::ReadCharacter(std::string(text), "fuzz.json");
    } catch (const Exception& refused) {
        Fuzz::Refused(refused);
        return;
    }
    Layer layer(stage);
    layer.characters->defaultCharacterInfos = {data->characterData};
    layer.characters->InitCharactersData(nullptr);
    layer.novel->novel->SetActive(true);
    const std::string name = "@" + data->characterData.name;
    // A character may have no impressions, and back() on an empty list is undefined, so the empty
    // name stands in.
    const std::string impression =
        data->characterData.impressions.empty() ? std::string() : data->characterData.impressions.back().imageName;
    layer.characters->ShowCharacter(name, impression, 0.5f, true);
    // Shows the same character again under an impression name that the file need not contain.
    layer.characters->ShowCharacter(name, "?", 0.0f, false);
    auto said = std::make_shared<Counting>();
    // A shorter description is taken whole. The cap keeps the line within the 400 frames below,
    // which are 100 seconds of stage time.
    layer.characters->Say(name, data->characterData._description._about.substr(0, 200), false, said);
    layer.Frames(400);
    Fuzz::Check(said->count == 1, "a line of a built-in character did not end by itself");
    layer.characters->RemoveAllCharacters();
    Fuzz::Check(layer.characters->DisplayedCharacters().empty(), "a character stayed on stage");
}

void Script(Stage& stage, std::string_view text) {
    Layer layer(stage);
    layer.Frames(6);
    auto done = std::make_shared<Counting>();
    const bool started = layer.novel->RunScript(std::string(text), "fuzz", true, done, false);
    if (!started) {
        // No frame has run since the call, so a refused run must already have told its completion
        // by the time it returns.
        Fuzz::Check(done->count == 1, "a refused run left its caller waiting");
        return;
    }
    // At most 160 frames, or 40 seconds; the skip comes after 10 seconds and only if the run is
    // still going.
    for (int frame = 0; frame < 160 && done->count == 0; ++frame) {
        if (frame == 40) {
            layer.novel->SkipScript();
        }
        layer.Frames(1);
    }
    // Zero is allowed because the frame budget may end before the script does.
    Fuzz::Check(done->count <= 1, "a run told its caller twice");
    layer.novel->RemoveAllCharacters(true, true);
    Fuzz::Check(layer.characters->DisplayedCharacters().empty(), "a character stayed on stage");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shift binds before the comparison, so the limit is 16384 bytes, and an input of exactly
    // that size still runs.
    if (size > 1 << 14) {
        return 0;
    }
    // Built once, on the first input within the limit, and reused by later ones; per-input state
    // belongs in Layer.
    static Stage stage;
    const std::string_view text = Fuzz::AsText(data, size);
    Spots(text);
    Speaker(stage, text);
    try {
        Script(stage, text);
    } catch (const Exception& refused) {
        Fuzz::Refused(refused);
    }
    return 0;
}
