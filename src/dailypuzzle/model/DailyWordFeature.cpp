/*
 * Turns the configured puzzles into items grouped by the UTC midnight of their start, and runs the
 * player's progress over them. InitializeWithConfigAsync builds items_ and locks_, and
 * FetchWithStateAsync then lays the saved state over those items, so the config has to be in place
 * first. Play comes in through SetPlayed and CompleteDailyWordLevel, which change the streak, the
 * unclaimed rewards and the items, then write the state and raise the change event. Raising that
 * event also sets the timer for the current puzzle, whose end is handled in
 * DailyWordChangedByTimeout. The word list loads asynchronously, and a generation counter decides
 * whether a finished load still counts.
 */
#include "dailypuzzle/model/DailyWordFeature.h"

#include "dailypuzzle/model/DailyWordDates.h"
#include "dailypuzzle/model/DailyWordMessages.h"

#include "framework/app/Messenger.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/common/Guid.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"

#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"

#include "features/segments/ISegmentQuery.h"
#include "features/segments/SegmentExtensions.h"

#include <algorithm>
#include <set>

namespace Corvella::Tillora {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Midnight (UTC) of the day of a Unix time; the unset start stays unset.
std::int64_t DateOf(std::int64_t time) {
    // Puzzles without a start all share this one key in items_.
    if (time == DailyWordItem::Earliest) {
        return time;
    }
    // Integer division rounds toward zero, so negative times are rounded down by hand. Time 90000
    // gives day 1 and 86400; time -1 gives -((1 + 86399) / 86400) = -1 and so -86400, the midnight
    // before it, where plain division would give 0.
    const std::int64_t days = time >= 0 ? time / SecondsPerDay : -((-time + SecondsPerDay - 1) / SecondsPerDay);
    return days * SecondsPerDay;
}

FeatureAttribute DailyWordAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = DailyWordFeature::FeatureTag;
    attribute.ContentKey = DailyWordFeature::FeatureTag;
    attribute.Segment = DailyWordFeature::Segment;
    return attribute;
}

} // namespace

DailyWordFeature::DailyWordFeature(std::shared_ptr<FeatureContext> context,
                                   std::shared_ptr<const DailyWordLocalizationAssetsSo> assets,
                                   std::shared_ptr<IDailyWordTextSource> textSource)
    : AbstractFeatureOf(std::move(context), DailyWordAttribute(), 0, -1), assets_(std::move(assets)),
      textSource_(std::move(textSource)) {
    // Empty assets stand in for null ones, because the keyboard and dictionary lookups read
    // assets_ without a null check.
    if (!assets_) {
        assets_ = std::make_shared<const DailyWordLocalizationAssetsSo>();
    }
}

// Without a clock the time is 0, so the current day is then 1970-01-01.
std::int64_t DailyWordFeature::NowSeconds() const {
    return Context()->Clock() ? Context()->Clock()->UnixSecondsNow() : 0;
}

bool DailyWordFeature::IsInSegments(const std::vector<std::int32_t>& ids) const {
    // An empty list means no restriction. Ids that cannot be checked because there is no segment
    // service count as not matched, so a restricted puzzle or lock stays hidden.
    if (ids.empty()) {
        return true;
    }
    const auto& segments = Context()->Segments();
    if (!segments) {
        return false;
    }
    return Segments::SegmentExtensions::ContainsAll(*segments->Query(), ids);
}

