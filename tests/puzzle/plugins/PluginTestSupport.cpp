// The plugin fakes, the service registry and the level helpers of PluginTestSupport.h and ItemPluginFakes.h,
// compiled once for every test, benchmark and fuzz target that uses them (test_puzzle_plugins_support).

#include "PluginTestSupport.h"

#include <string>

namespace Corvella::Tillora::Testing {

// The column comes first, while the level records name row before col: the t shared by "cat" and
// "top", at row 0 and col 2, reads "(2,0)".
std::string CellText(std::int32_t col, std::int32_t row) {
    return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
}

// A null cell gives "(none)", so a test can compare a missing cell as text without checking the
// pointer first.
std::string CellText(const IWordBoardCell* cell) {
    return cell != nullptr ? CellText(cell->Col(), cell->Row()) : std::string("(none)");
}

// A null item gives "none"; otherwise the text is the sku's name, an equals sign and the amount.
std::string SkuText(SkuItem item) {
    return item.IsNull() ? std::string("none")
                         : ToString(static_cast<SkuId>(item.Sku)) + "=" + std::to_string(item.Amount);
}

// Each fake's vtable and virtual functions are emitted here, by its destructor.
FakeRewardView::~FakeRewardView() = default;
FakeGiftView::~FakeGiftView() = default;
FakeCellView::~FakeCellView() = default;
FakeBoard::~FakeBoard() = default;
FakeDailyChaseController::~FakeDailyChaseController() = default;
FakeBubbleButton::~FakeBubbleButton() = default;
FakeWordGame::~FakeWordGame() = default;
FakeBeetleAsset::~FakeBeetleAsset() = default;
FakeDailyChaseCampaign::~FakeDailyChaseCampaign() = default;
FakeInGameRewards::~FakeInGameRewards() = default;
FakeWeeklyBonus::~FakeWeeklyBonus() = default;
FakeSaga::~FakeSaga() = default;
FakeBubbleGift::~FakeBubbleGift() = default;
FakeSeasonalQuest::~FakeSeasonalQuest() = default;
FakeCollectables::~FakeCollectables() = default;
FakeCollectionTransaction::~FakeCollectionTransaction() = default;
FakeCollectionEvents::~FakeCollectionEvents() = default;
FakeBeetleCampaign::~FakeBeetleCampaign() = default;
FakeTransaction::~FakeTransaction() = default;
FakeTransactionManager::~FakeTransactionManager() = default;
FakeTournament::~FakeTournament() = default;
FakeCampaign::~FakeCampaign() = default;
FakeTournamentsFeature::~FakeTournamentsFeature() = default;
FakeTeamsFeature::~FakeTeamsFeature() = default;
FakeNetwork::~FakeNetwork() = default;
FakeBonusWords::~FakeBonusWords() = default;
FakeVip::~FakeVip() = default;
FakeTiles::~FakeTiles() = default;
FakeBoosters::~FakeBoosters() = default;
FakeSwitch::~FakeSwitch() = default;
FakeSaves::~FakeSaves() = default;
ScriptedRandom::~ScriptedRandom() = default;
PluginServices::~PluginServices() = default;

// The member initializers have already run when this body starts, so the clock, the player and
// most fakes exist. What is left needs the logger factory, which is built first. The plugin
// serializer cannot be made here: it needs shared_from_this(), and no shared_ptr owns the object
// during construction. Serializer() makes it later, on first use.
PluginServices::PluginServices(Logging::LogLevel minimumLevel) {
    // The factory and the recorder belong together: what the factory's loggers write can be read
    // back from logs.
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(minimumLevel, clock);
    loggerFactory = factory;
    logs = recorder;
    logger = loggerFactory->CreateLogger("WordGame");
    // This fake takes its logger in the constructor, so it is made here and not by a member
    // initializer. It has to exist before the registration below, which would otherwise be given a
    // null pointer.
    tournaments = std::make_shared<FakeTournamentsFeature>(loggerFactory->CreateLogger("Tournaments"));
    // Services are registered by interface. FakeTournamentsFeature also implements
    // ITeamsTournamentsFeature, but that interface is given to the separate teams fake, so solo
    // and team tournaments can be set up apart. The saves, the boosters, the switch and the word
    // game are not registered here; they are reached through the context's own methods.
    registry.Add<Analytics::IAnalyticsProvider>(analytics)
        .Add<IPlayer>(player)
        .Add<IVipBenefitsFeature>(vip)
        .Add<ITournamentsFeature>(tournaments)
        .Add<ITeamsTournamentsFeature>(teams)
        .Add<ISeasonalQuestFeature>(seasonalQuest)
        .Add<ITileFeature>(tiles)
        .Add<IBonusWordsFeature>(bonusWords)
        .Add<INetworkReachability>(network)
        .Add<Logging::ILoggerFactory>(loggerFactory)
        .Add<IMessenger>(messenger)
        .Add<IAppInfo>(appInfo)
        .Add<IDailyChaseFeature>(dailyChase)
        .Add<IInGameRewardsFeature>(inGameRewards)
        .Add<IWeeklyBonusFeature>(weeklyBonus)
        .Add<ISagaFeature>(saga)
        .Add<IBubbleGiftFeature>(bubbleGift)
        .Add<IInGameCollectableItemsFeature>(collectables)
        .Add<ITilloraCollectionEventsFeature>(collectionEvents);
    // These fakes were made by member initializers, before there was a factory, so their loggers
    // are filled in afterwards.
    inGameRewards->logger = loggerFactory->CreateLogger("InGameRewards");
    bubbleGift->logger = loggerFactory->CreateLogger("BubbleGift");
    seasonalQuest->logger = loggerFactory->CreateLogger("SeasonalQuest");
    collectionEvents->logger = loggerFactory->CreateLogger("Collections");
}

// The record is read from JSON text, with the move count spliced in as a bare number. "cat" fills
// row 0 from column 0 to 2 and "top" runs down column 2 from the same t, so the board has five
// letter cells, not six.
WordPuzzle::Serialization::WordPuzzleChunkLevelDto CatTopRecord(std::int32_t moves) {
    return Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
        R"({"id":"lvl-7","letters":"catop","rows":3,"cols":3,"mov":)" + std::to_string(moves) +
        R"(,"dws":["act","opt"],"ws":[{"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2}]})");
}

