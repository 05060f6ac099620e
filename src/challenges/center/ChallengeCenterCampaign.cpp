/*
 * Runs the daily and general challenges of one campaign. The constructor builds them from the
 * record into two maps that own them for good; the selection methods put some of these on the two
 * shown lists, and expiry, a skip or a collected reward takes them off. The Refresh methods do one
 * round: remove what is over, fill the free places, sort. Challenges report back through the
 * Challenge... methods, which tell the owner and mark the state dirty. Serialize and
 * TryDeserialize carry lists, marks and counters across a restart.
 */
#include "challenges/center/ChallengeCenterCampaign.h"

#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "player/skus/SkuBundleExtensions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

using Group = Features::ChallengeCenterGroupType;
using Challenge = Features::ChallengeCenterChallenge;
// The length of the first day after the install, as TryDeserialize measures it.
constexpr std::chrono::hours CampaignDay{24};

// Rounds down to the start of the day: 23:59 gives 00:00 of the same date. SkipChallenge also
// passes a time shifted to local, and then gets the local midnight.
UtcTime UtcMidnight(UtcTime time) {
    return std::chrono::floor<std::chrono::days>(time);
}

// The one test that divides the challenges: whatever is not Daily is kept and handled as general.
bool IsDaily(const Challenge& challenge) {
    return challenge.GroupId() == Group::Daily;
}

// A number from 1 to `most` inclusive, each as likely (`most` at least 1).
std::int64_t DrawUpTo(IRandom& random, std::int64_t most) {
    const auto range = static_cast<std::uint64_t>(most);
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // Values past the last whole multiple of the range would favour the low numbers: they are drawn again.
    const std::uint64_t limit = top - top % range;
    // With a range of 10 the limit is the largest multiple of 10 that fits, so the few values from
    // there up are drawn again; a value of 23 gives 23 % 10 + 1 = 4.
    std::uint64_t value = random.NextUInt64();
    while (value >= limit) {
        value = random.NextUInt64();
    }
    return static_cast<std::int64_t>(value % range) + 1;
}

// Runs a notice to the feature; an error is logged and the caller goes on.
template <typename TCall> void Notify(const std::shared_ptr<Logging::ILogger>& logger, const char* name, TCall call) {
    try {
        call();
    } catch (...) {
        if (logger) {
            logger->LogError(std::current_exception(), "{MethodName} failed", name);
        }
    }
}

} // namespace

ChallengeCenterCampaign::ChallengeCenterCampaign(Features::IFeatureCampaignContext& context,
                                                 IChallengeCenterCampaignOwner& owner,
                                                 const ChallengeCenterCampaignDto& record,
                                                 ChallengeCenterCampaignServices services)
    : FeatureCampaignOf(context, record), owner_(&owner), record_(record), services_(std::move(services)),
      additionalReward_(SkuBundleExtensions::ToBundle(record.dcar, true)) {
    // The draws use the generator without a null test, so one has to be there.
    if (!services_.Random) {
        services_.Random = std::make_shared<SeededRandom>(1);
    }
    // The definitions are the record's; the campaign keeps only the values it reads.
    record_.c.reset();
    // Read from the argument, as the copy's list has just been dropped.
    if (!record.c) {
        return;
    }
    // Entries are built one by one, so one that throws is logged and left out while the others
    // still load. The index is the place in the configuration, not in the map: if entry 1 is
    // unusable, entries 0 and 2 keep the indexes 0 and 2. Only a challenge that got through
    // Initialize enters a map.
    for (std::size_t i = 0; i < record.c->size(); ++i) {
        const auto& entry = (*record.c)[i];
        if (!entry || entry->id.empty() || !services_.Factory) {
            continue;
        }
        try {
            ChallengePtr challenge = services_.Factory->CreateChallenge(*entry);
            if (!challenge) {
                continue;
            }
            challenge->SetIndex(static_cast<std::int32_t>(i));
            challenge->Initialize(this, this);
            (IsDaily(*challenge) ? dailyMap_ : generalMap_).push_back(std::move(challenge));
        } catch (...) {
            if (const auto& logger = FeatureCampaign::Logger()) {
                logger->LogError(std::current_exception(),
                                 "The challenge {ChallengeId} of campaign {CampaignId} failed", entry->id, Id());
            }
        }
    }
}

