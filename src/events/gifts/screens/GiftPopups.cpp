/*
 * Shows the double-gift popup and the install-gift popup and hands what the player does in them
 * back to the gift logic. The first works on the gift source in its data: it lays the reward out
 * as pooled fly items, then reports shown, watched, skipped or closed to that source. The second
 * works on a campaign and a set of shared services: the install button marks the campaign clicked
 * and opens the link, and a focus check fed by focus messages and frame updates decides when the
 * reward is presented. Both set their state up afresh in OnShowing, so a popup object can be shown
 * again.
 */
#include "events/gifts/screens/GiftPopups.h"

#include "events/gifts/screens/InLevelGiftSources.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "player/skus/SkuId.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace Corvella::Tillora {

namespace {

void ShowButton(const Engine::ObjectPtr<Engine::UI::Button>& button, bool shown) {
    if (button) {
        button->GetGameObject()->SetActive(shown);
    }
}

} // namespace

// Entries are joined in bundle order: amounts 100 and 2 give "+100 A, +2 B", with A and B the
// names from ToString. An empty bundle gives an empty string.
std::string GiftRewardText(const SkuBundle& reward) {
    std::string text;
    for (const SkuItem item : reward) {
        text +=
            (text.empty() ? "+" : ", +") + std::to_string(item.Amount) + " " + ToString(static_cast<SkuId>(item.Sku));
    }
    return text;
}

// --- the double gift

void RvGiftX2Popup::OnCloned(const Engine::CloneMap& map) {
    // The copied references still name the original's objects until each is remapped, so a copy
    // that skipped one would change the original's texts and buttons. A new reference field needs
    // its line here as well as in Register.
    GenericPopup::OnCloned(map);
    _watchButton.Reset(map.Remap(_watchButton.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _rewardPositions.Reset(map.Remap(_rewardPositions.Get()));
    _poolRoot.Reset(map.Remap(_poolRoot.Get()));
    _flyItemTemplate.Reset(map.Remap(_flyItemTemplate.Get()));
    // A copy makes its own fly items.
    shownFlyItems_.clear();
    idleFlyItems_.clear();
}

// Gets the place at `index`, first adding places until it exists: with two children and index 3 it
// creates "Position 2" and "Position 3". Dereferences _rewardPositions unchecked, so the caller
// tests it first.
Engine::Transform* RvGiftX2Popup::RewardPosition(std::size_t index) {
    Engine::GameObject* grid = _rewardPositions->GetGameObject();
    Engine::Transform* places = grid->GetTransform();
    while (places->ChildCount() <= index) {
        Engine::GameObject* place =
            Engine::GameObject::Create("Position " + std::to_string(places->ChildCount()), grid);
        place->AddComponent<Engine::UI::RectTransform>();
    }
    return places->GetChild(index);
}

// Moves the shown items to the idle list for reuse, switched off but still under their old places.
// Items destroyed in the meantime are dropped.
void RvGiftX2Popup::PutAwayFlyItems() {
    for (const auto& item : shownFlyItems_) {
        if (GenericUISkuItem* live = item.Get()) {
            live->GetGameObject()->SetActive(false);
            idleFlyItems_.push_back(item);
        }
    }
    shownFlyItems_.clear();
}

// Gives each SKU of the reward its own place and fly item, in bundle order. The old items are put
// away before the early return, so a layout without a template or places doesn't keep showing the
// previous reward.
void RvGiftX2Popup::LayOutReward(const SkuBundle& reward) {
    PutAwayFlyItems();
    if (!_flyItemTemplate || !_rewardPositions) {
        return;
    }
    Engine::Transform* places = _rewardPositions->GetTransform();
    std::size_t index = 0;
    for (const SkuItem sku : reward) {
        Engine::Transform* place = RewardPosition(index);
        place->GetGameObject()->SetActive(true);
        GenericUISkuItem* item = nullptr;
        // An idle item may have been destroyed since it was put away, so dead entries are popped
        // until a live one turns up. Only when the list runs out is a new item made from the
        // template.
        while (item == nullptr && !idleFlyItems_.empty()) {
            item = idleFlyItems_.back().Get();
            idleFlyItems_.pop_back();
        }
        if (item == nullptr) {
            item = Engine::GameObject::Instantiate(*_flyItemTemplate.Get(), place->GetGameObject());
        }
        // The amount is clamped before it is narrowed to 32 bits: 3,000,000,000 shows as
        // 2,147,483,647 and -5 as 0, where a bare cast could give a wrong number.
        const auto amount = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sku.Amount, 0, std::numeric_limits<std::int32_t>::max()));
        item->SetFromSkuAssets(static_cast<SkuId>(sku.Sku), amount, nullptr);
        Engine::GameObject* object = item->GetGameObject();
        object->SetName(std::to_string(sku.Sku));
        Engine::Transform* moved = object->GetTransform();
        // A reused item may come from another place, so its parent, scale and position are all set
        // again.
        moved->SetParent(place, false);
        moved->SetLocalScale({1, 1, 1});
        moved->SetLocalPosition({0, 0, 0});
        object->SetActive(true);
        if (auto* flight = object->GetComponent<Effects::MoveByArcEffect>()) {
            // Without a pool root the flight starts from the grid that holds the places.
            flight->SetStartAnchor(_poolRoot ? _poolRoot.Get() : places);
            flight->SetEndAnchor(place);
            flight->Play();
        }
        shownFlyItems_.emplace_back(item);
        ++index;
    }
    // The places of a larger reward shown before stay empty.
    for (std::size_t spare = index; spare < places->ChildCount(); ++spare) {
        places->GetChild(spare)->GetGameObject()->SetActive(false);
    }
}