// The culture is named outright, so the level does not depend on the settings of the machine that
// runs the tests.
std::shared_ptr<const WordPuzzle::WordPuzzleLevel> CatTopLevel(std::int32_t moves) {
    return WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(CatTopRecord(moves),
                                                                               Globalization::Culture::Get("en"));
}

// Just the id can be chosen. The other values reappear in the Config text that
// PluginSerializerTest expects, so a change here has to be made there too.
WordLevelRulesV2 Rules(std::int32_t id) {
    WordLevelRulesV2 rules;
    rules.id = id;
    rules.custom = "l7";
    rules.d = 2;
    rules.c = 10;
    rules.s = 1;
    rules.cmlpmt = 50;
    return rules;
}

// The services must be owned by a shared_ptr, or shared_from_this() throws. Serializer() is called
// for its side effect: it also hands the serializer to the saves store, whose SaveState
// dereferences that pointer.
WordGameLevelPlugins::Factories LevelPluginFactories(PluginServices& services, GameMode gameMode, LevelType levelType) {
    // The saves store writes with the serializer.
    services.Serializer();
    WordGameLevelPlugins::NewLevel level;
    level.Mode = gameMode;
    level.Config = WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(Rules(), levelType);
    // The wheel gets its letters from the same record as the board of CatTopLevel, so "catop" can
    // spell "cat", "top", "act" and "opt". A different move count given to NewGame does not reach
    // this call.
    level.Letters = WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(CatTopRecord());
    return WordGameLevelPlugins::CreateFactories(services.shared_from_this(), level);
}

std::vector<WordPuzzle::PluginPtr> NewLevelPlugins(PluginServices& services, bool withSave, GameMode gameMode,
                                                   LevelType levelType) {
    // Saving is the one condition a caller can choose; the rest of the conditions keep their
    // defaults.
    WordGameLevelPlugins::Conditions conditions;
    conditions.UsesSaves = withSave;
    return WordGameLevelPlugins::CreateNewLevelPlugins(conditions, LevelPluginFactories(services, gameMode, levelType));
}

