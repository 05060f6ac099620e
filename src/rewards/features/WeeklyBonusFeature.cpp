/*
 * Keeps one current campaign with the letter ids received for it, and carries each letter from a
 * level reward into the saved state. Initialization loads the letters and the campaigns in their
 * window; the fetch then resumes the saved campaign or selects a new one, so it needs the
 * campaigns loaded first. After that Apply picks the letter a reward bundle carries, the
 * inventory's award event brings its id back through OnItemAwarded, and AddAvailableLetterItem
 * records, saves and reports it. GetFeatureState builds the saved record from the shared members,
 * so these are updated before a save is asked for.
 */
#include "rewards/features/WeeklyBonusFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/Player2.h"
#include "player/state/PlayerInventory.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>
#include <optional>

namespace Corvella::Tillora {

namespace {

// One tag also serves as the serialization key: changing it would leave progress that is already
// saved under the old name.
FeatureAttribute WeeklyBonusAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = WeeklyBonusFeature::FeatureTag;
    attribute.AnalyticsTag = WeeklyBonusFeature::FeatureTag;
    attribute.SerializationKey = WeeklyBonusFeature::FeatureTag;
    attribute.Segment = WeeklyBonusFeature::FeatureSegment;
    return attribute;
}

using OneClaimChange = Player2::ChangedScope;

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Log text only: ids 4 and 9 give "4,9", an empty span gives "".
std::string JoinSegments(std::span<const std::int32_t> ids) {
    std::string text;
    for (const std::int32_t id : ids) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

} // namespace

// The filter, the award subscription and the message registration all lead back to this object, so
// the destructor has to undo each of them. Without a catalog, a PlayerInventory or a messenger,
// that one hook is skipped and the others are still set.
WeeklyBonusFeature::WeeklyBonusFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<SkuCatalog> catalog,
                                       std::string imagesFolder)
    : AbstractFeatureOf(std::move(context), WeeklyBonusAttribute(), 0, -1.0), catalog_(std::move(catalog)),
      imagesFolder_(std::move(imagesFolder)) {
    if (!catalog_) {
        catalog_ = SkuCatalog::Default();
    }
    if (catalog_) {
        // A handle that does not own the feature; the destructor takes it back.
        catalog_->SetFilter(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter),
                            std::shared_ptr<ISkuFilter>(std::shared_ptr<void>(), this));
    }
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        awarded_ = inventory->ItemAwarded().Subscribe([this](PlayerInventory&, const SkuItemAwardedEventArgs& args) {
            OnItemAwarded(static_cast<std::int64_t>(args.Sku()), args.SkuAmount(), args.Funnel());
        });
    }
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Register<LanguageChangedMessage>(*messenger, *this);
        // Remembered so that the destructor unregisters only what was registered here.
        languageRegistered_ = true;
    }
}

WeeklyBonusFeature::~WeeklyBonusFeature() {
    // Ended before the rest is taken down, because the handler captures this object.
    awarded_.Dispose();
    if (catalog_) {
        const auto* entry = catalog_->FindItem(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter));
        // The filter is cleared only while it is still this object. If another one has been set in
        // the meantime, it stays in place.
        if (entry != nullptr && entry->Filter().get() == this) {
            catalog_->SetFilter(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter), nullptr);
        }
    }
    if (languageRegistered_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Unregister<LanguageChangedMessage>(*messenger, *this);
        }
    }
}

