/*
 * Builds a level rush for tests: a campaign record from plain stage numbers, a feature started on
 * it, and fakes of what the feature reaches out to. A fixture calls Configure, then Start, then
 * Started when it needs a campaign under way. The feature gets the fixture's own solo, team and
 * reachability objects through shared pointers, so a test can change their fields and read the
 * scores from them. No tournament exists until a test sets one.
 */
#pragma once

// A level rush over the framework's test context: the "levelRush" data set made of stages given as
// {levels, minutes, extra seconds, extra-time price, reward}, fakes of the tournament seams, and the messages
// the feature sends, as texts.

#include "events/levelrush/LevelRushFeature.h"
#include "events/levelrush/LevelRushMessages.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"

#include "framework/app/IMessenger.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// An aggregate filled by position, as in {3, 4, 60, 100, 50}, so the order of the fields is part
// of its use.
struct RushStage {
    std::int32_t levels = 3;
    std::int32_t minutes = 4;
    std::int32_t extraSeconds = 60;
    std::int32_t extraPrice = 100;
    std::int32_t reward = 50;
};

inline LevelRushCampaignDto RushCampaign(std::int32_t id, LevelRushTypes type, const std::vector<RushStage>& stages) {
    LevelRushCampaignDto campaign;
    campaign.id = id;
    campaign.sg = Segments::LogicGate::And;
    campaign.it = type;
    // With no stages the list stays unset, which is not the same record as an empty list; the loop
    // below then has nothing to push into it.
    if (!stages.empty()) {
        campaign.stages.emplace();
    }
    std::int32_t stageId = 1;
    for (const auto& s : stages) {
        LevelRushStageDto stage;
        stage.id = stageId++;
        stage.lc = s.levels;
        stage.lt = s.minutes;
        stage.et = s.extraSeconds;
        stage.etc = s.extraPrice;
        stage.ra = s.reward;
        // The bundle names the coins with an amount of 1, while the number paid comes from
        // s.reward: the default stage pays 50 coins, not 1.
        stage.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 1};
        campaign.stages->push_back(stage);
    }
    return campaign;
}

// Returned by value, so a test can change a stage before passing the list on.
inline std::vector<RushStage> ThreeFiveSeven() {
    return {{3, 4, 60, 100, 50}, {5, 3, 60, 150, 75}, {7, 2, 60, 200, 100}};
}

class RushTournament final : public ITournament {
public:
    bool IsActive() const override { return active; }
    IFeatureTransactionManager& Transactions() override { throw std::logic_error("no transactions here"); }
    void AddScore(const std::string& tag, std::int32_t count, std::shared_ptr<const Funnel>) override {
        // A score sent with a tag is recorded as -1, so a test that compares the scores fails on
        // it.
        scores.push_back(tag.empty() ? count : -1);
    }
    bool active = true;
    std::vector<std::int32_t> scores;
};

class RushSoloTournaments final : public ITournamentsFeature {
public:
    // The argument is overwritten also when there is no tournament, so a caller gets null along
    // with false.
    bool TryGetTournament(std::shared_ptr<ITournament>& t) const override {
        t = tournament;
        return t != nullptr;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>&) const override { return false; }
    bool IsPaused() const override { return false; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return nullptr; }
    std::shared_ptr<RushTournament> tournament;
};

class RushTeamTournaments final : public ITeamsTournamentsFeature {
public:
    bool TryGetTournament(std::shared_ptr<ITournament>& t) const override {
        t = tournament;
        return t != nullptr;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>&) const override { return false; }
    bool IsPaused() const override { return false; }
    std::shared_ptr<RushTournament> tournament;
};

class RushReachability final : public INetworkReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

// Records the rush's messages as texts: "progress <score>", "unlock", "reward <amount>".
class RushMessageLog final {
public:
    // The handlers get the log as a parameter instead of capturing it; the messenger knows the log
    // as the recipient, the same key the destructor unregisters.
    explicit RushMessageLog(IMessenger& messenger) : messenger_(messenger) {
        MessengerExtensions::Register<LevelRushProgressChangedMessage>(
            messenger_, *this, [](RushMessageLog& log, LevelRushProgressChangedMessage& m) {
                log.texts.push_back("progress " + std::to_string(m.ScoreAdded()));
            });
        MessengerExtensions::Register<LevelRushStageUnlockMessage>(
            messenger_, *this,
            [](RushMessageLog& log, LevelRushStageUnlockMessage&) { log.texts.push_back("unlock"); });
        MessengerExtensions::Register<LevelRushRewardReceivedMessage>(
            messenger_, *this, [](RushMessageLog& log, LevelRushRewardReceivedMessage& m) {
                log.texts.push_back("reward " + std::to_string(m.Reward().Amount));
            });
    }
    ~RushMessageLog() { messenger_.UnregisterAll(this); }
    // The registration is tied to this object's address, which a copy would not share.
    RushMessageLog(const RushMessageLog&) = delete;
    RushMessageLog& operator=(const RushMessageLog&) = delete;

    std::vector<std::string> texts;

private:
    // A reference, so the messenger has to outlive the log, whose destructor still calls it.
    IMessenger& messenger_;
};

struct RushFixture : Features::Testing::FrameworkFixture {
    void Configure(std::vector<LevelRushCampaignDto> campaigns) {
        LevelRushConfig config;
        config.sg = Segments::LogicGate::And;
        // The list is made also when no campaign is passed, so the record then holds an empty list
        // and not an unset one.
        config.c.emplace();
        for (auto& campaign : campaigns) {
            config.c->push_back(std::move(campaign));
        }
        records->Set("levelRush", config);
    }
    std::shared_ptr<LevelRushFeature> Start() {
        auto feature = Features::AbstractFeature::Create<LevelRushFeature>(
            Context(), Features::FeatureOptions{},
            LevelRushFeaturesByType{.Tournament = solo, .TeamTournament = team, .Reachability = reachability});
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The campaign handed out after the first won level started it.
    std::shared_ptr<LevelRushCampaign> Started(LevelRushFeature& feature) {
        // The results of the three calls are dropped, so a test that needs a campaign checks the
        // returned pointer itself.
        std::shared_ptr<LevelRushCampaign> campaign;
        feature.TryGetCampaign(campaign);
        feature.TryStartCampaign();
        feature.TryGetCampaign(campaign);
        return campaign;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    std::shared_ptr<const Funnel> LevelFunnel() const {
        return Funnel::Create("LevelRush", LevelRushFeature::LevelCompletedTrigger, "LevelRush");
    }

    std::shared_ptr<RushSoloTournaments> solo = std::make_shared<RushSoloTournaments>();
    std::shared_ptr<RushTeamTournaments> team = std::make_shared<RushTeamTournaments>();
    std::shared_ptr<RushReachability> reachability = std::make_shared<RushReachability>();
};

} // namespace Corvella::Tillora::Testing