// The level is the cat/top one whatever plugins are passed, and the seed, the game id and the
// hand-moved clock are fixed, so runs repeat exactly. The game is returned without being started;
// the caller does that with Start.
std::shared_ptr<WordPuzzle::WordPuzzleGame> NewGame(PluginServices& services,
                                                    std::vector<WordPuzzle::PluginPtr> plugins, std::int32_t moves) {
    return WordPuzzle::WordPuzzleGame::Create(CatTopLevel(moves), std::move(plugins), "game-1",
                                              std::make_shared<SeededRandom>(3), services.clock);
}

std::vector<std::string> PluginIds(const WordPuzzle::WordPuzzleGame& game) {
    std::vector<std::string> ids;
    for (const auto& plugin : game.Plugins()) {
        ids.push_back(plugin->Id());
    }
    return ids;
}

// The wheel lists each letter once: the g serves both "dog" and "pig". Rows 1 and 3 stay empty and
// keep the words apart.
std::string IslandsRecord() {
    return R"({"id":"isl","letters":"catdogpi","rows":5,"cols":3,"mov":20,"ws":[)"
           R"({"w":"cat","v":false,"row":0,"col":0},{"w":"dog","v":false,"row":2,"col":0},)"
           R"({"w":"pig","v":false,"row":4,"col":0}]})";
}

// "nest" ends in row 3 of column 5 and "owl" crosses that column in row 5, so the empty cell in
// row 4 is what keeps "owl" an island. Moving either word by a row towards the other would make
// them touch.
std::string GardenRecord() {
    return R"({"id":"garden","letters":"gardenpstowl","rows":6,"cols":8,"mov":40,"dws":["tea","den"],"ws":[)"
           R"({"w":"garden","v":false,"row":0,"col":0},{"w":"grape","v":true,"row":0,"col":0},)"
           R"({"w":"nest","v":true,"row":0,"col":5},{"w":"ant","v":false,"row":2,"col":0},)"
           R"({"w":"eat","v":false,"row":4,"col":0},{"w":"owl","v":false,"row":5,"col":4}]})";
}

// The same level as CatTopRecord() with 20 moves, but as text for helpers that take a record
// string, such as LevelOf and ItemGame. The two are written out separately, so a change to one has
// to be repeated in the other.
std::string CatTopJson() {
    return R"({"id":"lvl-7","letters":"catop","rows":3,"cols":3,"mov":20,"dws":["act","opt"],"ws":[)"
           R"({"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2}]})";
}

std::shared_ptr<const WordPuzzle::WordPuzzleLevel> LevelOf(const std::string& record) {
    return WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(record),
        Globalization::Culture::Get("en"));
}

// The inventory pointer shares ownership of the whole player, so the player lives as long as a
// plugin holds on to it.
WordPuzzle::PluginPtr ConfigPlugin(PluginServices& services, LevelType levelType, std::int32_t configId) {
    return std::make_shared<WordPuzzleLevelConfigPlugin>(
        services.PlayerInventory(),
        WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(Rules(configId), levelType));
}

std::shared_ptr<WordPuzzle::WordPuzzleGame> ItemGame(PluginServices& services, const std::string& record,
                                                     std::vector<WordPuzzle::PluginPtr> plugins, std::uint64_t seed,
                                                     LevelType levelType) {
    // The config plugin goes to the front, ahead of the plugins under test. The list was taken by
    // value, so the caller's own is unchanged. Callers leave "Config" out of it, since one is
    // added here regardless.
    plugins.insert(plugins.begin(), ConfigPlugin(services, levelType));
    return WordPuzzle::WordPuzzleGame::Create(LevelOf(record), std::move(plugins), "game-1",
                                              std::make_shared<SeededRandom>(seed), services.clock);
}