ChallengeCenterCampaign::~ChallengeCenterCampaign() = default;

// The day changes at UTC midnight, however short the time since the last activation: one made at
// 23:50 is due again at 00:05. No activation at all counts as due.
bool ChallengeCenterCampaign::IsNeedToRefreshDailyChallenges() const {
    return !lastDailyActivation_ || UtcMidnight(Now()) > *lastDailyActivation_;
}

// On a new day the challenges still shown are reset and started again in place, and the day's
// counters begin anew. The rest runs on every call: expired and invalid challenges leave first,
// because the selection counts those still shown when it works out the free places.
const std::optional<ChallengeCenterCampaign::Collection>& ChallengeCenterCampaign::RefreshDailyChallenges() {
    if (IsNeedToRefreshDailyChallenges()) {
        if (daily_) {
            for (const auto& challenge : *daily_) {
                challenge->Reset();
            }
        }
        completedDaily_ = 0;
        lastSeenBar_ = 0;
        // Kept challenges use up the new day's allowance: with two kept and a dcmpd of 5, three
        // more can be activated.
        activatedDaily_ = daily_ ? static_cast<std::int32_t>(daily_->size()) : 0;
        barCollected_ = false;
        Notify(FeatureCampaign::Logger(), "DailyChallengesReset", [this] { owner_->OnDailyChallengesReset(*this); });
        // The kept challenges are today's: they start again, and the day counts as selected.
        if (daily_) {
            for (const auto& challenge : *daily_) {
                StartSelected(*challenge, false);
            }
            // With nothing kept the date stays as it was; SelectNextDailyChallenges sets it once
            // it adds a challenge. While none can be added, the next call treats the day as new
            // again.
            if (!daily_->empty()) {
                lastDailyActivation_ = Now();
            }
        }
        owner_->MarkStateDirty(true);
    }
    ResetExpiredChallenges(daily_);
    CheckValidChallenges(daily_);
    SelectNextDailyChallenges(false);
    if (daily_) {
        SortCompletedFirst(*daily_, false);
    }
    return daily_;
}

// Random challenges are chosen first: they count towards the total that limits the others, so the
// others get the places left over.
const std::optional<ChallengeCenterCampaign::Collection>& ChallengeCenterCampaign::RefreshGeneralChallenges() {
    ResetExpiredChallenges(general_);
    CheckValidChallenges(general_);
    SelectNextGeneralRandomChallenges(false);
    SelectNextGeneralChallenges(false);
    if (general_) {
        SortCompletedFirst(*general_, true);
    }
    return general_;
}

// An expired challenge that was completed stays listed while its reward waits, so the player can
// still collect it. One that was not completed is ended as a failure before it goes.
void ChallengeCenterCampaign::ResetExpiredChallenges(std::optional<Collection>& list) {
    if (!list) {
        return;
    }
    bool removed = false;
    // Walks backwards, so a removal does not shift the entries still to be visited. The pointer is
    // copied because the list's own element goes with RemoveAt.
    for (std::size_t i = list->size(); i-- > 0;) {
        const ChallengePtr challenge = (*list)[i];
        if (!challenge->IsExpired() || (challenge->IsCompleted() && !challenge->IsRewardCollected())) {
            continue;
        }
        if (!challenge->IsCompleted()) {
            challenge->TrySetCompleted(false);
        }
        list->RemoveAt(i);
        // Without a cooldown a general challenge has one turn: the mark keeps both general
        // selections from choosing it again.
        if (challenge->GroupId() == Group::General && !challenge->HasCooldown()) {
            challenge->SetCollected(true);
        }
        removed = true;
    }
    if (removed) {
        owner_->MarkStateDirty(false);
    }
}