void RvGiftX2Popup::OnShowing(std::shared_ptr<RvGiftX2PopupInData> inData,
                              std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Kept apart from the base's Data(): shown_ is given up at the first button press, so a second
    // press finds no source, while OnHiding can still read Data().
    shown_ = inData;
    const std::shared_ptr<IFlyingGiftController> source = inData ? inData->Controller() : nullptr;
    if (source == nullptr) {
        // Without its source the popup has nothing to offer.
        Engine::Debug::LogError(MissingSourceError, this);
        shown_.reset();
        Hide(true);
        return;
    }
    const auto* gift = dynamic_cast<const IInLevelGiftSource*>(source.get());
    const auto* x2 = dynamic_cast<const X2PopupGiftSource*>(source.get());
    // A source that is no in-level gift yields an empty bundle, so the text is empty and no items
    // fly.
    const SkuBundle reward = gift != nullptr ? gift->Reward() : SkuBundle();
    if (_rewardText) {
        _rewardText->SetText(GiftRewardText(reward));
    }
    LayOutReward(reward);
    if (_watchButton) {
        _watchButton->GetGameObject()->SetActive(true);
        // The same popup can be shown repeatedly; a listener left from the last showing would make
        // one press run OnWatch twice.
        Widgets::UISafeTool::RemoveAllListenersFromButton(_watchButton.Get());
        Engine::ObjectPtr<RvGiftX2Popup> self(this);
        Widgets::UISafeTool::AddListenerToButton(_watchButton.Get(), [self] {
            if (RvGiftX2Popup* popup = self.Get()) {
                popup->OnWatch();
            }
        });
    }
    // Seconds until the close button appears; only an x2 source can set a delay, and a negative
    // one counts as 0. With 2.0 and frames of 0.5 the button appears on the fourth Update.
    closeIn_ = x2 != nullptr ? std::max(x2->CloseButtonDelay(), 0.0f) : 0.0f;
    ShowButton(closeButton, closeIn_ <= 0.0f);
    source->ItemShown();
}

void RvGiftX2Popup::Update() {
    GenericPopup::Update();
    // Zero means the button is already out, so the countdown shows it once and then stays idle.
    if (closeIn_ <= 0.0f) {
        return;
    }
    closeIn_ -= Engine::Time::DeltaTime();
    if (closeIn_ <= 0.0f) {
        closeIn_ = 0.0f;
        ShowButton(closeButton, true);
    }
}

// Takes the source out of shown_ first, so a repeated press does nothing but hide. The local
// pointers keep the data and the source alive through Hide, and the click handler runs only after
// the popup was told to hide.
void RvGiftX2Popup::OnWatch() {
    const auto shown = std::move(shown_);
    shown_.reset();
    const std::shared_ptr<IFlyingGiftController> source = shown ? shown->Controller() : nullptr;
    Hide(false);
    if (source != nullptr) {
        source->GiftButtonClickHandler();
    }
}

