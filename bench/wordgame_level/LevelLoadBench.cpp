// Choosing and loading the next main level from the shipped "en" pack, warm: the level screen's path (the
// next level's presence, its rules row and record through the word-game feature's entry provider, the new
// game with its plugins in their order) beside the raw reads and build it is made of.

#include "puzzle/levelbank/ShippedLevelBank.h"
#include "wordgame/level/LevelTestSupport.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
namespace fs = std::filesystem;

// The game's bank over the shipped pack, with a content server that is never asked.
struct ShippedWorld {
    ShippedWorld() : root(fs::temp_directory_path() / ("tillora_wordgame_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
        httpClients = std::make_shared<Http::HttpClientFactory>(
            Logging::NullLoggerFactory::Instance(), std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
        bank = LevelBank::Testing::MakeShippedLevelBank(TILLORA_SHIPPED_DIR, root, *httpClients);
        group = LevelBank::Testing::ShippedGroup("A");

        WordGameFeature::Services featureServices;
        featureServices.Player = services->player;
        featureServices.Segments = std::make_shared<FakeSegments>();
        featureServices.LevelBank = bank;
        featureServices.LevelDiffConfig = group;
        featureServices.PluginSerializer = services->Serializer();
        featureServices.StoreState = [] {};
        featureServices.Clock = services->clock;
        feature = std::make_shared<WordGameFeature>(featureServices);
        feature->Initialize(Json::FieldBased::FromJson<WordGameConfig>(R"({"items":[{"segment":0,"msl":1}]})"));
        feature->ChooseLevelSettings();
        services->player->SetLevel(11);

        WordGameLevelController::Services controllerServices;
        controllerServices.Feature = feature;
        controllerServices.Player = services->player;
        controllerServices.Config = config;
        controller = std::make_shared<WordGameLevelController>(controllerServices);

        WordGamePuzzleLoader::Services loaderServices;
        loaderServices.Feature = feature;
        loaderServices.PluginSerializer = services->Serializer();
        loaderServices.Config = config;
        loaderServices.Application = std::make_shared<FakeApplication>();
        loaderServices.LevelController = controller;
        loaderServices.GameManager = std::make_shared<FakeGameManager>();
        loaderServices.Localization = std::make_shared<FakeLocalization>();
        loaderServices.ServiceProvider = std::shared_ptr<IServiceProvider>(services, &services->registry);
        loaderServices.PlayerInventory = services->PlayerInventory();
        loaderServices.Messenger = std::make_shared<RecordingMessenger>();
        loaderServices.Clock = services->clock;
        loaderServices.GenerateHash = [] { return std::string("bench"); };
        loader = WordGamePuzzleLoader::Create(std::move(loaderServices));
    }
    ~ShippedWorld() {
        std::error_code error;
        fs::remove_all(root, error);
    }

    fs::path root;
    std::shared_ptr<PluginServices> services = std::make_shared<PluginServices>();
    std::shared_ptr<Http::HttpClientFactory> httpClients;
    std::shared_ptr<LevelBank::LevelBankImpl> bank;
    std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> group;
    std::shared_ptr<FakeLevelConfig> config = std::make_shared<FakeLevelConfig>();
    std::shared_ptr<WordGameFeature> feature;
    std::shared_ptr<WordGameLevelController> controller;
    std::shared_ptr<WordGamePuzzleLoader> loader;
};

// The level screen's way: is the next level there, then the game to play (no save: a new one).
void BM_NextMainLevel_ChosenAndLoaded(benchmark::State& state) {
    ShippedWorld world;
    const std::int32_t next = world.services->player->Level() + 1;
    GetResult(world.loader->GetLevelData(LevelType::Main, next)); // warm
    for (auto _ : state) {
        if (!world.controller->IsNextLevelLoaded()) {
            state.SkipWithError("the next level is not shipped");
            break;
        }
        benchmark::DoNotOptimize(GetResult(world.loader->GetLevelData(LevelType::Main, next)));
    }
}
BENCHMARK(BM_NextMainLevel_ChosenAndLoaded)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The raw primitive: the rules row and the record read straight from the bank, the level built and a game
// made without plugins.
void BM_NextMainLevel_RawReadsAndBuild(benchmark::State& state) {
    ShippedWorld world;
    const std::int32_t next = world.services->player->Level() + 1;
    const auto culture = Globalization::Culture::Get("en");
    std::shared_ptr<LevelBank::ILevelChunkReader> reader = world.bank;
    const auto read = [&] {
        auto rules = GetResult(LevelBank::CustomBytesLevelBankExtensions::ReadDiffConfig<WordLevelRulesV2>(
            reader, "en", next, world.group, JsonObjectSerializer::Instance(), {}));
        auto record = GetResult(LevelBank::CustomBytesLevelBankExtensions::GetEncryptedLevelDto<
                                WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
            reader, "en", next, world.group, JsonObjectSerializer::Instance(), {}));
        benchmark::DoNotOptimize(rules);
        return WordPuzzle::WordPuzzleGame::Create(
            WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, culture), {}, "raw");
    };
    read(); // warm
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.bank->HasDownloadedLevel("en", next));
        benchmark::DoNotOptimize(read());
    }
}
BENCHMARK(BM_NextMainLevel_RawReadsAndBuild)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The level flow's own part once the level is read: the new game with its pre-revealed letters, its plugins in
// their order and its id, beside the bare build of the same record.
void BM_NewGame_FromTheLoadedLevel(benchmark::State& state) {
    ShippedWorld world;
    const auto level = GetResult(world.loader->LoadLevel(LevelType::Main, world.services->player->Level() + 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.loader->CreatePuzzleGame(level.LevelData, level.LevelConfig, level.Type));
    }
}
BENCHMARK(BM_NewGame_FromTheLoadedLevel)->Unit(benchmark::kMicrosecond);

void BM_NewGame_BareBuild(benchmark::State& state) {
    ShippedWorld world;
    const auto level = GetResult(world.loader->LoadLevel(LevelType::Main, world.services->player->Level() + 1));
    const auto culture = Globalization::Culture::Get("en");
    for (auto _ : state) {
        benchmark::DoNotOptimize(WordPuzzle::WordPuzzleGame::Create(
            WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(level.LevelData, culture), {}, "raw"));
    }
}
BENCHMARK(BM_NewGame_BareBuild)->Unit(benchmark::kMicrosecond);

} // namespace
