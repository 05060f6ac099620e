/*
 * Builds the services that farm tasks run on (stories, tutorials, task conversion, costs, content
 * lookup, rules, the content limit, characters) and hands them to the farm controller and the farm
 * switcher. The constructor makes them in the order they need each other. The active controller,
 * the story scene and the content limit come or change later, so the functions given out look them
 * up at the moment of the call instead of holding them. Task data is read from files on first
 * demand and shared from then on. Character downloads wait for StartCharacterDownloads.
 */
#include "app/FarmTaskServices.h"

#include "app/root/AM.h"

#include "events/adventure/views/PuzzleAdventureViewServices.h"
#include "story/INLangSceneLinks.h"
#include "story/INovelController.h"
#include "story/NLangContext.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"
#include "story/tutorials/TutorialDataHolder.h"

#include "farm/data/ContentController.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/data/TaskConversionModule.h"
#include "farm/loading/CharacterLoader.h"
#include "tasks/rules/TaskRules.h"

#include "analytics/IAnalyticsProvider.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "ui/audio/IGameManager.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchServices.h"

#include "farm/data/CharacterDataReader.h"
#include "farm/data/FarmDataReader.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/loading/AddressableCharacterAssets.h"
#include "tasks/model/TasksUtility.h"

#include "features/framework/IFeatureContext.h"
#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ResourceStore.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <chrono>

namespace Corvella::App {
namespace {

// What the content limit reads of a feature context: its log, messenger, analytics and clock. The limit is
// handed its configuration directly, so no configuration provider, segments or purchases are given.
class ComposedFeatureContext final : public Features::IFeatureContext {
public:
    // A missing messenger is replaced by the default one; loggers, analytics and clock are kept as
    // given, null included.
    ComposedFeatureContext(std::shared_ptr<Logging::ILoggerFactory> loggers, std::shared_ptr<IMessenger> messenger,
                           std::shared_ptr<Analytics::IAnalyticsProvider> analytics, std::shared_ptr<IClock> clock)
        : loggers_(std::move(loggers)), messenger_(messenger ? std::move(messenger) : Corvella::Messenger::Default()),
          analytics_(std::move(analytics)), clock_(std::move(clock)) {}

    std::shared_ptr<IConfiguration> Configuration() const override { return nullptr; }
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const override { return analytics_; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return nullptr; }
    std::shared_ptr<Data::IDataProvider> ConfigProvider() const override { return nullptr; }
    std::shared_ptr<Assets::IContentProvider> ContentProvider() const override { return nullptr; }
    std::shared_ptr<Assets::IAssetProvider> AssetProvider() const override { return nullptr; }
    std::shared_ptr<const Features::IUrlResolver> ContentUrlResolver() const override { return nullptr; }
    std::shared_ptr<const Features::IUrlResolver> ServiceUrlResolver() const override { return nullptr; }
    std::shared_ptr<Segments::ISegmentQueryable> Segments() const override { return nullptr; }
    std::shared_ptr<Store::IPurchaseManager> PurchaseManager() const override { return nullptr; }
    std::shared_ptr<Features::IFeatureTriggerFactory> TriggerFactory() const override { return nullptr; }
    std::shared_ptr<Tillora::IPlayer> Player() const override { return nullptr; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger_; }
    std::shared_ptr<IObjectSerializer> ObjectSerializer() const override { return nullptr; }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override { return loggers_; }
    std::shared_ptr<const IClock> Clock() const override { return clock_; }
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    std::shared_ptr<void> GetService(std::type_index) override { return nullptr; }

private:
    std::shared_ptr<Logging::ILoggerFactory> loggers_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<IClock> clock_;
};

// The story runner the rules and tutorials hold: the attached story scene. Without one (no layer could be
// built, or none is attached yet) a run is logged and completes at once, so no caller waits for a story that
// cannot be shown.
class StoryRunner final : public Story::INovelController {
public:
    using Scene = std::function<Story::INovelController*()>;

    StoryRunner(std::shared_ptr<Scene> scene, std::shared_ptr<Logging::ILogger> logger)
        : scene_(std::move(scene)), logger_(std::move(logger)) {}