// Takes out challenges that are no longer valid, with the same exception as for expired ones: a
// waiting reward keeps its challenge listed.
void ChallengeCenterCampaign::CheckValidChallenges(std::optional<Collection>& list) {
    if (!list) {
        return;
    }
    for (std::size_t i = list->size(); i-- > 0;) {
        const ChallengePtr challenge = (*list)[i];
        if (challenge->IsValid() || (challenge->IsCompleted() && !challenge->IsRewardCollected())) {
            continue;
        }
        challenge->Reset();
        list->RemoveAt(i);
    }
}

void ChallengeCenterCampaign::StartSelected(Challenge& challenge, bool afterSkip) {
    // A challenge chosen again is new: neither skipped nor collected, and marked as a replacement only after a skip.
    challenge.SetAppearAfterSkip(afterSkip);
    challenge.SetSkipped(false);
    challenge.SetCollected(false);
    // Comes last, so that anything the start reports already sees the new flags.
    challenge.TryStart();
}

// Two limits apply, dcaao to the challenges shown at once and dcmpd to those activated in a day,
// and the tighter one decides. With dcaao 3 and one shown, dcmpd 5 and four activated, the count
// is min(2, 1) = 1.
void ChallengeCenterCampaign::SelectNextDailyChallenges(bool afterSkip) {
    const std::int32_t shown = daily_ ? static_cast<std::int32_t>(daily_->size()) : 0;
    if (activatedDaily_ >= record_.dcmpd || shown >= record_.dcaao) {
        return;
    }
    // Widened: the counts come from configuration and saves.
    const auto count = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{record_.dcaao} - shown, std::int64_t{record_.dcmpd} - activatedDaily_));
    if (!daily_) {
        daily_.emplace(this);
    }
    for (const ChallengePtr& challenge : GetUniqueWeightedRandomChallenges(dailyMap_, daily_, count)) {
        daily_->Add(challenge);
        // A replacement after a skip is free: the skipped challenge was already counted for the
        // day.
        if (!afterSkip) {
            ++activatedDaily_;
        }
        StartSelected(*challenge, afterSkip);
        lastDailyActivation_ = Now();
    }
}

// Fills the random challenges up to rgcaao. Only random ones are counted as shown here, so other
// general challenges take none of these places.
void ChallengeCenterCampaign::SelectNextGeneralRandomChallenges(bool afterSkip) {
    if (!general_) {
        general_.emplace(this);
    }
    const auto shown = std::count_if(general_->begin(), general_->end(),
                                     [](const ChallengePtr& challenge) { return challenge->IsGeneralRandom(); });
    const std::int64_t need = std::int64_t{record_.rgcaao} - shown;
    if (need < 1) {
        return;
    }
    List candidates;
    for (const ChallengePtr& challenge : generalMap_) {
        if (challenge->IsGeneralRandom() && !challenge->IsRewardCollected()) {
            candidates.push_back(challenge);
        }
    }
    // The need comes from configuration and may not fit 32 bits, hence the cap before the
    // narrowing; the candidates limit the result anyway.
    for (const ChallengePtr& challenge : GetUniqueWeightedRandomChallenges(
             candidates, general_, static_cast<std::int32_t>(std::min<std::int64_t>(need, 1 << 20)))) {
        general_->Add(challenge);
        StartSelected(*challenge, afterSkip);
    }
}