// Replaces the puzzles and locks as a whole. The new items carry no progress until
// FetchWithStateAsync restores it, and unclaimed_ is emptied here as well and refilled there from
// the saved state.
Task<> DailyWordFeature::InitializeWithConfigAsync(std::shared_ptr<DailyWordConfig> config, CancellationToken) {
    items_.clear();
    unclaimed_.clear();
    lastDate_ = DailyWordItem::Earliest;
    locks_.clear();
    if (!config || !config->c || config->c->empty()) {
        Logger()->LogInformation("[{0}] config.items is Null or Empty", Tag());
        // Only a null config stops here. One with no puzzles goes on, since it may still carry
        // lock campaigns.
        if (!config) {
            co_return;
        }
    }
    if (config->c) {
        for (const std::optional<DailyWordDto>& record : *config->c) {
            if (!record) {
                continue;
            }
            std::shared_ptr<DailyWordItem> item;
            // A record the item's constructor rejects by throwing is logged and skipped, so one
            // bad puzzle does not cost the player the others.
            try {
                // The feature passes itself as the item's host: saving, word checks, the inventory
                // and the language are reached back through it.
                item = std::make_shared<DailyWordItem>(*record, Context()->Clock(), this, Logger());
            } catch (const std::exception& e) {
                Logger()->LogError("[{0}] the puzzle is refused: {1}", Tag(), std::string(e.what()));
                continue;
            }
            // The same DateOf key has to be used for storing and for lookup. Completing and saving
            // find a puzzle again by the date of its start.
            const std::int64_t date = DateOf(item->StartTime());
            items_[date].push_back(item);
            lastDate_ = std::max(lastDate_, date);
        }
    }
    if (config->lc) {
        for (const DailyWordLockDto& record : *config->lc) {
            // The first lock with an id wins, and later records with that id are ignored.
            if (std::any_of(locks_.begin(), locks_.end(), [&](const LockEntry& e) { return e.id == record.id; })) {
                continue;
            }
            LockEntry entry;
            entry.id = record.id;
            // A missing start or end leaves that side of the period open.
            entry.start = record.StartTime().value_or(DailyWordItem::Earliest);
            entry.end = record.EndTime().value_or(DailyWordItem::Latest);
            entry.segments = record.s.value_or(std::vector<std::int32_t>{});
            entry.campaign = std::make_shared<const DailyWordLockCampaign>(record.lf, record.lt);
            locks_.push_back(std::move(entry));
        }
        // The order decides which lock applies when several overlap: TryGetActiveLockCampaign
        // takes the first match, so the lowest id wins.
        std::sort(locks_.begin(), locks_.end(), [](const LockEntry& a, const LockEntry& b) { return a.id < b.id; });
    }
    co_return;
}

