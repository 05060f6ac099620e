#pragma once

// The gifts earned by inviting friends ("invite_friend_gifts_popup"): one row per gift that can be collected,
// with the coin balance counting up as a gift's coins arrive; without rows, the panel that invites more
// friends. Its invite button opens the invite-friends popup.
//
// Layout component "InviteFriendGiftsPopup" (besides the shared popup members): paths _giftFriendItemPrefab
// (a row, inactive), _giftGridTransform (the rows' parent), _coinTargetTransfrom (where coins fly),
// _fakeBalance (text counter), _GiftWindowState, _NoGiftWindowState (panels with a CanvasGroup),
// _openInviteFriendsPopup (button), _loaderGO, _inviteFriendsNoGiftsText, _Grid (objects).

#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/grid/GiftFriendItem.h"
#include "ui/items/popups/WindowState.h"
#include "ui/popups/framework/GenericPopup.h"

#include <vector>

namespace Corvella::Tillora {

// The in-data of the invite-friends popup: how many friends the player invited.
class InviteFriendsPopupInData : public Popups::PopupData {
public:
    InviteFriendsPopupInData() = default;
    explicit InviteFriendsPopupInData(std::int32_t invitedFriends) : InvitedFriends(invitedFriends) {}
    std::int32_t InvitedFriends = 0;
};

class InviteFriendGiftsPopup : public Popups::DummyPopup {
public:
    InviteFriendGiftsPopup() = default;
    InviteFriendGiftsPopup(const InviteFriendGiftsPopup& other);

    Engine::ObjectPtr<GiftFriendItem> _giftFriendItemPrefab;
    Engine::ObjectPtr<Engine::Transform> _giftGridTransform;
    Engine::ObjectPtr<Engine::Transform> _coinTargetTransfrom;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _fakeBalance;
    WindowState _GiftWindowState;
    WindowState _NoGiftWindowState;
    Engine::ObjectPtr<Engine::UI::Button> _openInviteFriendsPopup;
    Engine::ObjectPtr<Engine::GameObject> _loaderGO;
    Engine::ObjectPtr<Engine::GameObject> _inviteFriendsNoGiftsText;
    Engine::ObjectPtr<Engine::GameObject> _Grid;

    void SetServices(SharedPopupServicesPtr services) { services_ = std::move(services); }
    const std::vector<Engine::ObjectPtr<GiftFriendItem>>& GiftItems() const noexcept { return _giftFriendItems; }

    void SetLoaderActive(bool state);
    void ClearGiftItems();
    void SetupGifts();
    void OnOpenInviteFriendPopup();
    void UpdateState();
    void AddRewardToCoinBalance(std::int64_t reward);
    void OnStartAward(Gift& gift);
    void OnCompleteGetAward(GiftFriendItem& item);

    static void Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    SharedPopupServicesPtr services_;
    std::vector<Engine::ObjectPtr<GiftFriendItem>> _giftFriendItems;
    std::vector<EventSubscription> rowEvents_;
};

} // namespace Corvella::Tillora
