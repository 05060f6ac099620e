#pragma once

// The daily word puzzle feature: reads the configured puzzles (grouped by the UTC date of their start) and
// lock campaigns, restores the player's progress, picks the current puzzle, completes puzzles, keeps the
// rewards of won puzzles until they are claimed, counts the play streak, fires its one timer when the current
// puzzle starts or ends, and holds the word lists and keyboards of the puzzle shown. Every change of progress
// is written to the player's "DailyWord" feature state at once, before its result is shown. Main thread only.

#include "dailypuzzle/IDailyWordFeature.h"
#include "dailypuzzle/model/DailyWordItem.h"
#include "dailypuzzle/model/DailyWordLocalizationAssets.h"
#include "dailypuzzle/model/DailyWordStates.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DailyWordFeature final : public AbstractFeatureOf<DailyWordConfig, DailyWordFeatureState>,
                               public IDailyWordFeature,
                               public IDailyWordItemHost {
public:
    static constexpr std::int32_t Segment = 528;
    static constexpr std::int32_t InAppId = 8458;
    static constexpr const char* FeatureTag = "DailyWord";
    static constexpr std::size_t MaxInactiveStates = 8;

    // A null text source loads no word list (only each puzzle's own word passes).
    DailyWordFeature(std::shared_ptr<FeatureContext> context,
                     std::shared_ptr<const DailyWordLocalizationAssetsSo> assets,
                     std::shared_ptr<IDailyWordTextSource> textSource);

    // --- what the lobby, reminders and challenges read ---
    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    bool IsPaused() const override { return AbstractFeature::IsPaused(); }
    bool IsRewardClaimed() const override { return unclaimed_.empty(); }
    bool TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& item) override;
    bool TryGetCurrentItem(std::shared_ptr<DailyWordItem>& item);
    bool TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& lock) override;
    std::shared_ptr<const Corvella::Funnel> SendIconClicked(std::int32_t isInfoButton) override;
    Event<>& Changed() override { return AbstractFeature::Changed(); }

    // --- puzzles ---
    void GetDailyWordsByDate(std::int64_t utcDate, std::vector<std::shared_ptr<DailyWordItem>>& list) const;
    bool TryGetDailyWordItemById(std::int32_t id, std::shared_ptr<DailyWordItem>& item) const;
    const std::vector<DailyWordUnclaimedReward>& UnclaimedRewards() const noexcept { return unclaimed_; }
    // Grants the newest unclaimed reward; the grant and the reward's removal are written together.
    bool TryGiveReward(const std::shared_ptr<const Corvella::Funnel>& funnel, std::shared_ptr<SkuBundle>& reward);
    // Ends a play. A puzzle already guessed changes nothing (a won reward is paid once); a lost one may still
    // be won.
    void CompleteDailyWordLevel(const std::shared_ptr<DailyWordItem>& item, bool isWin,
                                const std::shared_ptr<const Corvella::Funnel>& funnel, bool cheatComplete,
                                bool startedFromCalendar);
    void SetPlayed(const DailyWordItem& item);
    void RaiseDailyWordChanged();
    bool IsOfferAvailable(std::int32_t id);
    std::string GetFailReason(const DailyWordItem& item) const;
    std::int32_t GetCompleteDailyWordsInWeek(const DailyWordItem& item) const;
    std::int32_t GetCompleteDailyWordsInMonth(const DailyWordItem& item) const;
    std::int32_t PlayStreak() const noexcept { return streak_; }
    std::int32_t LastPlayedId() const noexcept { return lastPlayedId_; }
    std::int32_t LastSentId() const noexcept { return lastSentId_; }
    Event<const DailyWordItem&>& DailyWordPlayed() { return played_; }

    // --- word lists and keyboards ---
    void UpdateCurrentKeyboard(const std::string& languageCode);
    const DailyWordKeyboardData* GetKeyboardData() const noexcept { return keyboard_; }
    // Loads the list of that language and length. A load that ends after a newer one was started or after
    // ClearCurrentDictionary is dropped; DictionaryLoaded is raised when a list arrives.
    Task<> UpdateCurrentDictionary(std::int32_t wordLength, std::string languageCode);
    void ClearCurrentDictionary();
    const std::string& CurrentValidationWords() const noexcept { return words_; }
    Event<>& DictionaryLoaded() { return dictionaryLoaded_; }

    // Runs after every write of the state into the player record, the grant or payment of that change already
    // made: the game writes its save file there, so that the change is on disk before its result shows.
    void SetStateWritten(std::function<void()> written) { stateWritten_ = std::move(written); }

    // --- IDailyWordItemHost ---
    void SaveDailyWordItemChanges(const DailyWordItem& item) override;
    bool CheckDailyWordAttemptIsValidWord(const DailyWordAttemptData& row,
                                          std::u16string_view targetWord) const override;
    IPlayerInventory* Inventory() override;
    std::string PlayerLanguage() const override;

    // The base's typed operations, open for tests and the fuzz target.
    Task<> InitializeWithConfigAsync(std::shared_ptr<DailyWordConfig> config, CancellationToken cancellation) override;
    Task<> FetchWithStateAsync(std::shared_ptr<DailyWordFeatureState> state, CancellationToken cancellation) override;
    const DailyWordFeatureState* GetFeatureState(DailyWordFeatureState& state) override;

private:
    struct LockEntry {
        std::int32_t id = 0;
        std::int64_t start = DailyWordItem::Earliest;
        std::int64_t end = DailyWordItem::Latest;
        std::vector<std::int32_t> segments;
        std::shared_ptr<const DailyWordLockCampaign> campaign;
    };

    std::int64_t NowSeconds() const;
    void WriteState();
    bool IsInSegments(const std::vector<std::int32_t>& ids) const;
    void ActiveDailyWordChanged();
    void DailyWordChangedByTimeout();
    // Reports a play's end: the streak's rule, then (for a played puzzle) the events "dailyword_played_a" (with
    // the game funnel and the funnel's parameters) and "dailyword_played_b", which share one event id.
    void SendDailyWordEnded(const DailyWordItem& item, bool isWin, bool played,
                            std::shared_ptr<const Corvella::Funnel> funnel, bool fromCalendar);
    std::int32_t CountGuessed(std::int64_t fromDate, std::int32_t days, bool sameMonth) const;

    std::shared_ptr<const DailyWordLocalizationAssetsSo> assets_;
    std::shared_ptr<IDailyWordTextSource> textSource_;
    std::vector<DailyWordUnclaimedReward> unclaimed_;
    std::map<std::int64_t, std::vector<std::shared_ptr<DailyWordItem>>> items_;
    std::int64_t lastDate_ = DailyWordItem::Earliest;
    std::vector<LockEntry> locks_;
    std::shared_ptr<const DailyWordLockCampaign> activeLock_;
    const DailyWordKeyboardData* keyboard_ = nullptr;
    std::string words_;
    std::uint64_t dictionaryGeneration_ = 0;
    std::int32_t streak_ = 0;
    std::int32_t lastPlayedId_ = 0;
    std::int32_t lastSentId_ = 0;
    std::int32_t activeId_ = 0;
    std::int32_t openId_ = 0;
    bool fetching_ = false;
    Event<const DailyWordItem&> played_;
    Event<> dictionaryLoaded_;
    std::function<void()> stateWritten_;
};

} // namespace Corvella::Tillora
