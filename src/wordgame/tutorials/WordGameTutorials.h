#pragma once

// The level screen's tutorials: when the board is ready it decides what runs (the saga's letter-wheel
// introduction and first word, the game intro of a new player's first level, the words tutorial on level 1, the
// island-word and tile-change tutorials later), starts the dictionary tutorial when the level asks, forwards
// the accepted-word notice to the running tutorial, marks the in-level tutorials in analytics and checks again
// when one of them ends (and when the game intro's story ends, so that the first level's words tutorial follows
// it). The booster bar's first-use tutorials go to the BoostersTutorialController.
// Main thread only; held by std::shared_ptr (the callbacks it hands out hold it weakly).

#include "wordgame/game/IWordGameTutorials.h"
#include "wordgame/tutorials/BoostersTutorialController.h"
#include "wordgame/tutorials/ILevelTutorialScene.h"
#include "wordgame/tutorials/ILevelTutorialState.h"

#include "analytics/IAnalyticsProvider.h"
#include "events/saga/ISagaLevelProgress.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialActionDoneNotificator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct WordGameTutorialsServices {
    // Required.
    std::shared_ptr<ILevelTutorialState> Level;
    std::shared_ptr<Story::ITutorialController> TutorialController;
    // The level's in-game tutorial controller. Required.
    std::shared_ptr<Story::InGameTutorialController> InGameTutorials;
    // Each may be null: no booster tutorial, no saga introduction, no analytics, the default tile level.
    std::shared_ptr<BoostersTutorialController> BoosterTutorials;
    std::shared_ptr<ILevelTutorialScene> Scene;
    std::shared_ptr<ISagaLevelProgress> Saga;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // The application's loading funnel id for the analytics marks.
    std::function<std::string()> LoadingFunnelId;
    std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
    std::shared_ptr<Logging::ILogger> Logger;
};

class WordGameTutorials final : public IWordGameTutorials, public std::enable_shared_from_this<WordGameTutorials> {
public:
    static constexpr const char* GameIntro = "GameIntro";
    static constexpr const char* ChangeTileLevelKey = "change_tile_tutorial_level";
    static constexpr std::int32_t DefaultChangeTileLevel = 25;

    explicit WordGameTutorials(WordGameTutorialsServices services);
    ~WordGameTutorials() override;
    WordGameTutorials(const WordGameTutorials&) = delete;
    WordGameTutorials& operator=(const WordGameTutorials&) = delete;

    // IWordGameTutorials
    void CheckTutorials() override;
    bool IsTutorialRequired(const std::string& name) const override;
    // Runs the named tutorial's script and starts its in-level tutorial (the level asks for "Dictionary").
    void TutorialStart(const std::string& name) override;
    void OnTutorialActionDone() override;
    bool IsTutorialActive() const override;
    std::string ActiveTutorialName() const override;
    void ShowBoosterTutorial(SkuId booster) override;
    bool IsBoosterTutorialActive() const override;
    void OnLevelEnded() override;

    void RunIngameTutorialsIfRequired();
    void InGameTutorialStartedEvent();
    void InGameTutorialEndedEvent();

    // The notifier of the accepted-word notice (its names are the tutorials that wait for a word).
    Story::TutorialActionDoneNotificator& ActionDoneNotificator() noexcept { return notificator_; }
    const WordGameTutorialsServices& Services() const noexcept { return services_; }

    // The level screen goes: the saga subscription and the booster tutorial's wait end.
    void Dispose();

private:
    void OnSagaTutorialClosed();
    bool NoTutorialRunning() const;
    void StartInGame(Story::TutorialNamesEnum name, bool withEndedCallback);
    void RunTutorialScript(Story::TutorialNamesEnum name);
    void LogTutorialEvent(const std::string& name);
    std::int32_t ChangeTileTutorialLevel() const;

    WordGameTutorialsServices services_;
    Story::TutorialActionDoneNotificator notificator_;
    EventSubscription sagaClosed_;
    // The words tutorial of level 1 started in this board set-up: its end does not start it again.
    bool wordsLevelStarted_ = false;
};

} // namespace Corvella::Tillora
