// Writing and reading a full player save object (500 task statuses over five farms, 200 variables, features,
// farm object states and payments): the profile's writer and its JSON text, and the text read back into a
// profile record; beside each, the bare JSON text write and parse of the same tree.

#include "player/profile/ProfileTestSupport.h"

#include "player/profile/PlayerInfo.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Json::JsonValue;
// The player record's task status, not the framework's status of a task (framework/core/TaskState.h).
using Tillora::TaskStatus;

struct FullProfile : Testing::ProfileFixture {
    FullProfile() {
        profile->Initialize(record);
        for (int i = 0; i < 200; ++i)
            profile->SetVarIntSafe("var" + std::to_string(i), i * 7);
        for (int farm = 0; farm < 5; ++farm) {
            auto& list = profile->Info().taskStatusesByFarm["farm" + std::to_string(farm)];
            for (int i = 0; i < 100; ++i) {
                TaskStatus status("group" + std::to_string(i / 10), "task" + std::to_string(i), i / 10,
                                  "farm" + std::to_string(farm));
                status.isCompleted = i % 3 == 0;
                status.isAvailable = !status.isCompleted;
                list.push_back(status);
            }
        }
        for (int i = 0; i < 100; ++i)
            profile->Info().AddVistaraSafe(StateData("obj" + std::to_string(i), i % 4));
        for (int i = 0; i < 20; ++i)
            record->Features().SetState("feature" + std::to_string(i), R"({"a":"it's",)" + std::to_string(i) + "}");
    }
};

void BM_PlayerSave_WriteText(benchmark::State& state) {
    FullProfile f;
    for (auto _ : state) {
        std::string text = Json::JsonText::Write(f.profile->Save(nullptr));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PlayerSave_WriteText);

void BM_RawJson_WriteText(benchmark::State& state) {
    FullProfile f;
    const JsonValue tree = f.profile->Save(nullptr);
    for (auto _ : state) {
        std::string text = Json::JsonText::Write(tree);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RawJson_WriteText);

void BM_PlayerSave_ReadText(benchmark::State& state) {
    FullProfile f;
    const std::string text = Json::JsonText::Write(f.profile->Save(nullptr));
    for (auto _ : state) {
        PlayerInfo info;
        info.LoadSave(Json::JsonText::Parse(text), PlayerInfo::LoadContext{});
        benchmark::DoNotOptimize(info.taskStatusesByFarm.size());
    }
}
BENCHMARK(BM_PlayerSave_ReadText);

void BM_RawJson_ParseText(benchmark::State& state) {
    FullProfile f;
    const std::string text = Json::JsonText::Write(f.profile->Save(nullptr));
    for (auto _ : state) {
        JsonValue tree = Json::JsonText::Parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
}
BENCHMARK(BM_RawJson_ParseText);

} // namespace
