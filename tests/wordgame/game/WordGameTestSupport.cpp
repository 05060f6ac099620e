// The level screen's fixture and the fakes of WordGameTestSupport.h, compiled once for the test folders that
// use them (test_wordgame_game_support).

#include "WordGameTestSupport.h"

namespace Corvella::Tillora::Testing {

// Defaulted outside the classes, so the destructors are compiled here. A fake whose header only
// declares its destructor needs a line in this list, or the tests won't link.
HookRecorder::~HookRecorder() = default;
FakeWordGameSaves::~FakeWordGameSaves() = default;
FakeLevelFlow::~FakeLevelFlow() = default;
FakeGameManager::~FakeGameManager() = default;
FakeApplication::~FakeApplication() = default;
FakePopups::~FakePopups() = default;
FakeLives::~FakeLives() = default;
FakeHud::~FakeHud() = default;
FakeTutorials::~FakeTutorials() = default;
FakeFeatures::~FakeFeatures() = default;
FakeDailyChase::~FakeDailyChase() = default;
FakeSagaProgress::~FakeSagaProgress() = default;
FakeMovesCounter::~FakeMovesCounter() = default;
MessageLog::~MessageLog() = default;
FakeSkuCosts::~FakeSkuCosts() = default;
FakeInGameBoosters::~FakeInGameBoosters() = default;

// Answers in a fixed order: a pending source comes first, then the set error, then the queue. The
// request is noted before any of them, so a failed or waiting request is in the journal too.
Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> FakeLevelFlow::GetLevelData(LevelType type, std::int32_t index) {
    journal_->push_back("GetLevelData " + std::to_string(static_cast<int>(type)) + " " + std::to_string(index));
    if (pending) {
        return pending->Task();
    }
    if (failWith) {
        return Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>>::FromException(failWith);
    }
    // An unprepared request becomes a faulted task, which the caller meets in the same way as the
    // error set by a test.
    if (games.empty()) {
        return Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>>::FromException(
            std::make_exception_ptr(InvalidOperationException("No level queued.")));
    }
    // First in, first out: each request takes one puzzle, so a test must queue one for every
    // start.
    auto game = games.front();
    games.erase(games.begin());
    return Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>>::FromResult(std::move(game));
}

// Accepts only a plain switch: a call with other flags fails the running test but is still
// recorded.
void FakeGameManager::SwitchGameMode(GameMode next, const GameModeSwitch& flags) {
    EXPECT_FALSE(flags.force);
    EXPECT_TRUE(flags.runInApps);
    EXPECT_FALSE(flags.isDailyChase);
    EXPECT_FALSE(flags.isSaga);
    journal_->push_back("switch " + std::to_string(static_cast<int>(next)));
    switches.push_back(next);
}

// The two handlers keep "this", so the object must stay at its address. They use the journal only
// when an event fires, which is after construction.
FakeHud::FakeHud(Journal journal, const Engine::EngineRuntime& runtime)
    : validWord(Story::InGameCharactersController::ValidWordEnteredVisualReactionEvent().Subscribe(
          [this] { Note("characters: valid"); })),
      invalidWord(Story::InGameCharactersController::NonValidWordEnteredVisualReactionEvent().Subscribe(
          [this] { Note("characters: invalid"); })),
      journal_(std::move(journal)), runtime_(runtime) {}

void FakeHud::Note(const std::string& what) {
    journal_->push_back(what);
    // emplace leaves an existing entry alone, so a repeated note keeps its first time, while the
    // journal gets every one.
    times.emplace(what, runtime_.UnscaledTime());
}

// The fake is its own campaign. The pointer is built on an empty owner, so it keeps nothing alive
// and must not be used after the fake is gone. The comparison with null still works, as it looks
// at the stored address.
bool FakeDailyChase::TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const {
    campaign = running
                   ? std::shared_ptr<IDailyChaseCampaign>(std::shared_ptr<void>(), const_cast<FakeDailyChase*>(this))
                   : nullptr;
    return campaign != nullptr;
}

// The journal comes first because the fakes created after it share it, which gives one ordered
// list across all of them. MakeLogger also fills "logs" and "loggerFactory_", so these two must be
// declared before "logger", or their own initialisation would empty them again.
WordGameTest::WordGameTest()
    : journal(std::make_shared<std::vector<std::string>>()), flow(std::make_shared<FakeLevelFlow>(journal)),
      gameManager(std::make_shared<FakeGameManager>(journal)), application(std::make_shared<FakeApplication>()),
      appInfo(std::make_shared<FakeAppInfo>()), placements(std::make_shared<PlacementCollection>()),
      popupShower(std::make_shared<FakePopups>(journal)), lives(std::make_shared<FakeLives>(journal)),
      messages(std::make_shared<MessageLog>(journal)), crashLog(std::make_shared<Cloud::CrashReporting>()),
      configuration(std::make_shared<Presentation::Testing::MapConfiguration>()),
      segments(std::make_shared<Features::Testing::FakeSegments>()),
      dailyChase(std::make_shared<FakeDailyChase>(journal)), saga(std::make_shared<FakeSagaProgress>()),
      inGameBoosters(std::make_shared<FakeInGameBoosters>()), tutorials(std::make_shared<FakeTutorials>(journal)),
      hud(std::make_shared<FakeHud>(journal, *runtime)), features(std::make_shared<FakeFeatures>(journal)),
      saves(std::make_shared<FakeWordGameSaves>(journal)), moves(std::make_shared<FakeMovesCounter>()),
      logger(MakeLogger()) {
    Engine::UI::RectTransform* root = Rect("WordGame", nullptr, {0, 0}, {1000, 2000});
    screenObject = root->GetGameObject();
    // Stays inactive until the parts and services below are in place, so that the screen is not
    // activated without them.
    screenObject->SetActive(false);
    MakeBoard(600, 600);
    wheel = MakeWheel();
    wheel->GetGameObject()->SetActive(true);
    strip = MakeStrip(8);
    game = screenObject->AddComponent<WordGame>();
    game->wordBoardGrid.Reset(board);
    game->letterWheel.Reset(wheel);
    game->selectedLetters.Reset(strip);

    profile.profile->Initialize(profile.record);
    services->messenger = messages;

    // Added without a listener, so raising it below leaves "raised" empty and the first entry
    // there comes from the test itself.
    placements->AddPlacement("AppLoaded");
    for (const char* id : {"LevelStarted", "WrongWord", "LevelCompleted", "LevelFailed", "LevelQuit", "BoosterUsed",
                           "OutOfBoostersExceptHose"}) {
        // Each listener captures its own copy of the name, since the loop variable is gone by the
        // time a placement fires.
        const std::string name = id;
        placements->AddPlacement(name)->AddListener([this, name](IUiActionQueue&, PlacementArgs& args) {
            raised.push_back({name, args.IntParam(), Now(), args.Funnel(), args.ObjectParamAs<WordGameResult>()});
            journal->push_back("placement " + name);
        });
    }
    placements->Invoke("AppLoaded");
    placements->Update();

    WordGameServices s;
    // Points at the fixture's profile without owning it, so the fixture has to outlive each use by
    // the screen.
    s.PlayerProfile = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
    s.LevelFlow = flow;
    s.GameManager = gameManager;
    s.Application = application;
    s.AppInfo = appInfo;
    s.Placements = placements;
    s.PopupShower = popupShower;
    s.Lives = lives;
    s.Messenger = messages;
    s.AnalyticsProvider = analytics;
    s.CrashLog = crashLog;
    s.Logger = logger;
    s.Configuration = configuration;
    s.SegmentQueries = segments;
    s.Sounds = sounds;
    s.SkuCosts = std::make_shared<FakeSkuCosts>();
    // One object serves all three chase services, so a flag set by a test is seen through each of
    // them.
    s.DailyChaseFeature = dailyChase;
    s.DailyChaseRewards = dailyChase;
    s.DailyChaseController = dailyChase;
    s.Saga = saga;
    s.InGameBoosters = inGameBoosters;
    s.Tutorials = tutorials;
    s.Hud = hud;
    s.Features = features;
    s.LevelsInSessionCompleted = [journal = journal] { journal->push_back("levels in session completed"); };
    game->SetServices(std::move(s));
    game->SetMovesController(moves);
    // Comes last: only now are the services and the moves counter set.
    screenObject->SetActive(true);
}

WordGameTest::~WordGameTest() {
    // The listeners write into members of this fixture. The destructor's body runs before the
    // members are destroyed, so the collection is closed while they still exist.
    placements->Dispose();
}

// Chooses one of three boards. A definition for "cat" wins over withPot, and with neither the
// board is 3 by 3: "cat" along the top and "top" down the last column, sharing the "t". The fixed
// id, seed and clock make each run the same.
std::shared_ptr<WordPuzzle::WordPuzzleGame> WordGameTest::MakeGame(const LevelSetup& setup) {
    using namespace WordPuzzle::Testing;
    auto level = setup.catDefinition ? MakeDefinedLevel(setup.moves, *setup.catDefinition)
                 : setup.withPot ? MakeLevel(5, 3, setup.moves, {{"cat", 0, 0, H}, {"top", 2, 0, V}, {"pot", 2, 2, H}},
                                             {{"act", 0}})
                                 : MakeLevel(3, 3, setup.moves, {{"cat", 0, 0, H}, {"top", 2, 0, V}}, {{"act", 0}});
    WordPuzzleLevelConfigPlugin::State config;
    config.lt = setup.type;
    config.cid = setup.configId;
    config.cns = setup.coins;
    config.shs = setup.shovels;
    config.diff = 4;
    // The order of this list matters to the tests: "first" is set up before "second", and only
    // "first" can be told to fail. The inventory pointer shares ownership with the profile record
    // and so keeps it alive.
    std::vector<WordPuzzle::PluginPtr> plugins{
        std::make_shared<WordPuzzleLevelConfigPlugin>(
            std::shared_ptr<IPlayerInventory>(profile.record, &profile.record->Inventory()), config),
        std::make_shared<WordPuzzleLetterWheelPlugin>(WordPuzzleLetterWheelPlugin::State{{"c", "a", "t", "o", "p"}}),
        std::make_shared<HookRecorder>("first", journal, failingHook),
        std::make_shared<HookRecorder>("second", journal)};
    if (setup.saved) {
        plugins.push_back(std::make_shared<WordPuzzleGameSavePlugin>(saves, std::nullopt));
    }
    return WordPuzzle::WordPuzzleGame::Create(std::move(level), std::move(plugins), "game-1",
                                              std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
}

// The same 3 by 3 board as the default, made with the builder so that "cat" can carry a
// definition. Each word must be accepted, so a mistake in the layout shows up here and not later
// in a test.
std::shared_ptr<const WordPuzzle::WordPuzzleLevel> WordGameTest::MakeDefinedLevel(std::int32_t moves,
                                                                                  const std::string& catDefinition) {
    using namespace WordPuzzle::Testing;
    WordPuzzle::WordPuzzleLevelBuilder builder("test", 3, 3, moves, En());
    EXPECT_EQ(builder.AddWord("cat", std::nullopt, catDefinition, 0, 0, H, std::nullopt, 0),
              WordPuzzle::WordValidationResult::Ok);
    EXPECT_EQ(builder.AddWord("top", std::nullopt, std::nullopt, 2, 0, V, std::nullopt, 0),
              WordPuzzle::WordValidationResult::Ok);
    EXPECT_EQ(builder.AddExtraWord("act", std::nullopt, 0), WordPuzzle::WordValidationResult::Ok);
    return builder.Build();
}

// Queues the puzzle before the call, since the start requests it at once. It expects the task to
// be finished on return, so a test with a pending puzzle must call StartLevelAsync itself.
std::shared_ptr<WordPuzzle::WordPuzzleGame> WordGameTest::Start(const LevelSetup& setup, bool doesCostLife) {
    auto puzzle = MakeGame(setup);
    flow->games.push_back(puzzle);
    Task<> start = game->StartLevelAsync(setup.type, setup.configId, doesCostLife, false);
    EXPECT_TRUE(start.IsCompleted());
    if (start.IsFaulted()) {
        ADD_FAILURE() << "the start failed";
    }
    // Ends after ten frames, 0.1 s, even if the board never gets ready, as happens without lives.
    // The returned puzzle is therefore not sure to be started.
    for (int i = 0; i < 10 && !board->IsReadyToUse(); ++i) {
        Step(0.01f);
    }
    return puzzle;
}

// The frame runs before the placements are updated, so this update already sees what the frame
// raised.
void WordGameTest::Step(float seconds) {
    Frame(seconds);
    placements->Update();
}

void WordGameTest::StepFor(float seconds, float frame) {
    // Runs whole frames, so 0.05 s with frames of 0.02 s takes three of them, 0.06 s. The small
    // margin stops a rounding error in the sum from adding one more.
    for (float t = 0; t < seconds - 1e-4f; t += frame) {
        Step(frame);
    }
}

// Writes straight into the profile's inventory, without going through the screen.
void WordGameTest::Give(SkuId sku, std::int64_t amount) {
    profile.record->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount), "Test", "test", nullptr,
                                    SkuTransactionFlags::None, 0);
}