    void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                    std::shared_ptr<ICompletionAware> completion) override {
        if (Story::INovelController* scene = Target()) {
            scene->LoadScript(scriptName, path, cancelExec, std::move(completion));
            return;
        }
        Unplayed(scriptName, completion);
    }
    // No completion is involved, so without a scene the call is simply dropped; the display calls
    // below that take no completion do the same.
    void SoftExit(const Story::NLangProgram& caller) override {
        if (Story::INovelController* scene = Target()) {
            scene->SoftExit(caller);
        }
    }
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                    const std::vector<Story::StoryScriptRef>& scripts) override {
        if (Story::INovelController* scene = Target()) {
            scene->RunScripts(name, std::move(completion), scripts);
            return;
        }
        Unplayed(name, completion);
    }
    void RemoveAllCharacters(bool hideAll, bool hidePrinter) override {
        if (Story::INovelController* scene = Target()) {
            scene->RemoveAllCharacters(hideAll, hidePrinter);
        }
    }
    void FadeAll(float alpha, float duration) override {
        if (Story::INovelController* scene = Target()) {
            scene->FadeAll(alpha, duration);
        }
    }
    void FadeDialog(float alpha, float duration) override {
        if (Story::INovelController* scene = Target()) {
            scene->FadeDialog(alpha, duration);
        }
    }
    void TranBGOnOff(bool show) override {
        if (Story::INovelController* scene = Target()) {
            scene->TranBGOnOff(show);
        }
    }
    // Without a scene this completes at once like a story run, but logs no warning.
    void SetCurtains(bool enable, std::shared_ptr<ICompletionAware> completion) override {
        if (Story::INovelController* scene = Target()) {
            scene->SetCurtains(enable, std::move(completion));
            return;
        }
        if (completion) {
            completion->SetCompleted();
        }
    }

private:
    // Null in three cases: no slot, an empty function in the slot, or a function that finds no
    // scene. It is asked on every call, so a scene attached or gone since the last call is
    // noticed.
    Story::INovelController* Target() const { return scene_ && *scene_ ? (*scene_)() : nullptr; }

    // The completion is set before the story call returns, so a caller's follow-up can run inside
    // that call; its own state has to be ready first.
    void Unplayed(const std::string& name, const std::shared_ptr<ICompletionAware>& completion) const {
        logger_->LogWarning("No story scene plays {Story}: it completes at once", name);
        if (completion) {
            completion->SetCompleted();
        }
    }

