#pragma once

// The story layer as the game composes it until the application root does: the layer from
// resources/layouts/story_layer.json over the farm (one NovelController, the characters, the dialogue
// boxes), the story's own popup manager with "choose_name", "two_choice", "single_choice", "message" and the
// found item's "achievement" popup (`StoryItemFoundPopup`, given the shared popups' services), the built-in
// characters of resources/story/characters.json (with the farm's character loader), the named camera spots
// of resources/Configs/cam.json, and the scene links the game's story context reads. A part that cannot be
// read is logged and left out; the story then runs without it. Main thread only.

#include "story/INLangSceneLinks.h"
#include "story/data/CharacterInfo.h"
#include "story/data/ICharacterLoader.h"

#include "analytics/IAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {
class LocationManager;
class NLangContext;
class NLCharacterController;
class NovelController;
class StoryPopupManager;
class ScriptManager;
} // namespace Corvella::Story

namespace Corvella::Tillora {
class InAppMessageAction;
struct SharedPopupServices;
} // namespace Corvella::Tillora

namespace Corvella::App {

// The scene services the story context links, filled as the game builds them; any may be missing.
class GameStoryLinks final : public Story::INLangSceneLinks {
public:
    Story::SceneLink<Story::IStoryPopupManager> Popups() override { return popups; }
    Story::SceneLink<Story::INovelController> Novel() override;
    Story::SceneLink<Story::INLCharacterController> Characters() override;
    Story::SceneLink<Story::IFarmController> ActiveFarm() override;
    Story::SceneLink<Story::ILocationManager> LocationManager() override { return locations; }
    Story::SceneLink<Story::IPinchZoom> PinchZoom() override;
    Story::SceneLink<Tillora::Player> Player() override;
    Story::SceneLink<Tillora::IPlayerInventory> Inventory() override;

    Engine::ObjectPtr<Story::NovelController> novel;
    Engine::ObjectPtr<Story::NLCharacterController> characters;
    std::shared_ptr<Story::IStoryPopupManager> popups;
    std::shared_ptr<Story::ILocationManager> locations;
    std::function<Story::IFarmController*()> activeFarm;
    std::function<Story::IPinchZoom*()> pinchZoom;
    std::function<Tillora::Player*()> player;
    std::function<std::shared_ptr<Tillora::IPlayerInventory>()> inventory;
};

struct GameStoryServices {
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::filesystem::path Resources;
    std::shared_ptr<Story::NLangContext> Context;
    // The typewriters' clock.
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<GameStoryLinks> Links;
    std::function<Tillora::Player*()> Player;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // May be null: the built-in characters only.
    std::shared_ptr<Story::ICharacterLoader> CharacterLoader;
    // The scene's story script manager (made and initialised before the layer); null: the layer makes its own
    // over the resources folder.
    std::shared_ptr<Story::ScriptManager> Scripts;
    // Whether the farm is on screen (the darkening background behind the dialogue shows there only).
    std::function<bool()> IsFarmMode;
    // The remote setting of that key (none: not set); may be empty. The skip button reads
    // "skips_per_segment_for_dialogue_skips" from it.
    std::function<std::optional<std::string>(const std::string&)> ConfigurationValue;
    // Whether the player is in the segment of that id; may be empty (in none).
    std::function<bool(std::int32_t)> IsInSegment;
    // The in-app message the skip button runs on its threshold's press; may be null (none runs).
    std::shared_ptr<Tillora::InAppMessageAction> InAppMessages;
    // What the story item popup ("achievement") reads: the found items' rewards and the player; null: the story
    // has no item popup.
    std::shared_ptr<const Tillora::SharedPopupServices> SharedPopups;
};

class GameStory {
public:
    static constexpr const char* LayerLayout = "story_layer.json";

    GameStory(Engine::GameObject* uiRoot, GameStoryServices services);
    ~GameStory();
    GameStory(const GameStory&) = delete;
    GameStory& operator=(const GameStory&) = delete;

    // Null when the layer could not be built.
    Story::NovelController* Novel() const;
    Story::NLCharacterController* Characters() const;

    // The characters of resources/story/characters.json; a damaged file or entry is logged and left out.
    static std::vector<Story::CharacterInfo> ReadBuiltInCharacters(const std::filesystem::path& resources,
                                                                   Logging::ILogger& logger);
    // The colour each impression's sprite names ("#RRGGBB" or "#RRGGBBAA"), by sprite, for a renderer that draws
    // portraits as coloured shapes; sprites that name no colour are left out.
    static std::map<std::string, Engine::Color, std::less<>>
    PortraitColors(const std::vector<Story::CharacterInfo>& characters);

private:
    void BuildLayer(Engine::GameObject* uiRoot);
    void BuildPopups(Engine::GameObject* uiRoot);

    GameStoryServices services_;
    std::shared_ptr<Logging::ILogger> logger_;
    Engine::ObjectPtr<Engine::GameObject> layer_;
    Engine::ObjectPtr<Engine::GameObject> popupRoot_;
    Engine::ObjectPtr<Story::NovelController> novel_;
    Engine::ObjectPtr<Story::NLCharacterController> characters_;
};

} // namespace Corvella::App
