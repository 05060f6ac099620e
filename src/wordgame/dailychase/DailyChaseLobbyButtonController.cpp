/*
 * Builds the lobby button's objects in code and keeps them in step with the campaign record by
 * polling. Update runs a timer down and calls UpdateState, which reads the services afresh,
 * settles whether the button shows, then picks the face and timer text; the first usable record
 * also begins the picture loads. Presses and arriving pictures come in through callbacks that hold
 * an ObjectPtr to the controller and check it before use. The child names given in BuildView are a
 * contract: later methods look parts up by those paths and skip one that is absent.
 */
#include "wordgame/dailychase/DailyChaseLobbyButtonController.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora::Presentation {

namespace {

void SetChildActive(Engine::GameObject& view, const char* path, bool active) {
    if (Engine::GameObject* child = view.FindChild(path)) {
        child->SetActive(active);
    }
}

// The part spans its owner's full width and the given share of its height. The zero size delta
// adds nothing to the anchored area, so the part scales with its owner: 0.1 to 0.9 covers the
// middle 80%.
Engine::GameObject* AddPart(Engine::GameObject& owner, const char* name, float bottom, float top) {
    Engine::GameObject* part = Engine::GameObject::Create(name, &owner);
    auto* rect = part->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin({0, bottom});
    rect->SetAnchorMax({1, top});
    rect->SetSizeDelta({0, 0});
    return part;
}

Engine::GameObject* AddLabel(Engine::GameObject& owner, const char* name, const char* text, float size, float bottom,
                             float top) {
    Engine::GameObject* part = AddPart(owner, name, bottom, top);
    auto* label = part->AddComponent<Engine::UI::TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    // The text takes no raycast, so it does not come between a press and the button's own image.
    label->SetRaycastTarget(false);
    return part;
}

} // namespace

Engine::GameObject* DailyChaseLobbyButtonController::BuildView(Engine::GameObject& parent) {
    Engine::GameObject* view = Engine::GameObject::Create("DailyChaseButton", &parent);
    auto* rect = view->AddComponent<Engine::UI::RectTransform>();
    // On the right, below the store's offers and above the task button.
    rect->SetAnchorMin({0.78f, 0.27f});
    // With the minimum above, the button covers 20% of the parent's width (0.78 to 0.98) and 8% of
    // its height (0.27 to 0.35).
    rect->SetAnchorMax({0.98f, 0.35f});
    rect->SetSizeDelta({0, 0});
    view->AddComponent<Engine::UI::Canvas>();
    view->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.8f, 0.2f, 1.0f});
    view->AddComponent<Engine::UI::Button>();
    Engine::GameObject* glow = AddPart(*view, "Glow", 0, 1);
    auto* glowImage = glow->AddComponent<Engine::UI::Image>();
    glowImage->SetColor(Engine::Color{1.0f, 1.0f, 0.6f, 0.5f});
    glowImage->SetRaycastTarget(false);
    glow->SetActive(false);
    // The campaign's item picture, shown once it has arrived.
    Engine::GameObject* item = AddPart(*view, "Item", 0.1f, 0.9f);
    item->AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
    item->SetActive(false);
    Engine::GameObject* play = AddPart(*view, "Play", 0, 1);
    AddLabel(*play, "Label", Caption, 28, 0, 1);
    Engine::GameObject* countdown = AddPart(*view, "Countdown", 0, 1);
    AddLabel(*countdown, "Label", Caption, 28, 0.45f, 1);
    AddLabel(*countdown, "Timer", "", 24, 0, 0.45f);
    countdown->SetActive(false);
    view->SetActive(false);
    return view;
}

void DailyChaseLobbyButtonController::SetServices(std::shared_ptr<const DailyChaseLobbyServices> services) {
    // Null becomes an empty set, so services_ can be dereferenced everywhere without a check; only
    // the single functions in it are tested before a call.
    services_ = services ? std::move(services) : std::make_shared<const DailyChaseLobbyServices>();
}

