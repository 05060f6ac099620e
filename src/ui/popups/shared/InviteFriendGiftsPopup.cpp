/*
 * Lists the gifts received from invited friends, a row for each, and switches between a gift
 * window and a no-gift window. OnShowing clears the old rows, builds new ones from the gifts
 * feature and picks the window by whether there are rows. A row's start event drives the displayed
 * balance, and its completion event takes it off the list, with the no-gift window following the
 * last one. The services given in Register supply the feature and the coin balance.
 */
#include "ui/popups/shared/InviteFriendGiftsPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The rows and their subscriptions are left out, as they belong to the instance that built them;
// the services are taken over, so a clone can work without another SetServices.
InviteFriendGiftsPopup::InviteFriendGiftsPopup(const InviteFriendGiftsPopup& other)
    : DummyPopup(other), _giftFriendItemPrefab(other._giftFriendItemPrefab),
      _giftGridTransform(other._giftGridTransform), _coinTargetTransfrom(other._coinTargetTransfrom),
      _fakeBalance(other._fakeBalance), _GiftWindowState(other._GiftWindowState),
      _NoGiftWindowState(other._NoGiftWindowState), _openInviteFriendsPopup(other._openInviteFriendsPopup),
      _loaderGO(other._loaderGO), _inviteFriendsNoGiftsText(other._inviteFriendsNoGiftsText), _Grid(other._Grid),
      services_(other.services_) {}

void InviteFriendGiftsPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // Each pointer copied from the source is turned into the clone's counterpart, so that a clone
    // does not fill or switch the source's objects.
    _giftFriendItemPrefab.Reset(map.Remap(_giftFriendItemPrefab.Get()));
    _giftGridTransform.Reset(map.Remap(_giftGridTransform.Get()));
    _coinTargetTransfrom.Reset(map.Remap(_coinTargetTransfrom.Get()));
    _fakeBalance.Reset(map.Remap(_fakeBalance.Get()));
    // A window state holds two pointers of its own, and both need the same treatment.
    for (WindowState* state : {&_GiftWindowState, &_NoGiftWindowState}) {
        state->windowObject.Reset(map.Remap(state->windowObject.Get()));
        state->canvasGroup.Reset(map.Remap(state->canvasGroup.Get()));
    }
    _openInviteFriendsPopup.Reset(map.Remap(_openInviteFriendsPopup.Get()));
    _loaderGO.Reset(map.Remap(_loaderGO.Get()));
    _inviteFriendsNoGiftsText.Reset(map.Remap(_inviteFriendsNoGiftsText.Get()));
    _Grid.Reset(map.Remap(_Grid.Get()));
}

void InviteFriendGiftsPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    Engine::ObjectPtr<InviteFriendGiftsPopup> self(this);
    // The popup may show many times, so the old handler goes before the new one is added;
    // otherwise one click would open the invitation popup several times.
    UISafeTool::RemoveAllListenersFromButton(_openInviteFriendsPopup.Get());
    UISafeTool::AddListenerToButton(_openInviteFriendsPopup.Get(), [self] {
        if (InviteFriendGiftsPopup* popup = self.Get()) {
            popup->OnOpenInviteFriendPopup();
        }
    });
    const std::shared_ptr<GiftsFeature> feature = services_ ? services_->gifts : nullptr;
    // The invite button is already wired here, but with the feature absent or switched off the
    // rows and windows stay as they are.
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return;
    }
    SetLoaderActive(true);
    // Rows from an earlier showing must go first, or SetupGifts would add the same gifts a second
    // time.
    ClearGiftItems();
    SetupGifts();
    // One flag drives both the invite button and the text beside it, independently of whether
    // there are gift rows.
    const bool inviteMore = feature->RewardAvailable();
    UISafeTool::SetSceneItemActive(_openInviteFriendsPopup.Get(), inviteMore);
    UISafeTool::SetSceneItemActive(_inviteFriendsNoGiftsText.Get(), inviteMore);
    // Read after SetupGifts, since gifts can be skipped there: what counts is the rows made, not
    // the gifts offered. The two windows get opposite states.
    const bool any = !_giftFriendItems.empty();
    _GiftWindowState.SetState(any);
    _NoGiftWindowState.SetState(!any);
    SetLoaderActive(false);
}

