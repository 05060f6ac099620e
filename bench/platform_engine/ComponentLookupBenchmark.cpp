// Component lookups on one object of eight components (its transform and seven parts of seven types), against a
// plain loop over a vector of eight pointers that finds the wanted one by address, the floor of any lookup (and
// the same loop listing what it finds into a buffer, the floor of the lookups that list). The
// wanted part is the last one, so every lookup goes over all eight; "Interface" asks for a type the last part
// implements beside Component (a cross cast), "Absent" for a type none of them is. "DynamicCastLoop" is the
// lookup as a dynamic_cast per component, what GetComponent<T> cost before the engine kept a type key per
// component. GetComponents returns a new list (one allocation when it finds something); ForEachComponent visits
// and GetComponents into a buffer the caller keeps allocate nothing. "allocs" counts the heap allocations per lookup.

#include "common/AllocationCounter.h"
#include "common/BenchRuntime.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

class IProbe {
public:
    virtual ~IProbe() = default;
    virtual int Probe() const = 0;
};

class Absent : public Component {};

template <int N> class Part : public Component {
public:
    Part() = default;
    Part(const Part&) = default;
};

// The interface comes first, so that it does not share the part's address.
class ProbePart : public IProbe, public Component {
public:
    ProbePart() = default;
    ProbePart(const ProbePart&) = default;
    int Probe() const override { return 7; }
};

class EightComponents {
public:
    EightComponents() : runtime_(Bench::RuntimeOptions("platform_engine_lookups")) {
        go_ = GameObject::Create("holder");
        go_->AddComponent<Part<1>>();
        go_->AddComponent<Part<2>>();
        go_->AddComponent<Part<3>>();
        go_->AddComponent<Part<4>>();
        go_->AddComponent<Part<5>>();
        go_->AddComponent<Part<6>>();
        last_ = go_->AddComponent<ProbePart>();
    }
    GameObject& Object() { return *go_; }
    ProbePart* Last() { return last_; }

private:
    EngineRuntime runtime_;
    GameObject* go_ = nullptr;
    ProbePart* last_ = nullptr;
};

// Runs `lookup` per iteration and reports the allocations it made.
template <typename Lookup> void Measure(benchmark::State& state, Lookup&& lookup) {
    const auto before = Bench::ThreadAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup());
    }
    const auto allocations = Bench::ThreadAllocationCount() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_PlainLoopOverEightPointers(benchmark::State& state) {
    EightComponents object;
    std::vector<Component*> pointers;
    for (std::size_t i = 0; i < object.Object().ComponentCount(); ++i) {
        pointers.push_back(object.Object().GetComponentAt(i));
    }
    Component* wanted = object.Last();
    Measure(state, [&]() -> Component* {
        benchmark::DoNotOptimize(wanted);
        for (Component* c : pointers) {
            if (c == wanted) {
                return c;
            }
        }
        return nullptr;
    });
}
BENCHMARK(BM_PlainLoopOverEightPointers);

// The floor of a lookup that lists what it finds: the same loop into a buffer kept between calls.
void BM_PlainLoopOverEightPointersIntoBuffer(benchmark::State& state) {
    EightComponents object;
    std::vector<Component*> pointers;
    for (std::size_t i = 0; i < object.Object().ComponentCount(); ++i) {
        pointers.push_back(object.Object().GetComponentAt(i));
    }
    Component* wanted = object.Last();
    std::vector<Component*> buffer;
    Measure(state, [&] {
        benchmark::DoNotOptimize(wanted);
        buffer.clear();
        for (Component* c : pointers) {
            if (c == wanted) {
                buffer.push_back(c);
            }
        }
        return buffer.size();
    });
}
BENCHMARK(BM_PlainLoopOverEightPointersIntoBuffer);

template <typename T> T* DynamicCastLoop(const GameObject& go) {
    for (std::size_t i = 0, count = go.ComponentCount(); i < count; ++i) {
        if (auto* found = dynamic_cast<T*>(go.GetComponentAt(i))) {
            return found;
        }
    }
    return nullptr;
}

void BM_DynamicCastLoop(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return DynamicCastLoop<ProbePart>(object.Object()); });
}
BENCHMARK(BM_DynamicCastLoop);

void BM_DynamicCastLoopInterface(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return DynamicCastLoop<IProbe>(object.Object()); });
}
BENCHMARK(BM_DynamicCastLoopInterface);

void BM_GetComponent(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return object.Object().GetComponent<ProbePart>(); });
}
BENCHMARK(BM_GetComponent);

void BM_GetComponentInterface(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return object.Object().GetComponent<IProbe>(); });
}
BENCHMARK(BM_GetComponentInterface);

void BM_GetComponentAbsent(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return object.Object().GetComponent<Absent>(); });
}
BENCHMARK(BM_GetComponentAbsent);

// The list form returns a new vector: one allocation whenever it finds something.
void BM_GetComponents(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return object.Object().GetComponents<ProbePart>().size(); });
}
BENCHMARK(BM_GetComponents);

void BM_GetComponentsInterface(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] { return object.Object().GetComponents<IProbe>().size(); });
}
BENCHMARK(BM_GetComponentsInterface);

// The forms that allocate nothing: a visit per component found, and a buffer the caller keeps.
void BM_ForEachComponent(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] {
        ProbePart* found = nullptr;
        object.Object().ForEachComponent<ProbePart>([&found](ProbePart& part) { found = &part; });
        return found;
    });
}
BENCHMARK(BM_ForEachComponent);

void BM_ForEachComponentInterface(benchmark::State& state) {
    EightComponents object;
    Measure(state, [&] {
        IProbe* found = nullptr;
        object.Object().ForEachComponent<IProbe>([&found](IProbe& probe) { found = &probe; });
        return found;
    });
}
BENCHMARK(BM_ForEachComponentInterface);

void BM_GetComponentsIntoBuffer(benchmark::State& state) {
    EightComponents object;
    std::vector<IProbe*> buffer;
    Measure(state, [&] {
        object.Object().GetComponents<IProbe>(buffer);
        return buffer.size();
    });
}
BENCHMARK(BM_GetComponentsIntoBuffer);

} // namespace
