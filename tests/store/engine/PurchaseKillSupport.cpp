/*
 * Runs a shop whose coins, payments, feature state and store ledger live in files under one
 * folder, so a second game built over that folder picks up what a killed one left. The constructor
 * loads the save before the shop starts, since the start may already finish purchases against that
 * state. Purchases then run on the caller's thread, with Settle draining the queued work.
 * Afterwards ReadSettled compares two independent sources: the player in memory and the ledger on
 * disk. The last functions equip a world for feature tests with an extra page, services and a
 * context.
 */
#include "store/engine/PurchaseKillSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "platform/billing/BillingAnswers.h"
#include "player/tools/AppTools.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Store::Testing {

namespace Save = Tillora::Save;

namespace {

// Gives the save manager a real private folder; everything else is a fixed answer or does nothing,
// so a save or load has no effect outside that folder.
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

// Constant player facts for the save manager. The state that must survive a kill goes through
// PurchasesSaveable instead.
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

// Step (5): the save file, written durably; a save the start-up would only mark dirty is no save.
class DurableSaveWriter final : public IPurchaseSaveWriter {
public:
    explicit DurableSaveWriter(std::shared_ptr<Save::SaveManager> saves) : saves_(std::move(saves)) {}
    bool SaveNow() override {
        if (Save::SaveManager::INITIALIZING) {
            return false;
        }
        // A failed write becomes false rather than an exception, so the caller learns that the
        // purchase is not yet saved.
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

} // namespace

QuietConsole::~QuietConsole() = default;

void QuietConsole::LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                             std::span<const std::string>) {
    // Keeps the unformatted text of errors only; lower levels are dropped. The kill test expects
    // this list to be empty at its end.
    if (type == Engine::LogType::Error) {
        errors.emplace_back(format);
    }
}

void QuietConsole::LogException(std::exception_ptr error, const Engine::Object*) {
    errors.push_back(ExceptionMessage(error));
}

PurchasesSaveable::PurchasesSaveable(std::shared_ptr<Tillora::Player2> player, std::vector<std::string> featureKeys)
    : player_(std::move(player)), featureKeys_(std::move(featureKeys)) {}

PurchasesSaveable::~PurchasesSaveable() = default;

// Must be the id that FileGame passes to LoadSave, or a restart would not find what was saved.
std::string PurchasesSaveable::SaveId() const {
    return Save::SaveManager::PlayerSaveId;
}

// Takes a fresh snapshot of the player at each call. Of a payment only the transaction id is kept,
// which is enough to match it against the ledger.
std::any PurchasesSaveable::Save(std::any*) {
    Tillora::JsonTreeMap map;
    map["coins"] = player_->Inventory().GetSkuAmount(Tillora::SkuId::Coins);
    Tillora::JsonTreeList ids;
    for (const Tillora::PlayerPayment& payment : player_->Payments().Items()) {
        ids.emplace_back(payment.TransactionId());
    }
    map["payments"] = std::move(ids);
    Tillora::JsonTreeMap features;
    for (const std::string& key : featureKeys_) {
        std::string text;
        // A feature without state is left out rather than saved as empty text, so after a load it
        // still has no value.
        if (player_->Features().TryGetValue(key, text)) {
            features[key] = text;
        }
    }
    map["features"] = std::move(features);
    return map;
}

// Expects a newly built player, because payments are added to the list and not replaced. Coins and
// payments are required, and at() throws without them; features may be absent.
void PurchasesSaveable::Load(const Json::JsonValue& member) {
    Tillora::Testing::SetBalance(*player_, Tillora::SkuId::Coins, member.at("coins").get<std::int64_t>());
    for (const Json::JsonValue& id : member.at("payments")) {
        // Only the id comes from the save; the other fields are fixed fillers, so checks on a
        // restarted game can rely on the id alone.
        player_->Payments().Add(Tillora::PlayerPayment(UtcTime{}, CoinsProduct, id.get<std::string>(),
                                                       Tillora::Decimal(), StorePage, CoinsOption, "", 0));
    }
    if (const auto features = member.find("features"); features != member.end()) {
        for (const auto& [key, text] : features->items()) {
            player_->Features().SetValue(key, text.get<std::string>());
        }
    }
}

// The one place that forms this path, so the game writes the same ledger that ReadSettled reads.
std::filesystem::path LedgerOf(const std::filesystem::path& folder) {
    return folder / "data" / Billing::StoreLedger::FileName;
}

// The order matters: the engine runtime with its folders, then the save manager, then the loaded
// state, then the purchase manager's file-backed preferences and saves, and only then the start.
FileGame::FileGame(const std::filesystem::path& folder, FileGameOptions options)
    : saveable(std::make_shared<PurchasesSaveable>(world.players.player, std::move(options.featureKeys))) {
    Engine::EngineRuntimeOptions engine;
    engine.clock = world.clock;
    engine.random = std::make_shared<SeededRandom>(7);
    engine.persistentDataPath = folder / "data";
    engine.temporaryCachePath = folder / "cache";
    engine.streamingAssetsPath = folder / "shipped";
    runtime = std::make_unique<Engine::EngineRuntime>(engine);
    std::filesystem::create_directories(folder / "private");
    // These flags are static and outlive a FileGame in the same process. A leftover INITIALIZING
    // would make every SaveNow return false.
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
    // The last chance to change the world: the save is loaded, but no purchase handling has
    // started.
    if (options.beforeStart) {
        options.beforeStart(world);
    }
    game.Start();
    Settle();
}

FileGame::~FileGame() = default;

// Work run by the scheduler may post to the main thread and the reverse, so one pass is not
// enough. Eight turns follow a chain of such handoffs; a longer one would need a higher count.
void FileGame::Settle() {
    for (int turn = 0; turn < 8; ++turn) {
        game.scheduler->RunDue();
        runtime->MainThreadContext().Pump();
    }
}

void FileGame::BuyOne(std::int32_t optionId) {
    static_cast<void>(game.Buy(optionId, "buy"));
    Settle();
}

void FileGame::BuyThrough(const std::function<Task<>()>& start) {
    // The answer is queued before the purchase starts, so it is there when the store asks.
    // Advancing by AnswerDelay then lets it arrive, while the local keeps the task alive.
    game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
    const Task<> purchase = start();
    game.Advance(StandInGame::AnswerDelay);
    Settle();
}

SettledPurchases ReadSettled(const FileGame& game, const std::filesystem::path& folder) {
    SettledPurchases settled;
    settled.coins = game.world.Coins();
    for (const std::string& id : game.world.PaymentIds()) {
        settled.payments.insert(id);
    }
    // Reads the file again instead of asking the running game, so it sees what a restart would
    // see.
    for (const Billing::LedgerTransaction& transaction : Billing::StoreLedger::Load(LedgerOf(folder)).Transactions) {
        // A deferred transaction is not charged yet and owes no goods. With one deferred, one open
        // and one in another state, charges is 2 and open is 1.
        if (transaction.State != Billing::LedgerState::Deferred) {
            settled.charged.insert(transaction.Id);
            ++settled.charges;
        }
        settled.open += transaction.State == Billing::LedgerState::Open ? 1 : 0;
    }
    return settled;
}

// Puts the page first in the list: {"pages":[A]} with page B becomes {"pages":[B,A]}. The base
// text must contain that opening exactly as spelled and hold at least one page, as a comma is
// always added.
void AddFeaturePage(PurchaseWorld& world, std::string_view pageJson) {
    std::string text = PurchasePagesText();
    const std::string_view pages = R"({"pages":[)";
    text.insert(text.find(pages) + pages.size(), std::string(pageJson) + ",");
    world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
    // Passes a plain pointer, so world.data has to keep the config alive, and a new config needs
    // another Reset.
    world.pages->Reset(world.data->pages.get());
}

std::shared_ptr<Logging::RecordingLoggerTarget> AddFeatureServices(ServiceRegistry& services,
                                                                   const PurchaseWorld& world) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
    // The serializer is a shared instance, so its pointer is built on an empty owner and never
    // deletes it.
    services.Add<Logging::ILoggerFactory>(factory)
        .Add<IObjectSerializer>(
            std::shared_ptr<IObjectSerializer>(std::shared_ptr<void>(), &JsonObjectSerializer::Instance()))
        .Add<IConfiguration>(std::make_shared<Features::Testing::EmptyConfiguration>())
        .Add<Segments::ISegmentQueryable>(std::make_shared<Features::Testing::FakeSegments>())
        .Add<Tillora::IPlayer>(world.players.player)
        .Add<Analytics::IAnalyticsProvider>(std::make_shared<Features::Testing::NoAnalytics>())
        .Add<Assets::IContentProvider>(std::make_shared<Features::Testing::NoContent>())
        .Add<Assets::IAssetProvider>(std::make_shared<Features::Testing::DownloadRecorder>())
        .Add<IClock>(world.clock);
    return recorder;
}

std::shared_ptr<Features::FeatureContext> FeatureContextOver(std::shared_ptr<ServiceRegistry> services,
                                                             std::shared_ptr<Data::IDataProvider> records,
                                                             const PurchaseWorld& world) {
    return std::make_shared<Features::FeatureContext>(
        std::move(services), std::move(records), std::make_shared<Features::Testing::PassThroughUrls>(),
        std::make_shared<Features::Testing::PassThroughUrls>(), std::make_shared<UtcTimeProvider>(world.clock),
        std::make_shared<StrongReferenceMessenger>());
}

// Runs the initialization to its end on a queue of its own. The scope is set before initialize is
// called, so continuations that capture the current context land in the queue pumped here, and it
// is undone before the queue is destroyed.
void InitializeAlone(const std::function<Task<>()>& initialize) {
    MainThreadQueue queue;
    SynchronizationContextScope scope(&queue);
    RunUntilComplete(initialize(), queue);
}

} // namespace Corvella::Store::Testing
