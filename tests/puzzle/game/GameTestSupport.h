#pragma once

// Fakes of the services the word-game feature uses: the player's segments, the image loader with the URL
// resolver, and a level bank whose chunk reads are not used.

#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/ILevelBank.h"

#include "framework/core/Exceptions.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSegments final : public IPlayerSegments {
public:
    bool IsPlayerSegment(std::int32_t id) const override { return playerSegments.contains(id); }
    bool TryGetSegmentPriority(std::int32_t id, std::int32_t& priority) const override {
        const auto it = priorities.find(id);
        if (it == priorities.end()) {
            return false;
        }
        priority = it->second;
        return true;
    }
    std::set<std::int32_t> playerSegments{0};
    std::map<std::int32_t, std::int32_t> priorities{{0, 0}};
};

class FakeImages final : public IImageLoader, public IUrlResolver {
public:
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
