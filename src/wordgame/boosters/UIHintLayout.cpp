/*
 * Keeps the booster buttons of the bar in step with the level, the inventory and each other. Init
 * subscribes to the events that can change what a button shows, and most of them lead to UpdateUI,
 * which sets visibility and counters and then rebuilds the layout. A level start goes further: it
 * sets the boosters up anew, orders the buttons as the campaign lists them and may start a
 * tutorial. The hint controller reaches the bar through the small adapter from AsHintLayout. The
 * services must be set before Init, which skips the controller and level subscriptions without
 * them.
 */
#include "wordgame/boosters/UIHintLayout.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/hints/HintController.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;

namespace {

// These names are compared with Tillora::ToString of a button's SkuId in SetHintsOrder and
// ShowTutorial, so they must match it letter for letter. A booster type added to the campaign
// needs a case here to be placed.
const char* BoosterTypeName(Tillora::InGameBoosterType type) {
    switch (type) {
    case Tillora::InGameBoosterType::Hammer:
        return "Hammer";
    case Tillora::InGameBoosterType::BombH:
        return "BombH";
    case Tillora::InGameBoosterType::BombV:
        return "BombV";
    case Tillora::InGameBoosterType::Hose:
        return "Hose";
    case Tillora::InGameBoosterType::Fireworks:
        return "Fireworks";
    case Tillora::InGameBoosterType::MagicWand:
        return "MagicWand";
    case Tillora::InGameBoosterType::InGamePecker:
        return "InGamePecker";
    case Tillora::InGameBoosterType::Bomb:
        return "Bomb";
    }
    return "";
}

// Places a button or group only when its place changes: a placement refreshes the rectangles below it.
void Place(Engine::Transform& transform, const Engine::Vector3& position, const Engine::Vector3& scale) {
    // A rectangle is placed by its anchored position, so z is dropped; a plain transform takes all
    // three coordinates.
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&transform)) {
        const Engine::Vector2 anchored{position.x, position.y};
        if (rect->AnchoredPosition() != anchored) {
            rect->SetAnchoredPosition(anchored);
        }
    } else if (transform.LocalPosition() != position) {
        transform.SetLocalPosition(position);
    }
    if (transform.LocalScale() != scale) {
        transform.SetLocalScale(scale);
    }
}

std::vector<Engine::Transform*> ActiveChildren(Engine::Transform* group) {
    std::vector<Engine::Transform*> children;
    if (group == nullptr) {
        return children;
    }
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        Engine::Transform* child = group->GetChild(i);
        // Looks at the child's own flag, not at its parents, so the count is right even while the
        // bar itself is hidden. SetUsable switches this same flag.
        if (child && child->GetGameObject()->ActiveSelf()) {
            children.push_back(child);
        }
    }
    return children;
}

// The hint controller's view of the bar, for as long as the bar lives.
class BarHintLayout final : public IHintLayout {
public:
    // Holds an object pointer because the controller can keep the adapter longer than the bar
    // lives; calls then find no bar, and a lookup answers "not locked".
    explicit BarHintLayout(UIHintLayout* bar) : bar_(bar) {}
    bool IsLockedSku(SkuId sku) const override {
        const UIHintLayout* bar = bar_.Get();
        return bar && bar->IsLockedSku(sku);
    }
    void PlayBoosterAccentAnimation(SkuId sku) override {
        if (UIHintLayout* bar = bar_.Get()) {
            bar->PlayBoosterAccentAnimation(sku);
        }
    }

private:
    Engine::ObjectPtr<UIHintLayout> bar_;
};

} // namespace

