// A challenge definition of the "ChallengeCenter" records and a challenge's saved state, as the challenge center
// reads them: any definition text builds a challenge of the game's types or none (refused only as a framework
// error), and any saved-state text, applied to the built-in definitions' challenges, gives a state that saves
// and restores to itself and leaves a challenge that answers its queries and its messages.
//
// Then a campaign record (the built-in definitions when it does not read) and a campaign's saved state: restored,
// its lists refreshed and their rewards collected at most once each, and what it saves reads back the same.
//
// Input: the definition text, the challenge's saved-state text, the campaign record, the campaign's saved state,
// separated by NUL bytes.

#include "FuzzSupport.h"

#include "challenges/center/ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/record/PlayerLevelMessages.h"
#include "puzzle/game/WordGameMessages.h"

#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Runs one input through two separate set-ups: single challenges that share this context with its
// one clock and messenger, then a whole campaign on the test-support fakes. A framework error from
// reading or restoring goes to Fuzz::Refused and the run carries on with what it has; a broken
// rule goes to Fuzz::Check. Single challenges are created, indexed and initialized with the
// context before a state is restored into them, and get their messages last.
class FuzzFeature final : public Features::IFeatureChallengeContext {
public:
    // Null here, as for the URL resolver below, so a challenge has to manage without either.
    std::shared_ptr<Logging::ILogger> Logger() const override { return nullptr; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger; }
    std::shared_ptr<const Features::IUrlResolver> UrlResolver() const override { return nullptr; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return time; }
    bool IsEnabled() const override { return true; }
    bool IsPaused() const override { return false; }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source) const override {
        return Funnel::Create(source, std::nullopt, std::nullopt);
    }

    // A fixed start instead of the machine's time, so an input replays the same way. Members are
    // initialized in declaration order, so the clock has to stay above the time provider built
    // from it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'767'268'800}});
    std::shared_ptr<UtcTimeProvider> time = std::make_shared<UtcTimeProvider>(clock);
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
};

// The definitions the built-in configuration names.
std::vector<Features::ChallengeCenterChallengeDto> BuiltInDefinitions() {
    std::vector<Features::ChallengeCenterChallengeDto> definitions;
    // Each id has to be one the factory can build: the entry point uses the challenges made from
    // these records without a null test.
    for (const char* id : {"WinXLevels", "CompleteXWords", "FindXBonusWords", "ReachLevelX", "CompleteCurrentLocation",
                           "PlayForXMinutes", "CollectXPatchPacks", "UseXInGameBoosters", "CompleteXTasks",
                           "PassXLevelsWithoutMistakes"}) {
        Features::ChallengeCenterChallengeDto record;
        record.id = id;
        record.x = 3;
        // The size is read before the push, so it is this record's index: the first three ids (0
        // to 2) get group 1, the other seven get 2.
        record.gId = definitions.size() < 3 ? 1 : 2;
        definitions.push_back(record);
    }
    return definitions;
}

// No result is compared here; a run fails only by crashing or by an error that escapes. The
// messages go to the shared messenger, not to the one challenge, so each call can also reach other
// challenges listening there.
void Exercise(Features::ChallengeCenterChallenge& challenge, FuzzFeature& feature) {
    (void)challenge.IsAvailable();
    (void)challenge.IsExpired();
    (void)challenge.IsOnCooldown();
    (void)challenge.TimeLeft();
    (void)challenge.CanCollectReward();
    (void)challenge.ToString();
    challenge.TryStart();
    PlayerLevelUpMessage level(2);
    MessengerExtensions::Send(*feature.messenger, level);
    WordCompleteMessage word("HOUSE");
    MessengerExtensions::Send(*feature.messenger, word);
}

ChallengeCenterCampaignDto BuiltInCampaign() {
    ChallengeCenterCampaignDto record;
    record.id = 1;
    record.dcaao = 3;
    record.dcmpd = 5;
    record.gcaao = 2;
    record.rgcaao = 1;
    record.ardchc = 2;
    record.c.emplace();
    // Taken by value because w and r are filled in for the campaign only; the single challenges
    // are built from the records without them.
    for (auto definition : BuiltInDefinitions()) {
        definition.w = 1;
        definition.r.skus = std::vector<std::int64_t>{1, 10};
        record.c->push_back(definition);
    }
    return record;
}

