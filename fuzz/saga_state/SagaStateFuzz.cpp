// The saga's outside input, two texts split at a 0x1E byte: the feature state saved in the player's feature states
// ({lvl, ted, tsl, tc, ltc, tpc, lsto}), then a "saga" data set (none: the built-in one). Any state reads or is
// refused with a reason, and once read it writes and reads back the same, with no value out of range. A feature
// started on it over the data set (off when the set does not read; the built-in one gated on) keeps a level of 0 or
// more; its periodic step, a won saga level, a replay of it and a restart over the save pay each level reward at most
// once, and what it saves reads back as its state.

#include "FuzzSupport.h"

#include "support/BuildPaths.h"
#include "tests/features/framework/FrameworkTestSupport.h"

#include "events/saga/SagaFeature.h"
#include "events/saga/SagaState.h"
#include "player/skus/SkuId.h"

#include "framework/json/FieldBasedJson.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

const std::string& BuiltInRecord() {
    static const std::string text = [] {
        std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "saga.json");
        std::stringstream read;
        read << file.rdbuf();
        return read.str();
    }();
    return text;
}

bool InRange(const SagaState& state) {
    return state.lvl >= 0 && state.tsl >= 0 && state.tpc >= 0 && state.lsto >= -1;
}

void CheckState(const std::string& text) {
    try {
        const SagaState read = ReadSagaState(text);
        Fuzz::Check(InRange(read), "a state read with a value out of range");
        Fuzz::Check(WriteSagaState(ReadSagaState(WriteSagaState(read))) == WriteSagaState(read),
                    "a state written did not read back the same");
    } catch (const std::exception& refused) {
        Fuzz::Check(refused.what()[0] != '\0', "a refusal without a reason");
        Fuzz::Refused(refused);
    }
}

// `gated`: the record gated on for everyone (the built-in one names no gate while the saga is off in the game).
void CheckFeature(const std::string& state, const std::string& record, bool gated) {
    Features::Testing::FrameworkFixture fixture;
    std::optional<SagaConfig> config;
    try {
        config = Json::FieldBased::FromJson<SagaConfig>(record);
    } catch (const std::exception&) {
        // The provider hands over no saga record: the feature stays off.
    }
    if (config) {
        if (gated) {
            config->sg = Segments::LogicGate::Or;
            config->s = std::vector<std::int32_t>{0};
        }
        fixture.records->Set("saga", *config);
    }
    fixture.player->SetLevel(25);
    fixture.player->Features().SetValue(SagaFeature::FeatureTag, state);
    auto start = [&] {
        auto feature = Features::AbstractFeature::Create<SagaFeature>(fixture.Context(), nullptr, nullptr,
                                                                      Features::FeatureOptions{});
        fixture.Pump(feature->InitializeAsync({}));
        return feature;
    };
    auto feature = start();
    Fuzz::Check(feature->Level() >= 0, "a negative saga level");
    fixture.clock->Advance(std::chrono::hours(3));
    feature->Step();
    const std::int32_t level = feature->Level();
    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    const auto funnel = feature->MakeFunnel("LevelCompleted");
    SkuBundle reward;
    const bool on = feature->IsInitializedAndEnabled();
    if (level < std::numeric_limits<std::int32_t>::max()) {
        Fuzz::Check(feature->CompleteLevel(level + 1, funnel, reward) == on, "a new saga level was not stored");
        Fuzz::Check(feature->Level() == (on ? level + 1 : level), "the won level is not the feature's level");
    }
    const std::int64_t paid = fixture.player->Inventory().GetAmount(SkuId::Coins) - coins;
    SkuBundle again;
    Fuzz::Check(!feature->CompleteLevel(feature->Level(), funnel, again) && again.IsEmpty(), "a replay paid");
    feature->Update();
    std::string saved;
    const bool found = fixture.player->Features().TryGetValue(SagaFeature::FeatureTag, saved);
    if (on) {
        Fuzz::Check(found, "nothing saved");
        Fuzz::Check(WriteSagaState(ReadSagaState(saved)) == WriteSagaState(feature->CurrentState()),
                    "the saved state is not the feature's");
    } else {
        Fuzz::Check(saved == state, "a feature that is off changed the saved state");
    }
    const std::int32_t won = feature->Level();
    feature.reset();
    feature = start();
    Fuzz::Check(!on || feature->Level() == won, "a restart lost the won level");
    Fuzz::Check(!feature->CompleteLevel(feature->Level(), funnel, again) && again.IsEmpty(),
                "a restart paid the level again");
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) - coins == paid, "coins paid twice");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\x1e', 2);
    const std::string state(parts[0]);
    CheckState(state);
    if (parts.size() == 2) {
        CheckFeature(state, std::string(parts[1]), false);
    } else {
        CheckFeature(state, BuiltInRecord(), true);
    }
    return 0;
}
