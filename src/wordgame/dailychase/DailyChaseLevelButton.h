#pragma once

// The chase level's hive button: while the chase level runs, a video can be offered and the campaign gives free
// bees, the hive shows (the piggy's place otherwise) and its press asks for the free-bees offer. Free bees fly
// from the hive to their cells one after another, `flyInterval` apart (0.4, 0.8, 1.2 ... s), each landing
// handed to the caller; the hive hides after max(1.65 s, 2 x interval x bees). Its animator's states: "idle",
// "hive_active" with the bool "active" while the bees fly, "hide" as it hides. Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

#include "framework/core/Event.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct DailyChaseLevelButtonServices {
    // The chase level runs, a rewarded video can be shown for "DailyChaseRvPopup" and a campaign is on.
    std::function<bool()> CanOffer;
    // The campaign gives free bees ("fbe").
    std::function<bool()> FreeBeesAvailable;
    // Nothing while the placements are busy; otherwise the free-bees offer for a video.
    std::function<void()> OfferFreeBees;
};

class DailyChaseLevelButton : public Engine::Behaviour {
public:
    // The hive's caption: its free bees come for a video.
    static constexpr const char* Caption = "Free bees";
    static constexpr float DefaultFlyInterval = 0.4f;
    static constexpr float MinActiveSeconds = 1.65f;
    static constexpr float BeeFlySeconds = 0.5f;
    static constexpr float BeeReturnSeconds = 0.3f;
    static constexpr float HideSeconds = 0.5f;
    static constexpr std::size_t ReadyBees = 3;

    // The hive (hidden until its view is set up), the piggy's place, the bees' start and three ready bees.
    static DailyChaseLevelButton* Create(Engine::GameObject& parent, DailyChaseLevelButtonServices services);

    float flyInterval = DefaultFlyInterval;

    // The hive or the piggy's place, as the offer and the last requested visibility say.
    void SetUpView();
    // Remembered; shown at once where the set-up placed the hive (not over the piggy's place), or hidden 0.5 s
    // after its hide.
    void SetViewActive(bool state);
    // The hive is not pressable while its bees fly; `onLanded` gets each target's index as its bee lands.
    void FlyBees(const std::vector<Engine::Transform*>& targets, std::function<void(std::size_t)> onLanded);
    void OnPressed();

    bool IsHiveShown() const;
    bool IsPiggyShown() const;
    bool IsInteractable() const;
    bool IsHiveActive() const noexcept { return hiveActive_; }
    // Bees on their way now, and bees made so far (ready or flying).
    std::size_t BeesFlying() const;
    std::size_t BeeCount() const noexcept { return bees_.size(); }
    // The hive's animator (its states above).
    const Engine::Animator& MainAnimator() const { return mainAnimator_->GetAnimator(); }

protected:
    void OnDestroy() override;

private:
    Engine::GameObject* TakeBee();
    void Hide();

    DailyChaseLevelButtonServices services_;
    Engine::ObjectPtr<Engine::GameObject> viewContainer_;
    Engine::ObjectPtr<Engine::GameObject> piggyViewContainer_;
    Engine::ObjectPtr<Engine::UI::Button> mainButton_;
    Engine::ObjectPtr<Engine::AnimatorComponent> mainAnimator_;
    Engine::ObjectPtr<Engine::GameObject> beesPoolRoot_;
    Engine::ObjectPtr<Engine::Transform> beesStartPoint_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> bees_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> idle_;
    EventSubscription press_;
    bool showView_ = true;
    bool hiveActive_ = false;
    // The set-up chose the hive's place (an offer and free bees), not the piggy's.
    bool hivePlace_ = false;
    float globalDelay_ = 0;
    // Counts hides, so an earlier hide's late deactivation does not hide a hive shown since.
    int hideGeneration_ = 0;
};

} // namespace Corvella::Tillora::Presentation