// Rebuilds the letters and the campaigns but leaves current_ alone, since choosing a campaign
// belongs to the fetch. Missing letters only cause a warning and the campaigns are still built; a
// missing configuration or a repeated letter id throws.
Task<> WeeklyBonusFeature::InitializeWithConfigAsync(std::shared_ptr<WeeklyBonusConfig> config, CancellationToken) {
    if (!config) {
        throw InvalidOperationException("The weekly bonus has no configuration");
    }
    campaigns_.clear();
    letters_.clear();
    if (!config->letters || config->letters->empty()) {
        Logger()->LogWarning("[" + Tag() + "] config.letters is NULL or Empty!");
    } else {
        for (const auto& record : *config->letters) {
            if (letters_.ContainsKey(record.id)) {
                // Emptied before the throw so that a failed initialization does not leave half an
                // alphabet behind.
                letters_.clear();
                throw ArgumentException("The letter id " + std::to_string(record.id) + " is given twice", "letters");
            }
            letters_[record.id] = WeeklyBonusLetterItem(record);
        }
    }
    if (config->c) {
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            auto campaign = std::make_shared<WeeklyBonusCampaign>(*this, *record, imagesFolder_);
            // A campaign outside its window is dropped here, so a saved id that points to it finds
            // no match in SetCampaignFromSaveState.
            if (campaign->IsActive()) {
                campaigns_.push_back(std::move(campaign));
            }
        }
    }
    co_return;
}

// The saved campaign has precedence: a new one is selected only when none is current after the
// restore. The change is raised even when no campaign was found.
Task<> WeeklyBonusFeature::FetchWithStateAsync(std::shared_ptr<WeeklyBonusFeatureState> state, CancellationToken) {
    if (state) {
        SetCampaignFromSaveState(*state);
    }
    if (!current_) {
        SelectNewCampaign();
    }
    RaiseChanged();
    co_return;
}

// An id that matches no loaded campaign returns before any member is touched. On a match the
// received letters and the claimed mark are replaced by the saved ones, while lastReceived_ starts
// empty, so restored letters do not count as newly received.
void WeeklyBonusFeature::SetCampaignFromSaveState(const WeeklyBonusFeatureState& state) {
    const auto found = std::find_if(campaigns_.begin(), campaigns_.end(),
                                    [&](const auto& campaign) { return campaign->Id() == state.cid; });
    if (found == campaigns_.end()) {
        return;
    }
    Logger()->LogInformation("[{0}]: Found already started Campaign: \"ID={1}\" - setuped as current", Tag(),
                             state.cid);
    current_ = *found;
    available_.clear();
    lastReceived_.clear();
    if (state.li) {
        for (const std::int32_t id : *state.li) {
            // Repeated ids are kept once, in their first position: a saved 3, 5, 3 becomes 3, 5.
            // AvailableLettersCount is the size of this list, so a repeat would raise the count.
            if (!Contains(available_, id)) {
                available_.push_back(id);
            }
        }
    }
    current_->SetRewardCollected(state.rc);
    // The saved language wins, so that the player goes on with the sentence already begun. Letters
    // saved without a language fall back to "en"; with neither, nothing has been collected yet and
    // the player's present language is used.
    const std::string saved = state.lc.value_or("");
    if (!saved.empty()) {
        current_->InitLetters(saved);
    } else if (!available_.empty()) {
        current_->InitLetters("en");
    } else {
        current_->InitLetters(Player()->Language());
    }
}

// The player's segments decide first, in the query's order, and configuration order decides among
// the campaigns of one segment. The first campaign that passes both checks is taken.
void WeeklyBonusFeature::SelectNewCampaign() {
    const auto& segments = Context()->Segments();
    if (segments) {
        const auto query = segments->Query();
        for (const auto& segment : query->AsSpan()) {
            for (const auto& campaign : GetCampaignsBySegment(segment->Id())) {
                // One shared segment only makes a campaign a candidate; the player must be in all
                // of its segments. A campaign for 4 and 9 is found through 4 but skipped for a
                // player who is not in 9. The window is checked again because time has passed
                // since initialization.
                if (!Segments::SegmentExtensions::ContainsAll(*query, campaign->Segments()) || !campaign->IsActive()) {
                    continue;
                }
                current_ = campaign;
                available_.clear();
                lastReceived_.clear();
                current_->SetRewardCollected(false);
                current_->InitLetters(Player()->Language());
                Logger()->LogInformation("[{0}]: Started Campaign: \"ID={1}\" in Segments ({2}) & Date ({3}-{4})",
                                         Tag(), campaign->Id(), JoinSegments(campaign->Segments()),
                                         DateTimeUtility::ToUnixTimestamp(campaign->StartTime()),
                                         DateTimeUtility::ToUnixTimestamp(campaign->EndTime()));
                // Saved before any letter arrives, so that a later start can resume this campaign
                // by its id. The members above must be reset first, or the old campaign's letters
                // would be saved under the new id.
                SaveFeatureState();
                return;
            }
        }
    }
    Logger()->LogInformation("[" + Tag() + "] No active campaigns or didn't passed player Segments");
}

