/*
 * Shows a level's reward as a box with its marks, and turns a click on it into a claim, a tooltip
 * or both. A click goes from the box to its controller as an event, from there to the current
 * quest, and the answer comes back through the controller as its own event; tooltip requests are
 * passed on the same way. Boxes and tooltips are cloned from templates, so references are remapped
 * to the clone and subscriptions are made afresh by the clone itself. Setup has to run on both box
 * and controller before a click can claim anything. The pass state, the bundle lookup and the
 * quest are read from one shared services object that may be partly empty.
 */
#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"
#include "events/seasonalquest/views/SeasonalQuestViewTools.h"

#include "player/skus/SkuId.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Puts the separator before each entry but the first, so two items with ", " give "A, B", one item
// gives "A", and an empty bundle gives an empty string.
std::string BundleText(const SkuBundle& bundle, const char* separator) {
    std::string text;
    for (std::int32_t i = 0; i < bundle.Count(); ++i) {
        text += (i == 0 ? "" : separator) + ItemText(bundle.ElementAt(i));
    }
    return text;
}

} // namespace

// --- the services

SeasonalQuestPopupServices& SeasonalQuestPopupServices::Current() {
    // Built on the first call and shared from then on; callers get a reference, so whatever is
    // assigned to its members is seen by every later call.
    static SeasonalQuestPopupServices current;
    return current;
}

// Without a feature or a pass object the answer is false, so pass boxes then behave as they do for
// a player without the pass.
bool SeasonalQuestPopupServices::IsPassActive() {
    const auto& feature = Current().Feature;
    return feature && feature->Pass() && feature->Pass()->IsPass();
}

bool SeasonalQuestPopupServices::IsFeatureEnabled() {
    const auto& feature = Current().Feature;
    return feature && feature->IsInitializedAndEnabled();
}

// The checks run in order and the first that fails ends the purchase: connection first, then store
// and pass readiness. Each failure shows its own popup if there is a manager, and otherwise
// returns silently.
void SeasonalQuestPopupServices::BuyPass() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!popups.IsInternetReachable()) {
        if (manager != nullptr) {
            manager->ShowNoInternetPurchasePopup();
        }
        return;
    }
    const auto& feature = Current().Feature;
    const bool passReady = feature && feature->Pass() && feature->Pass()->IsInitialized();
    if (!popups.purchasing || !popups.purchasing->IsInitialized() || !passReady) {
        if (manager != nullptr) {
            manager->ShowStoreNotInitializedPopup();
        }
        return;
    }
    // Set before the pass popup opens, so a purchase begun from that popup already finds this
    // source in place.
    popups.purchasing->SetStoreSource("bramwells_pass");
    if (Current().ShowPassPopup) {
        Current().ShowPassPopup();
    }
}

// --- the tooltip

SeasonalQuestItemTooltipView::SeasonalQuestItemTooltipView(const SeasonalQuestItemTooltipView& other)
    : Behaviour(other), _prizeTooltip(other._prizeTooltip), tooltipStates(other.tooltipStates),
      _activatePassButtons(other._activatePassButtons), _skuGrid(other._skuGrid) {}

// The copied members still point at the template's objects; remapping moves them to the clone's
// own. Without it, a clone would switch panels and write text on the template.
void SeasonalQuestItemTooltipView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _prizeTooltip.Reset(map.Remap(_prizeTooltip.Get()));
    for (auto& state : tooltipStates) {
        state.Reset(map.Remap(state.Get()));
    }
    for (auto& button : _activatePassButtons) {
        button.Reset(map.Remap(button.Get()));
    }
    _skuGrid.Reset(map.Remap(_skuGrid.Get()));
}

// May be called repeatedly, and is: by each Setup of the box and each SetBundleItem. Buttons
// already in bound_ are skipped, so one press starts one purchase however many refreshes came
// before, even if the layout lists a button twice.
void SeasonalQuestItemTooltipView::Initialize() {
    Engine::ObjectPtr<SeasonalQuestItemTooltipView> self(this);
    for (auto& button : _activatePassButtons) {
        Engine::UI::Button* bound = button.Get();
        if (bound == nullptr || std::find(bound_.begin(), bound_.end(), bound) != bound_.end()) {
            continue;
        }
        bound_.push_back(bound);
        activate_.push_back(bound->OnClick().Subscribe([self] {
            if (SeasonalQuestItemTooltipView* tooltip = self.Get()) {
                tooltip->OnPassButtonAtivatePressed();
            }
        }));
    }
}

