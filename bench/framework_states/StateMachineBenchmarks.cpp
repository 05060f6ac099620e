// State switches through a machine: every switch takes commands and a context from their pools and gives
// them back. Figures only.

#include "framework/core/MainThreadQueue.h"
#include "framework/core/Task.h"
#include "framework/logging/NullLogger.h"
#include "framework/states/Commands.h"
#include "framework/states/StateContext.h"
#include "framework/states/StateFactory.h"
#include "framework/states/StateMachine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Corvella::States {
namespace {

// Times whole runs of state switches and the making of a single command. BM_StateSwitches starts a
// root machine whose first command goes to HopState, then pumps the main thread queue until the
// root's task completes. Each HopState run lowers a shared counter and returns the command that
// decides the next switch. BM_CommandFromPool makes a command and lets it go without running it.
struct Count {
    // Copies of Count share this one int, so the decrement in one HopState is what the next one
    // sees.
    std::shared_ptr<int> remaining;
};

// Goes to itself until the count runs out, then goes back.
class HopState final : public IState {
public:
    explicit HopState(Count count) : count_(std::move(count)) {}
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext>, CancellationToken) override {
        // With a count of 10, nine runs leave 9 down to 1 and hop again, and the tenth leaves 0
        // and goes back. The pointer must not be null here.
        if (--*count_.remaining > 0) {
            return Task<CommandPtr>::FromResult(Commands::GoTo<HopState>(count_));
        }
        return Task<CommandPtr>::FromResult(Commands::GoBack());
    }

private:
    Count count_;
};

class BenchRootState final : public StateMachine {
public:
    BenchRootState(std::shared_ptr<IInitializeContext> context, CommandPtr first)
        : StateMachine(std::move(context), {std::move(first)}, nullptr) {}
};

void BM_StateSwitches(benchmark::State& state) {
    MainThreadQueue queue;
    SynchronizationContextScope scope(&queue);
    auto factory = std::make_shared<StateFactory>();
    factory->Add<HopState, Count>([](const std::shared_ptr<IInitializeContext>&, const Count& count) {
        return std::make_shared<HopState>(count);
    });
    auto services = std::make_shared<ServiceRegistry>();
    services->Add<Logging::ILoggerFactory>(Logging::NullLoggerFactory::Instance());
    services->Add<IStateFactory>(std::static_pointer_cast<IStateFactory>(factory));
    const auto switches = state.range(0);

    for (auto _ : state) {
        Count count{std::make_shared<int>(static_cast<int>(switches))};
        auto context = StateContext::Create(typeid(BenchRootState), services);
        auto root = std::make_shared<BenchRootState>(context, Commands::GoTo<HopState>(count));
        auto task = root->Execute(context, {});
        while (!task.IsCompleted()) {
            queue.Pump();
        }
        benchmark::DoNotOptimize(task.Result());
        context->Dispose();
    }
    state.SetItemsProcessed(state.iterations() * switches);
}
BENCHMARK(BM_StateSwitches)->Arg(10)->Arg(1000);

void BM_CommandFromPool(benchmark::State& state) {
    for (auto _ : state) {
        // The empty Count holds a null pointer, which is fine only because this command is never
        // executed.
        auto command = Commands::GoTo<HopState>(Count{});
        benchmark::DoNotOptimize(command.get());
    }
}
BENCHMARK(BM_CommandFromPool);

} // namespace
} // namespace Corvella::States