// Takes the same steps as FakeSaves::SaveState but just returns the text, leaving the stored saves
// and their history as they were.
std::string SaveText(PluginServices& services, WordPuzzle::WordPuzzleGame& game) {
    return Json::DefaultSettings::ToJson(
        WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions::GetSerializableState(
            game, *services.Serializer(), *TilloraTriggerSerializer::Instance()));
}

// The plugins come from the text by way of the serializer, not from the old game. The random
// source starts afresh from the seed: the default is 5 here and 3 for new games, so later draws do
// not continue the old sequence. The clock is shared with the game that was saved.
std::shared_ptr<WordPuzzle::WordPuzzleGame> RestoreGame(PluginServices& services, const std::string& text,
                                                        std::uint64_t seed) {
    return WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions::CreateGame(
        Json::DefaultSettings::FromJson<WordPuzzle::Serialization::WordPuzzleGameDto>(text), *services.Serializer(),
        *TilloraTriggerSerializer::Instance(), std::make_shared<SeededRandom>(seed), services.clock);
}

// The first game is not ended by this. Both games then use the same services, so what either does
// to a fake shows in the same record.
std::shared_ptr<WordPuzzle::WordPuzzleGame> SaveAndRestore(PluginServices& services, WordPuzzle::WordPuzzleGame& game,
                                                           std::uint64_t seed) {
    return RestoreGame(services, SaveText(services, game), seed);
}

std::string SavedState(PluginServices& services, WordPuzzle::WordPuzzleGame& game, const std::string& id) {
    auto* plugin = game.Plugins().Find(id);
    // A missing plugin is an error here, so "(null)" can only mean that the plugin is in the game
    // and has no state to save. A mistyped id is not mistaken for that.
    if (plugin == nullptr) {
        throw InvalidOperationException("The game has no plugin " + id);
    }
    return services.Serializer()->Serialize(*plugin, game).value_or("(null)");
}

// The comparison relies on the levels being ordered by severity. Entries below the minimum level
// given to PluginServices were not recorded and cannot appear, however low the level asked for.
std::vector<std::string> LoggedAtLeast(const Logging::RecordingLoggerTarget& logs, Logging::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& entry : logs.Entries()) {
        if (entry.Level >= level) {
            lines.push_back(entry.Message);
        }
    }
    return lines;
}

// Switches the features on by changing fields of the fakes that are already registered, without
// replacing those fakes.
void RunEveryItemFeature(PluginServices& services) {
    // A bundle is a flat list in which the sku's number is followed by its amount, so five coins
    // become the Coins number and then 5.
    const auto bundle = [](SkuId sku, std::int64_t amount) {
        return SkuBundleDto{std::vector<std::int64_t>{static_cast<std::int64_t>(sku), amount}};
    };
    services.inGameRewards->enabled = true;
    services.inGameRewards->items = {
        std::make_shared<InGameRewardItem>(
            InGameRewardItemDto{.uj = true, .jgrid = 1, .c = 1000000, .imp = 1, .rw = bundle(SkuId::Coins, 5)}, 31),
        std::make_shared<InGameRewardItem>(
            InGameRewardItemDto{.uj = false, .sc = 2, .c = 1000000, .imp = 1, .rw = bundle(SkuId::Hammer, 1)}, 31)};
    services.inGameRewards->maxMoves[{1, 6}] = 2;
    services.collectionEvents->hasCampaign = true;
    services.bubbleGift->enabled = true;
    services.bubbleGift->gift = std::make_shared<BubbleGiftItem>(600, true);
    services.seasonalQuest->enabled = true;
    services.collectables->rules = {{0, {ItemSpawnRule{1, 6, 2}}}};
    // The saves store starts without a beetle campaign and reports none; setting one is what turns
    // the feature on.
    services.saves->beetleCampaign = std::make_shared<FakeBeetleCampaign>();
    services.saves->beetleCampaign->count = 2;
    // Unlike the settings above, this goes to the real player record. At two beetles a level, a
    // stock of five covers two full levels (5 - 2 - 2 = 1) and leaves a third one short.
    SetBalance(*services.player, SkuId::Beetle, 5);
}

} // namespace Corvella::Tillora::Testing