// Builds its own feature, owner and factory, so nothing done to the single challenges carries
// over. The campaign is declared last and so is destroyed before the owner it was given.
void ExerciseCampaign(std::string_view recordText, std::string_view stateText) {
    ChallengeFeatureFake feature(Logging::LogLevel::Critical);
    ChallengeCampaignOwnerFake owner(feature);
    auto factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    AddChallengeCenterChallenges(*factory, {});
    ChallengeCenterCampaignDto record = BuiltInCampaign();
    try {
        // The assignment happens only once the whole text has been read, so a throw leaves the
        // built-in record intact, never half replaced.
        record = Json::FieldBased::FromJson<ChallengeCenterCampaignDto>(recordText);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    // The fixed seed makes the campaign's random choices repeat for the same input, which a
    // failing input needs to be replayed.
    auto campaign = std::make_unique<ChallengeCenterCampaign>(
        owner, owner, record, ChallengeCenterCampaignServices{factory, std::make_shared<SeededRandom>(1), {}, {}});
    try {
        const auto state = Json::FieldBased::FromJson<ChallengeCenterCampaignState>(stateText);
        // The result is not looked at: the checks below have to hold for a restored campaign and
        // for a fresh one alike.
        campaign->TryDeserialize(feature.time->Now(), state);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    // The second round runs 24 hours later on the same campaign, so its refresh meets challenges
    // already completed and collected in the first.
    for (int day = 0; day < 2; ++day) {
        // Both refreshes run, daily first, while this list is built, so the general list is
        // already refreshed when the first daily reward is collected.
        for (const auto* list : {&campaign->RefreshDailyChallenges(), &campaign->RefreshGeneralChallenges()}) {
            if (!*list) {
                continue;
            }
            // Iterates over a copy, so the loop stays valid even if collecting a reward changes
            // the campaign's own list.
            const auto copy = **list;
            for (const auto& challenge : copy) {
                challenge->TrySetCompleted(true);
                // Read before both attempts, so the last check covers both: if the first is
                // refused and the second pays, the coins differ and it fails.
                const std::int64_t before = owner.coins;
                std::shared_ptr<const SkuBundle> reward;
                const bool first = campaign->TryCollectChallengeReward(*challenge, nullptr, reward);
                const bool second = campaign->TryCollectChallengeReward(*challenge, nullptr, reward);
                Fuzz::Check(!(first && second), "a reward collected twice");
                Fuzz::Check(first || owner.coins == before, "a refused collection paid");
            }
        }
        const auto saved = campaign->GetSerializableState();
        // Compares the two texts, so the state type needs no equality of its own.
        const auto text = Json::FieldBased::ToJson(saved);
        Fuzz::Check(Json::FieldBased::ToJson(Json::FieldBased::FromJson<ChallengeCenterCampaignState>(text)) == text,
                    "a campaign state reads back otherwise");
        feature.clock->Advance(std::chrono::hours(24));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first part is read below without a size test, so the split has to give at least one part
    // even for empty input; the later parts are tested for.
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 4);
    // Challenges keep company with this object through a plain pointer, so it is declared before
    // them and destroyed after them.
    FuzzFeature feature;
    ChallengeCenterFactory factory(nullptr);
    AddChallengeCenterChallenges(factory, {});
    // Handed to the factory before any challenge is created, so that the ones built below can be
    // made with it.
    auto habits = std::make_shared<Segments::BiPropertyCollection>();
    habits->Add(std::make_shared<Segments::BiProperty>("WinXLevels_avg", "7"));
    factory.SetHabits(habits, feature.time);

    std::vector<ChallengeCenterFactory::ChallengePtr> challenges;
    try {
        const auto record = Json::FieldBased::FromJson<Features::ChallengeCenterChallengeDto>(parts[0]);
        // No challenge is a valid answer for a definition and is skipped; the built-in ones follow
        // either way.
        if (auto challenge = factory.CreateChallenge(record)) {
            Fuzz::Check(challenge->MaxProgress() >= 0, "a negative target");
            challenges.push_back(std::move(challenge));
        }
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    for (const auto& record : BuiltInDefinitions()) {
        challenges.push_back(factory.CreateChallenge(record));
    }
    // Indexes run without gaps: if the input's definition gave a challenge it takes 0 and the
    // built-in ones 1 to 10, otherwise they take 0 to 9.
    std::int32_t index = 0;
    for (const auto& challenge : challenges) {
        challenge->SetIndex(index++);
        challenge->Initialize(&feature, nullptr);
    }

    if (parts.size() > 1) {
        try {
            const auto state = Json::FieldBased::FromJson<Features::ChallengeCenterChallengeState>(parts[1]);
            // One state goes to challenges of every type. The catch lies outside the loop, so an
            // error in one leaves the later ones unrestored, yet they are still exercised below.
            for (const auto& challenge : challenges) {
                challenge->ResetState(state);
                // The comparison starts from what the challenge saves, not from the input's state,
                // so a challenge may correct what it is given, but saving and restoring after that
                // must change nothing.
                const auto saved = challenge->GetSerializableState();
                const auto text = Json::FieldBased::ToJson(saved);
                const auto again = Json::FieldBased::FromJson<Features::ChallengeCenterChallengeState>(text);
                Fuzz::Check(again == saved, "a saved state reads back otherwise");
                challenge->ResetState(again);
                Fuzz::Check(challenge->GetSerializableState() == saved, "a restored state saves otherwise");
            }
        } catch (const Exception& error) {
            Fuzz::Refused(error);
        }
    }
    for (const auto& challenge : challenges) {
        Exercise(*challenge, feature);
    }
    // Input with a single NUL has two parts and never reaches the campaign; with three parts the
    // campaign's saved state is empty text.
    if (parts.size() > 2) {
        ExerciseCampaign(parts[2], parts.size() > 3 ? parts[3] : std::string_view());
    }
    return 0;
}
