#pragma once

// One row of the challenge center's list: the challenge's description, its progress ("1/3"; "Completed!" once
// done; a challenge that counts to 1 shows no count until done), its reward ("30 coins"), the main button whose
// caption says what a press does ("Claim" while the reward waits, "Go" while the challenge's link leads
// somewhere, else "Reward"), and the skip button ("Skip (video)") while the rules allow a skip. The list binds a
// record to the row; the row tells its presses to the list by the record's id.
//
// Layout component "ChallengeItemView": paths _descriptionText, _progressText, _rewardText, _timerText (labels;
// the timer optional), _mainButton, _mainCaption (button and its label), _skipButton (button, optional). A
// CanvasGroup on the row (optional) lets the list fade it while it goes or comes; a row bound to another record
// starts whole again (scale 1, opaque, its tweens stopped).
//
// Main thread only.

#include "challenges/center/views/ChallengesVirtualList.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora {

// What the row shows of one record.
struct ChallengeItemFace {
    std::string Description;
    std::string Progress;
    std::string Reward;
    std::string Caption;
    std::string Timer;
    bool ShowTimer = false;
    bool Claimable = false;
    bool ShowSkip = false;

    static constexpr const char* ClaimCaption = "Claim";
    static constexpr const char* GoCaption = "Go";
    static constexpr const char* RewardCaption = "Reward";
    static constexpr const char* CompletedText = "Completed!";
    // Shown with the time left to play ("7m 30s") until it is done.
    static constexpr const char* PlayTimeChallengeId = "PlayForXMinutes";

    // `skip`: the skip button's rules allow it; `now`: for the time left.
    static ChallengeItemFace Of(const ChallengesDataItem& record, bool skip, UtcTime now);
};

class ChallengeItemView : public Engine::Behaviour {
public:
    ChallengeItemView() = default;
    ChallengeItemView(const ChallengeItemView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Button> _mainButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _mainCaption;
    Engine::ObjectPtr<Engine::UI::Button> _skipButton;

    // The record's id while the row shows one, −1 otherwise.
    std::int32_t Id() const noexcept { return id_; }
    void Show(std::int32_t id, const ChallengeItemFace& face);
    void Clear();
    const ChallengeItemFace& Face() const noexcept { return face_; }
    // The row's opacity group, none when the layout gives it none.
    Engine::UI::CanvasGroup* Group() const;
    // Its opacity (1 without a group).
    float Opacity() const;
    void SetOpacity(float alpha);
    // Whole again: scale 1, opaque, its scale and fade tweens stopped.
    void ResetLook();

    // The presses, with the row's record id.
    std::function<void(std::int32_t)> MainPressed;
    std::function<void(std::int32_t)> SkipPressed;

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t id_ = -1;
    ChallengeItemFace face_;
};

} // namespace Corvella::Tillora