// Lays the saved progress over the items built from the config. A null state restores nothing, but
// the default for lastPlayedId_ is still set and the change is still raised, which also sets the
// timer.
Task<> DailyWordFeature::FetchWithStateAsync(std::shared_ptr<DailyWordFeatureState> state, CancellationToken) {
    unclaimed_.clear();
    if (state) {
        // The conversion runs before any field is read, because the code below takes its values
        // from the converted state.
        if (state->TryConvertFromLegacy()) {
            Logger()->LogInformation("[{0}] State is loaded from the legacy save.", Tag());
        }
        if (state->rs) {
            unclaimed_ = *state->rs;
        }
        streak_ = state->ps;
        lastPlayedId_ = state->low;
        lastSentId_ = state->lsw;
        // The retry counts and guessed ids are applied inside this block too, so they take effect
        // only when ws is present. GetFeatureState writes the three together.
        if (state->ws) {
            // The map points into state->ws, so that vector must not change while the map is in
            // use. On a repeated id emplace keeps the first record.
            std::map<std::int32_t, const DailyWordItemState*> states;
            for (const DailyWordItemState& s : *state->ws) {
                if (!states.emplace(s.id, &s).second) {
                    Logger()->LogWarning("[{0}] the saved puzzle {1} is repeated: the first is kept", Tag(), s.id);
                }
            }
            std::map<std::int32_t, std::int32_t> retries;
            for (const DailyWordRetryState& r : state->wrs.value_or(std::vector<DailyWordRetryState>{})) {
                if (!retries.emplace(r.id, r.c).second) {
                    Logger()->LogWarning("[{0}] the retry count of {1} is repeated: the first is kept", Tag(), r.id);
                }
            }
            const std::vector<std::int32_t> guessed = state->gwids.value_or(std::vector<std::int32_t>{});
            std::set<std::int32_t> met;
            for (auto& [date, list] : items_) {
                for (const std::shared_ptr<DailyWordItem>& item : list) {
                    if (!met.insert(item->Id()).second) {
                        Logger()->LogError("DailyWord {0} duplicate", item->Id());
                    }
                    // Progress is cleared before anything is restored, so an item without a saved
                    // record does not keep what it had before.
                    item->ClearState();
                    if (const auto found = states.find(item->Id()); found != states.end()) {
                        // Works on a copy, so filling in the language leaves the loaded state as
                        // it was. A record with a non-empty lwatt but no lc is restored with "en";
                        // one without lwatt is passed on unchanged.
                        DailyWordItemState restored = *found->second;
                        if ((!restored.lc || restored.lc->empty()) && restored.lwatt && !restored.lwatt->empty()) {
                            restored.lc = "en";
                        }
                        item->RestoreState(restored);
                    }
                    if (const auto found = retries.find(item->Id()); found != retries.end()) {
                        // A negative saved count is raised to 0: a stored -3 becomes 0.
                        item->SetCompleteRetryCount(std::max(0, found->second));
                    }
                    // The guessed mark comes from its own id list and is set last, after
                    // RestoreState. A guessed puzzle that has no saved record is therefore still
                    // marked.
                    if (std::find(guessed.begin(), guessed.end(), item->Id()) != guessed.end()) {
                        item->SetDailyWordFinished(true);
                    }
                }
            }
        }
        // Ids listed here become unclaimed rewards, rebuilt from the puzzle's configured reward.
        // An id that is no longer in the config adds nothing.
        for (const std::int32_t id : state->ncrw.value_or(std::vector<std::int32_t>{})) {
            std::shared_ptr<DailyWordItem> item;
            if (TryGetDailyWordItemById(id, item)) {
                unclaimed_.push_back({SkuBundleExtensions::ToDto(*item->Reward()), false});
            }
        }
        // A state that holds a single puzzle in its own fields is gathered into one item record
        // and restored like the others. It runs after the ws block, which clears the items.
        if (state->lwid > 0) {
            DailyWordItemState oldest;
            oldest.id = state->lwid;
            oldest.wst = state->wst;
            oldest.lit = state->lit;
            oldest.lva = state->lva;
            oldest.lwatt = state->lwatt;
            oldest.lkr = state->lkr;
            oldest.lhu = state->lhu;
            oldest.nom = state->nom != state->lwid;
            const auto won = state->ncrw.value_or(std::vector<std::int32_t>{});
            oldest.s = std::find(won.begin(), won.end(), state->lwid) != won.end() ? 1 : 0;
            for (auto& [date, list] : items_) {
                for (const std::shared_ptr<DailyWordItem>& item : list) {
                    if (item->Id() == state->lwid) {
                        item->RestoreState(oldest);
                        // Writing at once stores this progress in the form GetFeatureState
                        // produces, where it is part of ws.
                        WriteState();
                    }
                }
            }
        }
    }
    // No puzzle played yet counts from the one before today's, with a saved state or without: a state written
    // before the first play reads back as it was written.
    std::shared_ptr<DailyWordItem> current;
    if (lastPlayedId_ == 0 && TryGetCurrentItem(current)) {
        lastPlayedId_ = current->Id() - 1;
    }
    // Comes last, so listeners and the timer see the fully restored progress.
    RaiseDailyWordChanged();
    co_return;
}

// Fills the caller's object and returns its address, so the result lives as long as that object.
// It is reset first, so nothing left from an earlier use gets into the save.
const DailyWordFeatureState* DailyWordFeature::GetFeatureState(DailyWordFeatureState& state) {
    state = DailyWordFeatureState{};
    state.v = DailyWordFeatureState::STATE_FORMAT_VERSION;
    state.ps = streak_;
    state.low = lastPlayedId_;
    state.lsw = lastSentId_;
    state.rs = unclaimed_;
    std::vector<DailyWordItemState> ws;
    std::vector<DailyWordItemState> active;
    std::vector<std::int32_t> guessed;
    std::vector<DailyWordRetryState> retries;
    std::set<std::int32_t> written;
    for (const auto& [date, list] : items_) {
        for (const std::shared_ptr<DailyWordItem>& item : list) {
            // One record per id: a repeated id keeps the first puzzle's progress.
            if (!written.insert(item->Id()).second) {
                continue;
            }
            // Guessed ids and retry counts are collected before the item's state is asked for, so
            // they are saved even for an item that has no state to give.
            if (item->IsGuessed()) {
                guessed.push_back(item->Id());
            }
            if (item->CompleteTriesCount() > 0) {
                retries.push_back({item->Id(), item->CompleteTriesCount()});
            }
            std::optional<DailyWordItemState> s = item->GetState();
            if (!s) {
                continue;
            }
            // Active puzzles are set aside and do not count toward MaxInactiveStates. With 2
            // active and 12 inactive states the save holds 2 + 8 = 10 records.
            if (item->IsActive()) {
                active.push_back(std::move(*s));
            } else if (ws.size() < MaxInactiveStates) {
                ws.push_back(std::move(*s));
            } else {
                const auto lower =
                    std::find_if(ws.begin(), ws.end(), [&](const DailyWordItemState& e) { return e.lva < s->lva; });
                if (lower != ws.end()) {
                    *lower = std::move(*s);
                }
            }
        }
    }
    // Appended after the loop, so the active records follow the inactive ones and take none of
    // their places.
    ws.insert(ws.end(), std::make_move_iterator(active.begin()), std::make_move_iterator(active.end()));
    state.ws = std::move(ws);
    state.gwids = std::move(guessed);
    state.wrs = std::move(retries);
    return &state;
}