// Takes the non-random general challenges in map order, going round from the one after the last
// chosen, so that each gets its turn before the first comes again.
void ChallengeCenterCampaign::SelectNextGeneralChallenges(bool afterSkip) {
    if (generalMap_.empty()) {
        return;
    }
    if (!general_) {
        general_.emplace(this);
    }
    auto takes = [this](const Challenge& challenge) {
        return !Contains(general_, challenge) && !challenge.IsRewardCollected() && !challenge.IsGeneralRandom() &&
               challenge.IsAvailable();
    };
    const auto eligible = std::count_if(generalMap_.begin(), generalMap_.end(),
                                        [&](const ChallengePtr& challenge) { return takes(*challenge); });
    // Here the whole list counts against gcaao, random challenges included. A list already over
    // the limit gives a negative count and ends the call.
    const std::int64_t count =
        std::min<std::int64_t>(eligible, std::int64_t{record_.gcaao} - static_cast<std::int64_t>(general_->size()));
    if (count < 1) {
        return;
    }
    const auto size = static_cast<std::int32_t>(generalMap_.size());
    // Widened so that adding 1 to a saved index cannot overflow. An index that no longer fits the
    // map starts from the front: with 4 challenges, a last index of 3 or of 9 gives position 0,
    // and so does a negative one.
    const std::int64_t next = std::int64_t{lastGeneralIndex_} + 1;
    std::int32_t position = next >= size || next < 0 ? 0 : static_cast<std::int32_t>(next);
    std::int64_t taken = 0;
    for (std::int32_t step = 0; step < size && taken < count; ++step, position = (position + 1) % size) {
        const ChallengePtr& challenge = generalMap_[static_cast<std::size_t>(position)];
        if (!takes(*challenge)) {
            continue;
        }
        general_->Add(challenge);
        StartSelected(*challenge, afterSkip);
        lastGeneralIndex_ = position;
        ++taken;
    }
}

