/*
 * Carries a booster button from the press to the end of the booster's use. OnUseButtonPressed
 * either ends in UseHint, which starts the shared booster, or leads to a purchase. The booster
 * answers through its HintUsed and HintEnded events, whose handlers change the look and call
 * SetButtonInteractable, and that raises the event by which the bar switches the other buttons.
 * Setup has to come before Start and RegisterEvents, since both read the booster and the services.
 * The manager's current controller and level screen are looked up at each use, so most methods
 * check for null first.
 */
#include "wordgame/boosters/UIHint.h"

#include "wordgame/boosters/Boosters_Tooltip_Popup.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/hints/HintController.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/AsciiText.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <algorithm>

namespace Corvella::Lexiweave {

using Tillora::SkuId;

namespace {

// The store's source of a player sent there for lack of coins.
constexpr const char* OutOfCoinsStoreSource = "OutOfCoins";

// The lower-case name is the last part of the localization keys: "MagicWand" becomes "magicwand",
// as in "hint.title.magicwand".
std::string LowerName(SkuId sku) {
    return AsciiText::ToLower(Tillora::ToString(sku));
}

} // namespace

// A clone shares the booster and services but starts without subscriptions, messenger, hide delay
// or flags. With started_ false, its own Start registers it with the messenger, and destroying it
// before that leaves the shared booster running. The part pointers still name the source's parts
// until OnCloned remaps them.
UIHint::UIHint(const UIHint& other)
    : Behaviour(other), _useButton(other._useButton), _iconImage(other._iconImage), _amountImage(other._amountImage),
      _tooltipData(other._tooltipData), _uISortingData(other._uISortingData), _greenIcon(other._greenIcon),
      _blueIcon(other._blueIcon), _greenAmount(other._greenAmount), _blueAmount(other._blueAmount),
      _usableIcon(other._usableIcon), _unusableIcon(other._unusableIcon), _plusSign(other._plusSign),
      _coinsSign(other._coinsSign), _coinsSignText(other._coinsSignText), counterTextGO(other.counterTextGO),
      counterText(other.counterText), _changeGridSotrings(other._changeGridSotrings), hint_(other.hint_),
      texts_(other.texts_), services_(other.services_) {}

UIHint::~UIHint() = default;

// Swaps the copied pointers for the clone's own parts. A new part needs a line both here and in
// the copy constructor, or the clone would drive the source's button.
void UIHint::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _useButton.Reset(map.Remap(_useButton.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _amountImage.Reset(map.Remap(_amountImage.Get()));
    _tooltipData.Reset(map.Remap(_tooltipData.Get()));
    _uISortingData.Reset(map.Remap(_uISortingData.Get()));
    _plusSign.Reset(map.Remap(_plusSign.Get()));
    _coinsSign.Reset(map.Remap(_coinsSign.Get()));
    _coinsSignText.Reset(map.Remap(_coinsSignText.Get()));
    counterTextGO.Reset(map.Remap(counterTextGO.Get()));
    counterText.Reset(map.Remap(counterText.Get()));
}

void UIHint::Setup(std::shared_ptr<AHint> hint, HintTexts texts, std::shared_ptr<const BoosterBarServices> services) {
    hint_ = std::move(hint);
    texts_ = std::move(texts);
    services_ = std::move(services);
}

// Without a booster this is None, so callers can compare or log the result without a check of
// their own.
SkuId UIHint::HintType() const {
    return hint_ ? hint_->Data().hintType : SkuId::None;
}

HintController* UIHint::GetHintController() const {
    return services_ && services_->GameManager ? services_->GameManager->CurrentHintController() : nullptr;
}

Tillora::WordGame* UIHint::LevelScreen() const {
    return services_ && services_->GameManager ? services_->GameManager->CurrentLevelScreen() : nullptr;
}

void UIHint::LogError(const std::string& text) const {
    if (services_ && services_->Logger) {
        services_->Logger->LogError(text);
    }
}

// Counts as zero while there is no level screen or player profile, which leads a press to the
// buying paths rather than to a use.
std::int64_t UIHint::OwnedAmount() const {
    Tillora::WordGame* game = LevelScreen();
    const auto& player = game ? game->Services().PlayerProfile : nullptr;
    return player ? player->UserInventory().GetSkuAmount(HintType()) : 0;
}

// Goes through the controller to the bar's IsLockedSku. Without a controller or a bar the booster
// counts as unlocked.
bool UIHint::IsLockedSku() const {
    HintController* controller = GetHintController();
    const auto& bar = controller ? controller->Services().BoosterBar : nullptr;
    return bar && bar->IsLockedSku(HintType());
}

void UIHint::Start() {
    locked_ = IsLockedSku();
    ShowAmountBadge(OwnedAmount());
    SetButtonSprite(locked_ ? _unusableIcon : _blueIcon);
    if (Engine::UI::Image* icon = _iconImage.Get(); icon && !_usableIcon.empty()) {
        icon->SetSprite(_usableIcon);
    }
    // A bought offer uses its booster at once, with no second press. The message reaches each
    // registered button, so the type is compared first. The started_ check keeps a repeated Start
    // from registering twice, which would run UseHint twice for one purchase.
    if (Tillora::WordGame* game = LevelScreen(); game && game->Services().Messenger && !started_) {
        Engine::ObjectPtr<UIHint> self(this);
        MessengerExtensions::Register<Tillora::BoostersPurchasingReceivedMessage>(
            *game->Services().Messenger, *this, [self](UIHint&, Tillora::BoostersPurchasingReceivedMessage& message) {
                if (UIHint* view = self.Get(); view && message.BoosterType() == view->HintType()) {
                    view->UseHint(nullptr);
                }
            });
        // Kept so that OnDestroy can unregister from the same messenger even when the level screen
        // is already gone.
        messenger_ = game->Services().Messenger;
    }
    started_ = true;
    if (hint_) {
        // Init comes first because views that override OnHintSetUp subscribe to a booster that is
        // already set up.
        hint_->Init();
        OnHintSetUp();
    }
}

void UIHint::OnEnable() {
    RegisterEvents(false);
}

void UIHint::OnDisable() {
    UnRegisterEvents();
}

void UIHint::OnDestroy() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
        messenger_.reset();
    }
    UnRegisterEvents();
    // Boosters outlive the level screens: only a view that set its booster up ends it.
    if (hint_ && started_) {
        hint_->DeInit();
    }
    // A pending hide delay is stopped too, so it does not fire for a destroyed button.
    KillAndClear();
}