// The path of a player who declines: the source hears of the skip, and an x2 source also of the
// close, before the base handles the button. OnWatch makes neither call.
void RvGiftX2Popup::OnHideButton() {
    const auto shown = std::move(shown_);
    shown_.reset();
    if (const std::shared_ptr<IFlyingGiftController> source = shown ? shown->Controller() : nullptr) {
        source->ItemSkipped();
        if (auto* x2 = dynamic_cast<X2PopupGiftSource*>(source.get())) {
            x2->ClosedByButton();
        }
    }
    GenericPopup::OnHideButton();
}

void RvGiftX2Popup::OnHiding() {
    // Data() is read because shown_ is already empty after a button press. This way an x2 source
    // gets SendClosed whether the popup was left by watching or by closing. A non-null x2 implies
    // non-null data, so the funnel access needs no further test.
    const auto& data = Data();
    const std::shared_ptr<IFlyingGiftController> source = data ? data->Controller() : nullptr;
    if (auto* x2 = dynamic_cast<X2PopupGiftSource*>(source.get())) {
        x2->SendClosed(data->Funnel.get());
    }
    if (_watchButton) {
        Widgets::UISafeTool::RemoveAllListenersFromButton(_watchButton.Get());
    }
    shown_.reset();
    GenericPopup::OnHiding();
}

void RvGiftX2Popup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // The fly items' flight; their SKU cells ("GenericUISkuItem") are the SKU views' own, registered with the
    // game's SKU pictures.
    Effects::EffectLayouts::RegisterArcMove(loader);
    PopupLayouts::Register<RvGiftX2Popup>(
        loader, "RvGiftX2Popup",
        [](RvGiftX2Popup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_watchButton", later, popup._watchButton);
            PopupLayouts::Reference(go, c, "_rewardText", later, popup._rewardText);
            PopupLayouts::Reference(go, c, "_rewardPositions", later, popup._rewardPositions);
            PopupLayouts::Reference(go, c, "_poolRoot", later, popup._poolRoot);
            PopupLayouts::Reference(go, c, "_flyItemTemplate", later, popup._flyItemTemplate);
        });
}

// --- the install gift

void InstallForRewardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _nameText.Reset(map.Remap(_nameText.Get()));
    _coinsText.Reset(map.Remap(_coinsText.Get()));
    _appLogo.Reset(map.Remap(_appLogo.Get()));
    _rewardPicture.Reset(map.Remap(_rewardPicture.Get()));
}

// A picture's children stand in for it until it has loaded.
void InstallForRewardPopup::ShowStandIn(Presentation::ImageLoader* picture) {
    if (picture == nullptr) {
        return;
    }
    // Loading finishes at some later time, so Update repeats this test every frame and the
    // children go off once a sprite is there.
    const bool loaded = picture->ShownSprite() != nullptr;
    Engine::Transform* transform = picture->GetTransform();
    for (std::size_t child = 0; child < transform->ChildCount(); ++child) {
        transform->GetChild(child)->GetGameObject()->SetActive(!loaded);
    }
}

void InstallForRewardPopup::ShowPicture(Presentation::ImageLoader* picture, const std::string& url) const {
    if (picture != nullptr && !url.empty()) {
        if (auto images = services_ && services_->Images ? services_->Images() : nullptr) {
            picture->SetImageLoader(std::move(images));
        }
        picture->SetImageUrl(url);
    }
    ShowStandIn(picture);
}

void InstallForRewardPopup::OnShowing(std::shared_ptr<InstallForRewardPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    campaign_ = inData ? inData->Campaign : nullptr;
    // A check belongs to one campaign, so the one from an earlier showing is dropped before the
    // early return below can leave it in place.
    check_.reset();
    if (!campaign_ || !services_) {
        Hide(true);
        return;
    }
    const auto feature = services_->Feature ? services_->Feature() : nullptr;
    check_ = std::make_unique<InstallGiftFocusCheck>(
        feature, campaign_, services_->Clock,
        [self = Engine::ObjectPtr<InstallForRewardPopup>(this)](const SkuBundle& reward) {
            InstallForRewardPopup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            // The services are copied to a local pointer before Hide, so presenting the reward
            // does not depend on what hiding does to the popup. The popup is hidden first and the
            // reward presented after it.
            const auto services = popup->services_;
            popup->Hide(false);
            if (services && services->PresentReward) {
                services->PresentReward(reward);
            }
        });
    // The flag keeps a second showing without a disable in between from registering twice.
    if (services_->Messenger && !listening_) {
        MessengerExtensions::Register<OnApplicationFocusMessage>(*services_->Messenger, *this);
        listening_ = true;
    }
    if (_button) {
        Widgets::UISafeTool::RemoveAllListenersFromButton(_button.Get());
        Engine::ObjectPtr<InstallForRewardPopup> self(this);
        Widgets::UISafeTool::AddListenerToButton(_button.Get(), [self] {
            if (InstallForRewardPopup* popup = self.Get()) {
                popup->OnInstall();
            }
        });
    }
    if (_coinsText) {
        const std::string coins = Popups::PopupEnvironment::Current().Localized(CoinsKey, CoinsText);
        _coinsText->SetText(std::to_string(campaign_->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))) +
                            " " + coins);
    }
    if (_nameText) {
        const std::string& name = campaign_->ApplicationName();
        _nameText->SetText(name.empty() ? std::string(DefaultName) : name);
    }
    ShowPicture(_appLogo.Get(), campaign_->AppIconUrl());
    ShowPicture(_rewardPicture.Get(), campaign_->BundleIconUrl());
}