// Subscriptions, the level screen and the adapter are not copied. The clone needs its own Init,
// and AsHintLayout makes it an adapter that points to the clone and not to the source.
UIHintLayout::UIHintLayout(const UIHintLayout& other)
    : Behaviour(other), _groupLeft(other._groupLeft), _groupRight(other._groupRight),
      _groupLeftTransforms(other._groupLeftTransforms), _groupRightTransforms(other._groupRightTransforms),
      hints(other.hints), _bubbleGiftMainTransform(other._bubbleGiftMainTransform),
      _bubleGiftTwoBoostersPos(other._bubleGiftTwoBoostersPos),
      _bubleGiftThreeBoostersPos(other._bubleGiftThreeBoostersPos),
      _bubleGiftTwoBoostersSize(other._bubleGiftTwoBoostersSize),
      _bubleGiftThreeBoostersSize(other._bubleGiftThreeBoostersSize), services_(other.services_) {}

UIHintLayout::~UIHintLayout() = default;

// Until this runs, the clone's groups and buttons are those of the source. The entries of hints
// are remapped in place, so their order stays the same.
void UIHintLayout::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _groupLeft.Reset(map.Remap(_groupLeft.Get()));
    _groupRight.Reset(map.Remap(_groupRight.Get()));
    _bubbleGiftMainTransform.Reset(map.Remap(_bubbleGiftMainTransform.Get()));
    for (auto& hint : hints) {
        hint.Reset(map.Remap(hint.Get()));
    }
}

std::shared_ptr<IHintLayout> UIHintLayout::AsHintLayout() {
    // Made once and then shared, so repeated calls give the same object.
    if (!asHintLayout_) {
        asHintLayout_ = std::make_shared<BarHintLayout>(this);
    }
    return asHintLayout_;
}

void UIHintLayout::Unsubscribe() {
    for (EventSubscription& subscription : subscriptions_) {
        subscription.Dispose();
    }
    subscriptions_.clear();
}

// May be called again: the old subscriptions go first, so an event doesn't run the update twice.
// Buttons are registered before the closing UpdateUI, which brings the bar to the present state
// without waiting for an event.
void UIHintLayout::Init(Tillora::WordGame& game) {
    Unsubscribe();
    game_.Reset(&game);
    Engine::ObjectPtr<UIHintLayout> self(this);
    // One handler serves several events. It looks the bar up at each call, since the inventory and
    // the static BoosterBought event can outlive it.
    auto update = [self] {
        if (UIHintLayout* bar = self.Get()) {
            bar->UpdateUI();
        }
    };
    if (const auto& player = game.Services().PlayerProfile) {
        subscriptions_.push_back(player->UserInventory().Changed().Subscribe(update));
    }
    if (HintController* controller =
            services_ && services_->GameManager ? services_->GameManager->CurrentHintController() : nullptr) {
        // HintEnded passes the booster's type, which the update doesn't need, so a lambda drops
        // it.
        subscriptions_.push_back(controller->HintEnded().Subscribe([update](SkuId) { update(); }));
        subscriptions_.push_back(controller->HintCanceled().Subscribe(update));
    }
    // Level start and board setup matter in word mode only, the one mode in which UpdateUI does
    // anything. The mode is read once, here.
    if (services_ && services_->GameManager && services_->GameManager->CurrentGameMode() == Tillora::GameMode::Word) {
        subscriptions_.push_back(game.LevelStarted().Subscribe([self](std::int32_t level) {
            if (UIHintLayout* bar = self.Get()) {
                bar->OnLevelStarted(level);
            }
        }));
        subscriptions_.push_back(game.BoardSetupStarted().Subscribe(update));
    }
    subscriptions_.push_back(BuyBoostersByCoinsPopup::BoosterBought().Subscribe(update));
    for (const auto& hintRef : hints) {
        UIHint* hint = hintRef.Get();
        if (hint == nullptr) {
            continue;
        }
        subscriptions_.push_back(hint->ButtonInteractableSet().Subscribe([self](UIHint& view, bool value) {
            if (UIHintLayout* bar = self.Get()) {
                bar->OnButtonSetInteractable(view, value);
            }
        }));
        // Passing true logs an error when the controller is missing, which at this point would
        // leave the buttons without handlers.
        hint->RegisterEvents(true);
    }
    UpdateUI();
}