// A campaign without segments is in no result, so SelectNewCampaign cannot start it.
std::vector<std::shared_ptr<WeeklyBonusCampaign>> WeeklyBonusFeature::GetCampaignsBySegment(std::int32_t id) const {
    std::vector<std::shared_ptr<WeeklyBonusCampaign>> found;
    for (const auto& campaign : campaigns_) {
        const auto ids = campaign->Segments();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            found.push_back(campaign);
        }
    }
    return found;
}

bool WeeklyBonusFeature::IsCampaignSaveValid(const WeeklyBonusFeatureState* state,
                                             const WeeklyBonusCampaign* campaign) {
    return state != nullptr && campaign != nullptr && state->cid == campaign->Id();
}

// Fills the caller's record and returns its address. Without a current campaign the record goes
// back unchanged.
const WeeklyBonusFeatureState* WeeklyBonusFeature::GetFeatureState(WeeklyBonusFeatureState& state) {
    if (!current_) {
        return &state;
    }
    state.cid = current_->Id();
    state.rc = current_->IsRewardCollected();
    // This is "" until a letter is received; SetCampaignFromSaveState reads that as no saved
    // language.
    state.lc = current_->LangCode();
    state.li = available_;
    return &state;
}

bool WeeklyBonusFeature::IsLetterItemAvailable(std::int32_t id) const {
    return Contains(available_, id);
}

// The placeholder is answered before the map is searched, so it needs no configured letter. For
// other ids the result is false when the letter is not configured.
bool WeeklyBonusFeature::TryGetLetterItemById(std::int32_t id, WeeklyBonusLetterItem& item) const {
    if (id == PlaceholderLetter) {
        item = WeeklyBonusLetterItem(0, " ", "");
        return true;
    }
    return letters_.TryGetValue(id, item);
}

// Only chooses the letter. It is recorded when the inventory awards it, so until then another call
// chooses the same one.
void WeeklyBonusFeature::Apply(SkuBundle& bundle) {
    if (!IsInitializedAndEnabled() || !current_) {
        return;
    }
    // The walk in first-appearance order leaves the last letter not yet received: take it from the end.
    const auto& letters = current_->LettersToCollect();
    // With letters 7, 3, 9 and only 9 received, the walk skips 9 and places 3. When all are
    // received the loop ends and the bundle stays as it came.
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        if (IsLetterItemAvailable(*it)) {
            continue;
        }
        // A failure is logged and the walk goes on to the next missing letter, so no exception
        // leaves the filter.
        try {
            bundle.Remove(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter));
            bundle.Add(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, *it));
            return;
        } catch (...) {
            Logger()->LogError(std::current_exception(), "[" + Tag() + "] The letter {0} could not be placed", *it);
        }
    }
}

// InitLetters ignores the new language once a letter has pinned the old one, but the change is
// raised either way.
void WeeklyBonusFeature::Receive(LanguageChangedMessage& message) {
    if (current_) {
        current_->InitLetters(message.Language());
        RaiseChanged();
    }
}

void WeeklyBonusFeature::OnItemAwarded(std::int64_t sku, std::int64_t amount,
                                       const std::shared_ptr<const Funnel>& funnel) {
    if (sku != static_cast<std::int64_t>(SkuId::WeeklyBonusLetter)) {
        return;
    }
    // The amount of a letter item is its id, not a quantity. The range is checked before the cast
    // because narrowing a larger value would turn it into a different id.
    if (amount < std::numeric_limits<std::int32_t>::min() || amount > std::numeric_limits<std::int32_t>::max()) {
        Logger()->LogWarning("[" + Tag() + "] A letter id out of range was awarded: {0}", amount);
        return;
    }
    AddAvailableLetterItem(static_cast<std::int32_t>(amount), funnel);
}