// Draws up to `count` different challenges, each with a chance in proportion to its weight. A
// weight below 1 is never drawn, and without a list the result is empty. The result holds at most
// the qualifying challenges, so the loop always has an unchosen one left.
ChallengeCenterCampaign::List
ChallengeCenterCampaign::GetUniqueWeightedRandomChallenges(const List& candidates,
                                                           const std::optional<Collection>& list, std::int32_t count) {
    List qualifying;
    if (list) {
        for (const ChallengePtr& challenge : candidates) {
            if (challenge->Weight() >= 1 && !Contains(list, *challenge) && challenge->IsAvailable()) {
                qualifying.push_back(challenge);
            }
        }
    }
    List result;
    const std::size_t wanted = std::min(qualifying.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::vector<bool> chosen(qualifying.size(), false);
    while (result.size() < wanted) {
        // A draw landing on a chosen candidate takes the next unchosen one, and one landing past the last unchosen
        // one would be drawn again: the range ends at that candidate instead. The chances are the same, and a weight
        // far above the others' (a configured value) cannot make the draw repeat for ever once it is chosen.
        std::int64_t reach = 0;
        std::int64_t running = 0;
        for (std::size_t i = 0; i < qualifying.size(); ++i) {
            running += qualifying[i]->Weight();
            if (!chosen[i]) {
                reach = running;
            }
        }
        // With weights 2, 3 and 5 and none chosen the reach is 10: a draw of 1 or 2 takes the
        // first, 3 to 5 the second, 6 to 10 the third. Once the third is chosen the reach is 5.
        const std::int64_t r = DrawUpTo(*services_.Random, reach);
        running = 0;
        std::size_t i = 0;
        while (running + qualifying[i]->Weight() < r) {
            running += qualifying[i]->Weight();
            ++i;
        }
        // Stays inside the vector: the draw cannot land past the last unchosen candidate, so there
        // is one at this place or after it.
        while (chosen[i]) {
            ++i;
        }
        chosen[i] = true;
        result.push_back(qualifying[i]);
    }
    return result;
}

// Tells whether a replacement would be left if this challenge were skipped. A daily replacement is
// not counted as activated, so it needs a challenge beyond those the day may still activate: with
// dcmpd 3 and two activated, one unshown challenge is not enough (2 + 1 = 3), two are (4 > 3).
bool ChallengeCenterCampaign::IsNextChallengeAvailable(const Challenge* challenge) {
    if (challenge == nullptr) {
        return false;
    }
    if (IsDaily(*challenge)) {
        if (activatedDaily_ >= record_.dcmpd) {
            return false;
        }
        const auto unshown = std::count_if(dailyMap_.begin(), dailyMap_.end(), [this](const ChallengePtr& other) {
            return other->Weight() >= 1 && !Contains(daily_, *other) && other->IsAvailable();
        });
        return std::int64_t{activatedDaily_} + unshown > record_.dcmpd;
    }
    if (!general_) {
        general_.emplace(this);
    }
    // SkipChallenge replaces a general challenge by one of its own kind, so only that kind is
    // looked at. The challenge itself, while shown, does not count.
    const bool random = challenge->IsGeneralRandom();
    return std::any_of(generalMap_.begin(), generalMap_.end(), [this, random](const ChallengePtr& other) {
        return other->IsGeneralRandom() == random && !other->IsRewardCollected() && !Contains(general_, *other) &&
               other->IsAvailable();
    });
}

// Ends the challenge as not completed, tells the owner, and only then frees its place and fills
// it. A null challenge is ignored, and a missing funnel is created here so that both the end and
// the skip notice carry the same one.
void ChallengeCenterCampaign::SkipChallenge(const ChallengePtr& challenge, FunnelPtr funnel) {
    if (!challenge) {
        return;
    }
    if (!funnel) {
        funnel = owner_->CreateFunnel("SkipChallenge");
    }
    if (!challenge->HasCooldown()) {
        // Until the next local midnight.
        const UtcTime now = Now();
        // At 22:00 UTC with an offset of three hours it is 01:00 local, so the cooldown is 23
        // hours. Without an offset source local time is UTC.
        const auto offset = services_.LocalOffset ? services_.LocalOffset(now) : std::chrono::seconds(0);
        const UtcTime local = now + offset;
        challenge->SetCooldown(UtcMidnight(local) + std::chrono::days(1) - local);
    }
    // Marked before it is ended, so that whoever is told of the end can already see that it was a
    // skip.
    challenge->SetSkipped(true);
    challenge->TrySetCompleted(false, funnel);
    Notify(FeatureCampaign::Logger(), "ChallengeSkipped",
           [&] { owner_->OnChallengeSkipped(*this, *challenge, funnel); });
    owner_->MarkStateDirty(false);
    if (IsDaily(*challenge)) {
        Remove(daily_, *challenge);
        SelectNextDailyChallenges(true);
    } else if (challenge->IsGeneralRandom()) {
        Remove(general_, *challenge);
        SelectNextGeneralRandomChallenges(true);
    } else {
        Remove(general_, *challenge);
        SelectNextGeneralChallenges(true);
    }
}

std::shared_ptr<SkuBundle> ChallengeCenterCampaign::RewardOf(const SkuBundle& bundle) const {
    // Through the SKU catalog's filters (a feature may turn one SKU into another while it runs); a failing filter
    // leaves the configured reward as it is.
    try {
        return std::make_shared<SkuBundle>(bundle.Filtered());
    } catch (...) {
        if (const auto& logger = FeatureCampaign::Logger()) {
            logger->LogError(std::current_exception(), "{MethodName} failed", "RewardFilter");
        }
        return std::make_shared<SkuBundle>(bundle, false);
    }
}

// Pays one challenge and makes room for the next. `reward` is null after a false answer; a refused
// grant changes neither the flag nor the list, so the player can try again.
bool ChallengeCenterCampaign::TryCollectChallengeReward(Challenge& challenge, const FunnelPtr& given,
                                                        std::shared_ptr<const SkuBundle>& reward) {
    FunnelPtr funnel = given;
    reward.reset();
    if (!CheckEnabled("TryCollectChallengeReward") || !challenge.CanCollectReward()) {
        return false;
    }
    // Only a challenge still shown pays: one that left its list (a general one with a cooldown is not marked
    // collected) would otherwise pay again.
    if (!Contains(daily_, challenge) && !Contains(general_, challenge)) {
        return false;
    }
    if (!funnel) {
        funnel = owner_->CreateFunnel("TryCollectChallengeReward");
    }
    const std::shared_ptr<SkuBundle> bundle = RewardOf(*challenge.Reward());
    const bool daily = IsDaily(challenge);
    {
        // The grant, the flag, the list change and the state to save reach the player record as one change: a save
        // made at any of its notices holds all of them or none.
        const std::shared_ptr<void> oneChange = owner_->HoldPlayerChanges();
        // Granted before anything is marked, as only a grant that went through may take the
        // challenge off its list.
        if (!owner_->GrantReward(*bundle, daily ? "Daily_Challenge" : "General_Challenge", funnel)) {
            if (const auto& logger = FeatureCampaign::Logger()) {
                logger->LogWarning("The reward of the challenge {ChallengeId} was refused; it stays to be collected",
                                   challenge.UniqueId());
            }
            return false;
        }
        reward = bundle;
        if (daily) {
            // The reference stays good after the removal: the map still holds the challenge.
            Remove(daily_, challenge);
            challenge.SetCollected(true);
        } else {
            // With a cooldown the challenge stays unmarked, since the general selections pass over
            // collected ones and it is meant to remain a candidate.
            if (!challenge.HasCooldown()) {
                challenge.SetCollected(true);
            }
            Remove(general_, challenge);
        }
        owner_->MarkStateDirty(true);
    }
    // Only then is the reward told (a listener that saves the player saves both), and the next challenge chosen.
    Notify(FeatureCampaign::Logger(), "ChallengeRewardCollected",
           [&] { owner_->OnChallengeRewardCollected(*this, challenge, *bundle, funnel); });
    // The replacement comes from the group that lost a challenge. It counts as a regular
    // activation, not as one after a skip.
    if (daily) {
        SelectNextDailyChallenges(false);
    } else if (challenge.IsGeneralRandom()) {
        SelectNextGeneralRandomChallenges(false);
    } else {
        SelectNextGeneralChallenges(false);
    }
    // Marked again because the selection may have changed the lists since the first mark.
    owner_->MarkStateDirty(true);
    return true;
}

// Pays the reward for the day's completed challenges, once: with an ardchc of 3, two completed
// give false, the third makes it collectable, and barCollected_ then blocks it until
// RefreshDailyChallenges starts a new day. `reward` is set only on success.
bool ChallengeCenterCampaign::TryCollectAdditionalDailyChallengesReward(FunnelPtr funnel,
                                                                        std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (!CheckEnabled("TryCollectAdditionalDailyChallengesReward") || completedDaily_ < record_.ardchc ||
        barCollected_) {
        return false;
    }
    if (!funnel) {
        funnel = owner_->CreateFunnel("TryCollectAdditionalDailyChallengesReward");
    }
    const std::shared_ptr<SkuBundle> bundle = RewardOf(*additionalReward_);
    // The grant and the bar's flag reach the player record as one change.
    const std::shared_ptr<void> oneChange = owner_->HoldPlayerChanges();
    if (!owner_->GrantReward(*bundle, "challenges_progress_bar", funnel)) {
        if (const auto& logger = FeatureCampaign::Logger()) {
            logger->LogWarning("The daily challenges' reward was refused; it stays to be collected");
        }
        return false;
    }
    barCollected_ = true;
    reward = bundle;
    owner_->MarkStateDirty(true);
    return true;
}

// Brings the seen count level with the completed one; they differ again when the next daily
// challenge is completed.
void ChallengeCenterCampaign::SetAdditionalRewardProgressViewed() {
    lastSeenBar_ = completedDaily_;
    owner_->MarkStateDirty(false);
}

// Adds up all waiting rewards of both lists without collecting them. These are the configured
// rewards, not passed through RewardOf, so a grant may differ. `reward` is never null; false means
// that the sum is empty.
bool ChallengeCenterCampaign::TryGetRewardToCollect(std::shared_ptr<SkuBundle>& reward) const {
    reward = std::make_shared<SkuBundle>();
    for (const auto* list : {&general_, &daily_}) {
        if (!*list) {
            continue;
        }
        for (const ChallengePtr& challenge : **list) {
            if (challenge->CanCollectReward()) {
                reward->Add(*challenge->Reward());
            }
        }
    }
    return !reward->IsEmpty();
}

void ChallengeCenterCampaign::ChallengeActivated(Challenge& challenge, const FunnelPtr& funnel) {
    Notify(FeatureCampaign::Logger(), "ChallengeActivated",
           [&] { owner_->OnChallengeActivated(*this, challenge, funnel); });
    owner_->MarkStateDirty(true);
}

void ChallengeCenterCampaign::ChallengeCompleted(Challenge& challenge, const FunnelPtr& funnel) {
    Notify(FeatureCampaign::Logger(), "ChallengeCompleted",
           [&] { owner_->OnChallengeCompleted(*this, challenge, funnel); });
}

// Counted before the notice, so the owner already finds this challenge in the day's total when it
// is told.
void ChallengeCenterCampaign::ChallengeProgressChanged(Challenge& challenge, const FunnelPtr& funnel) {
    if (IsDaily(challenge) && challenge.IsCompleted()) {
        ++completedDaily_;
    }
    Notify(FeatureCampaign::Logger(), "ChallengeProgressChanged",
           [&] { owner_->OnChallengeProgressChanged(*this, challenge, funnel); });
    owner_->MarkStateDirty(true);
}

void ChallengeCenterCampaign::ChallengeStateChanged(Challenge&) {
    owner_->MarkStateDirty(false);
}

// Starts what the lists hold, after the base class has done its part, for example the challenges
// TryDeserialize put back.
void ChallengeCenterCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    for (const auto* list : {&daily_, &general_}) {
        if (!*list) {
            continue;
        }
        for (const ChallengePtr& challenge : **list) {
            // A challenge whose reward still waits is not started over.
            if (!challenge->CanCollectReward()) {
                challenge->TryStart();
            }
        }
    }
}