// Looks up through the non-const overload and hands the result out as read-only. The out parameter
// is overwritten on failure too and is then null.
bool DailyWordFeature::TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& item) {
    std::shared_ptr<DailyWordItem> found;
    const bool has = TryGetCurrentItem(found);
    item = std::move(found);
    return has;
}

// Finds the first puzzle, in date order, that can still be played. It may not have started yet, so
// callers that need a running one also check IsActive, as IsOfferAvailable does.
bool DailyWordFeature::TryGetCurrentItem(std::shared_ptr<DailyWordItem>& item) {
    item.reset();
    // The puzzles' days from yesterday on, in order (through the map: a puzzle dated far away is no walk).
    for (auto day = items_.lower_bound(DateOf(NowSeconds()) - SecondsPerDay); day != items_.end(); ++day) {
        for (const std::shared_ptr<DailyWordItem>& candidate : day->second) {
            // A lost puzzle whose paid extra row is still open stays current: else a restart, or closing the
            // popup, leaves the row paid for and out of reach.
            if (IsInSegments(candidate->Segments()) && !candidate->IsEnded() && !candidate->IsGuessed() &&
                (!candidate->IsLost() || candidate->HasExtraRowToPlay())) {
                item = candidate;
                return true;
            }
        }
    }
    return false;
}

bool DailyWordFeature::TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& lock) {
    if (!activeLock_) {
        const std::int64_t now = NowSeconds();
        for (const LockEntry& entry : locks_) {
            // The end is exclusive: a lock from 100 to 200 applies at 199 and no longer at 200, so
            // two locks that meet at 200 do not overlap.
            if (entry.start <= now && now < entry.end && IsInSegments(entry.segments)) {
                activeLock_ = entry.campaign;
                break;
            }
        }
    }
    lock = activeLock_;
    return lock != nullptr;
}

// The funnel is created and returned even when there is no analytics service, so the caller has
// one to pass on to the play and the reward.
std::shared_ptr<const Corvella::Funnel> DailyWordFeature::SendIconClicked(std::int32_t isInfoButton) {
    auto funnel = Corvella::Funnel::Create(std::string("dailyword"), std::string("icon_clicked"),
                                           std::string(isInfoButton != 0 ? "dailyword_info" : "dailyword"));
    if (const auto& analytics = Context()->Analytics()) {
        const std::shared_ptr<IAppInfo> appInfo = ServiceProviderExtensions::GetService<IAppInfo>(*Context());
        Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.Send();
    }
    return funnel;
}

// The date must be a midnight as DateOf returns it, since the map is searched for that exact key;
// 90000 finds nothing where 86400 would. The list is a copy, but its puzzles are the shared ones,
// so changes made through it reach items_.
void DailyWordFeature::GetDailyWordsByDate(std::int64_t utcDate,
                                           std::vector<std::shared_ptr<DailyWordItem>>& list) const {
    list.clear();
    if (const auto found = items_.find(utcDate); found != items_.end()) {
        list = found->second;
    }
}

// The scan runs through all dates and does not stop at a match, so with a repeated id the last
// puzzle in date order is returned.
bool DailyWordFeature::TryGetDailyWordItemById(std::int32_t id, std::shared_ptr<DailyWordItem>& item) const {
    item.reset();
    for (const auto& [date, list] : items_) {
        for (const std::shared_ptr<DailyWordItem>& candidate : list) {
            if (candidate->Id() == id) {
                item = candidate;
            }
        }
    }
    return item != nullptr;
}