// A repeated letter returns early: no save, no event and no change raised.
bool WeeklyBonusFeature::AddAvailableLetterItem(std::int32_t id, const std::shared_ptr<const Funnel>& funnel) {
    if (Contains(available_, id)) {
        return false;
    }
    // Added before the save and the event, since both read this list.
    available_.push_back(id);
    lastReceived_.push_back(id);
    // Written inside the award's change of the player record: the save that holds the letter holds this too.
    SaveFeatureState();
    SendLetterCollected(funnel, id);
    RaiseChanged();
    return true;
}

// A second claim is refused by the collected mark, which SetCampaignFromSaveState also restores
// after a restart.
bool WeeklyBonusFeature::SetRewardClaimed(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) {
    if (!current_ || current_->IsRewardCollected()) {
        return false;
    }
    {
        // The reward and the claimed mark reach the player record in one change: one save holds both or neither.
        const OneClaimChange change(*Player());
        // The mark is set only after the inventory accepts, so a refused reward can be claimed
        // again later.
        if (!Player()->Inventory().Add(reward, SkuTransactionContext(BonusType, Sender, funnel))) {
            Logger()->LogWarning("[" + Tag() + "] The inventory did not add the reward of campaign {0}",
                                 current_->Id());
            return false;
        }
        current_->SetRewardCollected(true);
        SaveFeatureState();
    }
    // Raised after the block has ended, when the change scope is already closed.
    RaiseChanged();
    return true;
}

// The funnel is created and returned even without analytics, so the caller can pass it on to later
// steps.
std::shared_ptr<const Funnel> WeeklyBonusFeature::SendIconClicked(const WeeklyBonusCampaign* campaign) {
    if (campaign == nullptr) {
        return nullptr;
    }
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    const auto source = appInfo ? appInfo->GameModeId().value_or("") : std::string();
    auto funnel = CreateFunnel(source, "icon_clicked");
    if (const auto& events = Context()->Analytics()) {
        Analytics::AnalyticsEventBuilder event(*events, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.AddParameter("campaign_id", campaign->Id());
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign->TimeLeft());
        // Whole seconds, rounded down: 90.7 s left sends 90, and under one second sends no timer.
        // A campaign without an end sends none either, as its span to the far end is no real
        // countdown.
        if (left.count() > 0 && campaign->HasEnd()) {
            event.AddParameter("timer", static_cast<std::int64_t>(left.count()));
        }
        event.Send();
    }
    return funnel;
}

void WeeklyBonusFeature::SendLetterCollected(const std::shared_ptr<const Funnel>& funnel, std::int32_t id) {
    const auto& events = Context()->Analytics();
    if (!events) {
        return;
    }
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    Analytics::AnalyticsEventBuilder event(*events, "weekly_challenge_letter_collected");
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    if (current_) {
        event.AddParameter("campaign_id", current_->Id());
    }
    WeeklyBonusLetterItem item;
    // An id without a configured letter still sends the event, just without the letter's text.
    if (letters_.TryGetValue(id, item)) {
        event.AddParameter("letter_collected", item.Presentation());
    }
    if (current_) {
        event.AddParameter("total_letters_challenge", static_cast<std::int32_t>(current_->LettersToCollect().size()));
    }
    // Includes the letter being reported, because AddAvailableLetterItem stores it first: the
    // third letter sends 3.
    event.AddParameter("total_letters_collected", AvailableLettersCount());
    event.Send();
}

// The mark is kept in the player record's tutorials, not in the campaign state, so it carries over
// to later campaigns. A player of another type counts as not finished.
bool WeeklyBonusFeature::IsTutorialFinished() const {
    const auto* record = dynamic_cast<const Player2*>(Player().get());
    return record != nullptr && record->Tutorials().Contains(FeatureTag);
}

void WeeklyBonusFeature::SetTutorialFinished() {
    if (auto* record = dynamic_cast<Player2*>(Player().get())) {
        record->Tutorials().Add(FeatureTag);
    }
}

} // namespace Corvella::Tillora
