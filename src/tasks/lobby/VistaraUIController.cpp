/*
 * Drives the opening image, shovel counter, stars label and tasks badge of the farm screen. Init
 * shows the image, records the balance in oldShovel_ and subscribes to inventory changes; a shovel
 * change while the object is active then runs UpdateShovelText, which counts from oldShovel_ to
 * the new balance and refreshes the badge. The fades share one tween, fade_, so a new fade or a
 * hide first kills the one before. Scene references, player and services may be absent; the work
 * that needs them is then skipped or uses 0.
 */
#include "tasks/lobby/VistaraUIController.h"

#include "tasks/lobby/LobbyTweens.h"

#include "account/GiftsFeature.h"
#include "player/profile/Player.h"
#include "player/state/PlayerInventory.h"
#include "store/tiles/TileFeature.h"
#include "tasks/model/TasksUtility.h"
#include "ui/effects/UITextCounterEffect.h"
#include "wordgame/lobby/IndicatorText.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::int32_t MaxCountedTasks = 4;

// An unset IsOnline callback counts as offline, which leaves gifts and tile styles out of the
// badge.
bool Online(const LobbyServices& services) {
    return services.IsOnline && services.IsOnline();
}

} // namespace

// The fade and the subscription would otherwise go on acting for a destroyed controller.
void VistaraUIController::OnDestroy() {
    LobbyTweens::Kill(fade_);
    shovelsChanged_.Dispose();
}

void VistaraUIController::Init() {
    if (isInited_) {
        return;
    }
    isInited_ = true;
    ShowOpeningScreen();
    // Taken before subscribing, so the first change has a starting point: with 10 shovels here and
    // 15 at the event, the counter gets SetValues(10, 5).
    oldShovel_ = ShovelBalance();
    FollowShovels();
}

void VistaraUIController::FollowShovels() {
    // Reinit comes through here again, so the earlier subscription is dropped first; two would
    // handle each change twice. Without a player nothing is followed until the next Reinit,
    // because Init runs only once.
    shovelsChanged_.Dispose();
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    if (!player) {
        return;
    }
    // The handler keeps an ObjectPtr instead of a bare this and asks it again at each event, so an
    // event after the controller is gone does nothing.
    const Engine::ObjectPtr<VistaraUIController> self(this);
    shovelsChanged_ = player->UserInventory().ItemChanged().Subscribe([self](PlayerInventory&,
                                                                             const SkuItemChangedEventArgs& args) {
        VistaraUIController* controller = self.Get();
        // While the lobby is hidden (a level) its counter counts what came when the lobby shows again.
        if (controller != nullptr && args.Sku() == SkuId::Shovel && controller->GetGameObject()->ActiveInHierarchy()) {
            controller->UpdateShovelText(true);
        }
    });
}

// Clearing the flag makes Init run in full: the opening screen shows again, oldShovel_ jumps to
// the present balance without a count, and the present player is followed.
void VistaraUIController::Reinit() {
    isInited_ = false;
    Init();
}

std::int64_t VistaraUIController::ShovelBalance() const {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    return player ? player->Shovels() : 0;
}

// Leaves the alpha as it was: a canvas faded to 0 comes back active but transparent until a fade
// raises it.
void VistaraUIController::ShowOpeningScreen() {
    if (openingImageCanvas) {
        openingImageCanvas->GetGameObject()->SetActive(true);
        openingImageCanvas->SetEnabled(true);
    }
}

void VistaraUIController::DisableOpeningScreen() {
    // Stopped first, so a running fade does not go on changing a hidden canvas.
    fade_.Kill();
    if (openingImageCanvas) {
        openingImageCanvas->SetEnabled(false);
        openingImageCanvas->GetGameObject()->SetActive(false);
    }
    if (openingImageText) {
        openingImageText->SetText("");
    }
}

// Covers the farm by taking the image to alpha 1, at once when no tween engine is installed.
void VistaraUIController::FadeOut(float seconds) {
    ShowOpeningScreen();
    fade_.Kill();
    if (!openingImageCanvas) {
        return;
    }
    if (!Engine::EngineTweens::IsInstalled()) {
        openingImageCanvas->SetAlpha(1);
        return;
    }
    fade_ = LobbyTweens::Fade(Engine::EngineTweens::Manager(), openingImageCanvas, 1.0f, seconds);
}

// Uncovers the farm by taking the image to alpha 0. The canvas object stays active afterwards;
// DisableOpeningScreen switches it off.
void VistaraUIController::FadeIn(float seconds, std::function<void()> done) {
    ShowOpeningScreen();
    fade_.Kill();
    if (!openingImageCanvas || !Engine::EngineTweens::IsInstalled()) {
        if (openingImageCanvas) {
            openingImageCanvas->SetAlpha(0);
        }
        // With nothing to animate, done runs before FadeIn returns, so a script waiting for it
        // still goes on.
        if (done) {
            done();
        }
        return;
    }
    fade_ = LobbyTweens::Fade(Engine::EngineTweens::Manager(), openingImageCanvas, 0.0f, seconds)
                .OnComplete([done = std::move(done)] {
                    if (done) {
                        done();
                    }
                });
}