void UIHint::SetUpHintAnew() {
    if (hint_) {
        // Ending the old setup first keeps its pending steps from running into the new level.
        // Subscriptions made by RegisterEvents are left as they are.
        hint_->DeInit();
        hint_->Init();
        OnHintSetUp();
    }
}

void UIHint::RegisterEvents(bool warn) {
    HintController* controller = GetHintController();
    // The early return comes before UnRegisterEvents, so a call without a controller keeps the
    // subscriptions that exist. OnEnable passes false because the controller may not be there yet;
    // the bar's Init passes true and gets the error logged.
    if (controller == nullptr) {
        if (warn) {
            LogError(NoControllerError);
        }
        return;
    }
    // Both OnEnable and the bar's Init come here. Dropping the old subscriptions first leaves one
    // of each, so a press is not handled twice.
    UnRegisterEvents();
    // The handlers hold an object pointer instead of this, because the controller and the booster
    // can outlive the button; a destroyed view then reads as null and is skipped.
    Engine::ObjectPtr<UIHint> self(this);
    if (Engine::UI::Button* button = _useButton.Get()) {
        pressed_ = button->OnClick().Subscribe([self] {
            if (UIHint* view = self.Get()) {
                view->OnUseButtonPressed();
            }
        });
    }
    canceled_ = controller->HintCanceled().Subscribe([self] {
        if (UIHint* view = self.Get()) {
            view->OnHintCanceled();
        }
    });
    if (hint_) {
        used_ = hint_->HintUsed().Subscribe([self](SkuId sku) {
            if (UIHint* view = self.Get()) {
                view->OnHintUsed(sku);
            }
        });
        ended_ = hint_->HintEnded().Subscribe([self](SkuId sku) {
            if (UIHint* view = self.Get()) {
                view->OnHintEnded(sku);
            }
        });
    }
}

