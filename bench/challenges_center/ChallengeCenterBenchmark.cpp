// The challenge center's hot paths: a word completed on the board reaching 20 running word challenges, beside the
// same send to 20 plain recipients (goal: within 3× of it); the daily refresh of a campaign of 40 definitions
// (goal: under 20 microseconds), and its saved state written as JSON (goal: under 50 microseconds).

#include "challenges/center/ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "puzzle/game/WordGameMessages.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr int RecipientCount = 20;

struct PlainWordRecipient {
    std::int64_t words = 0;
};

void BM_WordCompleteToPlainRecipients(benchmark::State& state) {
    ChallengeFeatureFake feature;
    std::vector<PlainWordRecipient> recipients(RecipientCount);
    for (auto& recipient : recipients) {
        MessengerExtensions::Register<WordCompleteMessage>(
            *feature.messenger, recipient, [](PlainWordRecipient& self, WordCompleteMessage&) { ++self.words; });
    }
    WordCompleteMessage message("HOUSE");
    for (auto _ : state) {
        MessengerExtensions::Send(*feature.messenger, message);
    }
    benchmark::DoNotOptimize(recipients.front().words);
}
BENCHMARK(BM_WordCompleteToPlainRecipients);

void BM_WordCompleteToRunningChallenges(benchmark::State& state) {
    // The game logs at Information and above.
    ChallengeFeatureFake feature(Logging::LogLevel::Information);
    ChallengeCenterFactory factory(nullptr);
    AddChallengeCenterChallenges(factory, {});
    std::vector<ChallengeCenterFactory::ChallengePtr> challenges;
    for (int i = 0; i < RecipientCount; ++i) {
        Features::ChallengeCenterChallengeDto record;
        record.id = "CompleteXWords";
        record.x = 2'000'000'000;
        record.gId = 2;
        auto challenge = factory.CreateChallenge(record);
        challenge->SetIndex(i);
        // No campaign: its own work on a step is not what is measured.
        challenge->Initialize(&feature, nullptr);
        challenge->TryStart();
        challenges.push_back(std::move(challenge));
    }
    WordCompleteMessage message("HOUSE");
    for (auto _ : state) {
        MessengerExtensions::Send(*feature.messenger, message);
    }
    benchmark::DoNotOptimize(challenges.front()->Progress().Value());
}
BENCHMARK(BM_WordCompleteToRunningChallenges);

// A campaign of 40 definitions (30 daily, 10 general), its lists shown and running.
struct FortyDefinitions {
    FortyDefinitions() {
        AddChallengeCenterChallenges(*factory, {});
        ChallengeCenterCampaignDto record;
        record.id = 1;
        record.dcaao = 3;
        record.dcmpd = 5;
        record.gcaao = 3;
        record.rgcaao = 1;
        record.c.emplace();
        for (int i = 0; i < 40; ++i) {
            Features::ChallengeCenterChallengeDto definition;
            definition.id = i % 2 == 0 ? "WinXLevels" : "CompleteXWords";
            definition.x = 10;
            definition.gId = i < 30 ? 1 : 2;
            definition.w = i % 3 + (i < 30 ? 1 : 0);
            definition.r.skus = std::vector<std::int64_t>{1, 10};
            record.c->push_back(definition);
        }
        ChallengeCenterCampaignServices services{factory, std::make_shared<SeededRandom>(5), {}, {}};
        campaign = std::make_unique<ChallengeCenterCampaign>(owner, owner, record, std::move(services));
        campaign->RefreshDailyChallenges();
        campaign->RefreshGeneralChallenges();
    }

    ChallengeFeatureFake feature{Logging::LogLevel::Information};
    ChallengeCampaignOwnerFake owner{feature};
    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    std::unique_ptr<ChallengeCenterCampaign> campaign;
};

void BM_RefreshDailyChallengesOfForty(benchmark::State& state) {
    FortyDefinitions forty;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forty.campaign->RefreshDailyChallenges());
    }
}
BENCHMARK(BM_RefreshDailyChallengesOfForty);

// Each refresh a new day: the kept challenges reset and started again.
void BM_RefreshDailyChallengesOfFortyEachDay(benchmark::State& state) {
    FortyDefinitions forty;
    for (auto _ : state) {
        forty.feature.clock->Advance(std::chrono::hours(24));
        benchmark::DoNotOptimize(forty.campaign->RefreshDailyChallenges());
        forty.owner.heard.clear();
    }
}
BENCHMARK(BM_RefreshDailyChallengesOfFortyEachDay);

void BM_SerializeCampaignOfForty(benchmark::State& state) {
    FortyDefinitions forty;
    for (auto _ : state) {
        std::string text = Json::FieldBased::ToJson(forty.campaign->GetSerializableState());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeCampaignOfForty);

} // namespace
} // namespace Corvella::Tillora
