/*
 * Implements the fakes behind the seasonal quest tests and the fixture that joins them to a player
 * record. The fakes answer at once from public members, so a test scripts an outcome by setting a
 * field and reads back what was called. A quest can be built directly with MakeQuest, which wires
 * it to the host, inventory, segments and pass flag. It can also run through StartFeature, which
 * resolves the same objects from the service registry.
 */
#include "SeasonalQuestTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"
#include "player/record/PlayerTime.h"

#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Tillora::Testing {

QuestSegments::~QuestSegments() = default;
QuestRecords::~QuestRecords() = default;
FakeQuestHost::~FakeQuestHost() = default;

// Builds a new query from the current list, so a change to members shows in queries made
// afterwards.
std::shared_ptr<const Segments::ISegmentQuery> QuestSegments::Query() {
    std::vector<std::shared_ptr<const Segments::Segment>> all;
    for (const auto id : members) {
        all.push_back(Segments::Segment::FromValue(id, "", 0, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(all);
}

// The requested type is ignored and the tag alone decides. The result holds the shared pointer to
// the config, not a copy of it, so a reader has to cast to that exact pointer type. An unknown tag
// or a null record gives an empty value in a finished task.
Task<std::any> QuestRecords::GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) {
    if (tag == "seasonalQuests" && quests) {
        return Task<std::any>::FromResult(std::any(quests));
    }
    if (tag == "inGameCollectableItems" && items) {
        return Task<std::any>::FromResult(std::any(items));
    }
    return Task<std::any>::FromResult(std::any());
}

void FakeQuestHost::StoreQuest(Json::JsonValue record) {
    saved = std::move(record);
    ++stores;
}

void FakeQuestHost::AddUsedQuest(std::int32_t id) {
    // An id used twice is listed once, at its first place.
    if (std::find(used.begin(), used.end(), id) == used.end()) {
        used.push_back(id);
    }
}

std::shared_ptr<void> FakeQuestHost::HoldChanges() {
    // The hold lasts as long as the returned pointer: the guard's own destructor still runs when
    // the last shared_ptr<void> to it goes.
    return std::make_shared<Player2::ChangedGuard>(*player_);
}

std::optional<SkuBundle> FakeQuestHost::FindBundle(std::int32_t id) const {
    const auto found = bundles.find(id);
    if (found == bundles.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool FakeQuestHost::CanShowRewardedVideo(const std::string&, double& current) const {
    // The eCPM is set even when no video is ready.
    current = ecpm;
    return videoReady;
}

void FakeQuestHost::RunRewardedVideo(const std::string& placement, const std::string&, FunnelPtr,
                                     std::function<void()> reward, std::function<void()> unwatched) {
    videos.push_back(placement);
    // The callback runs before this call returns, and at most one of the two runs. An empty one is
    // passed over.
    if (videoWatched && reward) {
        reward();
    } else if (!videoWatched && unwatched) {
        unwatched();
    }
}

void FakeQuestHost::RunLowEcpmVideo(const std::string& placement, const std::string&, double, FunnelPtr,
                                    std::function<void()> reward, std::function<void()> skip) {
    lowEcpmVideos.push_back(placement);
    // Unlike the ordinary video, this one needs both callbacks set, as calling an empty
    // std::function throws.
    if (videoWatched) {
        reward();
    } else {
        skip();
    }
}

bool FakeQuestHost::RunInApp(std::int32_t id, FunnelPtr, std::function<void()> clicked) {
    inApps.push_back(id);
    // The click is kept for the test to fire when it wants; a second in-app replaces the one still
    // waiting.
    pendingClick = std::move(clicked);
    return true;
}

std::optional<std::string> FakeQuestHost::LoadPicture(const std::string& imageId, const std::string& address) {
    // Ids listed as missing fail to load; for others the address itself stands in for the loaded
    // picture.
    if (std::find(missingPictures.begin(), missingPictures.end(), imageId) != missingPictures.end()) {
        return std::nullopt;
    }
    return address;
}

bool FakeQuestHost::StoredClaim(std::int32_t levelId, SeasonalQuestLevelRewardType type) const {
    // Parses the stored record as a reload would, so a claim made in memory but not stored reads
    // as false. A level absent from the record also counts as unclaimed.
    auto quest = CurrentSeasonalQuest::FromJson(saved, nullptr);
    const ClientSeasonalQuestLevel* level = quest->TryGetQuestLevelByID(levelId);
    return level != nullptr && level->IsRewardClaimed(type);
}

SeasonalQuestDto TestQuest(std::int32_t id, std::int32_t segment) {
    SeasonalQuestDto quest;
    quest.id = id;
    quest.campaign_name = "Harvest";
    quest.segment = segment;
    quest.required_items_config = 1;
    // The tick count starts before the Unix epoch, so the epoch's share, converted to seconds, is
    // taken off to get Unix seconds.
    const std::int64_t now = PlayerTime::ToSeconds(TestNow()) - PlayerTime::UnixEpochTicks / PlayerTime::TicksPerSecond;
    quest.start_ts = now - 3600;
    quest.end_ts = now + 86400;
    return quest;
}

SeasonalQuestLevelDto TestLevel(std::int32_t id, std::int32_t required, std::int32_t questId) {
    SeasonalQuestLevelDto level;
    level.id = id;
    level.items_required = required;
    level.campaign_id = questId;
    // Bundle ids follow from the level id, so levels do not share them: level 2 gets free 30, pass
    // 31 and video 32. AddBundles uses the same formula and has to change with it.
    level.box_bundle = 10 + 10 * id;
    level.bramwells_box_bundle = 11 + 10 * id;
    level.rv_box_bundle = 12 + 10 * id;
    return level;
}

SkuBundle Coins(std::int64_t amount) {
    return SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount)};
}

QuestFixture::QuestFixture() {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    // The logger factory has to exist before it is registered below; the other services are
    // already built by their member initialisers.
    loggerFactory = factory;
    logs = recorder;
    logger = loggerFactory->CreateLogger("SeasonalQuest");
    services->Add<Logging::ILoggerFactory>(loggerFactory)
        .Add<IPlayer>(player)
        .Add<Segments::ISegmentQueryable>(segments)
        .Add<Data::IDataProvider>(records)
        .Add<IClock>(clock)
        .Add<ISeasonalQuestHost>(host);
}

QuestFixture::~QuestFixture() = default;

std::shared_ptr<CurrentSeasonalQuest> QuestFixture::MakeQuest(const std::vector<std::int32_t>& required) {
    std::vector<ClientSeasonalQuestLevel> levels;
    for (std::size_t i = 0; i < required.size(); ++i) {
        // The position becomes the level id: {2, 4} makes level 0 needing 2 and level 1 needing 4.
        levels.emplace_back(TestLevel(static_cast<std::int32_t>(i), required[i]));
    }
    SeasonalQuestRequiredItemDto item;
    item.id = 1;
    item.item_id = 1;
    item.weight = 100;
    auto quest = std::make_shared<CurrentSeasonalQuest>(TestQuest(), std::move(levels), item);
    // Set while no environment is attached, so this step cannot reach the host.
    quest->SetState(CurrentSeasonalQuestState::Active);
    SeasonalQuestEnvironment environment;
    environment.Host = host;
    // Points at the inventory but shares ownership of the player, which keeps the inventory's
    // owner alive as long as the quest holds it.
    environment.Inventory = std::shared_ptr<IPlayerInventory>(player, &player->Inventory());
    // Reads the live list at each call, so a test can change the segments after the quest is
    // built.
    environment.InSegment = [segments = segments](std::int32_t id) {
        return std::find(segments->members.begin(), segments->members.end(), id) != segments->members.end();
    };
    // Captures the fixture itself, so the quest must not ask for the pass after the fixture is
    // gone.
    environment.IsPassActive = [this] { return passActive; };
    environment.Logger = logger;
    quest->SetEnvironment(std::move(environment));
    // The counter follows the SKU as the feature keeps it.
    return quest;
}

void QuestFixture::AddBundles(std::int32_t levels) {
    for (std::int32_t id = 0; id < levels; ++id) {
        // An emplace leaves an existing id as it is, so a bundle the test put in earlier is not
        // overwritten.
        host->bundles.emplace(10 + 10 * id, Coins(50));
        host->bundles.emplace(11 + 10 * id, Coins(70));
        host->bundles.emplace(12 + 10 * id, Coins(30));
    }
}

void QuestFixture::Keep(CurrentSeasonalQuest& quest, std::int32_t count) {
    // One cache entry stands for one item, so the id is added count times.
    for (std::int32_t i = 0; i < count; ++i) {
        quest.CachedCollectableIds().push_back(quest.Required().item_id);
    }
    quest.SaveChachedCollectableProgress();
    quest.CachedCollectableIds().clear();
    // Takes the whole inventory amount, not count: keeping 2 and then 1 sets the counter to 3,
    // provided nothing was spent between.
    quest.Items().Set(quest.Required().item_id, static_cast<std::int32_t>(ItemsHeld()));
}

std::int64_t QuestFixture::CoinsHeld() const {
    return player->Inventory().GetAmount(SkuId::Coins);
}

std::int64_t QuestFixture::ItemsHeld() const {
    return player->Inventory().GetAmount(SkuId::SeasonalQuest);
}

std::size_t QuestFixture::CountOf(const std::string& message) const {
    const auto entries = logs->Entries();
    // Counts entries whose message matches in full; part of a message does not count.
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Message == message; }));
}