void UIHintLayout::OnDestroy() {
    Unsubscribe();
}

bool UIHintLayout::IsLockedSku(SkuId sku) const {
    // Outside word mode, or before a puzzle exists, nothing counts as locked.
    if (!services_ || !services_->GameManager || services_->GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
        return false;
    }
    Tillora::WordGame* game = services_->GameManager->CurrentLevelScreen();
    WordPuzzle::WordPuzzleGame* puzzle = game ? game->CurrentPuzzleGame() : nullptr;
    if (puzzle == nullptr) {
        return false;
    }
    const auto& campaign = game->Services().InGameBoosters;
    // With a puzzle running, a missing boosters feature locks everything. Otherwise the feature
    // decides by the puzzle's config id, through the same call that UpdateUI uses, so the two
    // agree.
    return !campaign ||
           !campaign->TryActivateBooster(sku, Tillora::WordPuzzleGameConfigExtensions::GetConfigId(*puzzle));
}

void UIHintLayout::UpdateUI() {
    if (!services_ || !services_->GameManager || services_->GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
        return;
    }
    Tillora::WordGame* game = services_->GameManager->CurrentLevelScreen();
    // Before the level has started the buttons are hidden, and the layout is rebuilt because
    // hidden ones no longer count.
    if (game == nullptr || !game->IsLevelStarted()) {
        for (const auto& hint : hints) {
            if (UIHint* view = hint.Get()) {
                view->SetUsable(false);
            }
        }
        RebuildHintsLayout();
        return;
    }
    // A copy: a first unlock grants its first amount, which runs this pass again.
    const std::vector<Engine::ObjectPtr<UIHint>> views = hints;
    for (const auto& hint : views) {
        UIHint* view = hint.Get();
        if (view == nullptr) {
            continue;
        }
        // Checked again for each button, since activating a booster can run other handlers in the
        // middle of the loop.
        if (services_->GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
            break;
        }
        const SkuId sku = view->HintType();
        const auto& campaign = game->Services().InGameBoosters;
        if (WordPuzzle::WordPuzzleGame* puzzle = game->CurrentPuzzleGame()) {
            view->SetUsable(campaign && campaign->TryActivateBooster(
                                            sku, Tillora::WordPuzzleGameConfigExtensions::GetConfigId(*puzzle)));
        }
        if (sku == SkuId::MagicWand) {
            const auto& player = game->Services().PlayerProfile;
            // This second call replaces the result set above, so the wand's visibility depends on
            // owning one. SetUsable still checks the lock itself, so an owned but locked wand
            // shows disabled.
            view->SetUsable(player && player->UserInventory().GetSkuAmount(SkuId::MagicWand) >= 1);
        }
        // The plain state is written first and replaced only when the booster has an instant-buy
        // price. Otherwise a price from an earlier booster setup would stay on the button. With a
        // price of 50 and none owned, the second call turns the plus sign into "50" with the coin
        // sign.
        view->UpdateCounterText(false, 0);
        Tillora::InGameBooster booster;
        if (campaign && campaign->TryGetActiveBooster(sku, booster) && booster.InstantBuyPrice() != 0) {
            view->UpdateCounterText(true, booster.InstantBuyPrice());
        }
    }
    RebuildHintsLayout();
}

void UIHintLayout::OnButtonSetInteractable(UIHint& view, bool value) {
    // A locked button raises false even when it was asked to become interactable. Without this
    // return, one locked booster would disable the whole bar.
    if (IsLockedSku(view.HintType())) {
        return;
    }
    for (const auto& hint : hints) {
        UIHint* other = hint.Get();
        if (other == nullptr || other == &view) {
            continue;
        }
        // Goes to the button directly, because SetButtonInteractable would raise this same event
        // for the other view and the two would call each other without end.
        if (Engine::UI::Button* button = other->UseButton()) {
            button->SetInteractable(value && !IsLockedSku(other->HintType()));
        }
    }
}