// Grants one reward per call, the last one stored first. When the inventory refuses it, the entry
// stays in unclaimed_ for another try, and the out parameter still holds the bundle that was not
// granted.
bool DailyWordFeature::TryGiveReward(const std::shared_ptr<const Corvella::Funnel>& funnel,
                                     std::shared_ptr<SkuBundle>& reward) {
    reward.reset();
    if (unclaimed_.empty()) {
        return false;
    }
    const DailyWordUnclaimedReward newest = unclaimed_.back();
    reward = SkuBundleExtensions::ToBundle(newest.b);
    // The replay flag was stored when the puzzle was won, so the transaction names the right
    // source even if the claim comes much later.
    const std::string bonusType = newest.r ? std::string("replay_dailyword_reward") : Tag();
    if (!Player()->Inventory().Add(*reward, SkuTransactionContext(bonusType, Tag(), funnel))) {
        return false;
    }
    // Removed only after the grant succeeded and before the write, so the saved state no longer
    // offers a reward the player already has.
    unclaimed_.pop_back();
    WriteState();
    RaiseDailyWordChanged();
    return true;
}

// Ends one play in a fixed order: store the reward, mark the puzzle, report, then save. A cheat
// completion marks and saves the puzzle but stores no reward and sends no message or analytics.
void DailyWordFeature::CompleteDailyWordLevel(const std::shared_ptr<DailyWordItem>& item, bool isWin,
                                              const std::shared_ptr<const Corvella::Funnel>& funnel, bool cheatComplete,
                                              bool startedFromCalendar) {
    if (!item) {
        return;
    }
    // This check has to come before the reward is stored, or completing a won puzzle again would
    // add its reward a second time.
    if (item->IsGuessed()) {
        Logger()->LogWarning("[{0}] dailyword ID {1} is already guessed", Tag(), item->Id());
        return;
    }
    if (isWin && !cheatComplete) {
        const SkuBundle filtered = item->Reward()->Filtered();
        if (!filtered.IsEmpty()) {
            // A puzzle already past its end counts as a replay. The flag is taken now because the
            // claim comes later, and TryGiveReward reads it to choose the bonus type.
            unclaimed_.push_back({SkuBundleExtensions::ToDto(filtered), item->IsEnded()});
            Logger()->LogInformation("[{0}] store unclaimed reward. rewards to claim: {1}", Tag(),
                                     static_cast<std::int32_t>(unclaimed_.size()));
        }
    }
    const std::int64_t date = DateOf(item->StartTime());
    std::vector<std::shared_ptr<DailyWordItem>> list;
    GetDailyWordsByDate(date, list);
    // The mark goes to the puzzle held in items_, found by id, because that is the object
    // GetFeatureState saves.
    for (const std::shared_ptr<DailyWordItem>& candidate : list) {
        if (candidate->Id() == item->Id()) {
            candidate->SetDailyWordFinished(isWin);
            break;
        }
    }
    if (!cheatComplete) {
        MessengerExtensions::Send(*Messenger(), DailyWordLevelCompletedMessage(list, item));
        // Sent after the puzzle is marked, so the week and month scores in the report already
        // include this win.
        SendDailyWordEnded(*item, isWin, true, funnel, startedFromCalendar);
    }
    // Raised for a finished puzzle only. A play that leaves the puzzle neither guessed nor lost
    // still reaches the save below.
    if (item->IsGuessed() || item->IsLost()) {
        played_.Raise(*item);
    }
    WriteState();
    RaiseDailyWordChanged();
}