void SeasonalQuestItemTooltipView::Deinitialize() {
    for (auto& subscription : activate_) {
        subscription.Dispose();
    }
    // Both lists must be cleared together. If bound_ kept its entries, the next Initialize would
    // skip those buttons and leave them without a handler.
    activate_.clear();
    bound_.clear();
}

// The enumerator's value is the index into tooltipStates, so one panel is on and the others are
// off. The panel is chosen before the tooltip itself is shown.
void SeasonalQuestItemTooltipView::SetState(SeasonalQuestTooltipState state) {
    for (std::size_t i = 0; i < StateCount; ++i) {
        SetShown(tooltipStates[i].Get(), i == static_cast<std::size_t>(state));
    }
    SetShown(_prizeTooltip.Get(), true);
}

// An empty bundle changes nothing, so the text set earlier stays.
void SeasonalQuestItemTooltipView::SetBundleItem(const SkuBundle& bundle) {
    if (!bundle.IsEmpty()) {
        Initialize();
        if (Engine::UI::TextLabel* grid = _skuGrid.Get()) {
            grid->SetText(BundleText(bundle, "\n"));
        }
    }
}

void SeasonalQuestItemTooltipView::HideTooltip() {
    SetShown(_prizeTooltip.Get(), false);
}

// The tooltip is closed by invoking the close button's click, which runs whatever handlers that
// button has. This happens even if BuyPass stopped at an error popup.
void SeasonalQuestItemTooltipView::OnPassButtonAtivatePressed() {
    SeasonalQuestPopupServices::BuyPass();
    if (Engine::UI::Button* close = globalCloseButton_.Get()) {
        close->OnClick().Invoke();
    }
}

// HideTooltip leaves the chosen panel active, so the tooltip itself has to be checked first;
// otherwise a hidden tooltip would still report its last state.
std::optional<SeasonalQuestTooltipState> SeasonalQuestItemTooltipView::ShownState() const {
    if (!IsShown()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < StateCount; ++i) {
        if (tooltipStates[i] && tooltipStates[i]->ActiveSelf()) {
            return static_cast<SeasonalQuestTooltipState>(i);
        }
    }
    return std::nullopt;
}

bool SeasonalQuestItemTooltipView::IsShown() const {
    return _prizeTooltip && _prizeTooltip->ActiveSelf();
}

void SeasonalQuestItemTooltipView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestItemTooltipView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                const Engine::UI::LayoutReaders::Later& later) {
        auto* tooltip = go.AddComponent<SeasonalQuestItemTooltipView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestItemTooltipView", later};
        m.Reference("_prizeTooltip", tooltip->_prizeTooltip);
        m.References("_activatePassButtons", tooltip->_activatePassButtons);
        m.Reference("_skuGrid", tooltip->_skuGrid);
        // The position of a name must equal the value of its enumerator, because SetState and
        // ShownState convert between index and enumerator directly. A new state needs its name
        // here and a larger StateCount; with too few names the rest of the array would be null.
        static constexpr std::array<const char*, StateCount> Names{"item_collect_more_to_unlock",
                                                                   "item_get_pass_to_unlock",
                                                                   "item_collect_more_get_pass_to_unlock",
                                                                   "chest_get_pass",
                                                                   "chest_collect_more_activate_pass_to_unlock",
                                                                   "chest_collect_more_to_unlock"};
        for (std::size_t i = 0; i < StateCount; ++i) {
            m.Reference(Names[i], tooltip->tooltipStates[i]);
        }
    });
}

// --- the box's look