// Moves the group to its root pose and its visible buttons to the poses made for their number. The
// poses give positions only; the size comes from the caller, so that both sides match.
std::size_t UIHintLayout::LayoutGroup(Engine::Transform* group, const BoostersTransformLayoutData& data, float scale) {
    if (group == nullptr) {
        return 0;
    }
    Place(*group, data.Root.localPosition, data.Root.localScale);
    const std::vector<Engine::Transform*> children = ActiveChildren(group);
    const Engine::Vector3 size{scale, scale, scale};
    // Two visible buttons take the two places of PoseTwo in child order. With none, or with more
    // than three, the children stay where they are.
    switch (children.size()) {
    case 1:
        Place(*children[0], data.PoseOne.localPosition, size);
        break;
    case 2:
        for (std::size_t i = 0; i < 2; ++i) {
            Place(*children[i], data.PoseTwo[i].localPosition, size);
        }
        break;
    case 3:
        for (std::size_t i = 0; i < 3; ++i) {
            Place(*children[i], data.PoseThree[i].localPosition, size);
        }
        break;
    default:
        break;
    }
    return children.size();
}

// Counts both sides before placing either, because they share one scale. Has to run after each
// change of visibility or parent.
void UIHintLayout::RebuildHintsLayout() {
    const std::size_t left = ActiveChildren(_groupLeft.Get()).size();
    const std::size_t right = ActiveChildren(_groupRight.Get()).size();
    // One button on the left and one or none on the right gives SingleScale. Two on either side
    // gives SharedScale to both, even to a lone button on the other side.
    const float scale = std::max(left, right) == 1 ? SingleScale : SharedScale;
    if (Engine::Transform* gift = _bubbleGiftMainTransform.Get()) {
        // The gift follows the left group alone: three or more visible buttons there select its
        // three-booster place and size, fewer the other one.
        const bool three = left > 2;
        const Engine::Vector2 position = three ? _bubleGiftThreeBoostersPos : _bubleGiftTwoBoostersPos;
        Place(*gift, {position.x, position.y, 0}, three ? _bubleGiftThreeBoostersSize : _bubleGiftTwoBoostersSize);
    }
    LayoutGroup(_groupLeft.Get(), _groupLeftTransforms, scale);
    LayoutGroup(_groupRight.Get(), _groupRightTransforms, scale);
}

// Deals the buttons out to the two sides in turn, by name. Buttons that the order doesn't name
// keep their group.
void UIHintLayout::SetHintsOrder(const std::vector<std::string>& order) {
    std::size_t movedRight = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // For Hammer, Bomb, Hose, Fireworks the first and third go left, the second and fourth
        // right. An entry without a button still takes its turn, so the ones after it don't change
        // sides.
        const bool right = i % 2 == 1;
        bool moved = false;
        for (const auto& hint : hints) {
            UIHint* view = hint.Get();
            if (view == nullptr || Tillora::ToString(view->HintType()) != order[i]) {
                continue;
            }
            Engine::Transform* group = right ? _groupRight.Get() : _groupLeft.Get();
            if (group == nullptr) {
                continue;
            }
            Engine::Transform* transform = view->GetGameObject()->GetTransform();
            if (transform->Parent() != group) {
                transform->SetParent(group, false);
            }
            transform->SetSiblingIndex(right ? movedRight : i);
            moved = true;
        }
        // Counts only the entries really placed on the right. In the example above Bomb gets index
        // 0 and Fireworks 1; if Bomb had no button, Fireworks would get 0.
        if (right && moved) {
            ++movedRight;
        }
    }
    RebuildHintsLayout();
}

