/*
 * Lays out a reward bundle as flying items on a grid, counts credited coins into a piggy button,
 * and returns the player to the farm on collect. OnShowing resets the state and calls SetUpReward,
 * which rebuilds the item pool and the grid's cells from nothing. While the popup is up, Update
 * waits for the MRec's height to move the bottom rows, and UpdateEverySecond hides or shows the
 * MRec by the popup on top. OnCollect leads to Hide, and OnHiding stops the count and the height
 * check.
 */
#include "wordgame/dailychase/DailyChaseRewardPopup.h"

#include "player/skus/SkuId.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

namespace {

// The label size of an item on each grid.
float ItemFontSize(DailyChaseRewardGrid grid) {
    // Big leaves the switch, so the last return serves it and also any value outside the three
    // names.
    switch (grid) {
    case DailyChaseRewardGrid::Small:
        return 52;
    case DailyChaseRewardGrid::Medium:
        return 40;
    case DailyChaseRewardGrid::Big:
        break;
    }
    return 30;
}

// The items' counters: the popup's dark ink on its paper, at the grid's size, where the layout puts them.
GenericSKUItemParamPtr ItemParams(DailyChaseRewardGrid grid) {
    auto params = std::make_shared<GenericSKUItemParam>();
    params->TextColor = Engine::Color{0.36f, 0.22f, 0.12f, 1};
    params->TextSizeMax = ItemFontSize(grid);
    params->AutoCanvasUpdate = false;
    return params;
}

} // namespace

void DCRewardFlyItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // Each pooled item is a copy of one template; the remap makes it fill its own SKU view and run
    // its own effect, not the template's.
    Sku.Reset(map.Remap(Sku.Get()));
    FX.Reset(map.Remap(FX.Get()));
}

// Carries over the layout's references and the services. The running state, such as collected_,
// flyItems_ and piggyCount_, is left out, so a copy starts fresh.
DailyChaseRewardPopup::DailyChaseRewardPopup(const DailyChaseRewardPopup& other)
    : GenericPopup(other), _collectButton(other._collectButton), _mainAnimator(other._mainAnimator), _grid(other._grid),
      _buttonLayout(other._buttonLayout), _currencyCountersPanel(other._currencyCountersPanel),
      _piggyBankButton(other._piggyBankButton), _coinsCounter(other._coinsCounter),
      _shovelsCounter(other._shovelsCounter), _skusPoolRoot(other._skusPoolRoot),
      _skusFlyPoolInstance(other._skusFlyPoolInstance), _mrecHeight(other._mrecHeight), services_(other.services_) {}

void DailyChaseRewardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
    _buttonLayout.Reset(map.Remap(_buttonLayout.Get()));
    _currencyCountersPanel.Reset(map.Remap(_currencyCountersPanel.Get()));
    _piggyBankButton.Reset(map.Remap(_piggyBankButton.Get()));
    _coinsCounter.Reset(map.Remap(_coinsCounter.Get()));
    _shovelsCounter.Reset(map.Remap(_shovelsCounter.Get()));
    _skusPoolRoot.Reset(map.Remap(_skusPoolRoot.Get()));
    _skusFlyPoolInstance.Reset(map.Remap(_skusFlyPoolInstance.Get()));
}

DailyChaseRewardGrid DailyChaseRewardPopup::GridFor(std::int32_t count) noexcept {
    // Up to 3 items give Small, 4 to 8 give Medium, and 9 or more give Big.
    if (count < 4) {
        return DailyChaseRewardGrid::Small;
    }
    return count < 9 ? DailyChaseRewardGrid::Medium : DailyChaseRewardGrid::Big;
}

void DailyChaseRewardPopup::SetServices(std::shared_ptr<const DailyChaseRewardPopupServices> services) {
    // Null becomes an empty set, so the other methods test only the single entries and never
    // services_ itself.
    services_ = services ? std::move(services) : std::make_shared<const DailyChaseRewardPopupServices>();
}

void DailyChaseRewardPopup::Awake() {
    GenericPopup::Awake();
    // A layout that names no animator falls back to the one on the popup's own object, if it has
    // one.
    if (!_mainAnimator) {
        _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    }
    // Added once here and not at each showing, and OnHiding leaves it in place, so a popup shown
    // again needs only collected_ and the button reset.
    Engine::ObjectPtr<DailyChaseRewardPopup> self(this);
    UISafeTool::AddListenerToButton(_collectButton.Get(), [self] {
        if (DailyChaseRewardPopup* popup = self.Get()) {
            popup->OnCollect();
        }
    });
}

