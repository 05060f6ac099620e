#pragma once

// The level's brilliance bar: "Brilliance N", the points the level has gathered so far, and above it the points
// of each found word flying in ("+10", or "X15 Great!" for the second word in a row, the praise localized under
// "brillance_feature.great"). The controller adds a word's points to the campaign's open level with the message's
// funnel as the word is found and hands the view the fly to play; the bar shows the new value once the fly has
// arrived. A level starting shows the bar at 0; without a running campaign the bar is hidden. Before the player's
// first won level the points are counted but nothing flies.
//
// The plain fly lands on the bar after 45 frames at 60 fps (0.75 s), the bar's animator playing "receive_solo". The
// praise fly starts with the bar's "in"; once that clip has run the main animator plays "fly" and the fly waits 94
// frames at 60 fps before it shows, flies in, and the bar takes the new value as it lands (the bar playing
// "receive"); it shrinks away and hides 0.32 s later. Either animator may be missing (an "in" of no length then).
//
// Main thread only. The controller registers for its messages when it wakes and unregisters when destroyed.

#include "events/brilliance/BrilliancePresentation.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {
class LevelStartedMessage;
class WordsCompletedInRowMessage;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Presentation {

// The receiver of the level's points: the bar's label and the fly's.
class BrillianceLevelRewardView : public Engine::Behaviour {
public:
    static constexpr float SoloSeconds = 45.0f / 60.0f;
    static constexpr float PraiseDelaySeconds = 94.0f / 60.0f;
    // The arc of the praise fly, from the word to the bar.
    static constexpr float PraiseFlightSeconds = 0.5f;
    // Up to 1.02 and down to 0.35, 0.16 s each, once landed.
    static constexpr float PraiseLandingSeconds = 0.32f;
    static constexpr float LandingPeakScale = 1.02f;
    static constexpr float LandingEndScale = 0.35f;
    static constexpr const char* BarPrefix = "Brilliance ";
    static constexpr const char* PraiseKey = "brillance_feature.great";
    static constexpr const char* PraiseDefault = "Great!";
    // The animators' states.
    static constexpr const char* BarInState = "in";
    static constexpr const char* BarReceiveState = "receive";
    static constexpr const char* BarReceiveSoloState = "receive_solo";
    static constexpr const char* MainFlyState = "fly";

    BrillianceLevelRewardView() = default;
    BrillianceLevelRewardView(const BrillianceLevelRewardView& other) = default;

    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    Engine::ObjectPtr<Engine::AnimatorComponent> _barAnimator;
    Engine::ObjectPtr<Engine::UI::TextLabel> _barText;
    Engine::ObjectPtr<Engine::GameObject> _fly;
    Engine::ObjectPtr<Engine::UI::TextLabel> _flyText;

    // "+10"; "X15 Great!" for the praise fly (with that praise).
    static std::string FlyText(const BrillianceWordFly& fly, const std::string& praise = PraiseDefault);

    void SetVisible(bool visible);
    // The bar shows that value at once; a fly on its way is dropped.
    void ShowBalance(std::int32_t balance);
    // The bar keeps the fly's Current until the fly arrives, then shows its Final. A fly that comes while
    // another is on its way lands the first at once.
    void PlayFly(const BrillianceWordFly& fly, const std::string& praise = PraiseDefault);
    // The value the bar shows now.
    std::int32_t ShownBalance() const noexcept { return shown_; }
    // A fly is under way (shown or still waiting to show).
    bool IsFlying() const noexcept { return arriving_.has_value() || landing_ > 0; }
    // Moves the fly on by that many seconds (the engine's frames call it with their time).
    void Advance(float seconds);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetBar(std::int32_t value);
    void PlayState(const Engine::ObjectPtr<Engine::AnimatorComponent>& animator, const char* state);

    void HideFly();

    std::int32_t shown_ = 0;
    // The bar's value once the fly lands; none once landed.
    std::optional<std::int32_t> arriving_;
    // Until the fly shows (the praise's wait), until it lands, and while it shrinks away.
    float hidden_ = 0;
    float flyLeft_ = 0;
    float landing_ = 0;
    // Until the main animator's "fly" (the bar's "in" running); none once played.
    std::optional<float> mainFlyIn_;
    bool praise_ = false;
};

struct BrillianceLevelRewardServices {
    std::shared_ptr<IMessenger> Messenger;
    // The running campaign; null while none runs.
    std::function<BrilliancePointsCampaign*()> Campaign;
    // The player's last won level (0 before the first win).
    std::function<std::int32_t()> LastWonLevel;
    // The key's localized text, or the default; none: the default.
    std::function<std::string(const std::string& key, const std::string& defaultText)> Localized;
};

class BrillianceLevelRewardController : public Engine::Behaviour {
public:
    explicit BrillianceLevelRewardController(std::shared_ptr<const BrillianceLevelRewardServices> services)
        : services_(std::move(services)) {}
    BrillianceLevelRewardController(const BrillianceLevelRewardController& other) = default;

    Engine::ObjectPtr<BrillianceLevelRewardView> _view;

    void OnLevelStarted();
    // A word found as the streak-th in a row; its points are added with the funnel.
    void OnWordsInRow(std::int32_t streak, const std::shared_ptr<const Funnel>& funnel);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    BrilliancePointsCampaign* Campaign() const;

    std::shared_ptr<const BrillianceLevelRewardServices> services_;
};

} // namespace Corvella::Tillora::Presentation
