// One start of the picked pre-game boosters (PreGameBoosterController::GameStartedHandler) with all four picked,
// game logic only: the data holder's links checked, each booster prepared for the screen and used (a logic
// object that ends at once, so the next start finds nothing running), the running count and one
// BoosterUsedMessage per booster. The level screen runs it once per new level, when the board is ready.
// "allocs" counts the heap allocations per start on the calling thread.

#include "common/AllocationCounter.h"
#include "common/BenchRuntime.h"
#include "player/profile/ProfileTestSupport.h"

#include "framework/app/IMessenger.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using Tillora::SkuId;

class QuietHint final : public Lexiweave::AHint, public Lexiweave::IPreGameBoosterHint {
public:
    explicit QuietHint(SkuId sku) : AHint(Lexiweave::HintData{sku}, nullptr) {}
    void InitBooster(const Lexiweave::PreGameBoostersDataHolderComponent& holder) override {
        benchmark::DoNotOptimize(holder.AntsParent());
    }
    void Use(const Lexiweave::HintOptions*) override { End(); }
    void End() override { NotifyHintEnded(Data().hintType); }
};

class DroppingMessenger final : public IMessenger {
public:
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    void Send(const MessageEnvelope& message, const std::string&) override { benchmark::DoNotOptimize(&message); }
    void Reset() override {}
};

void BM_GameStartedHandlerWithFourPicks(benchmark::State& state) {
    Engine::EngineRuntime runtime(Bench::RuntimeOptions("pregame"));
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    Lexiweave::PreGameBoostersDataHolderComponent& holder =
        Lexiweave::PreGameBoostersDataHolderComponent::FindOrCreate(*screen);
    Tillora::Testing::ProfileFixture profile;
    profile.profile->Initialize(profile.record);

    Lexiweave::PreGameBoosterAssets assets;
    const SkuId four[] = {SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks};
    for (SkuId sku : four) {
        assets.PreGameBoosters.push_back([sku] { return std::make_shared<QuietHint>(sku); });
        profile.record->Inventory().Add(Tillora::SkuItem(static_cast<std::uint16_t>(sku), 1), "Bench", "bench", nullptr,
                                        Tillora::SkuTransactionFlags::None, 0);
    }
    Lexiweave::PreGameBoosterControllerServices services;
    services.Player = std::shared_ptr<Tillora::Player>(std::shared_ptr<void>(), profile.profile.get());
    services.DataHolder = [&holder] { return &holder; };
    services.Messenger = std::make_shared<DroppingMessenger>();
    auto controller = std::make_shared<Lexiweave::PreGameBoosterController>(std::move(assets), std::move(services));
    controller->Init();
    for (SkuId sku : four) {
        bool picked = false;
        controller->PreGameBoostersPick(sku, true, picked);
    }
    std::uint64_t allocations = 0;
    std::int64_t starts = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::ThreadAllocationCount();
        controller->GameStartedHandler();
        allocations += Bench::ThreadAllocationCount() - before;
        ++starts;
        benchmark::DoNotOptimize(controller->ActivePregameBoostersCount());
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(starts ? starts : 1);
}

} // namespace

BENCHMARK(BM_GameStartedHandlerWithFourPicks);
