// The collections' saved states and records as a start reads them: any text of the album's, the events' or the wild
// cards' saved state (and any text of their three records, the built-in ones when it does not read) starts the three
// features without an error escaping; a level's items are committed once; every waiting reward is paid at most once
// (a second collection pays nothing); the wild-card currency is never negative and below the price once collected;
// and what each feature then saves restores the same state. Then a spawn-rule text (rules of three numbers, asked for
// any level) and a pause-interval text (one time per comma part, or none).
//
// Input: the album state, the events' state, the wild cards' state, the album record, the events' record, the wild
// cards' record, the spawn rules, the pause intervals, separated by NUL bytes.

#include "FuzzSupport.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include "challenges/collections/CollectionsExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// The record's text when it reads as the record, else the built-in one.
template <typename TRecord> std::string RecordOr(std::string_view text, const char* builtIn) {
    try {
        (void)Json::FieldBased::FromJson<TRecord>(std::string(text));
        return std::string(text);
    } catch (const std::exception& error) {
        Fuzz::Refused(error);
        return builtIn;
    }
}

void RunGame(const std::vector<std::string_view>& parts) {
    const std::string album = RecordOr<CollectionsConfig>(parts[3], Testing::AlbumTestConfig);
    const std::string events = RecordOr<CollectionEventsConfig>(parts[4], Testing::EventsTestConfig);
    const std::string cards = RecordOr<CollectionsWildCardsConfig>(parts[5], Testing::WildCardsTestConfig);
    Testing::CollectionsWorld world(album.c_str(), events.c_str(), cards.c_str());
    world.player->Features().SetValue("Collections", std::string(parts[0]));
    world.player->Features().SetValue("CollectionEvents", std::string(parts[1]));
    world.player->Features().SetValue("CollectionsWildCards", std::string(parts[2]));
    world.Start();
    const auto funnel = world.MakeFunnel("fuzz");

    if (const auto event = world.Event()) {
        const std::int32_t before = event->CollectedItems();
        const auto level = event->Transactions().BeginTransaction("Level", funnel);
        event->AddItems(2, "Level", funnel);
        const bool open = event->TemporaryItems() == 2;
        level->Commit();
        Fuzz::Check(event->TemporaryItems() == 0, "a committed level's items still open");
        Fuzz::Check(!open || event->CollectedItems() >= before, "a commit lost items");
        std::vector<CollectionEventsReward> rewards;
        event->TryCollectReward(funnel, rewards);
        std::shared_ptr<CollectionsCampaign> collection;
        event->TryGetCollectionsCampaign(collection);
        world.helper->HandDuplicates(rewards, collection.get(), funnel);
        const std::int64_t coins = world.Amount(SkuId::Coins);
        Fuzz::Check(!event->TryCollectReward(funnel, rewards), "a milestone paid twice");
        Fuzz::Check(world.Amount(SkuId::Coins) == coins, "a second collection paid");
    }
    for (const auto& collection : world.album->ActiveCampaigns()) {
        std::shared_ptr<const SkuBundle> reward;
        collection->TryCollectReward(funnel, reward);
        const std::int64_t coins = world.Amount(SkuId::Coins);
        Fuzz::Check(!collection->TryCollectReward(funnel, reward), "a collection paid twice");
        Fuzz::Check(world.Amount(SkuId::Coins) == coins, "a second collection reward paid");
    }
    if (const auto wildCards = world.Cards()) {
        Fuzz::Check(wildCards->CollectedCurrency() >= 0, "a negative currency restored");
        std::shared_ptr<const SkuBundle> reward;
        if (wildCards->TryCollectReward(funnel, reward)) {
            Fuzz::Check(wildCards->CollectedCurrency() >= 0 &&
                            wildCards->CollectedCurrency() < std::max(wildCards->WildCardPrice(), 1),
                        "a whole price left after the wild cards were taken");
        }
    }

    // What each feature saves now, a later start restores the same.
    world.album->StoreState();
    world.events->StoreState();
    world.wildCards->StoreState();
    const std::string savedAlbum = world.Stored(*world.album);
    const std::string savedEvents = world.Stored(*world.events);
    const std::string savedCards = world.Stored(*world.wildCards);
    Testing::CollectionsWorld again(album.c_str(), events.c_str(), cards.c_str());
    again.player->Features().SetValue("Collections", savedAlbum);
    again.player->Features().SetValue("CollectionEvents", savedEvents);
    again.player->Features().SetValue("CollectionsWildCards", savedCards);
    again.Start();
    again.album->StoreState();
    again.events->StoreState();
    again.wildCards->StoreState();
    Fuzz::Check(again.Stored(*again.album) == savedAlbum || savedAlbum.empty(), "the album restores otherwise");
    Fuzz::Check(again.Stored(*again.wildCards) == savedCards || savedCards.find("\"dc\":0") != std::string::npos ||
                    savedCards.empty(),
                "the wild cards restore otherwise");
    // An event over (expired or fully collected) is settled by the later start and runs afresh.
    const auto& first = world.events->ActiveCampaign();
    const bool over = first && (first->IsExpired() || first->IsCollected());
    Fuzz::Check(over || !first || !again.events->ActiveCampaign() ||
                    again.events->ActiveCampaign()->CollectedItems() == first->CollectedItems(),
                "the event restores otherwise");
}

void RunTexts(std::string_view spawn, std::string_view pauses) {
    for (const auto& rule : CollectionEventsItemsSpawnTrigger::ParseRules(spawn)) {
        (void)rule;
    }
    Testing::CollectionsWorld world;
    Features::FeatureTriggerDto record;
    record.id = CollectionEventsCampaign::SpawnTriggerId;
    record.xs = std::string(spawn);
    CollectionEventsItemsSpawnTrigger trigger(record, world.player);
    for (const std::int32_t level : {0, 1, 2, 3, 7, 100, 2147483647, -2147483647 - 1}) {
        world.player->SetLevel(level);
        (void)trigger.TryUpdate();
    }
    if (const auto intervals = CollectionsCampaignExtensions::ParsePauseIntervals(pauses)) {
        Fuzz::Check(intervals->size() == static_cast<std::size_t>(std::count(pauses.begin(), pauses.end(), ',')) + 1,
                    "a pause time per comma part");
        (void)CollectionsCampaignExtensions::IsPaused(*intervals, world.clock->UtcNow());
        (void)CollectionsCampaignExtensions::TimeUntilPause(*intervals, world.clock->UtcNow());
    }
    (void)CollectionsCampaignExtensions::ReplacementSkuItem(pauses, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 8);
    // Fewer separators: the missing parts are empty.
    parts.resize(8);
    RunGame(parts);
    RunTexts(parts[6], parts[7]);
    return 0;
}
