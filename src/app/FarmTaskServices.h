#pragma once

// The farm's task services as the game composes them until the farm scene exists: the task rules over the
// player, the built-in farm data set, analytics, the local save, the game manager and the story runner; the task data
// of each built-in farm (converted once, indexed by the rules, which also index data looked up too early); the content
// limit ("vistara_content_availability", its default limit while the data set is absent or unreadable); and the story
// characters' loader (the service composition's, or one over the addressable assets with the built-in character set),
// its start-up download advanced once a frame; the story tutorials (the tutorial controller over the farm shown) and
// the farm's in-game tutorial controller, both registered with the application root (which also takes the character
// loader when it has none); the stories of both run by the attached story scene (without one a story is logged and
// completes at once); the task prices and the current farm's locations (the content controller). The farm controller's
// services are made here from these (the scene adds its own pieces). Main thread only.

#include "framework/app/IMessenger.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The story, tutorial, farm-data, task and engine parts, held by pointer; their headers are included where
// they are used.
namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Audio {
class IGameManager;
}
namespace Corvella::Features {
class IFeatureContext;
}
namespace Corvella::Engine {
class AddressableAssets;
class EngineRuntime;
} // namespace Corvella::Engine
namespace Corvella::Story {
class INLangSceneLinks;
class INovelController;
class InGameTutorialController;
class NLangContext;
class TutorialController;
class TutorialDataHolder;
} // namespace Corvella::Story
namespace Corvella::Tillora {
class CharacterLoader;
class ContentController;
class FarmDataCollection_SO;
class Player;
class TaskConversionModule;
class TaskRules;
class TasksInfoData;
class VistaraContentAvailabilityFeature;
class FarmController;
struct FarmControllerServices;
struct VistaraSwitchServices;
class IVistaraSwitchController;
class TasksUtility;
} // namespace Corvella::Tillora

namespace Corvella::App {

struct FarmTaskServicesDependencies {
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    // The process-wide messenger when null.
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<IClock> Clock;
    // The resources folder: the global story script, the farm content and the character files.
    std::filesystem::path Resources;
    std::function<Tillora::Player*()> PlayerProfile;
    std::shared_ptr<Tillora::FarmDataCollection_SO> FarmData;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // Writes the save file at once; may be empty.
    std::function<void()> SaveLocal;
    // May be empty (no game mode: Vistara is not assumed, the rules read None).
    std::function<std::shared_ptr<Audio::IGameManager>()> GameManager;
    std::int64_t VersionCode = 0;
    // The addressable assets the characters are loaded from; null (or no player): no character loader.
    Engine::AddressableAssets* Addressables = nullptr;
    // The farm switch controller (the seasonal room the rules ask for, the farm controller's switch); may be
    // empty.
    std::function<std::shared_ptr<Tillora::IVistaraSwitchController>()> SwitchController;
    // The scene services the story context links; may be null (no scene: none are linked).
    std::shared_ptr<Story::INLangSceneLinks> StoryLinks;
    // The story characters' loader the service composition made (the root's ICharacterLoader); none: the root's
    // registered one when it is a CharacterLoader, else one made here (and registered with a root that has none).
    std::shared_ptr<Tillora::CharacterLoader> Characters;
};

class FarmTaskServices {
public:
    // ArgumentNullException without logger factory, clock, player function or farm data.
    explicit FarmTaskServices(FarmTaskServicesDependencies dependencies);
    ~FarmTaskServices();
    FarmTaskServices(const FarmTaskServices&) = delete;
    FarmTaskServices& operator=(const FarmTaskServices&) = delete;

    // The story characters' loader over the addressable assets with the built-in character set of the resources
    // folder, whose catalogue the assets learn here; a set that cannot be read is logged (category "FarmTasks")
    // and gives a loader without characters. Null without addressable assets or player. Its downloads start
    // with StartCharacterDownloads.
    static std::shared_ptr<Tillora::CharacterLoader> CreateCharacterLoader(Engine::AddressableAssets* addressables,
                                                                           Tillora::Player* player,
                                                                           const std::filesystem::path& resources,
                                                                           std::shared_ptr<IClock> clock,
                                                                           Logging::ILoggerFactory& loggers);

    // Takes the content limit from the text of the "vistara_content_availability" data set; none, or a text
    // that cannot be read (logged), keeps the default limit.
    void InitializeContentLimit(const std::optional<std::string>& configText);
    // The content limit as the feature composition makes it: over the composition's framework context, so
    // that the feature collection starts it with the other features (until then, and after it, it holds the
    // limit taken from the data set); from now on it is the limit these services and the farm read.
    std::shared_ptr<Tillora::VistaraContentAvailabilityFeature>
    CreateContentLimit(std::shared_ptr<Features::IFeatureContext> context);

