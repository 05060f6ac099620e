/*
 * Runs a real saga feature inside the framework's fixture, with a bank and an analytics adapter
 * that turn calls into strings a test can compare. A test puts a record in with Configure and, if
 * it wants one, a saved state with Saved; Start then builds the feature over both. Time moves
 * through Wait, and wins go through Win. The feature pointer is null until Start, so Restart,
 * LevelFunnel and Win need it to have run. The world owns the bank and the adapter, so their lists
 * carry on across restarts.
 */
#pragma once

// The saga feature over the framework's test world: a "saga" record built from JSON text, a saved state, a level
// bank that records the levels it is asked to keep current and an analytics adapter that records its events.

#include "events/saga/SagaFeature.h"
#include "events/saga/SagaMessages.h"
#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::SagaTesting {

// Answers with tasks that are already finished, so a test has no download to wait for. Every level
// counts as downloaded, yet reading a chunk fails: code that needs real level data cannot run on
// this bank.
class RecordingSagaBank final : public LevelBank::ILevelBank {
public:
    Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void>, CancellationToken) override {
        return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("No chunks here.")));
    }
    Task<> EnsureLevelIsUpToDate(std::string language, std::int32_t level, CancellationToken) override {
        // The request is noted before `fail` is looked at, so a failed one is listed too. Language
        // "en" and level 4 give "en 4".
        asked.push_back(language + " " + std::to_string(level));
        if (fail) {
            return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("The UpdateChunk failed.")));
        }
        return Task<>::CompletedTask();
    }
    bool HasDownloadedLevel(const std::string&, std::int32_t) override { return true; }
    bool IsNecessaryChunksLoaded(const std::string&, std::int32_t) override { return true; }
    bool ChunksDownloadInProgress() const override { return false; }
    LevelBank::LevelBankDownloadProgress DownloadProgress() const override { return {}; }

    std::vector<std::string> asked;
    bool fail = false;
};

// Keeps one line of text per event in the order of the calls, so a test can check order and
// repeats with one comparison. Funnels are not recorded.
class RecordingSagaAnalytics final : public ISagaAnalytics {
public:
    void SendIconClicked(const SagaCampaign& campaign, const std::shared_ptr<const Funnel>&) override {
        events.push_back("icon " + std::to_string(campaign.Id()));
    }
    void SendCampaignStarted(const SagaCampaign& campaign) override {
        events.push_back("started " + std::to_string(campaign.Id()));
    }
    void SendLevelRewardCollected(const SagaLevelRewardCampaign& campaign, const SkuBundle& reward,
                                  const std::shared_ptr<const Funnel>&) override {
        events.push_back("reward " + std::to_string(campaign.Level()) + " " + reward.ToString());
    }
    void SendTrialStarted(const SagaCampaign&, std::int32_t trial, std::int32_t levels, std::int32_t end) override {
        // Trial 2 with 3 levels and end 6 reads "trial 2 levels 3 to 6".
        events.push_back("trial " + std::to_string(trial) + " levels " + std::to_string(levels) + " to " +
                         std::to_string(end));
    }
    std::vector<std::string> events;
};

// A trial campaign (id 2) of `levels` levels a trial, unlocking at main level `unlock`, 60 s after the end of
// the previous trial for the first three trials, then two hours; `extra` is added to the campaign's keys.
inline std::string TrialRecord(std::int32_t levels = 3, std::int32_t unlock = 3, const std::string& extra = {},
                               const std::string& rewards = {}) {
    // Both inserts go into the text as they are. `extra` follows the closed "ta" array directly,
    // so it must begin with a comma; `rewards` fills the "lr" array and needs commas between its
    // own entries. With both empty the text is still valid JSON.
    return R"({"lr": [)" + rewards + R"(], "c": [{"id": 2, "n": "Saga", "tr": true, "ul": )" + std::to_string(unlock) +
           R"(, "ml": 30, "ta": [{"nf": 1, "nt": 3, "ud": 60, "ul": )" + std::to_string(levels) +
           R"(}, {"nf": 4, "nt": 100, "ud": 7200, "ul": 2}])" + extra + "}]}";
}