bool ChallengeCenterCampaign::CanDeactivate(UtcTime now) {
    return IsActive() && now >= EndTime();
}

// Goes through the maps, not the lists, so that challenges not shown at the moment are reset as
// well.
void ChallengeCenterCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    for (const auto* map : {&dailyMap_, &generalMap_}) {
        for (const ChallengePtr& challenge : *map) {
            challenge->Reset();
        }
    }
}

// Fills the state from scratch: the lists are cleared first, so a state object used before keeps
// no old entries. Shown challenges are saved in full, collected general ones by id alone.
void ChallengeCenterCampaign::Serialize(ChallengeCenterCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.dcs.clear();
    state.gcs.clear();
    state.cchid.clear();
    state.chwc.clear();
    if (daily_) {
        for (const ChallengePtr& challenge : *daily_) {
            state.dcs.push_back(challenge->GetSerializableState());
        }
    }
    if (general_) {
        for (const ChallengePtr& challenge : *general_) {
            state.gcs.push_back(challenge->GetSerializableState());
        }
    }
    for (const ChallengePtr& challenge : generalMap_) {
        if (challenge->IsRewardCollected() && !challenge->UniqueId().empty()) {
            state.cchid.push_back(challenge->UniqueId());
        }
    }
    // A skipped challenge has left its list, so its running cooldown would be lost if only the
    // lists were saved.
    for (const auto* map : {&dailyMap_, &generalMap_}) {
        for (const ChallengePtr& challenge : *map) {
            if (challenge->IsEnded() && challenge->IsOnCooldown()) {
                state.chwc.push_back(challenge->GetSerializableState());
            }
        }
    }
    state.aac = activatedDaily_;
    // 0 stands for no activation; TryDeserialize reads it back as none.
    state.ladct = lastDailyActivation_ ? DateTimeUtility::ToUnixTimestamp(*lastDailyActivation_) : 0;
    state.lagci = lastGeneralIndex_;
    state.cdchc = completedDaily_;
    state.isarc = barCollected_;
    state.pp = lastSeenBar_;
}

