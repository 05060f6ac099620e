#pragma once

// One start of the game over real files, as the kill tests run it: the engine's preferences, the billing
// stand-in's ledger and the save file (the player's coins, payments and the named feature states) in a folder,
// the save read into the player, the store started and what it held open handled; a start with the shop of one
// feature (ShopGame). The bodies are in PurchaseKillSupport.cpp (test_store_engine_support); the kill test's
// rounds over them in PurchaseKillRounds.h.

#include "store/engine/PurchaseTestSupport.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "save/SaveManager.h"

#include "features/framework/FeatureContext.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/core/Task.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvella::Store::Testing {

// The engine's console, kept quiet: its errors are counted (a save the game could not write would be one).
class QuietConsole final : public Engine::ILogHandler {
public:
    ~QuietConsole() override;
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string>) override;
    void LogException(std::exception_ptr error, const Engine::Object*) override;
    std::vector<std::string> errors;
};

// The player's coins, payments and the named feature states as the save's "player" member.
class PurchasesSaveable final : public Tillora::Save::ISaveable {
public:
    PurchasesSaveable(std::shared_ptr<Tillora::Player2> player, std::vector<std::string> featureKeys);
    ~PurchasesSaveable() override;
    std::string SaveId() const override;
    std::any Save(std::any*) override;
    void Load(const Json::JsonValue& member);

private:
    std::shared_ptr<Tillora::Player2> player_;
    std::vector<std::string> featureKeys_;
};

std::filesystem::path LedgerOf(const std::filesystem::path& folder);

struct FileGameOptions {
    // The feature states the save keeps beside the coins and the payments.
    std::vector<std::string> featureKeys;
    // Runs before the store starts (pages added, consumers made).
    std::function<void(PurchaseWorld&)> beforeStart;
};

class FileGame {
public:
    explicit FileGame(const std::filesystem::path& folder, FileGameOptions options = {});
    ~FileGame();

    // Runs the store's answers and the main thread's posted work until nothing is left.
    void Settle();
    void BuyOne(std::int32_t optionId = CoinsOption);
    // A purchase a feature starts itself (`start` asks the manager), answered "buy" and settled; its task is held
    // until then.
    void BuyThrough(const std::function<Task<>()>& start);

    PurchaseWorld world;
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<PurchasesSaveable> saveable;
    std::shared_ptr<Tillora::Save::SaveManager> saves;
    StandInGame game{world, std::filesystem::path()};
};

// What the player holds and what the store charged once a start has handled what it held open.
struct SettledPurchases {
    std::int64_t coins = 0;
    std::size_t charges = 0;
    std::size_t open = 0;
    std::multiset<std::string> payments;
    std::multiset<std::string> charged;
};
SettledPurchases ReadSettled(const FileGame& game, const std::filesystem::path& folder);

// The feature's own payment page (its JSON) put before the test's pages.
void AddFeaturePage(PurchaseWorld& world, std::string_view pageJson);

// The services a framework feature of a shop finds, over the world's player and clock: a logger recording its
// warnings (the recorder is returned), the JSON serializer, an empty configuration, segments, analytics, content and
// assets that answer nothing, and the clock. The shop adds what its feature needs besides.
std::shared_ptr<Logging::RecordingLoggerTarget> AddFeatureServices(ServiceRegistry& services,
                                                                   const PurchaseWorld& world);

// A framework feature's context over those services and the feature's records, on the world's clock.
std::shared_ptr<Features::FeatureContext> FeatureContextOver(std::shared_ptr<ServiceRegistry> services,
                                                             std::shared_ptr<Data::IDataProvider> records,
                                                             const PurchaseWorld& world);

// The feature's consumer of its page, registered between the manager's making and its start, as the game's
// composition does.
template <typename Page, typename Consumer>
void ConsumeBeforeStart(PurchaseWorld& world, Page page, std::shared_ptr<Consumer> consumer) {
    world.beforeInitialize = [page, consumer](EnginePurchaseManager& manager) { manager.SetConsumer(page, consumer); };
}

// A feature's initialization run to its end on a main-thread queue of its own (the game's start has none yet).
void InitializeAlone(const std::function<Task<>()>& initialize);

// A start of the game with the shop of one feature: `Shop(world)` is made over the world's player before the
// store starts (its page added, its consumer registered), and the save keeps `featureKeys` with the goods. A shop
// that keeps a part of the save of its own is made as `Shop(world, saves)`, to register and read it.
template <typename Shop> struct ShopGame {
    ShopGame(const std::filesystem::path& folder, std::vector<std::string> featureKeys)
        : game(folder, FileGameOptions{.featureKeys = std::move(featureKeys),
                                       .beforeStart = [this](PurchaseWorld& world) { MakeShop(world); }}) {}

    std::optional<Shop> shop;
    FileGame game;

private:
    // While `game` starts: its save manager is there, its store not yet.
    void MakeShop(PurchaseWorld& world) {
        if constexpr (std::is_constructible_v<Shop, PurchaseWorld&, Tillora::Save::SaveManager&>) {
            shop.emplace(world, *game.saves);
        } else {
            shop.emplace(world);
        }
    }
};

// The shop of the store's own pack: nothing besides the test's pages.
struct NoFeatureShop {
    explicit NoFeatureShop(PurchaseWorld&) {}
};

} // namespace Corvella::Store::Testing