void DailyChaseRewardPopup::OnShowing(std::shared_ptr<DailyChaseInGameRewardInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    // Without data nothing is set up, and the base popup is not told of the showing either.
    if (!inData) {
        return;
    }
    collected_ = false;
    if (_collectButton) {
        _collectButton->SetInteractable(true);
    }
    // Has to run before the base call, which takes inData by move and leaves it null here.
    SetUpReward(inData->Reward);
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    if (Effects::UITextCounterEffect* coins = _coinsCounter.Get()) {
        coins->SetValues(services_->Coins ? services_->Coins() : 0, 0);
        UISafeTool::SetText(_shovelsCounter.Get(), std::to_string(services_->Shovels ? services_->Shovels() : 0));
    }
    if (services_->ShowMRec && services_->ShowMRec()) {
        mrecVisible_ = true;
        mrecHeightKnown_ = false;
        // Zero makes the next Update ask for the height at once instead of after a full interval.
        untilMRecCheck_ = 0;
    }
}

DCRewardFlyItem* DailyChaseRewardPopup::MakeFlyItem() {
    const DCRewardFlyItem* original = _skusFlyPoolInstance.Get();
    Engine::Transform* root = _skusPoolRoot.Get();
    // Without a template or a pool root no item can be made; callers get null and leave the cell
    // empty.
    if (original == nullptr || root == nullptr) {
        return nullptr;
    }
    DCRewardFlyItem* item = Engine::GameObject::Instantiate(*original, root->GetGameObject());
    item->GetGameObject()->SetName("DCRewardFlyItem");
    item->GetGameObject()->SetActive(false);
    // flyItems_ remembers every item made, also those taken from the pool, so the next SetUpReward
    // can destroy them all.
    flyItems_.emplace_back(item);
    return item;
}

DCRewardFlyItem* DailyChaseRewardPopup::TakeFlyItem() {
    // Handles whose item was destroyed in the meantime are dropped on the way; an empty pool is no
    // failure, as a new item is made then.
    while (!_skusAvailablePool.empty()) {
        DCRewardFlyItem* item = _skusAvailablePool.back().Get();
        _skusAvailablePool.pop_back();
        if (item != nullptr) {
            return item;
        }
    }
    return MakeFlyItem();
}

void DailyChaseRewardPopup::SetUpReward(const SkuBundle& reward) {
    grid_ = GridFor(reward.Count());
    // The fly pool anew: one item per SKU under the pool's root.
    for (const auto& held : flyItems_) {
        if (DCRewardFlyItem* item = held.Get()) {
            Engine::Object::DestroyImmediate(item->GetGameObject());
        }
    }
    flyItems_.clear();
    _skusAvailablePool.clear();
    for (std::int32_t i = 0; i < reward.Count(); ++i) {
        if (DCRewardFlyItem* item = MakeFlyItem()) {
            _skusAvailablePool.emplace_back(item);
        }
    }
    if (Engine::UI::RectTransform* grid = _grid.Get()) {
        Engine::GameObject* owner = grid->GetGameObject();
        // Ends only when no child is left, so it relies on DestroyImmediate detaching the child at
        // once.
        while (owner->ChildCount() > 0) {
            Engine::Object::DestroyImmediate(owner->GetChild(owner->ChildCount() - 1));
        }
        const float rows = grid_ == DailyChaseRewardGrid::Small    ? 3.0f
                           : grid_ == DailyChaseRewardGrid::Medium ? 4.0f
                                                                   : 5.0f;
        const std::int32_t columns = grid_ == DailyChaseRewardGrid::Big ? 2 : 1;
        std::int32_t index = 0;
        for (const SkuItem item : reward) {
            Engine::GameObject* cell = Engine::GameObject::Create("Item" + std::to_string(index), owner);
            auto* rect = cell->AddComponent<Engine::UI::RectTransform>();
            const float column = static_cast<float>(index % columns);
            const float row = static_cast<float>(index / columns);
            // Anchors are shares of the grid, with y counted from the bottom and rows from the
            // top. On Big, index 3 is column 1, row 1: x runs from 0.5 to 1 and y from 0.6 to 0.8.
            rect->SetAnchorMin({column / static_cast<float>(columns), 1.0f - (row + 1) / rows});
            rect->SetAnchorMax({(column + 1) / static_cast<float>(columns), 1.0f - row / rows});
            rect->SetSizeDelta({0, 0});
            // Counted before the skip below, so an item without a flying view keeps its empty cell
            // and the next one does not land in it.
            ++index;
            DCRewardFlyItem* fly = TakeFlyItem();
            if (fly == nullptr) {
                continue;
            }
            Engine::GameObject* flying = fly->GetGameObject();
            flying->SetParent(cell, false);
            if (auto* flyRect = flying->GetComponent<Engine::UI::RectTransform>()) {
                // Stretches the item over its whole cell, whatever size the template had.
                flyRect->SetAnchorMin({0, 0});
                flyRect->SetAnchorMax({1, 1});
                flyRect->SetSizeDelta({0, 0});
                flyRect->SetAnchoredPosition({0, 0});
            }
            flying->GetTransform()->SetLocalScale({1, 1, 1});
            if (GenericUISkuItem* sku = fly->Sku.Get()) {
                sku->SetFromSkuAssets(static_cast<SkuId>(item.Sku), item.Amount, ItemParams(grid_));
            }
            flying->SetActive(true);
            if (Effects::MoveByArcEffect* arc = fly->FX.Get()) {
                // The arc starts at the pool's root and ends at the cell, so the item must already
                // be the cell's child and active when it plays.
                arc->SetAnimatedTransform(flying->GetTransform());
                arc->SetStartAnchor(_skusPoolRoot.Get());
                arc->SetEndAnchor(cell->GetTransform());
                arc->Play();
            }
        }
    }
    UISafeTool::SetSceneItemActive(_currencyCountersPanel.Get(), false);
    if (services_->CreditPiggy) {
        services_->CreditPiggy();
    }
    // The credited coins count up on this popup's piggy button, so the lobby's overflow step has nothing left.
    piggyCount_.Cancel();
    // The count of an earlier showing is stopped first; the new one gets a token of its own, which
    // OnHiding cancels.
    piggyCount_ = CancellationTokenSource();
    Engine::GameObject* place = _piggyBankButton.Get();
    // Stays null without a place in the layout or a button service; then no count starts and the
    // pending mark is left alone.
    piggy_ = place != nullptr && services_->PiggyButton ? services_->PiggyButton(*place) : nullptr;
    if (piggy_) {
        piggy_->LockStateBeforeAddCoinsSequence();
        PiggyBank2Action::SetPending(false);
        piggyCounted_ = piggy_->ShowAddCoinsToPiggy(piggyCount_.Token());
    }
}