void InstallForRewardPopup::OnInstall() {
    if (!campaign_ || !services_) {
        return;
    }
    // The click is saved before the store opens: an app installed there is owed its reward even when the game is
    // killed before it gets the focus back (the next start pays it).
    if (const auto feature = services_->Feature ? services_->Feature() : nullptr) {
        feature->SetCampaignClicked(campaign_);
    } else {
        // Without a feature only the campaign object itself is marked.
        campaign_->SetClicked();
    }
    if (services_->OpenLink) {
        services_->OpenLink(campaign_->Link(), campaign_->PackageName());
    }
}

void InstallForRewardPopup::Receive(OnApplicationFocusMessage& message) {
    if (check_) {
        check_->OnApplicationFocus(message.Focus());
    }
}

void InstallForRewardPopup::Update() {
    GenericPopup::Update();
    ShowStandIn(_appLogo.Get());
    ShowStandIn(_rewardPicture.Get());
    if (check_) {
        check_->Update();
    }
}

void InstallForRewardPopup::OnHiding() {
    if (Engine::AnimatorComponent* animator = GetGameObject()->GetComponent<Engine::AnimatorComponent>()) {
        animator->GetAnimator().Play(OutClip);
    }
    if (_button) {
        Widgets::UISafeTool::RemoveAllListenersFromButton(_button.Get());
    }
    GenericPopup::OnHiding();
}

// Ends both inputs of the check, messages and updates, and then the check itself; the next
// OnShowing registers and builds them again.
void InstallForRewardPopup::OnDisable() {
    StopListening();
    check_.reset();
    GenericPopup::OnDisable();
}

// The flag makes a repeated call harmless: only a popup that did register is unregistered.
void InstallForRewardPopup::StopListening() {
    if (listening_ && services_ && services_->Messenger) {
        MessengerExtensions::Unregister<OnApplicationFocusMessage>(*services_->Messenger, *this);
    }
    listening_ = false;
}

void InstallForRewardPopup::Register(Engine::UI::UILayoutLoader& loader,
                                     std::shared_ptr<const InstallForRewardPopupServices> services) {
    using Popups::PopupLayouts;
    // The lambda holds the services by shared pointer, so every popup built from this layout uses
    // the same set for as long as the registration lives.
    PopupLayouts::Register<InstallForRewardPopup>(
        loader, "InstallForRewardPopup",
        [services](InstallForRewardPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_button", later, popup._button);
            PopupLayouts::Reference(go, c, "_nameText", later, popup._nameText);
            PopupLayouts::Reference(go, c, "_coinsText", later, popup._coinsText);
            // The pictures: images that load the campaign's addresses.
            const auto picture = [&go, &c, &later](const char* member,
                                                   Engine::ObjectPtr<Presentation::ImageLoader>& into) {
                // The callback takes `member` by value and `into` as a reference to the popup's
                // own field, so it needs nothing of this helper's frame if it runs later.
                PopupLayouts::Object(go, c, member, later, [member, &into](Engine::GameObject& found) {
                    auto* image = found.GetComponent<Engine::UI::Image>();
                    if (image == nullptr) {
                        PopupLayouts::Fail(member, "\"" + found.Name() + "\" has no image");
                    }
                    into.Reset(&Presentation::ImageLoader::AttachTo(*image));
                });
            };
            picture("_appLogo", popup._appLogo);
            picture("_rewardPicture", popup._rewardPicture);
            // OnShowing hides a popup that has no services at once, so they must be set before the
            // first showing.
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
