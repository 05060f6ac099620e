// The seasonal quest's saved forms: the profile's quest record (JSON, or any text as a level text and as an items
// text) reads without an error escaping, its level number stays within its levels and its state within 0..3, and
// what it writes reads back the same; the record reloaded by the feature never pays twice.

#include "FuzzSupport.h"

#include "tests/events/seasonalquest/SeasonalQuestTestSupport.h"

#include "framework/json/JsonText.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void Record(const std::string& text) {
    Json::JsonValue json;
    try {
        json = Json::JsonValue::parse(text);
    } catch (const std::exception&) {
        return;
    }
    const auto quest = CurrentSeasonalQuest::FromJson(json, nullptr);
    const auto levels = static_cast<std::int32_t>(quest->Levels().size());
    Fuzz::Check(quest->CurrentLevelNumber() >= 0 && quest->CurrentLevelNumber() <= levels, "level number out of range");
    const auto state = static_cast<std::int32_t>(quest->CurrentState());
    Fuzz::Check(state >= 0 && state <= 3, "state out of range");
    static_cast<void>(quest->CollectableRewardsCount());
    static_cast<void>(quest->CanLevelUp());
    if (!quest->Quest()) {
        return;
    }
    const Json::JsonValue written = quest->ToJson();
    const auto again = CurrentSeasonalQuest::FromJson(written, nullptr);
    Fuzz::Check(again->ToJson() == written, "the written record did not read back the same");
}

void Texts(const std::string& text) {
    ClientSeasonalQuestLevel level;
    if (level.FromCsv(text) && !text.empty()) {
        ClientSeasonalQuestLevel again;
        Fuzz::Check(again.FromCsv(level.ToCsv()), "a written level text did not read");
        Fuzz::Check(again.ToCsv() == level.ToCsv(), "a written level text read back otherwise");
    }
    ItemsCollected items;
    items.FromCsv(text);
    ItemsCollected read;
    Fuzz::Check(read.FromCsv(items.ToCsv()), "a written items text did not read");
    Fuzz::Check(read.Items() == items.Items(), "a written items text read back otherwise");
}

void Feature(const std::string& text) {
    Testing::QuestFixture fixture;
    fixture.ConfigureQuests({Testing::TestQuest(1)}, {Testing::TestLevel(0, 2), Testing::TestLevel(1, 4)});
    fixture.AddBundles(2);
    try {
        fixture.host->saved = Json::JsonValue::parse(text);
    } catch (const std::exception&) {
        fixture.player->Features().SetValue("SeasonalQuest", text);
    }
    auto feature = fixture.StartFeature();
    const auto quest = feature->CurrentSeasonalQuestRecord();
    if (!quest) {
        return;
    }
    for (const auto& level : std::vector<ClientSeasonalQuestLevel>(quest->Levels())) {
        const std::int64_t before = fixture.CoinsHeld();
        const bool claimed = level.freeBoxCollected;
        quest->CollectLevel(SeasonalQuestLevelRewardType::Free, level.id, {});
        if (claimed) {
            Fuzz::Check(fixture.CoinsHeld() == before, "a claimed box paid again");
        }
    }
    feature->TryShowProgressionRv();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    Record(text);
    Texts(text);
    Feature(text);
    return 0;
}
