/*
 * Builds the story's popups and its layer under the UI root, and publishes them to the story
 * through GameStoryLinks. The constructor reads the camera spots, then builds the popups, then the
 * layer; when the spots or the layer fail to load, the error is logged and the matching links stay
 * empty. The layer's controllers receive their hooks and services before they are registered with
 * the application root, and are linked only after that. The links are shared and can outlive the
 * GameStory, so its destructor empties the scene entries before it destroys the objects behind
 * them.
 */
#include "app/GameStory.h"

#include "app/PopupTemplates.h"
#include "app/root/AM.h"

#include "account/InAppMessageAction.h"

#include "farm/data/CharacterDataReader.h"

#include "story/NLangContext.h"
#include "story/scene/DialogManager.h"
#include "story/scene/LocationManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/StoryLayouts.h"
#include "story/scene/StoryPopupManager.h"

#include "framework/common/Funnel.h"
#include "platform/assets/ResourceStore.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "ui/items/SkuIconTable.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/shared/SharedPopupLayouts.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace Corvella::App {
namespace {

// The popups every story has, each with the name of its template. The achievement popup is not in
// this table because it depends on optional services; BuildPopups adds it.
constexpr PopupTemplate StoryPopups[] = {
    {Popups::PopupID::choose_name, "choose_name_popup"},
    {Popups::PopupID::two_choice, "two_choice_popup"},
    {Popups::PopupID::single_choice, "single_choice_popup"},
    // A story's message line (with the coins it pays).
    {Popups::PopupID::message, "generic_message_popup"},
};

// Reads in binary so that the bytes arrive untranslated. Only a file that cannot be opened gives
// nullopt; an empty one gives an empty string, which callers pass on to the parser.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

// The controller is passed twice, as the interface the story calls and as the engine object that
// owns it. Without a controller the link is null.
Story::SceneLink<Story::INovelController> GameStoryLinks::Novel() {
    auto* controller = novel.Get();
    return controller ? Story::SceneLink<Story::INovelController>(controller, *controller) : nullptr;
}

Story::SceneLink<Story::INLCharacterController> GameStoryLinks::Characters() {
    auto* controller = characters.Get();
    return controller ? Story::SceneLink<Story::INLCharacterController>(controller, *controller) : nullptr;
}

// The farm is known here only by its interface, so the engine object that owns it is found with a
// dynamic_cast. An unset callback, a null farm and a farm that is no engine object all give a null
// link.
Story::SceneLink<Story::IFarmController> GameStoryLinks::ActiveFarm() {
    auto* farm = activeFarm ? activeFarm() : nullptr;
    auto* owner = dynamic_cast<Engine::Object*>(farm);
    return farm && owner ? Story::SceneLink<Story::IFarmController>(farm, *owner) : nullptr;
}

// Follows the same rule as ActiveFarm: a pinch zoom that is not an engine object is not linked.
Story::SceneLink<Story::IPinchZoom> GameStoryLinks::PinchZoom() {
    auto* pinch = pinchZoom ? pinchZoom() : nullptr;
    auto* owner = dynamic_cast<Engine::Object*>(pinch);
    return pinch && owner ? Story::SceneLink<Story::IPinchZoom>(pinch, *owner) : nullptr;
}

// No owner is named for the player, so this link, unlike the ones above, has no engine object
// behind it. The callback is asked each time, so a changed player is picked up by the next link.
Story::SceneLink<Tillora::Player> GameStoryLinks::Player() {
    return Story::SceneLink<Tillora::Player>::Unowned(player ? player() : nullptr);
}

Story::SceneLink<Tillora::IPlayerInventory> GameStoryLinks::Inventory() {
    return inventory ? Story::SceneLink<Tillora::IPlayerInventory>(inventory()) : nullptr;
}

// Two levels of try keep failures apart: the outer one covers the list file, the inner one a
// single character. With three characters listed and the second damaged, the first and third are
// still returned.
std::vector<Story::CharacterInfo> GameStory::ReadBuiltInCharacters(const std::filesystem::path& resources,
                                                                   Logging::ILogger& logger) {
    std::vector<Story::CharacterInfo> characters;
    const std::filesystem::path setFile = resources / "story" / "characters.json";
    const auto setText = ReadFile(setFile);
    if (!setText) {
        logger.LogWarning("No built-in story characters: {File} cannot be read", setFile.string());
        return characters;
    }
    try {
        const auto set = Tillora::CharacterDataReader::ReadCharacterSet(*setText, setFile.string());
        for (const auto& [name, asset] : set.GetCharacters()) {
            // The key is a path relative to the resources folder, without its extension: a key
            // "story/ann" would read story/ann.json there.
            const std::filesystem::path file = resources / (asset.RuntimeKey() + ".json");
            try {
                const auto text = ReadFile(file);
                if (!text) {
                    logger.LogWarning("The built-in story character {Name} has no file {File}", name, file.string());
                    continue;
                }
                characters.push_back(Tillora::CharacterDataReader::ReadCharacter(*text, file.string())->characterData);
            } catch (const std::exception& failure) {
                logger.LogError("The built-in story character {Name} cannot be read: {Error}", name,
                                std::string(failure.what()));
            }
        }
    } catch (const std::exception& failure) {
        logger.LogError("The built-in story characters cannot be read: {Error}", std::string(failure.what()));
    }
    return characters;
}

// The map is keyed by the sprite text itself, so a sprite used by several impressions gives one
// entry: two impressions with "#FF8800" leave a single colour. The transparent comparator allows
// lookups without building a std::string.
std::map<std::string, Engine::Color, std::less<>>
GameStory::PortraitColors(const std::vector<Story::CharacterInfo>& characters) {
    std::map<std::string, Engine::Color, std::less<>> colors;
    for (const Story::CharacterInfo& character : characters) {
        for (const auto& impression : character.impressions) {
            Engine::Color color;
            if (Tillora::SkuIconTable::TryParseColor(impression.sprite, color)) {
                colors.emplace(impression.sprite, color);
            }
        }
    }
    return colors;
}

// The logger is made first because the steps below report through it. A failure to read the camera
// spots leaves that link as it was and does not stop the popups or the layer from being built.
GameStory::GameStory(Engine::GameObject* uiRoot, GameStoryServices services) : services_(std::move(services)) {
    logger_ = services_.LoggerFactory->CreateLogger("StoryScene");
    if (services_.Links) {
        try {
            services_.Links->locations = Story::LocationManager::Create(Engine::ResourceStore(services_.Resources));
        } catch (const std::exception& failure) {
            logger_->LogError("The camera spots of Configs/cam cannot be read: {Error}", std::string(failure.what()));
        }
    }
    BuildPopups(uiRoot);
    BuildLayer(uiRoot);
}

// The links go first: they are shared with the story context, and the StoryPopupManager in them
// was made over the popup manager that is destroyed with popupRoot_. The camera spots stay linked,
// as they are not part of either destroyed object.
GameStory::~GameStory() {
    if (services_.Links) {
        services_.Links->novel.Reset();
        services_.Links->characters.Reset();
        services_.Links->popups.reset();
    }
    Engine::Object::Destroy(layer_.Get());
    Engine::Object::Destroy(popupRoot_.Get());
}

Story::NovelController* GameStory::Novel() const {
    return novel_.Get();
}

Story::NLCharacterController* GameStory::Characters() const {
    return characters_.Get();
}

// The root object is stored in popupRoot_ as soon as it exists, so the destructor can remove
// everything built under it. The manager gets its container, layouts and templates before Init is
// called.
void GameStory::BuildPopups(Engine::GameObject* uiRoot) {
    Engine::GameObject* root = Engine::GameObject::Create("StoryPopups", uiRoot);
    popupRoot_.Reset(root);
    root->AddComponent<Engine::UI::RectTransform>()->Stretch();
    Engine::GameObject* container = Engine::GameObject::Create("Popups", root);
    container->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* manager = root->AddComponent<Popups::PopupManager>();
    manager->popupContainer.Reset(container);
    auto loader = Popups::PopupLayouts::CreateLoader();
    Story::StoryLayouts::Register(*loader);
    std::vector<PopupTemplate> listed(std::begin(StoryPopups), std::end(StoryPopups));
    // The layouts and the template are added together or not at all: the manager lists five
    // templates with the shared services and four without them.
    if (services_.SharedPopups) {
        // A story's "achievement" line shows the item it found.
        Tillora::SharedPopupLayouts::RegisterAll(*loader, services_.SharedPopups);
        listed.push_back({Popups::PopupID::achievement, "story_item_found_popup"});
    }
    manager->SetLayoutLoader(loader);
    ListPopupTemplates(*manager, listed);
    manager->Init();
    if (services_.Links) {
        services_.Links->popups = std::make_shared<Story::StoryPopupManager>(manager);
    }
}

// Each early return leaves novel_ and characters_ null, and the links to them empty. A layer that
// was built but lacks a controller is still held in layer_, so it is destroyed with the GameStory.
void GameStory::BuildLayer(Engine::GameObject* uiRoot) {
    Engine::GameObject* layer = nullptr;
    try {
        auto loader = Popups::PopupLayouts::CreateLoader();
        Story::StoryLayouts::Register(*loader);
        layer = loader->Build(Engine::UI::UILayoutLoader::ReadLayout(services_.Resources / "layouts" / LayerLayout),
                              uiRoot);
    } catch (const std::exception& failure) {
        logger_->LogError("The story layer cannot be built: {Error}", std::string(failure.what()));
        return;
    }
    layer_.Reset(layer);
    auto* novel = layer->GetComponent<Story::NovelController>();
    auto* characters = layer->GetComponent<Story::NLCharacterController>();
    // Both controllers are needed, so one alone is not kept. The message names the character
    // controller when only that is missing, and the novel controller otherwise.
    if (novel == nullptr || characters == nullptr) {
        logger_->LogError("The story layer has no {Part}", std::string(novel ? "character controller" : "controller"));
        return;
    }
    novel_.Reset(novel);
    characters_.Reset(characters);
    if (auto* dialogs = novel->dialogManager.Get()) {
        dialogs->SetFarmMode(services_.IsFarmMode);
        // Either dialogue box, or its printer, may be absent from the layout; the other one still
        // gets its clock.
        for (auto* box : {dialogs->leftDialog.Get(), dialogs->rightDialog.Get()}) {
            if (box && box->printer.Get()) {
                box->printer->SetClock(services_.Clock);
            }
        }
        characters->SetDialogManager(dialogs);
    }

    Story::NLCharacterController::Hooks hooks;
    hooks.Logger = services_.LoggerFactory->CreateLogger("StoryCharacters");
    // The player is asked for at each call and not captured, so a name goes to the current
    // profile; with no player it is dropped.
    hooks.AddKnownCharacter = [player = services_.Player](const std::string& name) {
        if (Tillora::Player* profile = player ? player() : nullptr) {
            profile->AddKnownCharacter(name);
        }
    };
    // Measured on each call, so a resized window is taken into account.
    hooks.ScreenSize = [] {
        return std::pair<float, float>(static_cast<float>(Engine::Screen::Width()),
                                       static_cast<float>(Engine::Screen::Height()));
    };
    characters->SetHooks(std::move(hooks));
    characters->defaultCharacterInfos = ReadBuiltInCharacters(services_.Resources, *logger_);
    // The root hands the registered characters the built-in ones and its character loader, then initialises
    // them (and the dialogue boxes); without a root nobody does, so the characters take the farm's loader here.
    AM::Register(characters);
    if (!AM::AliveInstance()) {
        characters->InitCharactersData(services_.CharacterLoader);
    }
    if (auto* dialogs = novel->dialogManager.Get()) {
        AM::Register(dialogs);
    }

    Story::NovelControllerServices novelServices;
    novelServices.Context = services_.Context;
    novelServices.Scripts =
        services_.Scripts
            ? services_.Scripts
            : std::make_shared<Story::ScriptManager>(std::make_shared<const Engine::ResourceStore>(services_.Resources),
                                                     services_.LoggerFactory->CreateLogger("StoryScripts"));
    novelServices.Logger = services_.LoggerFactory->CreateLogger("Story");
    novelServices.Player = services_.Player;
    novelServices.Analytics = services_.Analytics;
    // Held weakly so that the controller's callbacks do not keep the links alive. A null Links
    // gives a weak pointer that never locks, so the same code covers both missing and expired
    // links by answering null.
    const std::weak_ptr<GameStoryLinks> links = services_.Links;
    novelServices.Popups = [links]() -> Story::IStoryPopupManager* {
        const auto held = links.lock();
        return held ? held->popups.get() : nullptr;
    };
    novelServices.PinchZoom = [links]() -> Story::IPinchZoom* {
        const auto held = links.lock();
        return held && held->pinchZoom ? held->pinchZoom() : nullptr;
    };
    // The skip button's threshold by segment, and the in-app message it runs on that press.
    novelServices.RemoteConfigText = [value = services_.ConfigurationValue](const std::string& key) {
        // No callback and a key that is not set both become an empty string, so the controller
        // cannot tell them from a setting that is empty.
        return value ? value(key).value_or(std::string()) : std::string();
    };
    novelServices.IsInSegment = services_.IsInSegment;
    // The callback shares ownership of the message action, and stays unset when there is none.
    if (const auto messages = services_.InAppMessages) {
        novelServices.RunInAppMessage = [messages](std::int32_t id) {
            messages->CreateAndRun(id, Funnel::CreateDefault(), true);
        };
    }
    // Comes before the registration below, which initialises the controller and so needs the
    // services in place.
    novel->SetServices(std::move(novelServices));
    // The curtains' shown places are read from the laid-out layer.
    if (auto* ui = Engine::UI::UISystem::Current()) {
        ui->UpdateLayout();
    }
    // Initialised as it registers with the root (also without one).
    AM::Register(novel);
    // Linked last, so the story context finds the controllers only once they have been set up.
    if (services_.Links) {
        services_.Links->novel.Reset(novel);
        services_.Links->characters.Reset(characters);
    }
}

} // namespace Corvella::App