void DailyWordFeature::SendDailyWordEnded(const DailyWordItem& item, bool isWin, bool played,
                                          std::shared_ptr<const Corvella::Funnel> funnel, bool fromCalendar) {
    // Ids are taken to grow over time, so a puzzle at or below the last one reported, such as a
    // replay of an old one, cannot touch the streak.
    if (item.Id() > lastSentId_) {
        // A puzzle that ended without being played breaks the streak. With lastPlayedId_ at 0, the
        // next active puzzle raises the streak from 0 to 1 in SetPlayed.
        if (!played) {
            streak_ = 0;
            lastPlayedId_ = 0;
        }
        lastSentId_ = item.Id();
    }
    const auto& analytics = Context()->Analytics();
    if (!played || !analytics) {
        return;
    }
    if (!funnel) {
        funnel = Corvella::Funnel::CreateDefault();
    }
    // One id goes into both events, so that the two halves of the report can be joined again.
    const std::string eventId = Guid::NewGuid().ToHex();
    const auto at = [](std::int64_t seconds) { return UtcTime(std::chrono::seconds(seconds)); };
    const std::shared_ptr<IAppInfo> appInfo = ServiceProviderExtensions::GetService<IAppInfo>(*Context());
    Analytics::AnalyticsEventBuilder first(*analytics, "dailyword_played_a");
    AnalyticsExtensions::AddGameFunnel(first, appInfo.get());
    AnalyticsExtensions::AddFunnel(first, funnel.get());
    first.AddParameter("event_ID", eventId)
        .AddParameter("dailyword_started", at(item.PlayStartTime()))
        .AddParameter("dailyword_ended", at(NowSeconds()))
        .AddParameter("did_win", isWin);
    if (!isWin) {
        first.AddParameter("fail_reason", GetFailReason(item));
    }
    // A negative index, from a play without a validated attempt, is sent as 0.
    first.AddParameter("final_step", std::max(0, item.LastValidatedAttempt()))
        .AddParameter("final_step_yellow", item.GetLastAttemptStates(DailyWordCharState::ExistNotInThisPlace))
        .AddParameter("final_step_green", item.GetLastAttemptStates(DailyWordCharState::ExistInThisPlace))
        .Send();
    Analytics::AnalyticsEventBuilder(*analytics, "dailyword_played_b")
        .AddParameter("event_ID", eventId)
        .AddParameter("streak", streak_)
        .AddParameter("dailyword_original_date", at(item.StartTime()))
        .AddParameter("dailyword_replay_cnt", item.CompleteTriesCount())
        .AddParameter("is_calendar_source", fromCalendar)
        .AddParameter("dailyword_cost", item.DailyWordCost().empty() ? std::string("free") : item.DailyWordCost())
        .AddParameter("week_score", GetCompleteDailyWordsInWeek(item))
        .AddParameter("month_score", GetCompleteDailyWordsInMonth(item))
        .AddParameter("hammers_used", item.UsedHammersCount())
        .Send();
}

// Called when a puzzle is played. Opening the last played one again changes nothing, so a puzzle
// counts once toward the streak.
void DailyWordFeature::SetPlayed(const DailyWordItem& item) {
    openId_ = item.Id();
    if (openId_ == lastPlayedId_) {
        return;
    }
    // A puzzle that is not active leaves the streak and lastPlayedId_ alone, but still goes on to
    // the save.
    if (item.IsActive()) {
        std::shared_ptr<DailyWordItem> last;
        // The streak grows when the new puzzle starts less than 60 seconds after the last played
        // one ended. An end at 86400 and a start at 86400 differ by 0, so it grows; a start at
        // 172800 is a day later, so it does not. If the last puzzle is not in the config, it does
        // not grow either.
        if (lastPlayedId_ == 0 ||
            (TryGetDailyWordItemById(lastPlayedId_, last) && item.StartTime() - last->EndTime() < 60)) {
            ++streak_;
        }
        // Set after the comparison above, which still needs the previous id.
        lastPlayedId_ = item.Id();
    }
    SaveDailyWordItemChanges(item);
}

// The order matters: the callback writes the save file, so the player record has to hold the new
// state before it runs.
void DailyWordFeature::WriteState() {
    SaveFeatureState();
    if (stateWritten_) {
        stateWritten_();
    }
}

void DailyWordFeature::SaveDailyWordItemChanges(const DailyWordItem& item) {
    std::vector<std::shared_ptr<DailyWordItem>> list;
    GetDailyWordsByDate(DateOf(item.StartTime()), list);
    // Matched by id under the date of its start. A puzzle that is not in items_, for example one
    // kept from before the config was replaced, is neither saved nor announced.
    if (std::none_of(list.begin(), list.end(), [&](const auto& candidate) { return candidate->Id() == item.Id(); })) {
        return;
    }
    WriteState();
    RaiseDailyWordChanged();
}

