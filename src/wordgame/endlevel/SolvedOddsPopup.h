#pragma once

// The banner that tells what share of players solved the level ("Solved by 12.5% of players"). It starts
// scaled to zero; Show scales it in, Hide (only while shown) scales it out and switches it off. Main thread
// only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string>

namespace Corvella::Tillora::Presentation {

class SolvedOddsPopup : public Engine::Behaviour {
public:
    static constexpr const char* DescriptionKey = "wordgame.odds_completed.description";
    static constexpr const char* DescriptionDefault = "Solved by {0}% of players";
    static constexpr float ShowSeconds = 0.4f;
    static constexpr float HideSeconds = 0.3f;

    SolvedOddsPopup() = default;
    SolvedOddsPopup(const SolvedOddsPopup& other);

    Engine::ObjectPtr<Engine::Transform> _mainRect;
    Engine::ObjectPtr<Engine::UI::TextLabel> _solvedText;

    // The localized text of a key, the fallback when there is none; empty: the fallback.
    void SetLocalize(std::function<std::string(const std::string& key, const std::string& fallback)> localize) {
        localize_ = std::move(localize);
    }

    void Show(double percent);
    void Hide();

    // The percent with at most two decimals and no trailing zeros (12.5, 33.33, 50).
    static std::string FormatPercent(double percent);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void KillScale();

    std::function<std::string(const std::string&, const std::string&)> localize_;
    Engine::Sequence scale_;
};

} // namespace Corvella::Tillora::Presentation