void UIHint::UnRegisterEvents() {
    pressed_.Dispose();
    canceled_.Dispose();
    used_.Dispose();
    ended_.Dispose();
}

void UIHint::SetButtonSprite(const std::string& sprite) {
    // A look without a sprite leaves the present one in place, so a layout may leave some of the
    // names out.
    if (sprite.empty()) {
        return;
    }
    Engine::UI::Button* button = _useButton.Get();
    if (auto* image = button ? button->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr) {
        image->SetSprite(sprite);
    }
}

void UIHint::ShowAmountBadge(std::int64_t amount) {
    // Owning at least one gives the blue badge, none gives the green one. OnHintUsed also puts on
    // the green badge, whatever the amount.
    const std::string& sprite = amount > 0 ? _blueAmount : _greenAmount;
    if (Engine::UI::Image* badge = _amountImage.Get(); badge && !sprite.empty()) {
        badge->SetSprite(sprite);
    }
}

void UIHint::SetUsable(bool usable) {
    HintController* controller = GetHintController();
    // Without a bar the lock can't be known, so nothing is changed, not even the visibility.
    if (controller == nullptr || !controller->Services().BoosterBar) {
        return;
    }
    locked_ = IsLockedSku();
    // Visibility follows usable alone, while pressing also needs the booster to be unlocked. With
    // usable true and the booster locked, the button stays visible but disabled, with the unusable
    // sprite and no icon; with usable false the whole object is hidden.
    const bool shown = usable && !locked_;
    if (GetGameObject()->ActiveSelf() != usable) {
        GetGameObject()->SetActive(usable);
    }
    if (Engine::UI::Button* button = _useButton.Get()) {
        // Set on the button directly: SetButtonInteractable would raise the event and make the bar
        // switch the other buttons too.
        button->SetInteractable(shown);
    }
    if (hint_) {
        // UseHint checks this flag as well, so a use that doesn't come from a press is also
        // refused.
        hint_->SetIsAbleToUse(shown);
    }
    if (locked_) {
        SetButtonSprite(_unusableIcon);
        if (Engine::UI::Image* icon = _iconImage.Get()) {
            icon->GetGameObject()->SetActive(false);
        }
    } else {
        SetButtonSprite(_blueIcon);
        if (Engine::UI::Image* icon = _iconImage.Get()) {
            icon->GetGameObject()->SetActive(true);
        }
    }
}

// Shows one of three states, chosen by the owned amount first and by instantBuy second. Owning 3
// shows "3" whatever the price; owning 0 with instantBuy and a price of 50 shows "50" with the
// coin sign; owning 0 without it shows the plus sign. The helpers write only on a change, since
// the bar calls this for its buttons at each update.
void UIHint::UpdateCounterText(bool instantBuy, std::int64_t coinsAmount) {
    const std::int64_t amount = OwnedAmount();
    auto show = [](const Engine::ObjectPtr<Engine::GameObject>& object, bool active) {
        if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != active) {
            go->SetActive(active);
        }
    };
    auto setText = [](Engine::UI::TextLabel* label, const std::string& text) {
        if (label && label->Text() != text) {
            label->SetText(text);
        }
    };
    // The number's own object is switched apart from counterTextGO, because the plus state keeps
    // counterTextGO shown while the number is hidden.
    Engine::GameObject* countLabel = counterText ? counterText->GetGameObject() : nullptr;
    auto showCountLabel = [countLabel](bool active) {
        if (countLabel && countLabel->ActiveSelf() != active) {
            countLabel->SetActive(active);
        }
    };
    if (amount <= 0 && instantBuy) {
        showCountLabel(false);
        show(counterTextGO, false);
        show(_coinsSign, true);
        setText(_coinsSignText.Get(), std::to_string(coinsAmount));
    } else if (amount <= 0) {
        showCountLabel(false);
        show(counterTextGO, true);
        show(_plusSign, true);
        show(_coinsSign, false);
    } else {
        showCountLabel(true);
        show(counterTextGO, true);
        // An amount of 150 shows as "99"; the inventory itself is not touched.
        setText(counterText.Get(), std::to_string(std::min(amount, MaxShownCount)));
        show(_plusSign, false);
        show(_coinsSign, false);
    }
    // A disabled button keeps the badge it has.
    if (Engine::UI::Button* button = _useButton.Get(); button && button->Interactable()) {
        ShowAmountBadge(amount);
    }
}

