/*
 * Gives the level screen neutral answers where no real subsystem is plugged in, so its code can
 * call these seams without null checks. Queries mostly answer no, commands do nothing, and the two
 * calls with a later outcome settle at once: the advert task is already complete and a definitions
 * request fails immediately. No class here holds state, so the calls may come in any order.
 */
#pragma once

// What the level screen uses while the subsystems behind its seams are not there: no adverts, no tutorials, a
// HUD that shows nothing, no live-ops feature running, no word definitions.

#include "wordgame/game/IInLevelFeatures.h"
#include "wordgame/game/IWordDefinitions.h"
#include "wordgame/game/IWordGameAds.h"
#include "wordgame/game/IWordGameHud.h"
#include "wordgame/game/IWordGameTutorials.h"

namespace Corvella::Tillora {

class NoWordGameAds final : public IWordGameAds {
public:
    bool HasAdsData(const std::string&) const override { return false; }
    // Already complete, so a caller awaiting the advert carries on at once.
    Task<> ShowInterstitialAsync(const std::string&) override { return Task<>::CompletedTask(); }
    bool CanShowInterstitial(const std::string&) const override { return false; }
};

class NoWordGameTutorials final : public IWordGameTutorials {
public:
    void CheckTutorials() override {}
    bool IsTutorialRequired(const std::string&) const override { return false; }
    void TutorialStart(const std::string&) override {}
    void OnTutorialActionDone() override {}
    bool IsTutorialActive() const override { return false; }
    std::string ActiveTutorialName() const override { return {}; }
};

class PlainWordGameHud final : public IWordGameHud {
public:
    // True although nothing is drawn: code that asks first still goes on to call the HUD, and
    // those calls do nothing.
    bool HasHud() const override { return true; }
    void ShowHud() override {}
    void HideHud() override {}
    void InitializeBoosterBar(WordGame&) override {}
    void OnPreGameBoostersGameStarted() override {}
    void RunFlyingGift() override {}
    bool ShowExcellentWord(const std::string&) override { return false; }
    void AddWeeklyBonusItem(const SkuItem&) override {}
    void CompleteLevelSkip() override {}
};

// No in-level feature runs; a game overrides the answers of the features it runs.
class NoInLevelFeatures : public IInLevelFeatures {
public:
    bool HasBrilliancePointsCampaign() const override { return false; }
    void BrilliancePointsLevelBegins(const FunnelPtr&) override {}
    void BrilliancePointsEndLevel(bool, const FunnelPtr&) override {}
    void DisableBrilliancePointsLobbyUpdates() override {}
    void ResetSeasonalQuestRewardedVideoProgress() override {}
    void CommitSeasonalQuestProgress() override {}
    // False means no reward was taken; the bundle passed in stays as it was, as do the out
    // parameters of the other Try methods here.
    bool TryTakeEndLevelReward(SkuBundle&) override { return false; }
    bool TryGetVipExtraReward(const SkuBundle&, const FunnelPtr&, SkuBundle&) override { return false; }
    bool TryGetExcellentWordCongratulation(std::int32_t, std::string&) const override { return false; }
    bool IsBonusWordsEnabled() const override { return false; }
    void CountCompletedLevel() override {}
};

class NoWordDefinitions final : public IWordDefinitions {
public:
    // Reports failure before returning and never calls the success callback, so a caller must be
    // ready for onFailure to run inside its own call.
    void GetWordDefinitions(const std::vector<std::string>&, std::function<void()>,
                            std::function<void()> onFailure = {}) override {
        // onFailure defaults to empty, and calling an empty std::function throws.
        if (onFailure) {
            onFailure();
        }
    }
    bool HasWordDefinitions() const override { return false; }
    bool TryGetWordDefinition(const std::string&, WordDefinitionDto&) const override { return false; }
};

} // namespace Corvella::Tillora
