// Cost of taking a pooled list or string builder, using it briefly and giving it back, against allocating
// a fresh one each time.

#include "framework/common/ListPool.h"
#include "framework/common/StringBuilderPool.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Corvella;

// Each benchmark fills a container to the size given as its argument and passes the data pointer
// to DoNotOptimize, so the container's storage counts as used. Taking and giving back, or
// allocating and freeing, happen inside the timed loop.
void BM_ListPool_GetReturn(benchmark::State& state) {
    const auto items = static_cast<int>(state.range(0));
    auto& pool = ListPool<int>::Shared();
    for (auto _ : state) {
        auto list = ListPool<int>::Get(pool, items);
        for (int i = 0; i < items; ++i) {
            list->push_back(i);
        }
        benchmark::DoNotOptimize(list->data());
        // Ownership moves back to the pool, so the list must not be touched after this line.
        pool.Return(std::move(list));
    }
}
BENCHMARK(BM_ListPool_GetReturn)->Arg(8)->Arg(256)->Arg(4096);

void BM_ListPool_Scoped(benchmark::State& state) {
    const auto items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // No explicit return is needed: the list goes out of scope at the end of each pass, still
        // inside the timing.
        auto list = ListPool<int>::GetScoped(items);
        for (int i = 0; i < items; ++i) {
            list->push_back(i);
        }
        benchmark::DoNotOptimize(list->data());
    }
}
BENCHMARK(BM_ListPool_Scoped)->Arg(8)->Arg(256)->Arg(4096);

void BM_ListFresh(benchmark::State& state) {
    const auto items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<int> list;
        // The reserve is fixed, not the item count: 8 and 256 items fit the first allocation,
        // while 4096 make the vector grow several times.
        list.reserve(256);
        for (int i = 0; i < items; ++i) {
            list.push_back(i);
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListFresh)->Arg(8)->Arg(256)->Arg(4096);

void BM_StringBuilderPool_GetReturn(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    auto& pool = StringBuilderPool::Shared();
    for (auto _ : state) {
        // Unlike the list case, no size is passed in, so the pool is not told how long the text
        // will be.
        auto builder = StringBuilderPool::Get(pool);
        builder->append(length, 'x');
        benchmark::DoNotOptimize(builder->data());
        pool.Return(std::move(builder));
    }
}
BENCHMARK(BM_StringBuilderPool_GetReturn)->Arg(16)->Arg(1024)->Arg(4096)->Arg(8192);

void BM_StringBuilderFresh(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::string builder;
        // 16 characters fit this reserve. From 1024 up, the single append has to enlarge the
        // string, but only once, because it knows the full length.
        builder.reserve(256);
        builder.append(length, 'x');
        benchmark::DoNotOptimize(builder.data());
    }
}
BENCHMARK(BM_StringBuilderFresh)->Arg(16)->Arg(1024)->Arg(4096)->Arg(8192);

} // namespace