void QuestFixture::ConfigureQuests(std::vector<SeasonalQuestDto> quests, std::vector<SeasonalQuestLevelDto> levels) {
    // The configs are filled in place, so a result the provider handed out earlier shows the new
    // content too.
    records->quests->quests = std::move(quests);
    records->quests->levels = std::move(levels);
    SeasonalQuestRequiredItemDto item;
    // This id is what TestQuest names as its required items config, and item_id leads on to the
    // acorn below; changing one number alone breaks the chain.
    item.id = 1;
    item.item_id = 1;
    item.weight = 100;
    records->quests->requiredItems = std::vector<SeasonalQuestRequiredItemDto>{item};
    CollectableItem acorn;
    acorn.id = 1;
    acorn.item_name = "Acorn";
    acorn.image_url = "items/acorn.png";
    acorn.lobby_image_url = "items/acorn_lobby.png";
    records->items->items = std::vector<CollectableItem>{acorn};
}

std::shared_ptr<SeasonalQuestFeature> QuestFixture::StartFeature() {
    auto context = std::make_shared<FeatureContext>(services);
    auto collectables = std::make_shared<InGameCollectableItemsFeature>(context);
    auto pass = std::make_shared<BramwellsPassFeature>(context);
    auto feature = std::make_shared<SeasonalQuestFeature>(context, collectables, pass);
    // Returns once initialisation has finished, so a test can use the feature straight away.
    Pump(feature->InitializeAsync({}));
    return feature;
}

void QuestFixture::Pump(const Task<>& task) {
    // Runs the fixture's queue until the task is complete; the fixture's scope names that same
    // queue as the synchronization context.
    RunUntilComplete(task, queue);
}

} // namespace Corvella::Tillora::Testing
