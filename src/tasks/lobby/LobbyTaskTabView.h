#pragma once

// The lobby task tab that slides in over the farm: the rows of the next task (LobbyTaskScrollerController),
// its fold-out button and close button, the locker that dims the lobby, and the location-completed title.
// While the tab is shown and the player has not folded it by hand, a camera move folds it away and it unfolds
// 0.5 s after the last move. Closing plays "fold_close" (folded) or "close" and switches the tab off 0.33 s
// later. The location-completed title pulses in (to 1.1 over 0.44 s, back to 1 over 0.24 s) while the locker
// fades to 0.75 over 0.66 s; from 2.5 s the title grows to 1.1 over 0.24 s and shrinks to 0 over 0.4 s, and
// from 2.8 s the locker clears over 0.66 s. Timers run on the frame time handed to Update. Main thread only.

#include "tasks/lobby/LobbyTaskScrollerController.h"

#include "framework/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class LobbyTaskTabView {
public:
    static constexpr float ReexpandDelay = 0.5f;
    static constexpr float CloseDelay = 0.33f;
    static constexpr const char* Sender = "lobby_choose_task";

    explicit LobbyTaskTabView(std::shared_ptr<const LobbyServices> services);

    void ShowTaskTab(LobbyServices::TaskPtr task, bool shovelVisible);
    void HideTaskTab();
    void SetLocationCompletedVisibility(bool visible);
    void RemoveSubscription() { cameraSubscription_.Dispose(); }

    // The player's fold-out button; folding by hand stays until the player unfolds it.
    void OnFoldoutButton();
    void OnCloseButton() { HideTaskTab(); }
    void OnCameraMoved();
    void Update(float deltaTime);

    // The shovel and video actions that the rows run.
    void RunTaskWithShovels(const LobbyServices::TaskPtr& task);
    void RunTaskWithVideo(const LobbyServices::TaskPtr& task);

    Event<> TaskStarted;

    bool Active() const noexcept { return active_; }
    bool Foldout() const noexcept { return foldout_; }
    bool FoldPermanent() const noexcept { return foldPermanent_; }
    const std::string& LastClip() const noexcept { return lastClip_; }
    std::int32_t ClipsPlayed() const noexcept { return clipsPlayed_; }
    bool LockerShown() const noexcept { return lockerShown_; }
    float LockerAlpha() const noexcept { return lockerAlpha_; }
    bool TitleActive() const noexcept { return titleActive_; }
    float TitleScale() const noexcept { return titleScale_; }
    bool ShovelVisible() const noexcept { return shovelVisible_; }
    LobbyTaskTabPanelsView& Panels() noexcept { return panels_; }
    LobbyTaskScrollerController& Tasks() noexcept { return tasks_; }

    // The title's scale and the locker's alpha the given seconds after the title was switched on.
    static float TitleScaleAt(float seconds, float startScale);
    static float LockerAlphaAt(float seconds, float startAlpha);

private:
    void Toggle();
    void Play(const char* clip);

    std::shared_ptr<const LobbyServices> services_;
    LobbyTaskTabPanelsView panels_;
    LobbyTaskScrollerController tasks_;
    EventSubscription cameraSubscription_;
    bool active_ = false;
    bool shovelVisible_ = false;
    bool foldout_ = false;
    bool foldPermanent_ = false;
    std::optional<float> reexpandTimer_;
    std::optional<float> closeTimer_;
    std::string lastClip_;
    std::int32_t clipsPlayed_ = 0;
    bool lockerShown_ = false;
    float lockerAlpha_ = 0;
    bool titleActive_ = false;
    float titleScale_ = 1;
    std::optional<float> titleTime_;
    float titleStartScale_ = 1;
    float lockerStartAlpha_ = 0;
};

} // namespace Corvella::Tillora