void DailyChaseLobbyButtonController::SetView(Engine::GameObject* view) {
    // Dropped before the view changes, so the former button's presses no longer arrive. With a
    // null view no new subscription is made.
    click_.Dispose();
    view_.Reset(view);
    if (auto* button = view != nullptr ? view->GetComponent<Engine::UI::Button>() : nullptr) {
        Engine::ObjectPtr<DailyChaseLobbyButtonController> self(this);
        click_ = button->OnClick().Subscribe([self] {
            // A hidden button takes no press.
            DailyChaseLobbyButtonController* controller = self.Get();
            if (controller != nullptr && controller->view_ && controller->view_->ActiveSelf()) {
                controller->OnPressed();
            }
        });
    }
    // Refreshes now, as the next timed refresh can be up to a second away.
    UpdateState();
}

void DailyChaseLobbyButtonController::UpdateState() {
    if (!view_) {
        return;
    }
    const auto campaign = services_->Campaign ? services_->Campaign() : std::nullopt;
    const GameMode mode = services_->CurrentMode ? services_->CurrentMode() : GameMode::None;
    // These cases hide the button and return before the preload, so its single start is not spent
    // on a campaign whose level data is still missing. An unset CurrentMode reads as None, which
    // does not hide.
    if (!campaign || !campaign->LevelDataLoaded || mode == GameMode::SeasonRoom) {
        SetEnabled(false);
        return;
    }
    if (!preloadStarted_) {
        // Set before the call, so later refreshes do not start the loads again.
        preloadStarted_ = true;
        PreloadButtonImage();
    }
    bool visible = !campaign->Completed && !campaign->Expired;
    if (!visible) {
        // Reached on every refresh while the record stays completed or expired, so the function
        // behind it has to accept repeated requests. The visibility below still comes from the
        // record read above; a new campaign is seen at the next refresh.
        if (services_->RequestNewCampaign) {
            services_->RequestNewCampaign();
        }
        visible = campaign->LobbyButtonVisible;
    }
    SetEnabled(visible);
    if (!visible) {
        return;
    }
    // Example: a completed campaign with LobbyButtonVisible set gets here with visible true and
    // shows the countdown face; an open one shows "Play".
    SetPlayEnabled(!campaign->Completed);
    if (Engine::GameObject* timer = view_->FindChild("Countdown/Timer")) {
        if (auto* label = timer->GetComponent<Engine::UI::TextLabel>()) {
            // Without a formatter the label shows the bare count, so a count of 90 reads "90".
            label->SetText(services_->TimerText ? services_->TimerText(campaign->TimeLeft)
                                                : std::to_string(campaign->TimeLeft.count()));
        }
    }
}

void DailyChaseLobbyButtonController::PreloadButtonImage() {
    const auto images = services_->Images ? services_->Images() : nullptr;
    if (!images || !services_->Pictures) {
        return;
    }
    const DailyChaseLobbyPictures campaign = services_->Pictures();
    if (campaign.LobbyButtonIconUrl.empty()) {
        LoadItemImage(campaign.ItemImageUrl);
        return;
    }
    // One picture after the other: the item's picture is asked for once the icon's load has ended (with or without
    // a picture).
    Engine::ObjectPtr<DailyChaseLobbyButtonController> self(this);
    // Copied into the callback, which may run after this method and its local record are gone.
    const std::string itemUrl = campaign.ItemImageUrl;
    buttonSprite_.Load(
        images, Assets::ImageId(ButtonImageId, campaign.LobbyButtonIconUrl), services_->Logger,
        [self, itemUrl](const std::shared_ptr<Engine::Sprite>& sprite) {
            if (DailyChaseLobbyButtonController* controller = self.Get()) {
                controller->SetImage(nullptr, sprite);
                controller->LoadItemImage(itemUrl);
            }
        },
        AsyncActionPriority::Background);
}

