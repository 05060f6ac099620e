/*
 * Fills one map tile from its farm's data and the LobbyServices callbacks, and answers its enter
 * button and gift toggle. Initialize sets the order: listeners, whether the farm is open,
 * progress, then the button state, which depends on that progress, and last the summary. Services
 * belong in place before it runs, since an absent callback falls back to a default and setting
 * them later refreshes nothing. name_, progressLine_ and progressShown_ keep the shown text, so
 * the summary can be rebuilt without reading any label.
 */
#include "tasks/lobby/NavigationFarmItemUI.h"

#include "tasks/lobby/LobbyTweens.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/profile/Player.h"
#include "ui/effects/BaseEffect.h"

#include "platform/engine/Component.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>

namespace Corvella::Tillora {

// Copies the scene references, settings and services only. Farm, progress and tween start at their
// defaults, so a copy needs its own Initialize and does not share the running tween.
NavigationFarmItemUI::NavigationFarmItemUI(const NavigationFarmItemUI& other)
    : Engine::Behaviour(other), vistaraName(other.vistaraName), iconImage(other.iconImage),
      lockedMaterial(other.lockedMaterial), enterButton(other.enterButton), enterButtonNormal(other.enterButtonNormal),
      enterButtonDisable(other.enterButtonDisable), cover(other.cover), progressSlider(other.progressSlider),
      progressText(other.progressText), progressHandler(other.progressHandler), completedSign(other.completedSign),
      isActiveButton(other.isActiveButton), NavigationGlow(other.NavigationGlow), hideEffect(other.hideEffect),
      showEffect(other.showEffect), tooltipGift(other.tooltipGift), giftButton(other.giftButton),
      summaryText(other.summaryText), services_(other.services_) {}

// After the copy the references still point at the source's objects; each is swapped for its
// counterpart in the clone. A new scene reference must be added both here and in the copy
// constructor.
void NavigationFarmItemUI::OnCloned(const Engine::CloneMap& map) {
    vistaraName.Reset(map.Remap(vistaraName.Get()));
    iconImage.Reset(map.Remap(iconImage.Get()));
    enterButton.Reset(map.Remap(enterButton.Get()));
    cover.Reset(map.Remap(cover.Get()));
    progressSlider.Reset(map.Remap(progressSlider.Get()));
    progressText.Reset(map.Remap(progressText.Get()));
    progressHandler.Reset(map.Remap(progressHandler.Get()));
    completedSign.Reset(map.Remap(completedSign.Get()));
    NavigationGlow.Reset(map.Remap(NavigationGlow.Get()));
    hideEffect.Reset(map.Remap(hideEffect.Get()));
    showEffect.Reset(map.Remap(showEffect.Get()));
    tooltipGift.Reset(map.Remap(tooltipGift.Get()));
    giftButton.Reset(map.Remap(giftButton.Get()));
    summaryText.Reset(map.Remap(summaryText.Get()));
}

void NavigationFarmItemUI::OnDestroy() {
    // Goes through LobbyTweens::Kill because the tween manager may already be gone at shutdown;
    // the handle is then just emptied.
    LobbyTweens::Kill(progressTween_);
    if (enterButton) {
        enterButton->OnClick().RemoveAllListeners();
    }
    if (giftButton) {
        giftButton->OnValueChanged().RemoveAllListeners();
    }
}

std::string NavigationFarmItemUI::Localized(const std::string& key, const std::string& fallback) const {
    return services_.Localize ? services_.Localize(key, fallback) : fallback;
}

void NavigationFarmItemUI::Initialize(FarmDataPtr farmData, std::optional<FarmTransitionImage> picture) {
    itemsFarmData_ = std::move(farmData);
    // Null data leaves the shown content as it was, but the farm is already cleared, so Enter does
    // nothing from here on.
    if (!itemsFarmData_) {
        return;
    }
    // The listeners hold this pointer rather than a raw this, so a call that comes after the tile
    // is gone finds null and is ignored.
    Engine::ObjectPtr<NavigationFarmItemUI> self(this);
    if (enterButton) {
        // Initialize can run again on the same tile; without this, one click would enter the farm
        // twice.
        enterButton->OnClick().RemoveAllListeners();
        enterButton->OnClick().AddListener([self] {
            if (auto* tile = self.Get()) {
                tile->Enter();
            }
        });
    }
    if (giftButton) {
        giftButton->OnValueChanged().RemoveAllListeners();
        giftButton->OnValueChanged().AddListener([self](bool on) {
            if (auto* tile = self.Get()) {
                tile->OnGiftToggle(on);
            }
        });
    }
    const std::string& farmId = itemsFarmData_->FarmStringType();
    bool opened = false;
    // With isActiveButton off the farm counts as closed and the readiness check is not asked.
    if (isActiveButton) {
        opened =
            services_.Farms.CheckFarmReady && services_.Farms.CheckFarmReady(itemsFarmData_->OpenStringCondition());
    }
    isCurrentItemFarmOpened_ = opened;
    // The farm's id serves as the localization key, with the data's own name as the fallback.
    name_ = Localized(farmId, itemsFarmData_->FarmName());
    if (vistaraName) {
        vistaraName->SetText(name_);
    }
    if (picture && iconImage) {
        iconImage->SetSprite(picture->Shape);
        iconImage->SetColor(picture->Color);
    }
    // Has to run before ChangeButtonState, which reads progress_ to choose the icon's material.
    InitProgressBar(opened);

    const std::string current = services_.Farms.CurrentFarm ? services_.Farms.CurrentFarm() : std::string();
    const bool isCurrent = current == farmId;
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    auto visited = [player](const std::string& farm) {
        if (!player) {
            return false;
        }
        const auto& farms = player->VisitedFarms();
        return std::find(farms.begin(), farms.end(), farm) != farms.end();
    };
    const std::optional<std::string> previous =
        services_.Farms.PrevFarm ? services_.Farms.PrevFarm(farmId) : std::nullopt;
    const std::optional<std::string> next = services_.Farms.NextFarm ? services_.Farms.NextFarm(farmId) : std::nullopt;
    // The last open farm is visited, its predecessor is visited or absent, and its successor is
    // unvisited or absent. With farms 1, 2, 3 in order and 1 and 2 visited, only 2 qualifies: 1
    // has a visited successor and 3 is unvisited. Without a player nothing counts as visited, so
    // the result is false.
    isLastOpen_ = visited(farmId) && (!previous || visited(*previous)) && (!next || !visited(*next));
    ChangeButtonState(opened, isCurrent, isLastOpen_);
    RefreshSummary();
}

void NavigationFarmItemUI::InitProgressBar(bool opened) {
    const std::string& farmId = itemsFarmData_->FarmStringType();
    progress_ = services_.Farms.FarmTasksProgress ? services_.Farms.FarmTasksProgress(farmId) : 0.0f;
    if (progressSlider) {
        // Stops the tween of an earlier Initialize, which would otherwise go on writing to the
        // same slider.
        progressTween_.Kill();
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::ObjectPtr<Engine::UI::Slider> slider = progressSlider;
            // Animates from wherever the slider stands now. The lambdas capture the slider and not
            // the tile, and check it on each call.
            progressTween_ = Engine::EngineTweens::Manager().To([slider] { return slider ? slider->Value() : 0.0f; },
                                                                [slider](float value) {
                                                                    if (slider) {
                                                                        slider->SetValue(value);
                                                                    }
                                                                },
                                                                progress_, ProgressSeconds);
        } else {
            progressSlider->SetValue(progress_);
        }
    }
    // Progress runs up to 1, which means completed. Below that the line shows counts: 3 done of 12
    // gives "3/12", and with neither count callback set it reads "0/0".
    if (progress_ >= 1) {
        progressLine_ = Localized(CompletedKey, CompletedDefault);
    } else {
        const std::int32_t done = services_.Farms.CompletedTasksCount ? services_.Farms.CompletedTasksCount(farmId) : 0;
        const std::int32_t total = services_.Farms.TasksCount ? services_.Farms.TasksCount(farmId) : 0;
        progressLine_ = std::to_string(done) + "/" + std::to_string(total);
    }
    // Kept apart from the label, so that SummaryLine also works on a tile that has no
    // progressText.
    progressShown_ = opened;
    if (progressText) {
        progressText->SetText(progressLine_);
        progressText->GetGameObject()->SetActive(opened);
    }
    // The swap needs both objects; if one is missing, neither is touched here.
    if (progress_ >= 1 && progressHandler && completedSign) {
        progressHandler->SetActive(false);
        completedSign->SetActive(true);
    }
    if (giftButton) {
        giftButton->SetInteractable(opened);
        giftButton->GetGameObject()->SetActive(progress_ < 1);
    }
}