class SagaWorld : public Features::Testing::FrameworkFixture {
public:
    // Each handler gets the world as an argument, and `sent` keeps the messages in the order they
    // arrive.
    SagaWorld() {
        MessengerExtensions::Register<SagaTrialReadyMessage>(
            *messenger, *this, [](SagaWorld& world, SagaTrialReadyMessage&) { world.sent.push_back("ready"); });
        MessengerExtensions::Register<SagaCampaignStartedMessage>(
            *messenger, *this,
            [](SagaWorld& world, SagaCampaignStartedMessage& m) { world.sent.push_back(m.ToString()); });
        MessengerExtensions::Register<SagaLevelRewardCollectedMessage>(
            *messenger, *this,
            [](SagaWorld& world, SagaLevelRewardCollectedMessage& m) { world.sent.push_back(m.ToString()); });
    }
    // The messenger belongs to the base fixture and is still alive here; without this its handlers
    // would be left pointing at a destroyed world.
    ~SagaWorld() { MessengerExtensions::UnregisterAll(*messenger, *this); }

    void Configure(const std::string& text) {
        auto config = Json::FieldBased::FromJson<SagaConfig>(text);
        // The record's own gate is replaced whatever the text says, while campaigns and rewards
        // below are changed to And where theirs reads Nop, so a test can still give them another
        // gate.
        config.sg = Segments::LogicGate::And;
        // The list is taken by address so that the edits reach `config` itself and not a copy. A
        // missing list and null campaigns are skipped.
        for (auto* list : {&config.c}) {
            if (*list) {
                for (auto& campaign : **list) {
                    if (campaign && campaign->sg == Segments::LogicGate::Nop) {
                        campaign->sg = Segments::LogicGate::And;
                    }
                }
            }
        }
        if (config.lr) {
            for (auto& reward : *config.lr) {
                if (reward.sg == Segments::LogicGate::Nop) {
                    reward.sg = Segments::LogicGate::And;
                }
            }
        }
        records->Set("saga", config);
    }
    void Saved(const std::optional<std::string>& text) { player->Features().SetState(SagaFeature::FeatureTag, text); }
    // Tells a state that was never stored (nullopt) from one stored as empty text.
    std::optional<std::string> Saved() const {
        std::string text;
        return player->Features().TryGetValue(SagaFeature::FeatureTag, text) ? std::optional(text) : std::nullopt;
    }
    // A new feature over what is saved.
    std::shared_ptr<SagaFeature> Start() {
        // The world lets go of the old feature and its context before making new ones, so the new
        // feature begins from the player's state and not from what the old one held in memory. A
        // caller that keeps the returned pointer keeps the old feature alive.
        feature.reset();
        context.reset();
        feature =
            Features::AbstractFeature::Create<SagaFeature>(Context(), analytics, bank, Features::FeatureOptions{});
        Pump(feature->InitializeAsync({}));
        Pump(Task<>::CompletedTask());
        return feature;
    }
    // The running feature saves (its periodic pass) and a new one starts over the save, as after a restart.
    std::shared_ptr<SagaFeature> Restart() {
        feature->Update();
        return Start();
    }
    // Moves the clock and calls nothing on the feature; a test follows it with Step or Update to
    // have the feature act on the new time.
    void Wait(std::chrono::seconds seconds) { clock->Advance(seconds); }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    std::shared_ptr<const Funnel> LevelFunnel() const { return feature->MakeFunnel("LevelCompleted"); }
    // Wins saga level `level` as the level screen does.
    SkuBundle Win(std::int32_t level) {
        // CompleteLevel fills the bundle through its last argument. If it grants nothing the
        // bundle stays empty, which is how callers tell an unpaid win.
        SkuBundle reward;
        feature->CompleteLevel(level, LevelFunnel(), reward);
        return reward;
    }

    std::shared_ptr<RecordingSagaBank> bank = std::make_shared<RecordingSagaBank>();
    std::shared_ptr<RecordingSagaAnalytics> analytics = std::make_shared<RecordingSagaAnalytics>();
    std::shared_ptr<SagaFeature> feature;
    std::vector<std::string> sent;
};

} // namespace Corvella::Tillora::SagaTesting