// Counts its frames like StepFor but does not update the placements.
void WordGameTest::FramesFor(float seconds, float frame) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) {
        Frame(frame);
    }
}

// Searches from the newest entry back and gives null when there is none. The pointer leads into
// "raised", so it must not be kept while further placements can be added.
const WordGameTest::RaisedPlacement* WordGameTest::Last(const std::string& name) const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

// The numbers are returned as text in the order raised: three wrong words give "1", "2", "3". An
// empty list means that the placement never came.
std::vector<std::string> WordGameTest::Raised(const std::string& name) const {
    std::vector<std::string> counts;
    for (const auto& placement : raised) {
        if (placement.name == name) {
            counts.push_back(std::to_string(placement.intParam));
        }
    }
    return counts;
}

std::vector<std::string> WordGameTest::Logged(Logging::LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& entry : logs->Entries()) {
        // Takes exactly this level, so an error is not found among the warnings.
        if (entry.Level == level) {
            lines.push_back(entry.Message);
        }
    }
    return lines;
}

std::int64_t WordGameTest::Balance(SkuId sku) const {
    return profile.record->Inventory().GetSkuAmount(sku);
}

std::shared_ptr<Logging::ILogger> WordGameTest::MakeLogger() {
    // Records from the lowest level up, because some tests look for trace messages. The recorder
    // and the factory are both stored in the fixture, so they last as long as the logger is in
    // use.
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    logs = recorder;
    loggerFactory_ = factory;
    return factory->CreateLogger("WordGame");
}

} // namespace Corvella::Tillora::Testing
