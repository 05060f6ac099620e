#pragma once

// The level screen's coordinator of boosters: the two modes in which a booster waits for the player's choice
// (the hammer for a board cell, the magic wand for a wheel letter), the notices of a booster's use and end
// (with "hint_used" and, 2 s after each in-level use, the "OutOfBoostersExceptHose" placement when the player
// has no in-level booster left), the idle accent on a random usable booster, and the definition popup of a
// found word tapped on the board.
//
// One per level screen (a component on its object); the game manager hands it out and, at every level start,
// sets its WordGame and calls Reinit. Main thread only; the out-of-boosters checks and the idle accent are
// driven by its frames and end with it.

#include "wordgame/hints/HintOptions.h"
#include "wordgame/hints/HintServices.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "wordgame/game/IWordDefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
class UISortingChangeble;
}

namespace Corvella::Lexiweave {

class HintController : public Engine::Behaviour {
public:
    static constexpr std::int32_t WORD_DEFINITION_SEGMENT = 512;
    static constexpr float TNTDelay = 0.07f;
    static constexpr float OutOfBoostersCheckDelay = 2.0f;
    static constexpr const char* OutOfBoostersPlacement = "OutOfBoostersExceptHose";
    static constexpr const char* HintUsedEvent = "hint_used";
    static constexpr const char* NoConnectionText = "No internet connection! Try later.";
    static constexpr const char* DefinitionTriggerPlace = "SetupDefinition::DefinitionPopup";
    static constexpr const char* ChangeTileTutorial = "ChangeTileInGame";

    // Scene set-up: seconds without touches before the booster accent plays.
    float _timerToShowHint = 10.0f;

    void SetServices(HintControllerServices services) { services_ = std::move(services); }
    const HintControllerServices& Services() const noexcept { return services_; }

    Tillora::WordGame* WordGame() const;
    void SetWordGame(Tillora::WordGame* game);

    // Takes the board's cell taps (replacing an earlier hold of this controller).
    void Reinit();
    // Reinit once.
    void Init();
    bool IsInited() const noexcept { return isInited_; }

    void TogglePlayerSelectingHint(const HintOptions* options);
    void EndPlayerSelectingHint(bool canceled);
    void TogglePlayerSelectingMagicWandHint(const HintOptions* options);
    void EndPlayerSelectingMagicWandHint(bool canceled);
    void EndPlayerSelectedHint();
    void NotifyHintUsed(Tillora::SkuId sku, bool unlockHints);
    void NotifyHintEnded(Tillora::SkuId sku);

    void SetWheelLettersOverToolTip();
    static void SetLettersSorting(Tillora::Presentation::UISortingChangeble& changeble, const std::string& layerName,
                                  std::int32_t order);
    void HighlightRandomHint();
    bool IsRestartTimerRelevant() const;

    // The board-cell tap: the definition of the found word under it (when no booster waits), then
    // WordGridCellLicked.
    void OnWordGridCellClicked(std::int32_t row, std::int32_t column);
    void SetupDefinitionPopup(const Tillora::WordDefinitionDto& definition);
    void SetupDefinitionPopup(const std::string& header, const std::string& text);
    void ShowDefinitionPopupChinese(const std::string& header, const std::string& text, const std::string& alternative,
                                    const std::string& buttonText);

    bool PlayerSelectingHammerHint() const noexcept { return playerSelectingHammerHint_; }
    bool PlayerSelectingMagicWandHint() const noexcept { return playerSelectingMagicWandHint_; }
    bool IfHintUsing() const noexcept { return playerSelectingHammerHint_ || playerSelectingMagicWandHint_; }
    // The out-of-boosters checks still waiting.
    std::size_t PendingOutOfBoostersChecks() const noexcept { return outOfBoostersChecks_.size(); }

    Event<std::int32_t, std::int32_t>& WordGridCellLicked() noexcept { return wordGridCellLicked_; }
    Event<Tillora::SkuId, bool>& HintUsed() noexcept { return hintUsed_; }
    Event<Tillora::SkuId>& HintEnded() noexcept { return hintEnded_; }
    Event<>& HintCanceled() noexcept { return hintCanceled_; }

    // An in-level booster: a booster SKU that is neither RevealLevel nor a pre-game booster.
    static bool IsInLevelBooster(Tillora::SkuId sku);
    // The toggles' rule: an instant-buy campaign booster, one in stock, or a free use.
    bool CanUseBooster(Tillora::SkuId sku, const HintOptions* options) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasLevelScreenWithGame() const;
    bool IsTutorialActive() const;
    void HideBoosterTooltip();
    void HideDefinitionPopup();
    void CheckUserOutOfBoosters();
    void ShowDefinitionOf(const std::string& wordText, const std::string& wordDefinition);
    void UpdateIdleAccent(float deltaTime);
    Logging::ILogger* Logger();

    HintControllerServices services_;
    Engine::ObjectPtr<Tillora::WordGame> wordGame_;
    std::shared_ptr<Logging::ILogger> logger_;
    Event<std::int32_t, std::int32_t> wordGridCellLicked_;
    Event<Tillora::SkuId, bool> hintUsed_;
    Event<Tillora::SkuId> hintEnded_;
    Event<> hintCanceled_;
    std::vector<float> outOfBoostersChecks_;
    float idleTime_ = 0;
    float accentWait_ = -1;
    bool isInited_ = false;
    bool playerSelectingHammerHint_ = false;
    bool playerSelectingMagicWandHint_ = false;
};

} // namespace Corvella::Lexiweave