void UIHint::SetButtonInteractable(bool interactable) {
    // Nothing is raised on this path, so the other buttons keep their state when the services or
    // the controller are gone.
    if (!services_ || !services_->GameManager || GetHintController() == nullptr) {
        LogError("UIHint: SetButtonInteractable : Scripts destroyed or null (" + Tillora::ToString(HintType()) + ")");
        return;
    }
    Engine::UI::Button* button = _useButton.Get();
    if (button == nullptr || !button->IsAlive()) {
        return;
    }
    // The event carries the value after the lock check: a locked booster raises false even when
    // true was asked for. The bar ignores events from locked boosters for that reason.
    const bool value = interactable && !IsLockedSku();
    button->SetInteractable(value);
    buttonInteractableSet_.Raise(*this, value);
}

void UIHint::OnHintUsed(SkuId) {
    // Also disables the other buttons through the bar, so a second booster can't be started by a
    // press while this one runs.
    SetButtonInteractable(false);
    if (IsLockedSku()) {
        return;
    }
    if (Engine::UI::Image* icon = _iconImage.Get()) {
        icon->GetGameObject()->SetActive(true);
    }
    Engine::UI::Button* button = _useButton.Get();
    auto* image = button ? button->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr;
    // The green look replaces a sprite that is already there; a button image without one stays
    // without.
    if (image && !image->Sprite().empty()) {
        SetButtonSprite(_greenIcon);
    }
    if (Engine::UI::Image* badge = _amountImage.Get(); badge && !_greenAmount.empty()) {
        badge->SetSprite(_greenAmount);
    }
}

void UIHint::OnHintEnded(SkuId sku) {
    // A locked booster keeps its locked look and hidden icon; the steps after this block run for
    // it as well.
    if (!IsLockedSku()) {
        if (Engine::UI::Image* icon = _iconImage.Get()) {
            icon->GetGameObject()->SetActive(true);
        }
        SetButtonSprite(_blueIcon);
        ShowAmountBadge(OwnedAmount());
    }
    // Through the bar this also enables the other unlocked buttons that OnHintUsed had disabled.
    SetButtonInteractable(true);
    (void)sku;
    RestoreSortings();
    isToolTipSetup_ = false;
}

// Undoes what ShowToolTip and RaiseBoardCells changed: the button's own sortings first, then the
// letters of the board. Also runs when no tooltip was shown.
void UIHint::RestoreSortings() {
    if (Tillora::UISortingData* sorting = _uISortingData.Get()) {
        for (const Tillora::SortingConst& constant : sorting->SortingConsts()) {
            constant.RestoreSelf();
        }
    }
    if (Tillora::WordGame* game = LevelScreen()) {
        if (Tillora::WordBoardGrid* board = game->GetWordBoardGrid()) {
            board->BoardLettersRestoreSortings();
        }
    }
    wordSortingChangableList_.clear();
}

void UIHint::OnHintCanceled() {
    // The wand's selection is ended before the booster itself, while the controller is still
    // available.
    if (HintController* controller = GetHintController()) {
        controller->EndPlayerSelectingMagicWandHint(true);
    }
    // Only the button's own sortings are put back here; the board's letters are restored in
    // RestoreSortings when the booster ends.
    if (Tillora::UISortingData* sorting = _uISortingData.Get()) {
        for (const Tillora::SortingConst& constant : sorting->SortingConsts()) {
            constant.RestoreSelf();
        }
    }
    isToolTipSetup_ = false;
    if (hint_) {
        hint_->End();
    }
}

void UIHint::KillAndClear() {
    if (tooltipHideDelay_) {
        tooltipHideDelay_.Kill();
    }
}