void DailyWordFeature::RaiseDailyWordChanged() {
    // Listeners run first. The current puzzle is looked up afterwards, so the timer fits whatever
    // they changed.
    AbstractFeature::RaiseChanged();
    ActiveDailyWordChanged();
}

void DailyWordFeature::ActiveDailyWordChanged() {
    std::shared_ptr<DailyWordItem> current;
    if (!TryGetCurrentItem(current)) {
        return;
    }
    if (!current->IsEnded()) {
        // The id is kept for the timeout, because by then TryGetCurrentItem no longer returns the
        // ended puzzle.
        activeId_ = current->Id();
        SetTimer(static_cast<double>(current->TimeLeft().count()), [this] { DailyWordChangedByTimeout(); });
    }
    // For a puzzle that is still to come, the timer waits for its start. RaiseDailyWordChanged
    // then leads back here, and the started puzzle gets its end timer.
    if (!current->IsStarted()) {
        SetTimer(static_cast<double>(current->TimeBeforeStart().count()), [this] { RaiseDailyWordChanged(); });
    }
}

void DailyWordFeature::DailyWordChangedByTimeout() {
    std::shared_ptr<DailyWordItem> current;
    if (TryGetCurrentItem(current) && current->Id() == activeId_) {
        return;
    }
    Logger()->LogInformation("[{0}] dailyword ID {1} timed-out!", Tag(), activeId_);
    std::shared_ptr<DailyWordItem> ended;
    // A finished play has already set lastSentId_ to its id: after puzzle 41 was completed, 41 <
    // 41 is false and it is not reported again.
    if (lastSentId_ < activeId_ && TryGetDailyWordItemById(activeId_, ended)) {
        // A play start of 0 means the puzzle was never opened for play. It is then passed as not
        // played, which resets the streak and sends no events.
        SendDailyWordEnded(*ended, ended->IsGuessed(), ended->PlayStartTime() > 0, nullptr, false);
    }
    RaiseDailyWordChanged();
}

// An active lock at the player's level blocks the offer before anything else, unclaimed rewards
// included.
bool DailyWordFeature::IsOfferAvailable(std::int32_t) {
    std::shared_ptr<const DailyWordLockCampaign> lock;
    if (TryGetActiveLockCampaign(lock) && lock->IsDailyWordLocked(Player()->Level())) {
        return false;
    }
    const auto& inventory = Player()->Inventory();
    // The pause does not apply to players who own either of the two no-ads items.
    if (IsPaused() && !inventory.Contains(SkuId::NoAds) && !inventory.Contains(SkuId::NoInterstitials)) {
        return false;
    }
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    // A reward waiting to be claimed keeps the offer open even when there is no puzzle to play.
    if (!unclaimed_.empty()) {
        return true;
    }
    std::shared_ptr<DailyWordItem> current;
    return TryGetCurrentItem(current) && current->IsActive();
}

std::string DailyWordFeature::GetFailReason(const DailyWordItem& item) const {
    // The last validated attempt is a zero-based index. With 6 attempts, index 3 gives 4 < 6 and
    // "quit", while index 5 gives 6 < 6, which is false, and "moves over".
    return item.LastValidatedAttempt() + 1 < item.Attempts() ? "quit" : "moves over";
}

// Adds up the guessed puzzles day by day from a midnight. The count ends at the first day without
// a puzzle or, with sameMonth, at the first day of another month.
std::int32_t DailyWordFeature::CountGuessed(std::int64_t fromDate, std::int32_t days, bool sameMonth) const {
    const DailyWordDates::CivilDate first = DailyWordDates::CivilFromDays(fromDate / SecondsPerDay);
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < days; ++i) {
        const std::int64_t date = fromDate + i * SecondsPerDay;
        if (sameMonth) {
            const DailyWordDates::CivilDate civil = DailyWordDates::CivilFromDays(date / SecondsPerDay);
            if (civil.year != first.year || civil.month != first.month) {
                break;
            }
        }
        const auto found = items_.find(date);
        if (found == items_.end() || found->second.empty()) {
            break;
        }
        count += static_cast<std::int32_t>(
            std::count_if(found->second.begin(), found->second.end(), [](const auto& it) { return it->IsGuessed(); }));
    }
    return count;
}

