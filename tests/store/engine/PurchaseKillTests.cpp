// A child process buys the pack in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file) and is killed: at random moments from a fixed seed, and right after each step of a
// purchase. After every restart each charge of the store is granted exactly once.

#include "store/engine/PurchaseTestSupport.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "player/tools/AppTools.h"
#include "save/SaveManager.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string_view>
#include <thread>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Store::Testing {
namespace {

namespace Save = Tillora::Save;

// The engine's console, kept quiet: its errors are counted (a save the game could not write would be one).
class QuietConsole final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string>) override {
        if (type == Engine::LogType::Error) {
            errors.emplace_back(format);
        }
    }
    void LogException(std::exception_ptr error, const Engine::Object*) override {
        errors.push_back(ExceptionMessage(error));
    }
    std::vector<std::string> errors;
};

class KillShell final : public Save::IApplicationShell {
public:
    explicit KillShell(std::filesystem::path folder) : folder_(std::move(folder)) {}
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

class KillSavePlayer final : public Save::ISavePlayer {
public:
    void AcceptChanges() override {}
    bool FirstRun() const override { return false; }
    void SetSaveTs(UtcTime) override {}
    void LoadSave() override {}
    std::int32_t LastWonLevel() const override { return 1; }
    std::string OriginalUid() const override { return "uid"; }
    bool IsUserMigrated() const override { return true; }
    std::int32_t Avatar() const override { return 0; }
};

// The player's coins and payments as the save's "player" member.
class PurchasesSaveable final : public Save::ISaveable {
public:
    explicit PurchasesSaveable(std::shared_ptr<Tillora::Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return Save::SaveManager::PlayerSaveId; }
    std::any Save(std::any*) override {
        Tillora::JsonTreeMap map;
        map["coins"] = player_->Inventory().GetSkuAmount(Tillora::SkuId::Coins);
        Tillora::JsonTreeList ids;
        for (const Tillora::PlayerPayment& payment : player_->Payments().Items()) {
            ids.emplace_back(payment.TransactionId());
        }
        map["payments"] = std::move(ids);
        return map;
    }
    void Load(const Json::JsonValue& member) {
        Tillora::Testing::SetBalance(*player_, Tillora::SkuId::Coins, member.at("coins").get<std::int64_t>());
        for (const Json::JsonValue& id : member.at("payments")) {
            player_->Payments().Add(Tillora::PlayerPayment(UtcTime{}, CoinsProduct, id.get<std::string>(),
                                                           Tillora::Decimal(), StorePage, CoinsOption, "", 0));
        }
    }

private:
    std::shared_ptr<Tillora::Player2> player_;
};

// Step (5): the save file, written durably; a save the start-up would only mark dirty is no save.
class DurableSaveWriter final : public IPurchaseSaveWriter {
public:
    explicit DurableSaveWriter(std::shared_ptr<Save::SaveManager> saves) : saves_(std::move(saves)) {}
    bool SaveNow() override {
        if (Save::SaveManager::INITIALIZING) {
            return false;
        }
        try {
            saves_->Save(false, {}, true);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    std::shared_ptr<Save::SaveManager> saves_;
};

std::filesystem::path LedgerOf(const std::filesystem::path& folder) {
    return folder / "data" / Billing::StoreLedger::FileName;
}

// One start of the game over the files of `folder`: the save read into the player, the store started (what it
// held open handled), ready to buy.
class FileGame {
public:
    explicit FileGame(const std::filesystem::path& folder) {
        Engine::EngineRuntimeOptions options;
        options.clock = world.clock;
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        std::filesystem::create_directories(folder / "private");
        Save::SaveManager::INITIALIZING = false;
        Save::SaveManager::DIRTY = false;
        saves = std::make_shared<Save::SaveManager>(std::make_shared<KillShell>(folder / "private"),
                                                    std::make_shared<KillSavePlayer>(), nullptr, world.players.appInfo,
                                                    world.clock);
        saves->Init();
        saves->Register(saveable);
        if (const std::optional<Json::JsonValue> member = saves->LoadSave(Save::SaveManager::PlayerSaveId)) {
            saveable->Load(*member);
        }
        world.managerPreferences = std::make_shared<EnginePurchasePreferences>();
        world.managerSaves = std::make_shared<DurableSaveWriter>(saves);
        game.ledgerFile = LedgerOf(folder);
        game.Start();
        Settle();
    }

    // Runs the store's answers and the main thread's posted work until nothing is left.
    void Settle() {
        for (int turn = 0; turn < 8; ++turn) {
            game.scheduler->RunDue();
            runtime->MainThreadContext().Pump();
        }
    }

    void BuyOne() {
        static_cast<void>(game.Buy(CoinsOption, "buy"));
        Settle();
    }

    PurchaseWorld world;
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<PurchasesSaveable> saveable = std::make_shared<PurchasesSaveable>(world.players.player);
    std::shared_ptr<Save::SaveManager> saves;
    StandInGame game{world, std::filesystem::path()};
};

[[noreturn]] void BuyUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt, int readyFd) {
    try {
        FileGame game(folder);
        if (killAt) {
            game.world.manager->SetStepHook([killAt](PurchaseStep step) {
                if (step == *killAt) {
                    std::raise(SIGKILL);
                }
            });
        }
        const char ready = 'r';
        if (::write(readyFd, &ready, 1) != 1) {
            ::_exit(2);
        }
        for (;;) {
            game.BuyOne();
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

struct Settled {
    std::int64_t coins = 0;
    std::size_t charges = 0;
    std::size_t open = 0;
    std::multiset<std::string> payments;
    std::multiset<std::string> charged;
};

// A restart: what the player holds and what the store charged once the start has handled what it held open.
Settled Restart(const std::filesystem::path& folder) {
    FileGame game(folder);
    Settled settled;
    settled.coins = game.world.Coins();
    for (const std::string& id : game.world.PaymentIds()) {
        settled.payments.insert(id);
    }
    for (const Billing::LedgerTransaction& transaction : Billing::StoreLedger::Load(LedgerOf(folder)).Transactions) {
        if (transaction.State != Billing::LedgerState::Deferred) {
            settled.charged.insert(transaction.Id);
            ++settled.charges;
        }
        settled.open += transaction.State == Billing::LedgerState::Open ? 1 : 0;
    }
    return settled;
}

TEST(PurchaseKillTest, KilledAtAnyMomentEveryChargeIsGrantedOnceAfterTheRestart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    // Kill points come from a fixed seed; where exactly they land depends on the machine, which is the point.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    std::bernoulli_distribution duringTheStart(0.25);

    struct Round {
        std::optional<PurchaseStep> step;
        bool random = false;
    };
    std::vector<Round> rounds;
    for (int step = static_cast<int>(PurchaseStep::PendingWritten); step <= static_cast<int>(PurchaseStep::Completed);
         ++step) {
        rounds.push_back(Round{.step = static_cast<PurchaseStep>(step), .random = false});
    }
    for (int i = 0; i < 40; ++i) {
        rounds.push_back(Round{.step = std::nullopt, .random = true});
    }
    // A kill at a step from the delivery on comes after the store charged, so every such round adds a charge
    // whatever the machine's speed; the random rounds' share depends on it and is not counted on.
    const auto chargedSteps = static_cast<std::size_t>(static_cast<int>(PurchaseStep::Completed) -
                                                       static_cast<int>(PurchaseStep::Delivered) + 1);
    std::size_t chargesAfterTheSteps = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const Round& r = rounds[round];
        SCOPED_TRACE("round " + std::to_string(round) +
                     (r.step ? " at step " + std::to_string(static_cast<int>(*r.step)) : " at random"));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            BuyUntilKilled(folder.Path(), r.step, fds[1]);
        }
        ::close(fds[1]);
        if (r.random) {
            if (!duringTheStart(random)) {
                char ready = 0;
                static_cast<void>(::read(fds[0], &ready, 1));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);

        const Settled settled = Restart(folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.coins, CoinsOfThePack * static_cast<std::int64_t>(settled.charges));
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        if (!r.random) {
            chargesAfterTheSteps = settled.charges;
        }
    }
    EXPECT_GE(chargesAfterTheSteps, chargedSteps) << "the children bought";
    EXPECT_EQ(console->errors, std::vector<std::string>{}) << "the restarts wrote every file";
}

} // namespace
} // namespace Corvella::Store::Testing