void DailyChaseLobbyButtonController::LoadItemImage(const std::string& url) {
    const auto images = services_->Images ? services_->Images() : nullptr;
    if (!images || url.empty()) {
        return;
    }
    Engine::ObjectPtr<DailyChaseLobbyButtonController> self(this);
    itemSprite_.Load(
        images, Assets::ImageId(ItemImageId, url), services_->Logger,
        [self](const std::shared_ptr<Engine::Sprite>& sprite) {
            if (DailyChaseLobbyButtonController* controller = self.Get()) {
                controller->SetImage("Item", sprite);
            }
        },
        AsyncActionPriority::Background);
}

void DailyChaseLobbyButtonController::SetImage(const char* path, const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::GameObject* view = view_.Get();
    // A null path means the button itself. The view is looked up on arrival, so a picture goes to
    // the view set at that moment, or nowhere if there is none.
    Engine::GameObject* target = view == nullptr ? nullptr : path == nullptr ? view : view->FindChild(path);
    auto* image = target != nullptr ? target->GetComponent<Engine::UI::Image>() : nullptr;
    if (!sprite || image == nullptr) {
        return;
    }
    image->SetSprite(sprite->CatalogName());
    if (path == nullptr) {
        // The icon is drawn as it is, not tinted by the built-in colour.
        image->SetColor(Engine::Color{1, 1, 1, 1});
    }
    target->SetActive(true);
}

void DailyChaseLobbyButtonController::OnPressed() {
    // Read at the press, not taken from the last refresh: a chase completed in between opens the
    // popup even if the "Play" face is still up.
    const auto campaign = services_->Campaign ? services_->Campaign() : std::nullopt;
    if (!campaign) {
        return;
    }
    if (campaign->Completed) {
        if (services_->InvokePopup) {
            services_->InvokePopup(Popups::PopupID::daily_chase_completed_popup);
        }
        return;
    }
    if (services_->StartChaseLevel) {
        services_->StartChaseLevel();
    }
}

void DailyChaseLobbyButtonController::SetTutorialState(bool lifted) {
    if (!view_) {
        return;
    }
    auto* canvas = view_->GetComponent<Engine::UI::Canvas>();
    Engine::GameObject* glow = view_->FindChild("Glow");
    // Glow and sorting change together or not at all.
    if (canvas != nullptr && glow != nullptr) {
        glow->SetActive(lifted);
        canvas->SetOverrideSorting(lifted);
    }
}

Engine::Transform* DailyChaseLobbyButtonController::IconTransform() {
    return view_ ? view_->GetTransform() : nullptr;
}

void DailyChaseLobbyButtonController::SetEnabled(bool enabled) {
    // Compared first, so the regular refresh does not set an unchanged state again.
    if (view_ && view_->ActiveSelf() != enabled) {
        view_->SetActive(enabled);
    }
}

// Keeps one face on and the other off. It dereferences view_ unchecked, so call it only once the
// view is known to exist, as UpdateState does.
void DailyChaseLobbyButtonController::SetPlayEnabled(bool enabled) {
    SetChildActive(*view_, "Play", enabled);
    SetChildActive(*view_, "Countdown", !enabled);
}

void DailyChaseLobbyButtonController::Update() {
    // Starts at 0, so the first Update normally refreshes at once.
    untilRefresh_ -= Engine::Time::DeltaTime();
    if (untilRefresh_ > 0) {
        return;
    }
    // Restarted in full, without carrying the overshoot: with frames of 0.3 s the refresh comes
    // after 1.2 s, and one long frame causes one refresh, not several.
    untilRefresh_ = UpdateInterval;
    UpdateState();
}

void DailyChaseLobbyButtonController::OnDestroy() {
    click_.Dispose();
    buttonSprite_.Release();
    itemSprite_.Release();
    Behaviour::OnDestroy();
}

} // namespace Corvella::Tillora::Presentation
