// The challenge center's hot paths: a word completed on the board reaching 20 running word challenges, beside the
// same send to 20 plain recipients (goal: within 3× of it), and the saved state of 40 challenges written as
// JSON (goal: under 50 microseconds).

#include "challenges/center/ChallengeCenterTestSupport.h"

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

void BM_SerializeFortyChallenges(benchmark::State& state) {
    ChallengeFeatureFake feature;
    ChallengeCampaignFake campaign;
    ChallengeCenterFactory factory(nullptr);
    AddChallengeCenterChallenges(factory, {});
    std::vector<ChallengeCenterFactory::ChallengePtr> challenges;
    for (int i = 0; i < 40; ++i) {
        Features::ChallengeCenterChallengeDto record;
        record.id = i % 2 == 0 ? "WinXLevels" : "CompleteXWords";
        record.x = 10;
        record.gId = i < 10 ? 1 : 2;
        auto challenge = factory.CreateChallenge(record);
        challenge->SetIndex(i);
        challenge->Initialize(&feature, &campaign);
        challenge->TryStart();
        challenges.push_back(std::move(challenge));
    }
    for (auto _ : state) {
        std::vector<Features::ChallengeCenterChallengeState> states;
        states.reserve(challenges.size());
        for (const auto& challenge : challenges) {
            states.push_back(challenge->GetSerializableState());
        }
        std::string text = Json::FieldBased::ToJson(states);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeFortyChallenges);

} // namespace
} // namespace Corvella::Tillora