void UIHint::OnUseButtonPressed() {
    Tillora::WordGame* game = LevelScreen();
    // A press counts only during a running level and after the pregame boosters are done. When
    // their service is absent the press is ignored too.
    if (game == nullptr || !services_ || !game->IsLevelInProgress() || !services_->PreGameBoosters ||
        services_->PreGameBoosters->HasActivePregameBoosters()) {
        return;
    }
    const SkuId sku = HintType();
    // An owned booster is used before any purchase is considered, so a player with one left is not
    // asked to pay.
    if (OwnedAmount() >= 1) {
        UseHint(nullptr);
        return;
    }
    const auto& campaign = game->Services().InGameBoosters;
    Tillora::InGameBooster booster;
    if (campaign && campaign->TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster()) {
        // The purchase and the use are one step for the player. A refused purchase is taken as a
        // lack of coins and leads to the store; either way the press ends here and no offer or
        // popup follows.
        if (campaign->TryInstantBuyBooster(sku)) {
            UseHint(nullptr);
        } else if (services_->Store) {
            services_->Store->ShowStore(OutOfCoinsStoreSource);
        }
        return;
    }
    std::shared_ptr<const Tillora::BoostersPurchasingCampaign> offer;
    // An offer for this booster takes precedence over the coin popup. The return stands outside
    // the inner check, so without a popup shower the press ends with nothing shown.
    if (services_->BoostersPurchasing && services_->BoostersPurchasing->TryGetCampaign(sku, offer)) {
        if (game->Services().PopupShower) {
            const auto* localization = services_->Localization.get();
            game->Services().PopupShower->Show(
                Popups::PopupID::boostersPurchasing_popup,
                std::make_shared<Tillora::BoostersPurchasingPopupData>(
                    offer, texts_.Name(localization), texts_.Description(localization), false, Funnel::CreateDefault()),
                nullptr);
        }
        return;
    }
    if (game->Services().PopupShower) {
        // The cost stays empty when no cost service is set, and the popup is still opened with it.
        std::optional<Tillora::SkuCostInfo> cost;
        if (services_->CostInfo) {
            cost = services_->CostInfo(sku);
        }
        auto inData =
            std::make_shared<BuyBoostersByCoinsPopupInData>(texts_.hintIcon, cost, texts_, std::string(), nullptr);
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "booster_buy";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "UIHint::UseButton";
        eventData->Trigger = "icon_clicked";
        game->Services().PopupShower->Show(Popups::PopupID::booster_buy, inData, eventData);
    }
}

void UIHint::UseHint(const HintOptions* options) {
    HintController* controller = GetHintController();
    // While a booster is in use, this call cancels the player's selection instead of starting
    // another. Both kinds of selection are ended because the controller is not asked which one is
    // running.
    if (controller && controller->IfHintUsing()) {
        controller->EndPlayerSelectingHint(true);
        controller->EndPlayerSelectingMagicWandHint(true);
        return;
    }
    if (!services_ || !hint_ || !hint_->IsAbleToUse()) {
        return;
    }
    hint_->Use(options);
    const SkuId sku = HintType();
    // Only these two go on to the tooltip; the other boosters are done once Use has been called.
    if (sku != SkuId::Hammer && sku != SkuId::MagicWand) {
        return;
    }
    const bool tooltipOpen = services_->Tooltips && services_->Tooltips->IsTooltipOpen();
    // An open popup and this button's own flag are both checked: the flag stays set until the
    // booster ends or is canceled, even when the popup has closed. The check on _tooltipData is
    // needed because ShowBoosterTooltip reads it without one.
    if (tooltipOpen || isToolTipSetup_ || !_tooltipData) {
        return;
    }
    Tillora::WordGame* game = LevelScreen();
    const bool tutorial = game && game->Services().Tutorials && game->Services().Tutorials->IsTutorialActive();
    if (!tutorial) {
        ShowBoosterTooltip();
    }
}