std::int32_t DailyWordFeature::GetCompleteDailyWordsInWeek(const DailyWordItem& item) const {
    const std::int64_t date = DateOf(item.StartTime());
    const std::int64_t day = date / SecondsPerDay;
    // 1970-01-01 was a Thursday: Monday is 3 days before it.
    const std::int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
    return CountGuessed(date - sinceMonday * SecondsPerDay, 7, false);
}

std::int32_t DailyWordFeature::GetCompleteDailyWordsInMonth(const DailyWordItem& item) const {
    const std::int64_t date = DateOf(item.StartTime());
    const DailyWordDates::CivilDate civil = DailyWordDates::CivilFromDays(date / SecondsPerDay);
    // Going back civil.day - 1 days reaches the first of the month: from the 15th that is 14 days.
    // The 31 is an upper limit, and shorter months end through sameMonth; in a February of 28 days
    // the count stops at i = 28, which is 1 March.
    return CountGuessed(date - static_cast<std::int64_t>(civil.day - 1) * SecondsPerDay, 31, true);
}

void DailyWordFeature::UpdateCurrentKeyboard(const std::string& languageCode) {
    // Reset first, so an unknown language leaves no keyboard instead of the previous language's
    // one. GetKeyboardData then returns null.
    keyboard_ = nullptr;
    for (const DailyWordKeyboardData& keyboard : assets_->Keyboards()) {
        if (keyboard.language == languageCode) {
            // Points into assets_, which the feature holds and does not replace after
            // construction, so the pointer stays valid.
            keyboard_ = &keyboard;
            return;
        }
    }
    Logger()->LogInformation("[" + Tag() + "] No Keyboard found for language " + languageCode);
}

Task<> DailyWordFeature::UpdateCurrentDictionary(std::int32_t wordLength, std::string languageCode) {
    const DailyWordDictionary* dictionary = nullptr;
    for (const DailyWordDictionary& candidate : assets_->Dictionaries()) {
        if (candidate.language == languageCode && candidate.wordsLenght == wordLength) {
            dictionary = &candidate;
            break;
        }
    }
    // Raised before the early exit below, so a request for a list that does not exist also cancels
    // a load still running.
    const std::uint64_t generation = ++dictionaryGeneration_;
    if (dictionary == nullptr || !textSource_) {
        words_.clear();
        co_return;
    }
    // The popup starts the load without awaiting it: the feature is kept alive by the load.
    const auto self = std::static_pointer_cast<DailyWordFeature>(
        std::static_pointer_cast<AbstractFeature>(AbstractFeature::shared_from_this()));
    const DailyWordDictionary chosen = *dictionary;
    std::shared_ptr<IDailyWordTextSource> source = textSource_;
    Task<std::string> load = chosen.GetWordsAsync(*source, CancellationToken());
    std::string text = co_await load;
    // Another call may have run during the wait. If load A took 1 and load B took 2, A finishes
    // with 1 != 2 and is dropped, in whichever order they end.
    if (generation != self->dictionaryGeneration_) {
        self->Logger()->LogInformation("[{0}] a word list load ended after a newer one and is dropped", self->Tag());
        co_return;
    }
    self->words_ = std::move(text);
    self->dictionaryLoaded_.Raise();
}

void DailyWordFeature::ClearCurrentDictionary() {
    // Clearing the words alone would not be enough, since a load still running would fill them
    // again when it ends.
    ++dictionaryGeneration_;
    words_.clear();
}

bool DailyWordFeature::CheckDailyWordAttemptIsValidWord(const DailyWordAttemptData& row,
                                                        std::u16string_view targetWord) const {
    if (!row.IsWordComplete) {
        return false;
    }
    const std::u16string guess = row.GetWord16();
    // The puzzle's own word passes before the list is consulted, so it is accepted while the list
    // is still loading, missing, or does not contain it.
    if (guess == targetWord) {
        return true;
    }
    if (words_.empty()) {
        return false;
    }
    // The list is kept as one UTF-8 text, so the UTF-16 guess is converted before the search.
    return std::string_view(words_).find(DailyWordToUtf8(guess)) != std::string_view::npos;
}

IPlayerInventory* DailyWordFeature::Inventory() {
    return &Player()->Inventory();
}

std::string DailyWordFeature::PlayerLanguage() const {
    return Player()->Language();
}

} // namespace Corvella::Tillora