void InviteFriendGiftsPopup::SetLoaderActive(bool state) {
    UISafeTool::SetSceneItemActive(_loaderGO.Get(), state);
}

void InviteFriendGiftsPopup::ClearGiftItems() {
    // The subscriptions are dropped before the rows they belong to.
    rowEvents_.clear();
    for (const auto& item : _giftFriendItems) {
        // A row's object may already be gone while its entry is still in the list.
        if (item.Get() != nullptr) {
            Engine::Object::Destroy(item->GetGameObject());
        }
    }
    _giftFriendItems.clear();
}

void InviteFriendGiftsPopup::SetupGifts() {
    const std::shared_ptr<GiftsFeature> feature = services_ ? services_->gifts : nullptr;
    GiftFriendItem* prefab = _giftFriendItemPrefab.Get();
    // Without a feature, a row prefab or a grid no row is made, so OnShowing ends with the no-gift
    // window.
    if (!feature || prefab == nullptr || _giftGridTransform.Get() == nullptr) {
        return;
    }
    // Both are shared by all passes of the loop: the list collects the indices handled so far and
    // goes back into the next reward query.
    std::vector<std::int32_t> used;
    std::int32_t index = 1;
    Engine::ObjectPtr<InviteFriendGiftsPopup> self(this);
    for (const std::shared_ptr<Gift>& gift : feature->GetAvailableGifts()) {
        if (!gift) {
            continue;
        }
        const std::optional<SkuBundle> reward = feature->GetNextInviteFriendReward(used, index);
        // The index is recorded before the reward is tested, so it counts as used even when no
        // reward came back; the search keeps duplicates out.
        if (std::find(used.begin(), used.end(), index) == used.end()) {
            used.push_back(index);
        }
        // A gift for which the feature has no reward gets no row. The reward serves as this test
        // alone; the row is set up from the gift itself.
        if (!reward) {
            continue;
        }
        GiftFriendItem* item = Engine::GameObject::Instantiate(*prefab, _giftGridTransform->GetGameObject());
        // The copy is switched on explicitly, so the prefab itself can stay inactive in the
        // layout.
        item->GetGameObject()->SetActive(true);
        item->SetupItem(gift, "");
        item->CoinSetup(_coinTargetTransfrom.Get());
        // The subscriptions are kept in rowEvents_ so that ClearGiftItems can drop them together
        // with the rows. The handlers check that the popup still exists before they use it.
        rowEvents_.push_back(item->OnStart().Subscribe([self](Gift& started) {
            if (InviteFriendGiftsPopup* popup = self.Get()) {
                popup->OnStartAward(started);
            }
        }));
        rowEvents_.push_back(item->OnComplete().Subscribe([self](GiftFriendItem& done) {
            if (InviteFriendGiftsPopup* popup = self.Get()) {
                popup->OnCompleteGetAward(done);
            }
        }));
        item->SetItemState(_Grid.Get());
        _giftFriendItems.emplace_back(item);
    }
}

void InviteFriendGiftsPopup::OnOpenInviteFriendPopup() {
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        const std::shared_ptr<GiftsFeature> feature = services_ ? services_->gifts : nullptr;
        // Without the feature there is no friend count to pass, and the in-data is made with its
        // defaults.
        auto inData = feature ? std::make_shared<InviteFriendsPopupInData>(feature->InvitedFriendsCount())
                              : std::make_shared<InviteFriendsPopupInData>();
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "invite_friends";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "InviteFriendGift::OpenInviteFriend";
        eventData->Trigger = "icon_clicked";
        manager->Show(Popups::PopupID::invite_friends, inData, nullptr, nullptr, nullptr, nullptr, eventData);
    }
    // The popup hides even when there was no manager to show the invitation. The argument is true
    // here, unlike the false that the claims pass, because nothing was claimed.
    Hide(true);
}

