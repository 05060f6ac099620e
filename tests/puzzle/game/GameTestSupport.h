#pragma once

// Fakes of the services the word-game feature uses: the player's segments, the image loader with the URL
// resolver, and a level bank whose chunk reads are not used. Each fake declares its destructor here so that its
// vtable and virtual functions are compiled once, in GameTestSupport.cpp (test_puzzle_game_support).

#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include "framework/core/Exceptions.h"

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The player's segments: the members with their priorities (a member without one ranks below every other).
class FakeSegments final : public Segments::ISegmentQueryable {
public:
    ~FakeSegments() override;
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        std::vector<std::shared_ptr<const Segments::Segment>> members;
        for (const auto id : playerSegments) {
            const auto it = priorities.find(id);
            const std::int32_t priority =
                it == priorities.end() ? std::numeric_limits<std::int32_t>::min() : it->second;
            members.push_back(Segments::Segment::FromValue(id, "", priority, true));
        }
        return std::make_shared<const Segments::DefaultSegmentQuery>(members);
    }
    std::set<std::int32_t> playerSegments{0};
    std::map<std::int32_t, std::int32_t> priorities{{0, 0}};
};

class FakeImages final : public IImageLoader, public IUrlResolver {
public:
    ~FakeImages() override;
    void StartImagePrewarming(const std::string& imageId, const std::string& url,
                              AsyncActionPriority priority) override {
        prewarmed.push_back(imageId + " " + url);
        priorities.push_back(priority);
    }
    std::string Resolve(const std::string& path) const override { return "https://cdn/" + path; }
    std::vector<std::string> prewarmed;
    // The priority of each prewarming, in order.
    std::vector<AsyncActionPriority> priorities;
};

class FakeBank final : public LevelBank::ILevelBank {
public:
    ~FakeBank() override;
    Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void>, CancellationToken) override {
        throw NotSupportedException();
    }
    Task<> EnsureLevelIsUpToDate(std::string language, std::int32_t level, CancellationToken) override {
        asked.push_back(language + " " + std::to_string(level));
        return answer;
    }
    bool HasDownloadedLevel(const std::string&, std::int32_t) override { return false; }
    bool IsNecessaryChunksLoaded(const std::string&, std::int32_t) override { return false; }
    bool ChunksDownloadInProgress() const override { return downloading; }
    LevelBank::LevelBankDownloadProgress DownloadProgress() const override { return {}; }

    Task<> answer = Task<>::CompletedTask();
    std::vector<std::string> asked;
    bool downloading = false;
};

} // namespace Corvella::Tillora::Testing