// Gives the first challenge with this id, or null when the configuration no longer has it.
ChallengeCenterCampaign::ChallengePtr ChallengeCenterCampaign::Find(const List& map,
                                                                    const std::string& uniqueId) const {
    const auto found = std::find_if(map.begin(), map.end(), [&uniqueId](const ChallengePtr& challenge) {
        return challenge->UniqueId() == uniqueId;
    });
    return found == map.end() ? nullptr : *found;
}

// Lays the saved state over the challenges the constructor built; what the save names but the maps
// lack is dropped. The activation date has to be read first, because it decides whether the saved
// daily list is still today's. A date out of range counts as none, and so as a new day.
bool ChallengeCenterCampaign::TryDeserialize(UtcTime now, const ChallengeCenterCampaignState& state) {
    // As a challenge's saved times: none past 2200.
    constexpr std::int64_t latest = 7'258'118'400;
    lastDailyActivation_ =
        state.ladct > 0 && state.ladct <= latest ? DateTimeUtility::FromUnixTimestamp(state.ladct) : std::nullopt;
    daily_.reset();
    general_.reset();
    if (IsNeedToRefreshDailyChallenges()) {
        for (const ChallengePtr& challenge : dailyMap_) {
            challenge->Reset();
        }
        activatedDaily_ = 0;
        completedDaily_ = 0;
        lastSeenBar_ = 0;
        barCollected_ = false;
    } else {
        daily_.emplace(this);
        for (const auto& saved : state.dcs) {
            // The first entry for a challenge wins: a second one for the same challenge is
            // ignored, so the list holds no duplicates.
            if (const ChallengePtr challenge = Find(dailyMap_, saved.n); challenge && !Contains(daily_, *challenge)) {
                challenge->ResetState(saved);
                daily_->Add(challenge);
            }
        }
        activatedDaily_ = state.aac;
    }
    general_.emplace(this);
    for (const auto& saved : state.gcs) {
        if (const ChallengePtr challenge = Find(generalMap_, saved.n); challenge && !Contains(general_, *challenge)) {
            challenge->ResetState(saved);
            general_->Add(challenge);
        }
    }
    // Restores the marks, so that general challenges already used up are not chosen again.
    for (const std::string& id : state.cchid) {
        if (const ChallengePtr challenge = Find(generalMap_, id)) {
            challenge->SetCollected(true);
        }
    }
    for (const auto& saved : state.chwc) {
        if (saved.n.empty()) {
            continue;
        }
        if (const ChallengePtr challenge = Find(dailyMap_, saved.n)) {
            challenge->ResetState(saved);
            challenge->SetCollected(false);
        } else if (const ChallengePtr other = Find(generalMap_, saved.n)) {
            other->ResetState(saved);
        }
    }
    completedDaily_ = state.cdchc;
    lastGeneralIndex_ = state.lagci;
    barCollected_ = state.isarc;
    lastSeenBar_ = state.pp;

    std::shared_ptr<SkuBundle> waiting;
    const bool rewardWaiting = TryGetRewardToCollect(waiting);
    // Without an install time the difference is 0, which counts as the first day. So do 23 hours
    // and exactly 24; a minute more does not. A waiting reward makes the answer true on either
    // path below, so that it can still be collected.
    const UtcTime installed = services_.InstallTime ? services_.InstallTime() : now;
    const bool firstDay = now - installed <= CampaignDay;
    if (record_.dc) {
        return firstDay || !owner_->HasNonDefaultCampaigns() || rewardWaiting;
    }
    return now < EndTime() || rewardWaiting;
}

// A list not created yet contains nothing; Remove likewise answers false for it.
bool ChallengeCenterCampaign::Contains(const std::optional<Collection>& list, const Challenge& challenge) {
    return list && list->Contains(&challenge);
}

bool ChallengeCenterCampaign::Remove(std::optional<Collection>& list, const Challenge& challenge) {
    return list && list->Remove(&challenge);
}

// Completed challenges come first. Among those equal in that, random ones lead if asked for;
// otherwise neither goes before the other, as a sort's comparison requires for equal elements.
void ChallengeCenterCampaign::SortCompletedFirst(Collection& list, bool generalRandomFirst) {
    list.SortBy([generalRandomFirst](const ChallengePtr& a, const ChallengePtr& b) {
        if (a->IsCompleted() != b->IsCompleted()) {
            return a->IsCompleted();
        }
        return generalRandomFirst && a->IsGeneralRandom() && !b->IsGeneralRandom();
    });
}

} // namespace Corvella::Tillora