    // The slot is shared with FarmTaskServices: AttachStoryScene replaces the function inside it,
    // and a runner handed out long before plays in the new scene.
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace

// Four dependencies are required, because the code below and the later methods use them unchecked;
// a missing one throws before anything is built. The rest is built from the bottom up: conversion,
// costs and content first, then the rules that borrow them, then the content limit and the
// characters.
FarmTaskServices::FarmTaskServices(FarmTaskServicesDependencies dependencies) : dependencies_(std::move(dependencies)) {
    if (!dependencies_.LoggerFactory) {
        throw ArgumentNullException("LoggerFactory");
    }
    if (!dependencies_.Clock) {
        throw ArgumentNullException("Clock");
    }
    if (!dependencies_.PlayerProfile) {
        throw ArgumentNullException("PlayerProfile");
    }
    if (!dependencies_.FarmData) {
        throw ArgumentNullException("FarmData");
    }
    const auto& loggers = dependencies_.LoggerFactory;
    logger_ = loggers->CreateLogger("FarmTasks");

    Story::NLangContextOptions story;
    story.Logger = loggers->CreateLogger("Story");
    story.Clock = dependencies_.Clock;
    story.Resources = std::make_shared<const Engine::ResourceStore>(dependencies_.Resources);
    story.Analytics = dependencies_.Analytics;
    story.SceneLinks = dependencies_.StoryLinks;
    story_ = std::make_shared<Story::NLangContext>(std::move(story));
    // The rules and tutorials get this runner and not a scene, so both can be built before a story
    // scene is attached.
    storyRunner_ = std::make_shared<StoryRunner>(storyScene_, loggers->CreateLogger("Story"));
    tutorials_ = std::make_shared<Story::TutorialController>(
        dependencies_.PlayerProfile, [runner = storyRunner_] { return runner; }, loggers->CreateLogger("Tutorials"));
    inGameTutorials_ = std::make_shared<Story::InGameTutorialController>(loggers->CreateLogger("InGameTutorials"));
    // The root keeps both (weakly) and initialises the in-game one as it registers (also without a root).
    AM::Register(tutorials_);
    AM::Register(inGameTutorials_);

    Tillora::TaskConversionServices conversion;
    conversion.Analytics = dependencies_.Analytics;
    conversion.Logger = loggers->CreateLogger("TaskData");
    conversion.Clock = dependencies_.Clock;
    conversion.GameManager = dependencies_.GameManager;
    conversion.SwitchController = dependencies_.SwitchController;
    conversion_ = std::make_unique<Tillora::TaskConversionModule>(std::move(conversion));

    Tillora::TasksUtilityServices costs;
    costs.Logger = loggers->CreateLogger("TaskCosts");
    costs.GameManager = dependencies_.GameManager;
    costs_ = std::make_shared<Tillora::TasksUtility>(std::move(costs));

    Tillora::ContentControllerServices content;
    content.FarmDataSet = dependencies_.FarmData;
    content.SwitchController = dependencies_.SwitchController;
    // No profile and no saved category both end as an empty string and so as nullopt; a category
    // "g2" comes back as "g2".
    content.LastTaskGroupForFarm = [player = dependencies_.PlayerProfile](const std::string& farm) {
        const Tillora::Player* profile = player();
        std::string group = profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
        return group.empty() ? std::nullopt : std::optional<std::string>(std::move(group));
    };
    content_ = std::make_shared<Tillora::ContentController>(std::move(content));

    Tillora::TaskRulesServices rules;
    // The rules borrow costs_ and content_ through plain pointers, so both have to outlive rules_.
    rules.Costs = costs_.get();
    rules.Content = content_.get();
    // Read at each call: null until AttachFarmController has run, and afterwards the controller
    // attached last, while it exists.
    rules.Host = [this]() -> Tillora::ITaskFlowHost* { return attached_.Get(); };
    rules.SeasonalRoomFarm = [switcher = dependencies_.SwitchController]() -> std::optional<std::string> {
        const auto controller = switcher ? switcher() : nullptr;
        return controller ? controller->SeasonalRoomFarmType() : std::nullopt;
    };
    rules.Logger = loggers->CreateLogger("Tasks");
    rules.PlayerProfile = dependencies_.PlayerProfile;
    rules.FarmData = [farms = dependencies_.FarmData]() -> const Tillora::IFarmDataSet* { return farms.get(); };
    rules.Analytics = dependencies_.Analytics;
    rules.SaveLocal = dependencies_.SaveLocal;
    rules.GameManager = dependencies_.GameManager;
    rules.Novel = storyRunner_;
    // Defects found by the rules are reported through the conversion module; conversion_ is made
    // earlier for this and has to outlive rules_.
    rules.ReportDefect = [module = conversion_.get()](const std::string& defect) { module->LogErrorMessage(defect); };
    rules_ = std::make_unique<Tillora::TaskRules>(std::move(rules));
    // Data looked up before it was indexed is indexed; the farm controller repairs the saved progress when it
    // starts its farm.
    conversion_->SetLateIndexing(
        [rules = rules_.get()](Tillora::TasksInfoData& data) { rules->IndexTaskInfoData(data); });

    // The default limit until the feature composition makes the one the feature collection starts.
    *contentLimit_ = MakeContentLimit(std::make_shared<ComposedFeatureContext>(
        loggers, dependencies_.Messenger, dependencies_.Analytics, dependencies_.Clock));

    TakeCharacterLoader();
}

std::shared_ptr<Tillora::VistaraContentAvailabilityFeature>
FarmTaskServices::MakeContentLimit(std::shared_ptr<Features::IFeatureContext> context) {
    Features::FeatureOptions options;
    options.Tag = Tillora::VistaraContentAvailabilityFeature::FeatureTag;
    Tillora::VistaraContentAvailabilityServices limit;
    limit.FarmData = dependencies_.FarmData;
    limit.VersionCode = dependencies_.VersionCode;
    limit.PlayerProfile = dependencies_.PlayerProfile;
    // The farm is looked up at each call, so a switch of farms is followed. The first question
    // about a farm can read its task files through TaskData; no profile, an unknown farm or
    // unreadable tasks give null.
    limit.ActiveFarmTaskData = [this]() -> Tillora::TasksInfoData* {
        const Tillora::Player* profile = dependencies_.PlayerProfile();
        return profile ? TaskData(profile->CurrentFarm()).get() : nullptr;
    };
    return Features::AbstractFeature::Create<Tillora::VistaraContentAvailabilityFeature>(std::move(context), &options,
                                                                                         std::move(limit));
}

// Replaces the limit inside the slot rather than the slot itself, so the functions already given
// out by ControllerServices and FillSwitchServices read the new limit from then on.
std::shared_ptr<Tillora::VistaraContentAvailabilityFeature>
FarmTaskServices::CreateContentLimit(std::shared_ptr<Features::IFeatureContext> context) {
    auto limit = MakeContentLimit(std::move(context));
    *contentLimit_ = limit;
    // The limit already read holds at once; the collection's start chooses it again from the same data set.
    if (contentLimitText_) {
        // The argument is the stored text itself, which the callee assigns to the same member;
        // std::optional and std::string allow such self-assignment. The slot is filled first so
        // that the text is applied to the new limit.
        InitializeContentLimit(contentLimitText_);
    }
    return limit;
}

// Each call makes a new bundle. Rules, costs and content are plain pointers that keep nothing
// alive, so they must not be used once their owner is gone; the limit and the tutorials are held
// weakly, so their functions still answer afterwards, with a default, false or null.
std::shared_ptr<Tillora::FarmControllerServices> FarmTaskServices::ControllerServices() {
    auto services = std::make_shared<Tillora::FarmControllerServices>();
    services->Logger = dependencies_.LoggerFactory->CreateLogger("Farm");
    services->PlayerProfile = dependencies_.PlayerProfile;
    services->Rules = rules_.get();
    services->Costs = costs_.get();
    services->Content = content_.get();
    services->SwitchController = dependencies_.SwitchController;
    services->FarmData = [farms = dependencies_.FarmData]() -> const Tillora::IFarmDataSet* { return farms.get(); };
    const std::weak_ptr<ContentLimitSlot> limit = contentLimit_;
    services->ContentState = [limit] {
        const auto slot = limit.lock();
        return slot && *slot ? (*slot)->ContentState() : Tillora::VistaraContentAvailabilityInfo::Default();
    };
    services->IsOutOfContent = [limit] {
        const auto slot = limit.lock();
        return slot && *slot && (*slot)->IsOutOfContent();
    };
    services->Messenger = dependencies_.Messenger;
    services->Analytics = dependencies_.Analytics;
    services->GameManager = dependencies_.GameManager;
    const std::weak_ptr<Story::TutorialController> tutorials = tutorials_;
    // The lock ends with the call, so the pointer is for use at once and not for keeping.
    services->Tutorials = [tutorials]() -> Story::ITutorialController* { return tutorials.lock().get(); };
    const std::weak_ptr<Story::InGameTutorialController> inGame = inGameTutorials_;
    services->InGameTutorials = [inGame]() -> Story::InGameTutorialController* { return inGame.lock().get(); };
    const auto save = dependencies_.SaveLocal;
    // The flag makes no difference: both values run the same save, and without a save function
    // nothing happens.
    services->SaveLocal = [save](bool) {
        if (save) {
            save();
        }
    };
    services->Clock = dependencies_.Clock;
    // The composed adventure, as its installer set the views' services.
    services->IsPuzzleAdventureRunning = [] {
        return Tillora::Presentation::PuzzleAdventureViewServices::Current().IsAdventureRunning();
    };
    // The manager is fetched at each call; no manager reads as no popup shown.
    services->IsPopupShown = [] {
        const Popups::PopupManager* popups = Popups::PopupEnvironment::Manager();
        return popups != nullptr && popups->HasActivePopups();
    };
    return services;
}

// The first three functions capture this object directly, so it has to outlive their use; the two
// about the limit hold only the slot, weakly.
void FarmTaskServices::FillSwitchServices(Tillora::VistaraSwitchServices& services) {
    services.CompletedTasksCountForFarm = [this](const std::string& farm) {
        return rules_->GetCompletedTasksCountForFarm(farm, TaskData(farm).get());
    };
    services.MarkFarmAsCompleted = [this](Tillora::TasksInfoData& data, const std::string& farm) {
        return rules_->MarkFarmAsCompleted(data, farm);
    };
    services.InitializeTaskData = [this](Tillora::TasksInfoData& data) {
        const Tillora::Player* profile = dependencies_.PlayerProfile();
        rules_->InitTaskInfoData(data, profile ? profile->CurrentFarm() : std::string());
    };
    // The limit is chosen at start-up from the data set (the default limit without one) and again when the
    // feature collection starts it: only running out of content ends the content left.
    const std::weak_ptr<ContentLimitSlot> limit = contentLimit_;
    services.ContentLimitFarm = [limit]() -> std::optional<std::string> {
        const auto slot = limit.lock();
        return slot && *slot ? std::optional<std::string>((*slot)->ContentState().FarmId()) : std::nullopt;
    };
    // Not the plain opposite of IsOutOfContent in ControllerServices: with no limit both answer
    // false. With a limit in place exactly one of them is true.
    services.HasContentLeft = [limit] {
        const auto slot = limit.lock();
        return slot && *slot && !(*slot)->IsOutOfContent();
    };
}

// The function is called once, here, and not kept, so a new farm needs a new call. No function and
// a function without a holder both clear the list.
void FarmTaskServices::SetTutorialList(const TutorialList& list) {
    const std::shared_ptr<const Story::TutorialDataHolder> holder = list ? list() : nullptr;
    tutorials_->SetTutorialsList(holder ? holder->TutorialsList() : nullptr);
}

// From here on the rules' Host gives this controller; null detaches the last one.
void FarmTaskServices::AttachFarmController(Tillora::FarmController* controller) {
    attached_.Reset(controller);
}

// Only the slot's content changes, so the runner the rules and tutorials hold need not be
// replaced. An empty function detaches the scene, and stories then complete at once.
void FarmTaskServices::AttachStoryScene(std::function<Story::INovelController*()> scene) {
    *storyScene_ = std::move(scene);
}

// Stops the frame updates set up by StartCharacterDownloads. The loader can live on elsewhere, for
// instance in the root, so the end of this object alone need not be the end of the loader.
FarmTaskServices::~FarmTaskServices() {
    characterFrames_.Dispose();
}

// The text is kept so that CreateContentLimit can apply it to a later limit. No text and
// unreadable text end alike, with the limit left as it is; only the unreadable one adds a warning.
void FarmTaskServices::InitializeContentLimit(const std::optional<std::string>& configText) {
    contentLimitText_ = configText;
    Tillora::VistaraContentAvailabilityFeature& limit = ContentLimit();
    std::optional<Tillora::VistaraContentAvailabilityConfig> config;
    if (configText) {
        try {
            config = Json::FieldBased::FromJson<Tillora::VistaraContentAvailabilityConfig>(*configText);
        } catch (const Exception& error) {
            logger_->LogWarning("The content limit could not be read: {Error}", std::string(error.what()));
        }
    }
    if (!config) {
        // The default limit holds from the feature's construction.
        logger_->LogInformation("The content limit is the default: {State}", limit.ContentState().ToString());
        return;
    }
    // Whole seconds since the clock's epoch; the cast cuts the fraction, so 1.9 s becomes 1.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(dependencies_.Clock->UtcNow().time_since_epoch()).count();
    limit.ChooseLimit(&*config, now);
}

// Reads a farm's tasks once and then gives every caller the same object, so a change made through
// one is seen by all. Unknown farms and failed reads give null and are not remembered: the next
// question tries, and logs a failure, again.
std::shared_ptr<Tillora::TasksInfoData> FarmTaskServices::TaskData(const std::string& farmId) {
    if (const auto found = taskData_.find(farmId); found != taskData_.end()) {
        return found->second;
    }
    Tillora::FarmDataPtr farm;
    // Empty entries are skipped, and of two entries with the same id the first counts.
    for (const auto& candidate : dependencies_.FarmData->CombinedData()) {
        if (candidate && candidate->FarmStringType() == farmId) {
            farm = candidate;
            break;
        }
    }
    if (!farm) {
        return nullptr;
    }
    std::shared_ptr<Tillora::TasksInfoData> data;
    // Tasks, tutorials and conversion share one try: if any of them throws an Exception, no
    // half-read data gets out.
    try {
        Tillora::FarmDataReader reader(
            Tillora::FarmDataReader::FromFolder(dependencies_.Resources / Tillora::FarmDataReader::BuiltInFolder),
            logger_);
        const auto tasks = reader.ReadTasks(*farm);
        const auto holder = Tillora::FarmDataReader::TutorialHolder(
            *farm, [module = conversion_.get()](const std::string& defect) { module->LogErrorMessage(defect); });
        data = conversion_->ConvertToTaskGroupCollection(holder.get(), farm->LocationsDataList(), tasks->Tasks());
    } catch (const Exception& error) {
        logger_->LogError("The tasks of {Farm} could not be read: {Error}", farmId, std::string(error.what()));
        return nullptr;
    }
    // A question about a farm (the farm map's, the seasonal tab's) never writes the player's progress: the
    // repairs run when the farm controller starts a farm.
    rules_->IndexTaskInfoData(*data);
    // Stored only after indexing, so whatever the early return above finds is indexed already.
    taskData_.emplace(farmId, data);
    return data;
}

// Null only without an asset store or a player. If the catalog or the character set cannot be
// read, the loader is still made, with an empty character set.
std::shared_ptr<Tillora::CharacterLoader>
FarmTaskServices::CreateCharacterLoader(Engine::AddressableAssets* addressables, Tillora::Player* player,
                                        const std::filesystem::path& resources, std::shared_ptr<IClock> clock,
                                        Logging::ILoggerFactory& loggers) {
    if (!addressables || !player) {
        return nullptr;
    }
    const std::filesystem::path farms = resources / Tillora::FarmDataReader::BuiltInFolder;
    OrderedMap<std::string, Engine::AssetReference> characters;
    try {
        Tillora::CharacterAsset::RegisterLoader(*addressables);
        addressables->LoadCatalog(farms / Tillora::CharacterDataReader::BuiltInCatalogFile);
        characters = Tillora::CharacterDataReader::ReadCharacterSet(
                         Engine::AssetFiles::Read(farms / Tillora::CharacterDataReader::BuiltInSetFile),
                         Tillora::CharacterDataReader::BuiltInSetFile)
                         .GetCharacters();
    } catch (const Exception& error) {
        loggers.CreateLogger("FarmTasks")
            ->LogError("The story characters could not be read: {Error}", std::string(error.what()));
    }
    // The store is reached through a plain pointer, so it has to outlive the loader's use of it.
    auto assets = std::make_shared<Tillora::AddressableCharacterAssets>(
        [addressables]() -> Engine::AddressableAssets& { return *addressables; });
    return std::make_shared<Tillora::CharacterLoader>(player, std::move(assets), &characters, std::move(clock),
                                                      loggers.CreateLogger("Characters"));
}

// Three sources in order: the given loader, the root's, a new one. A loader found in the first two
// is used as it is and not registered here.
void FarmTaskServices::TakeCharacterLoader() {
    AM* root = AM::AliveInstance();
    characters_ = dependencies_.Characters;
    if (!characters_ && root) {
        // A root loader of another type fails the cast and counts as none, so a new one is made
        // for this object; the check below then leaves the root's own in place.
        characters_ = std::dynamic_pointer_cast<Tillora::CharacterLoader>(root->GetService<Story::ICharacterLoader>());
    }
    if (characters_) {
        return;
    }
    characters_ = CreateCharacterLoader(dependencies_.Addressables, dependencies_.PlayerProfile(),
                                        dependencies_.Resources, dependencies_.Clock, *dependencies_.LoggerFactory);
    // The root hands its character loader to the story characters as they register.
    if (characters_ && root && !root->GetService<Story::ICharacterLoader>()) {
        root->Register<Story::ICharacterLoader>(characters_);
    }
}

// Without a runtime the loader is initialised but gets no frame updates from here. Without a
// loader only a warning is logged.
void FarmTaskServices::StartCharacterDownloads(Engine::EngineRuntime* runtime) {
    if (!characters_) {
        logger_->LogWarning("No story characters: the addressable assets are not installed");
        return;
    }
    logger_->LogInformation("Downloading the story characters");
    characters_->Initialize();
    if (runtime) {
        std::weak_ptr<Tillora::CharacterLoader> weak = characters_;
        // The returned handle is kept for the destructor, and the callback holds the loader
        // weakly, so the frame system does not keep it alive.
        characterFrames_ = runtime->AddFrameSystem(Engine::FramePhase::Update, [weak] {
            if (const auto loader = weak.lock()) {
                loader->Update();
            }
        });
    }
}

} // namespace Corvella::App