    // The task data of a farm of the data set, converted and indexed on first use; null for an unknown farm
    // or a farm whose tasks file cannot be read (logged). A question only: the player's saved progress is not
    // repaired here (the farm controller does that for the farm it starts). Data looked up too early is indexed
    // by these rules: it is not used once the services are gone.
    std::shared_ptr<Tillora::TasksInfoData> TaskData(const std::string& farmId);

    // Starts the characters' start-up download and advances it in the Update phase of each frame of the
    // runtime (none: the caller calls Characters()->Update()).
    void StartCharacterDownloads(Engine::EngineRuntime* runtime);

    // The farm controller's services over these: the player, the task rules, the content limit, the story
    // runner's end, the tutorials, analytics, the local save and the game manager. The caller adds the scene's
    // pieces (locations, placements, popups, switch controller, HUD).
    std::shared_ptr<Tillora::FarmControllerServices> ControllerServices();
    // What the farm switch controller reads of the task rules and the content limit: the completed tasks of a
    // farm, its completion, the indexing of task data, the limit's farm (the farms before it are released) and
    // whether content is left.
    void FillSwitchServices(Tillora::VistaraSwitchServices& services);
    // The active farm controller: the rules' host and the story's active farm (null: none).
    void AttachFarmController(Tillora::FarmController* controller);
    // The current farm's locations, which the rules, the farm scene and the switch controller share.
    const std::shared_ptr<Tillora::ContentController>& Content() const { return content_; }
    // The task prices (indexed by the farm load from its cost table).
    const std::shared_ptr<Tillora::TasksUtility>& Costs() const { return costs_; }
    // The tutorial data of the farm shown (none: only given scripts run); read when it is handed in.
    using TutorialList = std::function<std::shared_ptr<const Story::TutorialDataHolder>()>;
    void SetTutorialList(const TutorialList& list);

    Tillora::TaskRules& Rules() { return *rules_; }
    Story::TutorialController& Tutorials() { return *tutorials_; }
    // The farm's in-game tutorials (the game manager's VistaraInGameTutorialController).
    const std::shared_ptr<Story::InGameTutorialController>& VistaraInGameTutorialController() const {
        return inGameTutorials_;
    }
    // The game's story context (the one the story scene runs its scripts in).
    const std::shared_ptr<Story::NLangContext>& StoryContext() const { return story_; }
    // The story scene that runs the task rules' and tutorials' stories from now on (null: none, and a story
    // is logged and completes at once).
    void AttachStoryScene(std::function<Story::INovelController*()> scene);
    // The attached farm controller; null without one.
    Tillora::FarmController* ActiveFarmController() const { return attached_.Get(); }
    Tillora::VistaraContentAvailabilityFeature& ContentLimit() { return **contentLimit_; }
    // Null without addressable assets.
    const std::shared_ptr<Tillora::CharacterLoader>& Characters() const { return characters_; }

private:
    void TakeCharacterLoader();
    std::shared_ptr<Tillora::VistaraContentAvailabilityFeature>
    MakeContentLimit(std::shared_ptr<Features::IFeatureContext> context);

    FarmTaskServicesDependencies dependencies_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Story::NLangContext> story_;
    // What the rules and tutorials run stories through: the attached scene.
    std::shared_ptr<Story::INovelController> storyRunner_;
    std::shared_ptr<std::function<Story::INovelController*()>> storyScene_ =
        std::make_shared<std::function<Story::INovelController*()>>();
    std::shared_ptr<Story::TutorialController> tutorials_;
    std::shared_ptr<Story::InGameTutorialController> inGameTutorials_;
    std::unique_ptr<Tillora::TaskConversionModule> conversion_;
    std::shared_ptr<Tillora::TasksUtility> costs_;
    std::shared_ptr<Tillora::ContentController> content_;
    Engine::ObjectPtr<Tillora::FarmController> attached_;
    std::unique_ptr<Tillora::TaskRules> rules_;
    // The content limit the services read: their own until the feature composition makes one (the slot is
    // shared, weakly, with the farm's services, which follow the replacement).
    using ContentLimitSlot = std::shared_ptr<Tillora::VistaraContentAvailabilityFeature>;
    std::shared_ptr<ContentLimitSlot> contentLimit_ = std::make_shared<ContentLimitSlot>();
    std::optional<std::string> contentLimitText_;
    std::map<std::string, std::shared_ptr<Tillora::TasksInfoData>> taskData_;
    std::shared_ptr<Tillora::CharacterLoader> characters_;
    EventSubscription characterFrames_;
};

} // namespace Corvella::App