void DailyChaseRewardPopup::Update() {
    GenericPopup::Update();
    // Also serves as the off switch: OnHiding sets it to end the checks, and SetMRECBannerLayout
    // clears it to start them again.
    if (mrecHeightKnown_) {
        return;
    }
    untilMRecCheck_ -= Engine::Time::DeltaTime();
    if (untilMRecCheck_ > 0) {
        return;
    }
    untilMRecCheck_ = MRecCheckSeconds;
    const float height = services_->MRecHeight ? services_->MRecHeight() : 0.0f;
    // No height yet means the MRec is not there; the next try follows after MRecCheckSeconds.
    if (height <= 0) {
        return;
    }
    mrecHeightKnown_ = true;
    mrecVisible_ = true;
    for (Engine::UI::RectTransform* row :
         {_buttonLayout.Get(),
          _piggyBankButton ? _piggyBankButton->GetComponent<Engine::UI::RectTransform>() : nullptr}) {
        if (row != nullptr) {
            auto position = row->AnchoredPosition();
            // The measured height only tells when to move; the distance is the layout's
            // _mrecHeight. x is kept, and a missing row is skipped.
            position.y = _mrecHeight;
            row->SetAnchoredPosition(position);
        }
    }
}

void DailyChaseRewardPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    if (!mrecVisible_) {
        return;
    }
    const auto top = services_->TopPopup ? services_->TopPopup() : std::nullopt;
    // The MRec gives way only to a foreign popup on top. This popup, the non-blocking reward popup
    // or no known top popup all bring it back.
    if (top && *top != ID() && *top != Popups::PopupID::non_blocking_reward_popup) {
        if (services_->HideMRec) {
            services_->HideMRec();
        }
    } else if (services_->ShowMRecAgain) {
        services_->ShowMRecAgain();
    }
}

void DailyChaseRewardPopup::OnCollect() {
    // A second click while the reaction plays would otherwise go back to the farm twice.
    if (collected_) {
        return;
    }
    collected_ = true;
    Engine::UI::Button* button = _collectButton.Get();
    Engine::ObjectPtr<DailyChaseRewardPopup> self(this);
    // Holds the way out in one place: it runs at once without a button, or is handed to the
    // reaction animation. It looks the popup up again, as that may be gone by then.
    const auto done = [self] {
        DailyChaseRewardPopup* popup = self.Get();
        if (popup == nullptr) {
            return;
        }
        if (popup->services_->BackToFarm) {
            popup->services_->BackToFarm();
        }
        popup->Hide(true);
    };
    if (button == nullptr) {
        done();
        return;
    }
    button->SetInteractable(false);
    Widgets::AnimationsUtils::PlayReactionAnimation(*button->GetGameObject()->GetTransform(), ReactionSeconds, done);
}

void DailyChaseRewardPopup::SetMRECBannerLayout() {
    // Makes the next Update measure again and place the rows anew.
    mrecHeightKnown_ = false;
    untilMRecCheck_ = 0;
}

void DailyChaseRewardPopup::OnHiding() {
    piggyCount_.Cancel();
    // The height check ends with the popup.
    mrecHeightKnown_ = true;
    if (mrecVisible_) {
        // Cleared before the call, so neither UpdateEverySecond nor a repeated hide acts on the
        // MRec again, even if hiding it throws.
        mrecVisible_ = false;
        try {
            if (services_->HideMRec) {
                services_->HideMRec();
            }
        } catch (...) {
            // The base popup must finish its hiding even when the MRec call fails; the error is
            // then passed on, and the "out" animation is skipped.
            GenericPopup::OnHiding();
            throw;
        }
    }
    GenericPopup::OnHiding();
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
}

} // namespace Corvella::Tillora::Presentation