SeasonalQuestRewardItemView::SeasonalQuestRewardItemView(const SeasonalQuestRewardItemView& other)
    : Behaviour(other), _checkMark(other._checkMark), _lockMark(other._lockMark), _claimBubble(other._claimBubble),
      _claimButton(other._claimButton), _claimEffect(other._claimEffect), _chestImage(other._chestImage),
      _defaultChestSprite(other._defaultChestSprite), _skuItemView(other._skuItemView), _chestGrid(other._chestGrid),
      _tooltipView(other._tooltipView), rewardType_(other.rewardType_) {}

// The copy constructor takes over the references and the reward type but not the bundle, the flags
// or the click subscription, so a clone has no content until its own Setup.
void SeasonalQuestRewardItemView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    for (auto* object : {&_checkMark, &_lockMark, &_claimBubble, &_claimEffect}) {
        object->Reset(map.Remap(object->Get()));
    }
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _chestImage.Reset(map.Remap(_chestImage.Get()));
    _skuItemView.Reset(map.Remap(_skuItemView.Get()));
    _chestGrid.Reset(map.Remap(_chestGrid.Get()));
    _tooltipView.Reset(map.Remap(_tooltipView.Get()));
}

// The click is bound for as long as the box is enabled and dropped in OnDisable. The handler keeps
// an object pointer and looks the box up at each click instead of holding a raw this.
void SeasonalQuestRewardItemView::OnEnable() {
    if (_claimButton) {
        Engine::ObjectPtr<SeasonalQuestRewardItemView> self(this);
        click_ = _claimButton->OnClick().Subscribe([self] {
            if (SeasonalQuestRewardItemView* box = self.Get()) {
                box->OnClaimButtonClick();
            }
        });
    }
}

void SeasonalQuestRewardItemView::OnDisable() {
    click_.Dispose();
}

// Called again on each refresh, so everything shown is worked out anew from the arguments.
// Example: a bundle of two items becomes a chest with "Chest: A, B" and the tooltip text on two
// lines, while a single item goes to the plain item label.
void SeasonalQuestRewardItemView::Setup(std::int32_t bundleID, bool locked, bool collected,
                                        SeasonalQuestLevelRewardType rewardType, bool reached) {
    if (SeasonalQuestItemTooltipView* tooltip = _tooltipView.Get()) {
        tooltip->Initialize();
    }
    locked_ = locked;
    collected_ = collected;
    rewardType_ = rewardType;
    reached_ = reached;
    const auto& find = SeasonalQuestPopupServices::Current().FindBundle;
    // Cleared before the lookup, so an id that is not found cannot leave the previous reward's
    // contents in the box.
    boxBundle_.reset();
    if (find) {
        if (std::optional<SkuBundle> found = find(bundleID)) {
            boxBundle_ = std::make_shared<const SkuBundle>(std::move(*found));
        }
    }
    if (!boxBundle_ || boxBundle_->IsEmpty()) {
        Engine::Debug::LogError("[SeasonalQuestRewardItemView] BOX BUNDLE WITH BUNDLE ID " + std::to_string(bundleID) +
                                " NOT FOUND!");
        if (_skuItemView) {
            _skuItemView->SetText("");
        }
        SetShown(_chestGrid ? _chestGrid->GetGameObject() : nullptr, false);
    } else if (boxBundle_->Count() > 1) {
        // Kept for the click, where it chooses between the chest and the item wording of the
        // tooltip.
        isBundleItem_ = true;
        if (SeasonalQuestItemTooltipView* tooltip = _tooltipView.Get()) {
            tooltip->SetBundleItem(*boxBundle_);
        }
        if (_chestGrid) {
            _chestGrid->SetText("Chest: " + BundleText(*boxBundle_, ", "));
            SetShown(_chestGrid->GetGameObject(), true);
        }
        if (_skuItemView) {
            SetShown(_skuItemView->GetGameObject(), false);
        }
        if (_chestImage && !_defaultChestSprite.empty()) {
            _chestImage->SetSprite(_defaultChestSprite);
        } else {
            Engine::Debug::LogError(
                "[SeasonalQuestRewardItemView] HAVE NO DEFAULT SPRITE FOR BUNDLE SKU. FIREWORKS ARE SET  " +
                std::to_string(boxBundle_->ElementAt(0).Sku) + "!");
        }
    } else {
        isBundleItem_ = false;
        if (_skuItemView) {
            _skuItemView->SetText(ItemText(boxBundle_->ElementAt(0)));
            SetShown(_skuItemView->GetGameObject(), true);
        }
        SetShown(_chestGrid ? _chestGrid->GetGameObject() : nullptr, false);
    }
    // At most one of the three marks is visible. Collected wins over locked: locked and collected
    // shows the check mark, locked alone the lock, and neither one the claim bubble.
    SetShown(_lockMark.Get(), locked && !collected);
    SetShown(_checkMark.Get(), collected);
    SetShown(_claimBubble.Get(), !locked && !collected);
}