void NavigationFarmItemUI::ChangeButtonState(bool opened, bool current, bool lastOpen) {
    if (enterButton) {
        enterButton->SetInteractable(opened);
        if (auto* image = enterButton->GetGameObject()->GetComponent<Engine::UI::Image>()) {
            image->SetSprite(opened ? enterButtonNormal : enterButtonDisable);
        }
    }
    if (cover) {
        cover->SetActive(!opened);
    }
    // Runs after InitProgressBar and so has the final word on whether the progress handler is
    // visible.
    if (progressHandler) {
        progressHandler->SetActive(lastOpen);
    }
    // An unfinished farm gets this material when it is closed, current or last open. An open
    // current farm at 0.4 gets it, while one at 1 keeps the material it has.
    if (iconImage && (!opened || current || lastOpen) && progress_ < 1) {
        iconImage->SetMaterialName(lockedMaterial);
    }
}

void NavigationFarmItemUI::RefreshSummary() {
    if (summaryText) {
        summaryText->SetText(SummaryLine());
    }
}

std::string NavigationFarmItemUI::SummaryLine() const {
    // progressLine_ is filled for closed farms too, so checking that it is not empty would not be
    // enough.
    return progressShown_ && !progressLine_.empty() ? name_ + "  " + progressLine_ : name_;
}

