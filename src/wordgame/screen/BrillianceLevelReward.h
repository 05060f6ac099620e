#pragma once

// The level's brilliance bar: "Brilliance N", the points the level has gathered so far, and above it the points
// of each found word flying in ("+10", or "X15 Great!" for the second word in a row). The controller adds a
// word's points to the campaign's open level as the word is found and hands the view the fly to play; the bar
// shows the new value once the fly has arrived. A level starting shows the bar at 0; without a running campaign
// the bar is hidden. Before the player's first won level the points are counted but nothing flies.
//
// Main thread only. The controller registers for its messages when it wakes and unregisters when destroyed.

#include "events/brilliance/BrilliancePresentation.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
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
    static constexpr float FlySeconds = 0.8f;
    static constexpr const char* BarPrefix = "Brilliance ";
    static constexpr const char* PraiseText = " Great!";

    BrillianceLevelRewardView() = default;
    BrillianceLevelRewardView(const BrillianceLevelRewardView& other) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _barText;
    Engine::ObjectPtr<Engine::GameObject> _fly;
    Engine::ObjectPtr<Engine::UI::TextLabel> _flyText;

    // "+10"; "X15 Great!" for the praise fly.
    static std::string FlyText(const BrillianceWordFly& fly);

    void SetVisible(bool visible);
    // The bar shows that value at once; a fly on its way is dropped.
    void ShowBalance(std::int32_t balance);
    // The bar keeps the fly's Current until the fly arrives, then shows its Final. A fly that comes while
    // another is on its way lands the first at once.
    void PlayFly(const BrillianceWordFly& fly);
    // The value the bar shows now.
    std::int32_t ShownBalance() const noexcept { return shown_; }
    bool IsFlying() const noexcept { return arriving_.has_value(); }
    // Moves the fly on by that many seconds (the engine's frames call it with their time).
    void Advance(float seconds);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetBar(std::int32_t value);

    std::int32_t shown_ = 0;
    std::optional<std::int32_t> arriving_;
    float flyLeft_ = 0;
};

struct BrillianceLevelRewardServices {
    std::shared_ptr<IMessenger> Messenger;
    // The running campaign; null while none runs.
    std::function<BrilliancePointsCampaign*()> Campaign;
    // The player's last won level (0 before the first win).
    std::function<std::int32_t()> LastWonLevel;
};

class BrillianceLevelRewardController : public Engine::Behaviour {
public:
    explicit BrillianceLevelRewardController(std::shared_ptr<const BrillianceLevelRewardServices> services)
        : services_(std::move(services)) {}
    BrillianceLevelRewardController(const BrillianceLevelRewardController& other) = default;

    Engine::ObjectPtr<BrillianceLevelRewardView> _view;

    void OnLevelStarted();
    void OnWordsInRow(std::int32_t streak);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    BrilliancePointsCampaign* Campaign() const;

    std::shared_ptr<const BrillianceLevelRewardServices> services_;
};

} // namespace Corvella::Tillora::Presentation