// Built from the bundle and not read back from the labels, so it also works for a box whose layout
// lacks them.
std::string SeasonalQuestRewardItemView::ContentText() const {
    if (!boxBundle_ || boxBundle_->IsEmpty()) {
        return {};
    }
    return boxBundle_->Count() > 1 ? "Chest: " + BundleText(*boxBundle_, ", ") : ItemText(boxBundle_->ElementAt(0));
}

// A click first tries to claim, then decides about a tooltip. Example: on a reached, uncollected
// pass box with a single item and no pass, the claim event carries false, nothing is collected,
// and the tooltip shows item_get_pass_to_unlock.
void SeasonalQuestRewardItemView::OnClaimButtonClick() {
    if (!SeasonalQuestPopupServices::IsFeatureEnabled()) {
        return;
    }
    const bool pass = SeasonalQuestPopupServices::IsPassActive();
    const bool isPassBox = rewardType_ == SeasonalQuestLevelRewardType::BramwellPass;
    if (reached_ && !collected_) {
        const bool allowed = !isPassBox || pass;
        if (rewardType_ == SeasonalQuestLevelRewardType::RewardedVideo) {
            // Hidden at once, before the claim is answered; the next Setup decides again whether
            // the bubble is shown.
            SetShown(_claimBubble.Get(), false);
        }
        // The event is raised even when the claim is not allowed; the controller then reports a
        // failed claim without asking the quest.
        claimButtonClicked_.Raise(allowed);
    }
    // The claim's refresh may have changed the flags.
    if (collected_ || (rewardType_ == SeasonalQuestLevelRewardType::RewardedVideo && reached_)) {
        // A collected box needs no explanation, and a reached video box never gets a tooltip,
        // whether or not its claim succeeded.
        return;
    }
    SeasonalQuestItemTooltipView* tooltip = _tooltipView.Get();
    if (isBundleItem_) {
        UpdateTooltipBundle();
    }
    using State = SeasonalQuestTooltipState;
    // Stays empty when there is nothing to explain, as for a reached box outside the pass while
    // the pass is inactive.
    std::optional<State> state;
    if (pass) {
        state = isBundleItem_ ? State::chest_collect_more_to_unlock : State::item_collect_more_to_unlock;
    } else if (isPassBox) {
        if (isBundleItem_) {
            state = reached_ ? State::chest_get_pass : State::chest_collect_more_to_unlock;
        } else {
            state = reached_ ? State::item_get_pass_to_unlock : State::item_collect_more_to_unlock;
        }
    } else if (!reached_) {
        state = isBundleItem_ ? State::chest_collect_more_to_unlock : State::item_collect_more_to_unlock;
    }
    if (state && tooltip != nullptr) {
        tooltip->SetState(*state);
    }
    // Raised with null too, when no state was chosen or the box has no tooltip, so listeners must
    // accept a null pointer.
    tooltipOpened_.Raise(state ? tooltip : nullptr);
}

