// One full local save of a realistic player (about 200 kB of JSON: the tree walked, written, gzipped and
// replaced durably on disk) beside raw zlib gzip of the same bytes, and beside that gzip written to a file
// with one fsync, in the same run. The goal: the save within 1.5 times the gzip, plus the fsync.

#include "common/PlayerTrees.h"
#include "player/tools/RawZlib.h"

#include "save/SaveManager.h"

#include "platform/engine/Debug.h"
#include "player/tools/AppTools.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Save;

// A player of a few hundred levels: task statuses, farm-object states, inventory and level stars.
JsonTreeMap PlayerState() {
    JsonTreeMap player = Corvella::Bench::PlayerTree(1500, 1500);
    JsonTreeMap inventory;
    for (int i = 0; i < 300; ++i) {
        inventory["sku_" + std::to_string(i)] = std::int64_t{i * 37};
    }
    player["inventory"] = std::move(inventory);
    std::vector<std::int32_t> stars;
    for (int i = 0; i < 2000; ++i) {
        stars.push_back(i % 4);
    }
    player["stars"] = std::move(stars);
    return player;
}

// Hands over a state built beforehand: building it is the player's work, outside the figures.
class PlayerSaveable final : public ISaveable {
public:
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override { return std::move(next_); }
    void Prepare() { next_ = built_; }

private:
    const JsonTreeMap built_ = PlayerState();
    std::any next_;
};

class Shell final : public IApplicationShell {
public:
    explicit Shell(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path PrivateDataPath() const override { return folder_; }
    std::int32_t VersionCodeNoPatch() const override { return 140; }
    void ReinitObjects() override {}
    void ReloadVistara() override {}
    void ReloadAudioSwitches() override {}
    void InvokePlacement(std::string_view) override {}
    void ReportSavesFailing() override {}
    bool IsSignInConflictSettled() const override { return true; }
    std::optional<std::string> LoadTextResource(std::string_view) override { return std::nullopt; }
    void LoadInitScene() override {}

private:
    std::filesystem::path folder_;
};

class Player final : public ISavePlayer {
public:
    void AcceptChanges() override {}
    bool FirstRun() const override { return false; }
    void SetSaveTs(Corvella::UtcTime) override {}
    void LoadSave() override {}
    std::int32_t LastWonLevel() const override { return 412; }
    std::string OriginalUid() const override { return "uid"; }
    bool IsUserMigrated() const override { return false; }
    std::int32_t Avatar() const override { return 0; }
};

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tillora_bench_save_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The JSON text of the same save (the timestamp is a fixed-width number either way).
const std::string& SaveJson() {
    static const std::string json = [] {
        JsonTreeMap tree;
        tree["player"] = PlayerState();
        tree["ts"] = std::int64_t{638'412'345'678'901'234};
        return AppTools::ToJsonText(tree);
    }();
    return json;
}

// The console stays out of the figures.
class SilentLog final : public Corvella::Engine::ILogHandler {
public:
    void LogFormat(Corvella::Engine::LogType, const Corvella::Engine::Object*, std::string_view,
                   std::span<const std::string>) override {}
    void LogException(std::exception_ptr, const Corvella::Engine::Object*) override {}
};

void BM_SaveManager_FullLocalSave(benchmark::State& state) {
    const Corvella::Engine::LogHandlerScope silent(std::make_shared<SilentLog>());
    SaveManager::INITIALIZING = false;
    auto manager = std::make_shared<SaveManager>(std::make_shared<Shell>(Folder()), std::make_shared<Player>(), nullptr,
                                                 nullptr, Corvella::SystemClock::Shared());
    manager->Init();
    auto saveable = std::make_shared<PlayerSaveable>();
    manager->Register(saveable);
    for (auto _ : state) {
        state.PauseTiming();
        saveable->Prepare();
        state.ResumeTiming();
        manager->Save(false, {}, true);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
    state.counters["json_bytes"] = static_cast<double>(SaveJson().size());
}
BENCHMARK(BM_SaveManager_FullLocalSave)->Unit(benchmark::kMillisecond);

void BM_RawZlib_GzipOfTheSameBytes(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Testing::RawGzip(SaveJson()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_RawZlib_GzipOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_RawZlib_GzipWrittenWithOneFsync(benchmark::State& state) {
    const std::string path = (Folder() / "raw.gz").string();
    for (auto _ : state) {
        const std::string bytes = Testing::RawGzip(SaveJson());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_RawZlib_GzipWrittenWithOneFsync)->Unit(benchmark::kMillisecond);

} // namespace