void UIHintLayout::OnLevelStarted(std::int32_t) {
    // The boosters are shared by the level screens: each level sets them up anew on this one.
    for (const auto& hint : hints) {
        if (UIHint* view = hint.Get()) {
            view->SetUpHintAnew();
        }
    }
    // Comes after the setup, so that SetUsable tells the newly set up boosters whether they may be
    // used.
    UpdateUI();
    Tillora::WordGame* game =
        services_ && services_->GameManager ? services_->GameManager->CurrentLevelScreen() : nullptr;
    const auto& feature = game ? game->Services().InGameBoosters : nullptr;
    std::shared_ptr<const Tillora::InGameBoostersCampaign> campaign;
    // Without a campaign the buttons keep their order and no tutorial is looked for.
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign) {
        return;
    }
    std::vector<std::string> order;
    for (const Tillora::InGameBooster& booster : campaign->boosters) {
        order.emplace_back(BoosterTypeName(booster.BoosterType()));
    }
    // The buttons are moved before the tutorial starts, so that it finds them at their final
    // places.
    SetHintsOrder(order);
    ShowTutorial(order);
}

// Starts at most one tutorial per call: the first in campaign order that is required and not yet
// watched. Reads services_ without a check, which OnLevelStarted has already made.
void UIHintLayout::ShowTutorial(const std::vector<std::string>& order) {
    Tillora::WordGame* game = services_->GameManager->CurrentLevelScreen();
    if (game == nullptr || game->IsDailyChaseActive() || order.empty()) {
        return;
    }
    const auto& player = game->Services().PlayerProfile;
    const auto& tutorials = game->Services().Tutorials;
    const auto& feature = game->Services().InGameBoosters;
    // A player who hasn't won a level yet gets no booster tutorial.
    if (!player || player->LastLevelWon() == 0 || !tutorials || !feature) {
        return;
    }
    for (const std::string& entry : order) {
        for (const auto& hint : hints) {
            UIHint* view = hint.Get();
            if (view == nullptr) {
                continue;
            }
            const SkuId sku = view->HintType();
            const bool tutorialBooster =
                sku == SkuId::InGamePecker || sku == SkuId::Hammer || sku == SkuId::Fireworks || sku == SkuId::Bomb;
            Tillora::InGameBooster booster;
            // The cheap comparisons stand first, so the profile and the feature are asked only for
            // the button that this entry names. A booster that isn't active is passed over, and
            // the search goes on with the next one.
            if (tutorialBooster && Tillora::ToString(sku) == entry && !player->DidUserWatchTutorial(entry) &&
                feature->TryGetActiveBooster(sku, booster) && booster.IsTutorialRequired()) {
                tutorials->ShowBoosterTutorial(sku);
                return;
            }
        }
    }
}

bool UIHintLayout::IsTutorialActive() const {
    Tillora::WordGame* game =
        services_ && services_->GameManager ? services_->GameManager->CurrentLevelScreen() : nullptr;
    return game && game->Services().Tutorials && game->Services().Tutorials->IsBoosterTutorialActive();
}

void UIHintLayout::PlayBoosterAccentAnimation(SkuId booster) {
    for (const auto& hint : hints) {
        UIHint* view = hint.Get();
        // Hidden buttons are skipped, including those whose parents are hidden.
        if (view == nullptr || !view->GetGameObject()->ActiveInHierarchy() || view->HintType() != booster) {
            continue;
        }
        if (auto* animator = view->GetGameObject()->GetComponent<Engine::AnimatorComponent>()) {
            // The state is looked up first, so a button whose animator lacks it is left alone.
            if (animator->GetAnimator().HasState(AccentState)) {
                animator->GetAnimator().Play(AccentState, 0);
            }
        }
    }
}

// Gives the first button of that type, or null when the bar has none, which callers have to check.
UIHint* UIHintLayout::FindHint(SkuId sku) const {
    for (const auto& hint : hints) {
        if (UIHint* view = hint.Get(); view && view->HintType() == sku) {
            return view;
        }
    }
    return nullptr;
}

} // namespace Corvella::Lexiweave