void NavigationFarmItemUI::SetFarmText(const std::string& text) {
    // Stored even when there is no name label, because the summary is built from name_.
    name_ = text;
    if (vistaraName) {
        vistaraName->SetText(text);
    }
    RefreshSummary();
}

// Not a query, despite its name: it strips the tile down to its name. progressShown_ must be
// cleared before RefreshSummary, or the summary would keep the progress text.
void NavigationFarmItemUI::IsFake() {
    progressShown_ = false;
    if (progressHandler) {
        progressHandler->SetActive(false);
    }
    if (progressText) {
        progressText->GetGameObject()->SetActive(false);
    }
    if (enterButton) {
        enterButton->GetGameObject()->SetActive(false);
    }
    if (giftButton) {
        giftButton->GetGameObject()->SetActive(false);
    }
    RefreshSummary();
}

void NavigationFarmItemUI::SetGiftToggle(bool on) {
    if (giftButton) {
        giftButton->SetIsOn(on);
    }
}

void NavigationFarmItemUI::SetGlowActivate(bool active) {
    if (NavigationGlow) {
        NavigationGlow->SetActive(active);
    }
}

void NavigationFarmItemUI::Show() {
    if (showEffect) {
        showEffect->Play();
    }
}

void NavigationFarmItemUI::Hide() {
    if (hideEffect) {
        hideEffect->Play();
    }
}

bool NavigationFarmItemUI::IsCurrentFarmCompleted() const {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    return player && itemsFarmData_ && player->DidFarmMarkedCompleted(itemsFarmData_->FarmStringType());
}

void NavigationFarmItemUI::OnGiftToggle(bool on) {
    if (tooltipGift) {
        tooltipGift->SetActive(on);
    }
    // Only switching the tooltip on is logged. The seasonal name is sent as the text "null", not
    // as an absent value.
    if (on && services_.Analytics) {
        services_.Analytics->LogEvent("map_tooltip_shown",
                                      {{"type", std::string("farms")}, {"seasonal_name", std::string("null")}});
    }
}

void NavigationFarmItemUI::Enter() {
    if (!itemsFarmData_) {
        return;
    }
    // A copy, not a reference, so the id stays valid even if switching farms destroys this tile or
    // replaces its data.
    const std::string farmId = itemsFarmData_->FarmStringType();
    if (services_.Analytics) {
        // Logged before the check below, so a click that does not lead to a switch is counted as
        // well.
        services_.Analytics->LogEvent("map_enter_clicked",
                                      {{"type", std::string("farms")},
                                       {"farm_name_entered", farmId},
                                       {"seasonal_name", std::string("null")},
                                       {"is_completed", std::int64_t{IsCurrentFarmCompleted() ? 1 : 0}}});
    }
    // Without an IsLoaded callback the map counts as loaded; otherwise the switch happens only
    // while the popup is loaded.
    const bool mapLoaded = !services_.Popups.IsLoaded || services_.Popups.IsLoaded(Popups::PopupID::farm_navigation);
    if (mapLoaded && services_.Farms.SwitchFarm) {
        services_.Farms.SwitchFarm(farmId);
    }
}

} // namespace Corvella::Tillora
