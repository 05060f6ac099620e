// The seasonal quest's saved forms: the profile's quest record (JSON, or any text as a level text and as an items
// text) reads without an error escaping, its level number stays within its levels and its state within 0..3, and
// what it writes reads back the same; the record reloaded by the feature never pays twice. The season pass's saved
// state (its flag and the transactions whose team gift was made) reads without an error escaping, and a transaction
// it names makes no second gift.

#include "FuzzSupport.h"

#include "tests/events/seasonalquest/SeasonalQuestTestSupport.h"

#include "framework/json/JsonText.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/Product.h"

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

void PassState(const std::string& text) {
    Testing::QuestFixture fixture;
    SeasonalQuestDto quest = Testing::TestQuest(1);
    quest.team_gift_enabled = true;
    quest.team_gift_bundle = 900;
    fixture.ConfigureQuests({quest}, {Testing::TestLevel(0, 2)});
    fixture.host->bundles.emplace(900, Testing::Coins(20));
    fixture.host->inTeam = true;
    // A first start saves the quest; the second loads it with the pass state (a new quest would reset the pass).
    static_cast<void>(fixture.StartFeature());
    fixture.player->Features().SetValue("BramwellsPass", text);
    auto feature = fixture.StartFeature();
    const auto& pass = feature->Pass();
    static_cast<void>(pass->IsPass());
    Json::JsonValue json;
    try {
        json = Json::JsonValue::parse(text);
    } catch (const std::exception&) {
        return;
    }
    if (!json.is_object() || !json.contains("gifted") || !json["gifted"].is_array() || json["gifted"].empty() ||
        !json["gifted"][0].is_string() || json["gifted"][0].get<std::string>().empty() || !pass->IsPass()) {
        return;
    }
    const std::string transaction = json["gifted"][0].get<std::string>();
    if (!pass->WasGifted(transaction)) {
        return;
    }
    auto product = std::make_shared<Store::Product>(
        Store::ProductDefinition{.id = "p", .storeSpecificId = "p", .type = Store::ProductType::Consumable},
        std::nullopt);
    product->SetTransactionId(transaction);
    PurchaseResult result(product, nullptr, nullptr, std::string(BramwellsPassFeature::TeamGiftPayload), false);
    result.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 1)}));
    Fuzz::Check(pass->Consume(result), "a pass purchase was refused");
    Fuzz::Check(fixture.host->teamGifts.empty(), "a saved transaction made its team gift again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    Record(text);
    Texts(text);
    Feature(text);
    PassState(text);
    return 0;
}
