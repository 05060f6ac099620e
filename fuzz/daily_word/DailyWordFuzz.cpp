// The daily word puzzle's outside input. An input starting with "S" is a saved feature state: it is fetched
// over a fixed set of puzzles, and the state then written reads back into the same written state. Any other
// input is a configuration: initialized, then each current puzzle is played with the input's letters (typed,
// erased, revealed, submitted, completed, claimed, once more), and its saved state reads back the same.

#include "FuzzSupport.h"

#include "tests/dailypuzzle/DailyWordSupport.h"
#include "tests/player/state/PlayerTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void Configure(Testing::DailyWordWorld& world) {
    const std::int64_t today = world.Today();
    world.records->config->c.emplace();
    world.records->config->c->push_back(Testing::DailyWordRecord(1, today - 86400, today - 3600, "HELLO"));
    world.records->config->c->push_back(Testing::DailyWordRecord(2, today, today + 86400, "APPLE"));
    world.records->config->c->push_back(Testing::DailyWordRecord(3, today + 86400, today + 2 * 86400, "ROBOT"));
}

void CheckReadBack(Testing::DailyWordWorld& world, std::shared_ptr<DailyWordFeature>& feature) {
    feature->SaveFeatureState();
    const std::string written = world.SavedState();
    feature = world.Restart();
    feature->SaveFeatureState();
    // The fetch gives a state without a last played puzzle the one before the current: all else reads back.
    auto first = Json::FieldBased::FromJson<DailyWordFeatureState>(written);
    const auto again = Json::FieldBased::FromJson<DailyWordFeatureState>(world.SavedState());
    if (first.low == 0) {
        first.low = again.low;
    }
    Fuzz::Check(first == again, "a written state did not read back the same");
}

void Play(Testing::DailyWordWorld& world, std::shared_ptr<DailyWordFeature>& feature, std::string_view moves) {
    Testing::SetBalance(*world.player, SkuId::Hammer, 3);
    Testing::SetBalance(*world.player, SkuId::Coins, 500);
    std::shared_ptr<DailyWordItem> item;
    // The popup plays a puzzle once it has started.
    for (int puzzle = 0; puzzle < 3 && feature->TryGetCurrentItem(item) && item->IsActive(); ++puzzle) {
        item->InitCurrentLevel();
        feature->SetPlayed(*item);
        auto row = item->GetAttemptData();
        for (const char c : moves) {
            if (!row) {
                break;
            }
            std::optional<DailyWordCharData> cell;
            switch (c) {
            case '-':
                row->TryRemoveKey();
                row->IsWordComplete = row->CheckDailyWordAttemptComplete();
                break;
            case '#':
                if (item->TryRevealChar(*row, static_cast<std::int32_t>(row->Length() / 2), cell)) {
                    row->IsWordComplete = row->CheckDailyWordAttemptComplete();
                }
                break;
            case '+':
                if (item->CanUseOnceMore()) {
                    item->PurchaseTryOnceMore(nullptr);
                    row = item->GetAttemptData();
                }
                break;
            case '\n':
                if (!row->IsWordComplete) {
                    break;
                }
                row->IsWord = feature->CheckDailyWordAttemptIsValidWord(*row, item->Word());
                if (!row->IsWord) {
                    row = item->ResetCurrentAttempt();
                    break;
                }
                item->SetAttemptValid(*row);
                item->CheckDailyWordAttempt(*row);
                if (row->IsWordCorrect) {
                    feature->CompleteDailyWordLevel(item, true, nullptr, false, false);
                    std::shared_ptr<SkuBundle> reward;
                    feature->TryGiveReward(nullptr, reward);
                    row.reset();
                } else if (row->AttemptIndex + 1 >= item->Attempts()) {
                    feature->CompleteDailyWordLevel(item, false, nullptr, false, false);
                    row.reset();
                } else {
                    row = item->GetAttemptData();
                }
                break;
            default:
                if (row->TryAddKey(static_cast<char16_t>(static_cast<unsigned char>(c)))) {
                    row->IsWordComplete = row->CheckDailyWordAttemptComplete();
                    row->IsWord = feature->CheckDailyWordAttemptIsValidWord(*row, item->Word());
                    row->IsWordCorrect = item->CheckWordCorrect(*row);
                    feature->SaveDailyWordItemChanges(*item);
                }
                break;
            }
        }
        if (row) {
            feature->CompleteDailyWordLevel(item, false, nullptr, false, false);
        }
        Fuzz::Check(world.Balance(SkuId::Hammer) >= 0 && world.Balance(SkuId::Coins) >= 0, "a balance below 0");
        Fuzz::Check(item->UsedHammersCount() <= item->MaxHammers(), "more hammers than allowed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    Testing::DailyWordWorld world;
    if (!text.empty() && text.front() == 'S') {
        Configure(world);
        world.SetSavedState(std::string(text.substr(1)));
        auto feature = world.Start();
        CheckReadBack(world, feature);
        return 0;
    }
    // The configuration, then a line of moves after a NUL byte.
    const std::size_t split = text.find('\0');
    const std::string_view config = text.substr(0, split);
    const std::string_view moves = split == std::string_view::npos ? "PAPER\nHELLO\n#APPLE\n" : text.substr(split + 1);
    try {
        *world.records->config = Json::FieldBased::FromJson<DailyWordConfig>(config);
    } catch (const Exception&) {
        return 0;
    }
    auto feature = world.Start();
    world.Pump(feature->UpdateCurrentDictionary(5, "en"));
    Play(world, feature, moves);
    CheckReadBack(world, feature);
    return 0;
}
