#pragma once

// The bonus-words button beside the board: a call-to-action button (a click raises Pressed), counter labels
// inside frames that show the number of collected words, the collect indicator of a full bar, the effects that
// flash at the first word, and the tutorial tooltip. "Enabled" is the object's own active flag; "Visible"
// scales the button in or out (0.44 s) and setting the same value again does nothing. The text of the
// feature-button contract is always empty.
//
// A collected bar's coins fly from the button (the fly item, aimed at the given target) while the counter
// counts down from the collected amount to 0 (the counter effect of the first counter label); the caller's
// callback runs once the coins have landed. Without a fly item the callback runs at once; without a counter
// effect the counters show 0 at once and the frames hide. Main thread only.

#include "ui/effects/UITextCounterEffect.h"
#include "ui/widgets/DefaultFlySystem.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/IFeatureButtonView.h"
#include "wordgame/screen/BonusWordsScreenServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class BonusWordsButtonView : public Engine::Behaviour, public Widgets::IFeatureButtonView {
public:
    static constexpr float VisibilitySeconds = 0.44f;
    static constexpr float FirstWordScaleSeconds = 0.2f;
    static constexpr float FirstWordHoldSeconds = 1.0f;

    BonusWordsButtonView() = default;
    BonusWordsButtonView(const BonusWordsButtonView& other);

    Engine::ObjectPtr<Engine::UI::Button> _ctaButton;
    Engine::ObjectPtr<Widgets::DefaultFlySystem> _coinFlyItem;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> _coinCounters;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _counterFrames;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _firstWordFoundEffects;
    Engine::ObjectPtr<Engine::GameObject> _collectIndicator;
    // Taken from the first counter label when the view wakes.
    Engine::ObjectPtr<Effects::UITextCounterEffect> _counterEffect;
    // The tutorials' hint; none while they do not exist.
    std::shared_ptr<IBonusWordsTutorialTooltip> _tutorialTooltip;

    Event<IFeatureButtonView*>& Pressed() override { return pressed_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const;
    std::string Text() const { return {}; }
    void SetText(const std::string&) {}

    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool visible);

    void SetCoinsCounter(std::int32_t coins);
    void SetTextCounter(std::int32_t count);
    void SetFramesActivated(bool activate);
    void SetCollectIndicatorVisible(bool visible);
    void ShowFirstWordFoundEffect();
    // The coins fly to `targetTransform` (none: the fly item's own end) and onCompleted runs once they land.
    void ShowCollectedCoinsEffect(std::int32_t coins, Engine::Transform* targetTransform,
                                  std::function<void()> onCompleted);
    void DebugCoinPlay() { ShowCollectedCoinsEffect(10, nullptr, nullptr); }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<IFeatureButtonView*> pressed_;
    bool visible_ = true;
};

} // namespace Corvella::Tillora::Presentation