void VistaraUIController::SetFadeText(const std::string& text) {
    if (openingImageText) {
        openingImageText->SetText(text);
    }
}

// Leaves oldShovel_ alone, so the next animated update starts from the last recorded balance, not
// from this value.
void VistaraUIController::SetShovelsText(std::int64_t value) {
    if (!shovelTextAnimated) {
        return;
    }
    shovelTextAnimated->Interrupting();
    shovelTextAnimated->SetValues(value, 0);
}

void VistaraUIController::UpdateShovelText(bool animate) {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    if (!shovelTextAnimated || !player) {
        return;
    }
    const std::int64_t shovels = player->Shovels();
    if (animate && shovels == oldShovel_ && shovelTextAnimated->IsCounting()) {
        // The count under way already ends on the balance.
        UpdateTasksButtonIndicator();
        return;
    }
    if (animate) {
        // SetValues takes a start and a difference: going from 10 to 7 passes 10 and -3.
        shovelTextAnimated->SetValues(oldShovel_, shovels - oldShovel_);
        shovelTextAnimated->Play();
    } else {
        shovelTextAnimated->SetValues(shovels, 0);
    }
    // Recorded only after the difference is taken; set earlier, it would make each count a step of
    // 0.
    oldShovel_ = shovels;
    UpdateTasksButtonIndicator();
}

void VistaraUIController::UpdateStarsText() {
    if (!starsText) {
        return;
    }
    const std::int64_t shovels = ShovelBalance();
    // On the shovel counter's own label (the lobby's): a count under way stops, the balance shows through the
    // counter, and the next count starts from it.
    if (shovelTextAnimated && shovelTextAnimated->labelText.Get() == starsText.Get()) {
        shovelTextAnimated->Interrupting();
        shovelTextAnimated->SetValues(static_cast<std::int32_t>(shovels), 0);
        oldShovel_ = shovels;
        return;
    }
    starsText->SetText(std::to_string(shovels));
}

std::int32_t VistaraUIController::TasksButtonCount() const {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    std::int32_t count = 0;

    // Open tasks the player can afford: the number of statuses taken, when the cheapest of them is affordable.
    if (player && services_.Farms.CurrentFarm) {
        const std::vector<TaskStatus> statuses =
            player->GetAvailableTaskStatuses(services_.Farms.CurrentFarm(), MaxCountedTasks);
        if (!statuses.empty() && services_.Farms.TaskInfos) {
            // The maximum marks that no task was priced; a list of null entries leaves it in place
            // and adds nothing.
            std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
            for (const auto& task : services_.Farms.TaskInfos(statuses)) {
                if (task) {
                    const std::int64_t cost = services_.Costs ? services_.Costs->ShovelCost(task.get()) : 0;
                    lowest = std::min(lowest, cost);
                }
            }
            // Only the cheapest price is compared, then all statuses count: prices 3, 5 and 8 add
            // 3 to the badge with 4 shovels and nothing with 2.
            if (lowest != std::numeric_limits<std::int64_t>::max() && player->Shovels() >= lowest) {
                count += static_cast<std::int32_t>(statuses.size());
            }
        }
    }

    // Characters met but not seen yet; never below 0.
    if (player) {
        count += std::max(0, player->GetKnownCharacters().Count() - player->SeenCharacters());
    }

    GiftsFeature* gifts = services_.Gifts ? services_.Gifts() : nullptr;
    if (gifts && gifts->IsInitializedAndEnabled() && Online(services_)) {
        count += static_cast<std::int32_t>(gifts->Gifts().size());
    }

    Presentation::TileFeature* tiles = services_.TileStyles ? services_.TileStyles() : nullptr;
    if (tiles && tiles->IsInitializedAndEnabled() && Online(services_)) {
        count += std::max(0, tiles->GetCounter());
    }
    return count;
}

void VistaraUIController::UpdateTasksButtonIndicator() {
    if (!tasksButtonIndicator) {
        return;
    }
    try {
        // Counted before the badge is touched, so a source that throws leaves the badge as it was.
        const std::int32_t count = TasksButtonCount();
        tasksButtonIndicator->GetGameObject()->SetActive(count > 0);
        tasksButtonIndicator->SetText(std::to_string(count));
    } catch (const std::exception& error) {
        if (services_.Logger) {
            services_.Logger->LogError("{0}", std::string(error.what()));
        }
    }
}

} // namespace Corvella::Tillora