void InviteFriendGiftsPopup::AddRewardToCoinBalance(std::int64_t reward) {
    // Without services the balance counts as 0.
    const std::int64_t balance = services_ ? services_->Coins() : 0;
    Effects::UITextCounterEffect* counter = _fakeBalance.Get();
    if (counter == nullptr) {
        Engine::Debug::LogWarning("Fake balance object at " + GetGameObject()->Name() + " is NULL!!", this);
        return;
    }
    counter->SetValues(static_cast<std::int32_t>(balance), static_cast<std::int32_t>(reward));
    // A reward of 0 sets the counter without playing it, which is how UpdateState refreshes the
    // balance.
    if (reward > 0) {
        counter->Play();
    }
}

void InviteFriendGiftsPopup::OnStartAward(Gift& gift) {
    // The gift's coins alone reach the balance counter; other items in the reward do not show
    // there.
    const std::int64_t coins = gift.reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    AddRewardToCoinBalance(coins);
}

void InviteFriendGiftsPopup::OnCompleteGetAward(GiftFriendItem& item) {
    // Entries whose object is gone are dropped along with the finished row: from A, a dead entry
    // and B, completing A leaves B. Otherwise a dead entry would keep the list from becoming empty
    // and the windows from switching.
    _giftFriendItems.erase(std::remove_if(_giftFriendItems.begin(), _giftFriendItems.end(),
                                          [&item](const Engine::ObjectPtr<GiftFriendItem>& row) {
                                              return row.Get() == nullptr || row.Get() == &item;
                                          }),
                           _giftFriendItems.end());
    if (_giftFriendItems.empty()) {
        _GiftWindowState.SetState(false);
        _NoGiftWindowState.SetState(true);
    }
}

// Sets the counter to the current balance and switches off the window that does not fit the list.
// It does not switch the other one on; OnShowing and OnCompleteGetAward do that.
void InviteFriendGiftsPopup::UpdateState() {
    AddRewardToCoinBalance(0);
    if (!_giftFriendItems.empty()) {
        UISafeTool::SetSceneItemActive(_NoGiftWindowState.windowObject.Get(), false);
    } else {
        UISafeTool::SetSceneItemActive(_GiftWindowState.windowObject.Get(), false);
    }
}

void InviteFriendGiftsPopup::Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<InviteFriendGiftsPopup>(
        loader, "InviteFriendGiftsPopup",
        [services](InviteFriendGiftsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_giftFriendItemPrefab", later, popup._giftFriendItemPrefab);
            // The field holds a transform, not the object found in the layout, so a callback does
            // the conversion.
            PopupLayouts::Object(go, c, "_giftGridTransform", later, [&popup](Engine::GameObject& grid) {
                popup._giftGridTransform.Reset(grid.GetTransform());
            });
            PopupLayouts::Object(go, c, "_coinTargetTransfrom", later, [&popup](Engine::GameObject& target) {
                popup._coinTargetTransfrom.Reset(target.GetTransform());
            });
            PopupLayouts::Reference(go, c, "_fakeBalance", later, popup._fakeBalance);
            for (auto [key, state] : {std::pair{"_GiftWindowState", &popup._GiftWindowState},
                                      std::pair{"_NoGiftWindowState", &popup._NoGiftWindowState}}) {
                // The callback keeps a pointer into the popup, so the popup must stay in place
                // until it has run. The binding is copied by name because C++17 does not let a
                // lambda capture a structured binding directly.
                PopupLayouts::Object(go, c, key, later, [state = state](Engine::GameObject& window) {
                    state->windowObject.Reset(&window);
                    // The group is null when the window has no such component.
                    state->canvasGroup.Reset(window.GetComponent<Engine::UI::CanvasGroup>());
                });
            }
            PopupLayouts::Reference(go, c, "_openInviteFriendsPopup", later, popup._openInviteFriendsPopup);
            SharedPopupLayouts::ObjectRef(go, c, "_loaderGO", later, popup._loaderGO);
            SharedPopupLayouts::ObjectRef(go, c, "_inviteFriendsNoGiftsText", later, popup._inviteFriendsNoGiftsText);
            SharedPopupLayouts::ObjectRef(go, c, "_Grid", later, popup._Grid);
            // Popups built from the layout get their services here; clones of them take the same
            // ones through the copy constructor.
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
