// Segment queries of a collection of 200 segments: FilterOne over 200 campaign-like items against a warm
// snapshot (the goal: under 5 us), beside the same choice made with a bare hash map; and a full rebuild of the
// snapshot (200 property-expression segments evaluated), beside the bare evaluation loop it is made of.

#include "features/segments/LazySegmentCollection.h"
#include "features/segments/SegmentExtensions.h"
#include "features/segments/SegmentPropertyExpressionParser.h"
#include "features/segments/SegmentPropertyExpressionUtility.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Segments;

constexpr std::int32_t SegmentCount = 200;

struct Campaign final : ISegmentFilterable {
    Campaign(std::int32_t id, std::vector<std::int32_t> ids) : id(id), ids(std::move(ids)) {}
    std::span<const std::int32_t> Segments() const override { return ids; }
    LogicGate SegmentsGate() const override { return LogicGate::Or; }
    int CompareTo(const Campaign* other) const { return id < other->id ? -1 : (id > other->id ? 1 : 0); }
    std::int32_t id;
    std::vector<std::int32_t> ids;
};

// The player's level, read by the "Level" kind.
struct Player {
    std::int32_t level = 40;
};

class LevelProperty final : public SegmentPropertyExpressionRange<std::int32_t> {
public:
    LevelProperty(std::shared_ptr<const Player> player, std::int32_t min, std::int32_t max)
        : SegmentPropertyExpressionRange("Level", min, max), player_(std::move(player)) {}
    bool TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const override {
        value = player_->level;
        return true;
    }

private:
    std::shared_ptr<const Player> player_;
};

std::int32_t IdOf(std::int32_t index) {
    return 1000 + index * 7;
}

// 200 segments "pe$and|Level:<a>-<b>|Level:<c>"; about half of them hold for the player.
std::shared_ptr<LazySegmentCollection> MakeCollection(std::shared_ptr<Player> player,
                                                      std::shared_ptr<ManualClock> clock) {
    SegmentPropertyExpressionFactory registry(64, 4096);
    registry.Add("Level", [player](std::string_view arguments) -> SegmentPropertyPtr {
        std::int32_t min = 0;
        std::int32_t max = 0;
        if (!SegmentPropertyExpressionUtility::TryParseRangeInt(arguments, min, max)) {
            return nullptr;
        }
        return std::make_shared<const LevelProperty>(player, min, max);
    });
    auto collection = std::make_shared<LazySegmentCollection>(std::move(clock));
    for (std::int32_t i = 0; i < SegmentCount; ++i) {
        const std::string expression = "pe$and|Level:" + std::to_string(i % 80) + "-" + std::to_string(i % 80 + 40) +
                                       "|Level:" + std::to_string(i % 3);
        collection->Add(SegmentPropertyExpressionParser::ParseSegment(IdOf(i), "", i % 17, expression, &registry));
    }
    return collection;
}

// 200 campaigns, each naming two segments (one that may hold, one that does not exist).
std::vector<std::shared_ptr<const Campaign>> MakeCampaigns() {
    std::vector<std::shared_ptr<const Campaign>> campaigns;
    for (std::int32_t i = 0; i < SegmentCount; ++i) {
        campaigns.push_back(std::make_shared<const Campaign>(i, std::vector<std::int32_t>{IdOf(i), 99'999 - i}));
    }
    return campaigns;
}

void BM_FilterOne_200Segments_WarmSnapshot(benchmark::State& state) {
    auto collection = MakeCollection(std::make_shared<Player>(), std::make_shared<ManualClock>());
    const auto campaigns = MakeCampaigns();
    const auto query = collection->Query();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SegmentExtensions::FilterOne(campaigns, *query));
    }
}
BENCHMARK(BM_FilterOne_200Segments_WarmSnapshot);

// The collection's Query on a warm snapshot, then FilterOne: what a feature does per decision.
void BM_QueryAndFilterOne_200Segments_Warm(benchmark::State& state) {
    auto collection = MakeCollection(std::make_shared<Player>(), std::make_shared<ManualClock>());
    const auto campaigns = MakeCampaigns();
    collection->Query();
    for (auto _ : state) {
        const auto query = collection->Query();
        benchmark::DoNotOptimize(SegmentExtensions::FilterOne(campaigns, *query));
    }
}
BENCHMARK(BM_QueryAndFilterOne_200Segments_Warm);

// The raw primitive: the same best-match choice over a bare id -> priority hash map.
void BM_Raw_FilterOne_HashMap(benchmark::State& state) {
    auto collection = MakeCollection(std::make_shared<Player>(), std::make_shared<ManualClock>());
    const auto campaigns = MakeCampaigns();
    std::unordered_map<std::int32_t, std::int32_t> members;
    for (const auto& segment : collection->Query()->AsSpan()) {
        members.emplace(segment->Id(), segment->Priority());
    }
    for (auto _ : state) {
        const Campaign* best = nullptr;
        std::int64_t bestRank = -1;
        for (const auto& campaign : campaigns) {
            for (const std::int32_t id : campaign->ids) {
                const auto found = members.find(id);
                if (found == members.end()) {
                    continue;
                }
                const std::int64_t rank = (static_cast<std::int64_t>(found->second) << 32) + id;
                if (rank > bestRank) {
                    bestRank = rank;
                    best = campaign.get();
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_Raw_FilterOne_HashMap);

// A full rebuild: every segment evaluated, the members compared with the previous snapshot (kept).
void BM_SnapshotRebuild_200Segments(benchmark::State& state) {
    auto collection = MakeCollection(std::make_shared<Player>(), std::make_shared<ManualClock>());
    for (auto _ : state) {
        collection->Invalidate();
        benchmark::DoNotOptimize(collection->Query());
    }
}
BENCHMARK(BM_SnapshotRebuild_200Segments);

// The same with the members changing every time, so each rebuild makes a new snapshot.
void BM_SnapshotRebuild_200Segments_NewMembers(benchmark::State& state) {
    auto player = std::make_shared<Player>();
    auto collection = MakeCollection(player, std::make_shared<ManualClock>());
    for (auto _ : state) {
        player->level = player->level == 40 ? 41 : 40;
        collection->Invalidate();
        benchmark::DoNotOptimize(collection->Query());
    }
}
BENCHMARK(BM_SnapshotRebuild_200Segments_NewMembers);

// The raw primitive: evaluating the same 200 segments in a plain loop.
void BM_Raw_Evaluate_200Segments(benchmark::State& state) {
    auto collection = MakeCollection(std::make_shared<Player>(), std::make_shared<ManualClock>());
    const auto segments = collection->Segments();
    struct Now final : ISegmentExpressionContext {
        UtcTime UtcNow() const override { return UtcTime{}; }
    } context;
    for (auto _ : state) {
        int members = 0;
        for (const auto& segment : segments) {
            members += segment->Evaluate(context) ? 1 : 0;
        }
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BM_Raw_Evaluate_200Segments);

} // namespace