void SeasonalQuestRewardItemView::PlaySingleCollectedEffect() {
    if (Engine::GameObject* effect = _claimEffect.Get()) {
        // Switched off first because activating an object that is already active changes nothing;
        // after an earlier claim the effect would not start again.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void SeasonalQuestRewardItemView::UpdateTooltipBundle() {
    if (boxBundle_ && boxBundle_->Count() > 1 && _tooltipView) {
        _tooltipView->SetBundleItem(*boxBundle_);
    }
}

void SeasonalQuestRewardItemView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestRewardItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                               const Engine::UI::LayoutReaders::Later& later) {
        auto* box = go.AddComponent<SeasonalQuestRewardItemView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestRewardItemView", later};
        m.Reference("_checkMark", box->_checkMark);
        m.Reference("_lockMark", box->_lockMark);
        m.Reference("_claimBubble", box->_claimBubble);
        m.Reference("_claimButton", box->_claimButton);
        m.Reference("_claimEffect", box->_claimEffect);
        m.Reference("_chestImage", box->_chestImage);
        m.Text("_defaultChestSprite", box->_defaultChestSprite);
        m.Reference("_skuItemView", box->_skuItemView);
        m.Reference("_chestGrid", box->_chestGrid);
        m.Reference("_tooltipView", box->_tooltipView);
    });
}

// --- the box's behaviour

SeasonalQuestRewardItemController::SeasonalQuestRewardItemController(const SeasonalQuestRewardItemController& other)
    : Behaviour(other), view(other.view), rewardType_(other.rewardType_), levelId_(other.levelId_) {}

// Has to happen before Setup: Bind subscribes to whatever view points at, and until the remap that
// is the template's box.
void SeasonalQuestRewardItemController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    view.Reset(map.Remap(view.Get()));
}

void SeasonalQuestRewardItemController::OnDestroy() {
    viewClaim_.Dispose();
    viewTooltip_.Dispose();
}

// Type and level are read when a claim is made, not when the box is bound, so a later Setup can
// give a bound controller another level without subscribing again.
void SeasonalQuestRewardItemController::Setup(SeasonalQuestLevelRewardType rewardType, std::int32_t level) {
    rewardType_ = rewardType;
    levelId_ = level;
    Bind();
}

// Binds once per view. Remembering the bound box keeps repeated Setups from adding work on each
// refresh; with no view nothing is remembered, so the next Setup tries again.
void SeasonalQuestRewardItemController::Bind() {
    SeasonalQuestRewardItemView* box = view.Get();
    if (box == nullptr || box == boundView_) {
        return;
    }
    boundView_ = box;
    Engine::ObjectPtr<SeasonalQuestRewardItemController> self(this);
    viewClaim_ = box->ClaimButtonClicked().Subscribe([self](bool allowed) {
        if (SeasonalQuestRewardItemController* controller = self.Get()) {
            controller->ClaimReward(allowed);
        }
    });
    viewTooltip_ = box->TooltipOpened().Subscribe([self](SeasonalQuestItemTooltipView* tooltip) {
        if (SeasonalQuestRewardItemController* controller = self.Get()) {
            controller->tooltipOpened_.Raise(tooltip);
        }
    });
}

// A claim that is not allowed, or one made without a feature or a current quest, is answered with
// false straight away, so listeners still hear the outcome.
void SeasonalQuestRewardItemController::ClaimReward(bool claimed) {
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    const auto quest = feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
    if (!claimed || !quest) {
        rewardClaimed_.Raise(false);
        return;
    }
    Engine::ObjectPtr<SeasonalQuestRewardItemController> self(this);
    // The quest answers through the callback, by which time the controller may be gone; it is
    // therefore looked up again, and without it the answer is dropped here.
    quest->CollectLevel(rewardType_, levelId_, [self](bool paid) {
        if (SeasonalQuestRewardItemController* controller = self.Get()) {
            controller->RewardCollected(paid);
        }
    });
}

// The effect starts before the event goes out, so it is already running when listeners refresh the
// rows. A failed payment plays nothing but is still reported.
void SeasonalQuestRewardItemController::RewardCollected(bool claimed) {
    if (claimed && view) {
        view->PlaySingleCollectedEffect();
    }
    rewardClaimed_.Raise(claimed);
}

void SeasonalQuestRewardItemController::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestRewardItemController", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                     const Engine::UI::LayoutReaders::Later& later) {
        auto* controller = go.AddComponent<SeasonalQuestRewardItemController>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestRewardItemController", later};
        m.Reference("view", controller->view);
    });
}

} // namespace Corvella::Tillora::Presentation
