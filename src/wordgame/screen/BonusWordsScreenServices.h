#pragma once

// What the level screen's bonus-words button, tooltip and popup are handed: the bonus-words feature, the
// level screen as far as they read it, the player's tutorial marks, the messenger, the placements the popup
// is queued on and what the popup's rewards are presented with. The game composes these per level screen;
// tests hand in fakes.

#include "framework/app/IMessenger.h"
#include "placements/PlacementCollection.h"
#include "puzzle/plugins/IBonusWordsFeature.h"
#include "store/actions/SkuBundleRewardAction.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class SelectedLetters;

// The first-time hint beside the bonus-words button. The tutorials own it; until they come the game hands
// NoBonusWordsTutorialTooltip.
class IBonusWordsTutorialTooltip {
public:
    virtual ~IBonusWordsTutorialTooltip() = default;
    virtual void SetTooltipActivate(bool activate) = 0;
};

class NoBonusWordsTutorialTooltip final : public IBonusWordsTutorialTooltip {
public:
    void SetTooltipActivate(bool) override {}
};

// The level screen and the game manager as the button asks them.
class IBonusWordsLevel {
public:
    virtual ~IBonusWordsLevel() = default;
    // The game manager has a level screen.
    virtual bool HasLevelScreen() const = 0;
    // A level is being played (started, its board ready for input).
    virtual bool IsLevelInProgress() const = 0;
    // The level screen's selected letters; null without a level screen.
    virtual SelectedLetters* LevelSelectedLetters() const = 0;
    virtual bool IsDailyChaseActive() const = 0;
};

// What the popup's reward is presented with, after the popup closed.
struct BonusWordsRewardServices {
    // The beetle booster's play message goes here.
    std::shared_ptr<IMessenger> Messenger;
};

struct BonusWordsButtonServices {
    std::shared_ptr<IBonusWordsFeature> Feature;
    std::shared_ptr<IBonusWordsLevel> Level;
    std::shared_ptr<IMessenger> Messenger;
    // The popup action is invoked on this collection's default queue; none opens nothing.
    std::shared_ptr<PlacementCollection> Placements;
    BonusWordsRewardServices Rewards;
    // The player's tutorial marks.
    std::function<bool(const std::string& name)> DidUserWatchTutorial;
    std::function<void(const std::string& name, bool ran)> SetTutorialWatched;
};

} // namespace Corvella::Tillora::Presentation