// Lifts the board's cells one step above the button's first sorting entry. The caller must have
// checked services_, as UseHint does.
void UIHint::RaiseBoardCells() {
    Tillora::WordGame* game = LevelScreen();
    const bool wordMode =
        services_->GameManager && services_->GameManager->CurrentGameMode() == Tillora::GameMode::Word;
    if (!_changeGridSotrings || !wordMode || game == nullptr || game->GetWordBoardGrid() == nullptr) {
        return;
    }
    std::string layer;
    std::int32_t order = 1;
    // With a first entry at order 5 the cells get 6 in the same layer; without entries the order
    // is 1.
    if (Tillora::UISortingData* sorting = _uISortingData.Get(); sorting && !sorting->SortingConsts().empty()) {
        layer = sorting->SortingConsts().front().sortingLayerName;
        order = sorting->SortingConsts().front().layer + 1;
    }
    for (Tillora::WordBoardCell* cell : game->GetWordBoardGrid()->GetWordBoardCells()) {
        auto* changeble =
            cell ? cell->GetGameObject()->GetComponent<Tillora::Presentation::UISortingChangeble>() : nullptr;
        if (changeble == nullptr) {
            LogError(SortingMissingError);
            // A cell that can't be sorted is logged and left where it is, and the rest are still
            // raised.
            continue;
        }
        HintController::SetLettersSorting(*changeble, layer, order);
        wordSortingChangableList_.emplace_back(cell);
    }
}

// Gathers texts and placement from _tooltipData, whose own texts are passed along with each
// localization key. Relies on UseHint having checked both _tooltipData and services_.
void UIHint::ShowBoosterTooltip() {
    RaiseBoardCells();
    Tillora::TooltipData& data = *_tooltipData;
    const std::string name = LowerName(HintType());
    const auto* localization = services_->Localization.get();
    const std::string title = HintTexts::Localized(localization, "hint.title." + name, data.TileText);
    const std::string description = HintTexts::Localized(localization, "hint.description." + name, data.Description);
    const float x = data.GetOffset();
    const float y = data.verticalPosition();
    ShowToolTip(title, description, x, y, false, data.enableBooble, data.enableAutohide, data.tail_pos);
}

void UIHint::ShowToolTip(const std::string& title, const std::string& description, float x, float y,
                         bool noValidHintTOUse, bool boobleEnabled, bool autohide, float tailPos) {
    (void)noValidHintTOUse;
    // The sortings are set before the checks below, so they change even when no tooltip follows;
    // RestoreSortings or OnHintCanceled puts them back.
    if (Tillora::UISortingData* sorting = _uISortingData.Get()) {
        sorting->SetSortings();
    }
    Tillora::WordGame* game = LevelScreen();
    // UseHint makes this check as well, but this method is public and can be called without it.
    if (game && game->Services().Tutorials && game->Services().Tutorials->IsTutorialActive()) {
        return;
    }
    if (!services_ || !services_->Tooltips) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "booster_tooltip";
    eventData->IsInapp = false;
    eventData->TriggerPlace = "UIHint::ShowToolTip";
    // Without tooltip data the tooltip points left and the hide delay is zero.
    const bool left = _tooltipData ? _tooltipData->LeftDirection() : true;
    const float hideDelay = _tooltipData ? _tooltipData->autoHidedelay : 0;
    Engine::ObjectPtr<UIHint> self(this);
    // The callback may run after this method has returned, when the popup's template was still
    // loading. It therefore copies its values and looks the view up again.
    services_->Tooltips->ShowTooltip(eventData, [=](Boosters_Tooltip_Popup& popup) {
        UIHint* view = self.Get();
        if (view == nullptr) {
            return;
        }
        // Set once the popup really shows, not at the request, so a dropped request doesn't block
        // the next tooltip.
        view->isToolTipSetup_ = true;
        popup.SetTooltipData(title, description, x, y, left, tailPos, boobleEnabled);
        // The delay hides only the bubble, so it is of use only when the bubble is enabled.
        if (!autohide || !boobleEnabled) {
            return;
        }
        Engine::ObjectPtr<Boosters_Tooltip_Popup> popupRef(&popup);
        // Popup and button may each be gone when the delay ends, so they are checked separately.
        // The tween is kept in the view for KillAndClear.
        view->tooltipHideDelay_ = Engine::EngineTweens::Manager().DelayedCall(hideDelay, [popupRef, self] {
            if (Boosters_Tooltip_Popup* shown = popupRef.Get()) {
                shown->SetBoobleActivate(false);
            }
            if (UIHint* owner = self.Get()) {
                if (HintController* controller = owner->GetHintController()) {
                    controller->SetWheelLettersOverToolTip();
                }
            }
        });
    });
}

} // namespace Corvella::Lexiweave
