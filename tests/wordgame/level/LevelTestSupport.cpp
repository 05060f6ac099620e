// The level fakes and the level world of LevelTestSupport.h, compiled once for the tests and benchmarks that use
// them (test_wordgame_level_support).

#include "LevelTestSupport.h"

namespace Corvella::Tillora::Testing {

// Each fake's vtable and virtual functions are emitted here, by its destructor.
MemoryLevelBank::~MemoryLevelBank() = default;
FakeLevelConfig::~FakeLevelConfig() = default;
FakeGameManager::~FakeGameManager() = default;
FakeApplication::~FakeApplication() = default;
FakeDailyChase::~FakeDailyChase() = default;
FakeDailyChasePlugin::~FakeDailyChasePlugin() = default;
StandInPlugin::~StandInPlugin() = default;
FakeSagaFeature::~FakeSagaFeature() = default;
FakeSegmentQuery::~FakeSegmentQuery() = default;
RecordingMessenger::~RecordingMessenger() = default;

// The word doubles as the letter set and sets the width: "owl" gives letters "owl", one row and
// three columns. Both arguments are pasted in unescaped, so they must not contain quotes or
// backslashes.
std::string OneWordRecord(const std::string& id, const std::string& word) {
    return R"({"id":")" + id + R"(","letters":")" + word + R"(","rows":1,"cols":)" + std::to_string(word.size()) +
           R"(,"mov":10,"dws":["ab"],"ws":[{"w":")" + word + R"(","v":false,"row":0,"col":0}]})";
}

// "cat" runs across row 0 and "top" runs down from column 2, so the two words share the "t". That
// is why five letters are enough for both.
std::string CatTopText(const std::string& id) {
    return R"({"id":")" + id +
           R"(","letters":"catop","rows":3,"cols":3,"mov":20,"dws":["act","opt"],)"
           R"("ws":[{"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2}]})";
}

// The order matters: the feature needs the bank and the serializer, and the controller needs the
// configured feature. The fakes with default initializers exist before this body runs.
LevelWorld::LevelWorld(std::vector<MemoryLevelBank::Level> levels) {
    bank = std::make_shared<MemoryLevelBank>(std::move(levels));
    serializer = std::make_shared<TilloraPluginSerializer>(
        services, TilloraPluginSerializer::AdditionalEntries{
                      OldModelSynchronizationSystemPlugin::CreateSerializerEntry(messenger),
                      FakeDailyChasePlugin::SerializerEntry(dailyChase)});
    WordGameFeature::Services featureServices;
    featureServices.Player = services->player;
    featureServices.Segments = segments;
    featureServices.LevelBank = bank;
    // The group is asked from the player through a callback instead of being copied here, so the
    // player's group is looked up when the configuration needs it.
    featureServices.LevelDiffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
        [player = services->player] { return std::optional<std::string>(player->DiffGroup()); },
        LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue{},
        LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    featureServices.PluginSerializer = serializer;
    featureServices.Logger = services->logger;
    // Storing does nothing, so a test cannot observe a save through this callback.
    featureServices.StoreState = [] {};
    // A fixed seed keeps random choices the same from run to run.
    featureServices.Random = std::make_shared<SeededRandom>(5);
    featureServices.Clock = services->clock;
    feature = std::make_shared<WordGameFeature>(featureServices);
    services->wordGameFeature = feature;
    ConfigureFeature(R"({"items":[{"segment":0,"msl":1}]})");

    WordGameLevelController::Services controllerServices;
    controllerServices.Feature = feature;
    controllerServices.Player = services->player;
    controllerServices.Config = config;
    // Looks in the map at the time of asking, so tests may fill it after construction. A missing
    // key gives no value, which differs from a key set to an empty text. The callback holds this
    // world's address, so the controller must not be used after the world is gone.
    controllerServices.ConfigurationValue = [this](const std::string& key) -> std::optional<std::string> {
        const auto found = configuration.find(key);
        return found != configuration.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
    controllerServices.SagaFeature = saga;
    controllerServices.DailyChaseLevelLoader = dailyChase;
    controllerServices.Logger = services->logger;
    controller = std::make_shared<WordGameLevelController>(controllerServices);
    // The saga gets the same bank as the feature, so changed records, failing reads and the read
    // count are common to both.
    saga->bank = bank;
}

LevelWorld::~LevelWorld() = default;

// Replaces the whole configuration from JSON and then fetches without a value. The feature must
// already exist.
void LevelWorld::ConfigureFeature(const std::string& json) {
    feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(json));
    feature->Fetch(std::nullopt);
}

// Makes a new loader on each call, over the world's shared feature, controller and fakes, so
// several loaders can act on the same state. Without a controller the loader is given null in its
// place.
std::shared_ptr<WordGamePuzzleLoader> LevelWorld::Loader(WordGameLevelPlugins::Factories featurePlugins,
                                                         bool withController) {
    WordGamePuzzleLoader::Services loaderServices;
    loaderServices.Feature = feature;
    loaderServices.PluginSerializer = serializer;
    loaderServices.Config = config;
    loaderServices.Application = application;
    loaderServices.LevelController = withController ? controller : nullptr;
    loaderServices.DailyChaseFeature = dailyChase;
    loaderServices.GameManager = gameManager;
    loaderServices.Localization = localization;
    // Shares ownership of the whole services object while pointing at its registry member, so the
    // registry cannot be destroyed while a loader holds it.
    loaderServices.ServiceProvider = std::shared_ptr<IServiceProvider>(services, &services->registry);
    loaderServices.PlayerInventory = services->PlayerInventory();
    loaderServices.PreGameBoosterController = services->boosters;
    loaderServices.SwitchController = services->switchController;
    loaderServices.Messenger = messenger;
    loaderServices.FeaturePlugins = std::move(featurePlugins);
    // Seeded anew for each loader, so a second loader does not continue the first one's sequence.
    loaderServices.Random = std::make_shared<SeededRandom>(9);
    loaderServices.Clock = services->clock;
    // Gives "hash-1", "hash-2" and so on. The counter belongs to the world, so two loaders never
    // give the same hash, and neither may outlive the world.
    loaderServices.GenerateHash = [this] { return "hash-" + std::to_string(++hashes); };
    loaderServices.Logger = services->logger;
    return WordGamePuzzleLoader::Create(std::move(loaderServices));
}

// Copies the message texts in the log's order and drops the entries' other data.
std::vector<std::string> LevelWorld::Messages() const {
    std::vector<std::string> messages;
    for (const auto& entry : services->logs->Entries()) {
        messages.push_back(entry.Message);
    }
    return messages;
}

} // namespace Corvella::Tillora::Testing
