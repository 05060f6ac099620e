#pragma once

// One lettered square of the crossword board: its tile skin, its letter, a coloured letter background, the
// highlight of the last word, the items features put on it, and the bomb and hammer effects of the boosters.
// A cell's look changes through SetState only. Cells come from the board's pool and are reused across
// levels (OnGotFromPull resets them). A press held for one second raises CellLongPressed; one press is timed
// at a time for the whole board, and a cell that goes inactive gives the slot up. The level plugins see a cell
// through IWordBoardCell. Main thread only.

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/WordGameServices.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UIAnimation.h"
#include "ui/items/TileImageController.h"
#include "ui/widgets/WordHintAnimation.h"
#include "wordgame/screen/BoardTimeline.h"
#include "wordgame/screen/CellItemViews.h"
#include "wordgame/screen/InGameRewardItemController.h"
#include "wordgame/screen/SimpleImageAlphaFlickeringEffect.h"
#include "wordgame/screen/WordBoardServices.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// The notice a cell raises when a hint animation on it has finished: the sender.
using ActionFinished = std::function<void(const void* sender)>;

class WordBoardCell : public Engine::UI::UIBehaviour,
                      public Engine::UI::IPointerDownHandler,
                      public Engine::UI::IPointerUpHandler,
                      public IWordBoardCell {
public:
    // The looks of a cell are the ones the plugins name.
    using State = WordBoardCellState;

    static constexpr float FLICK_ANIMATION_DURATION = 0.5f;
    static constexpr float _cellPressDuration = 1.0f;

    WordBoardCell() = default;
    // A copy has the settings and references of the original (moved to the copied tree), no handlers and no
    // running effects.
    WordBoardCell(const WordBoardCell& other);

    // Scene references and settings.
    Engine::ObjectPtr<Engine::GameObject> _animatedLetterText;
    Engine::ObjectPtr<Engine::UI::TextLabel> letterText;
    Engine::ObjectPtr<Engine::UI::Image> letterBackground;
    Engine::ObjectPtr<Engine::UI::Image> tileBackground;
    Engine::ObjectPtr<Presentation::SimpleImageAlphaFlickeringEffect> tileLastWordGlowController;
    Engine::ObjectPtr<Engine::UI::Image> _lastWordBackground;
    std::string _lastWordRegularSprite;
    std::string _lastWordIslandSprite;
    std::string _lastWordIslandMaterial;
    Engine::ObjectPtr<Presentation::TileImageController> _tile;
    Engine::ObjectPtr<Engine::GameObject> coinObject;
    Engine::ObjectPtr<Engine::GameObject> shovelObject;
    Engine::ObjectPtr<Engine::GameObject> glowObject;
    Engine::ObjectPtr<UICollectableItemController> _uiCollectableItem;
    Engine::ObjectPtr<InGameRewardItemController> inGameRewardItemController;
    Engine::ObjectPtr<BubbleGiftItemController> _bubbleGiftItemController;
    Engine::ObjectPtr<DailyChaseItemController> _dailyChaseItemController;
    Engine::Color normalTextColor = Engine::Color::White();
    Engine::Color foundTextColor = Engine::Color::White();
    Engine::Color backgroundColor{1, 0, 0, 1};
    Engine::Color backgroundTextColor = Engine::Color::White();
    Engine::ObjectPtr<Engine::GameObject> _tntGO;
    Engine::ObjectPtr<Engine::GameObject> _hammerGO;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> tntAnimation;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> hammerAnimation;
    Engine::ObjectPtr<BoardTimeline> _bombExplosionDirector;
    Engine::ObjectPtr<BoardTimeline> _hammerDirector;
    Engine::ObjectPtr<Effects::BaseEffect> InitialEffect;
    Engine::ObjectPtr<Effects::BaseEffect> StartEffect;
    Engine::ObjectPtr<Effects::BaseEffect> EndEffect;
    Engine::ObjectPtr<Effects::BaseEffect> WrongEffect;
    Engine::ObjectPtr<Effects::BaseEffect> RightEffect;
    float _lastWordScale = 0.88f;

    // The board's services (set by the board when it takes the cell from its pool).
    void SetServices(std::shared_ptr<const WordBoardServices> services);

    std::int32_t Row() const noexcept override { return row_; }
    void SetRow(std::int32_t row) noexcept { row_ = row; }
    std::int32_t Col() const noexcept override { return col_; }
    void SetCol(std::int32_t col) noexcept { col_ = col; }
    std::int32_t IndexInWord() const noexcept { return indexInWord_; }
    void SetIndexInWord(std::int32_t index) noexcept { indexInWord_ = index; }
    bool HasCoin() const noexcept { return hasCoin_; }
    void SetHasCoin(bool value) noexcept { hasCoin_ = value; }
    bool HasShovel() const noexcept { return hasShovel_; }
    void SetHasShovel(bool value) noexcept { hasShovel_ = value; }
    std::int32_t ItemID() const noexcept { return itemId_; }
    void SetItemID(std::int32_t id) noexcept { itemId_ = id; }
    State CurrentState() const noexcept override { return currentState_; }
    void SetCurrentState(State state) override { currentState_ = state; }
    bool IsTNTAnimating() const;
    bool IsHammerAnimating() const;
    InGameRewardItemController* GetInGameRewardItemController() const { return inGameRewardItemController.Get(); }
    BubbleGiftItemController* GetBubbleGiftItemController() const { return _bubbleGiftItemController.Get(); }
    DailyChaseItemController* GetDailyChaseItemController() const { return _dailyChaseItemController.Get(); }

    // Handlers the board sets.
    std::function<void(std::int32_t row, std::int32_t col)> OnGridCellClicked;
    std::function<void(WordBoardCell*)> OnCanCollectItemEvent;
    Event<std::int32_t, std::int32_t>& CellLongPressed() noexcept { return cellLongPressed_; }
    Event<WordBoardCell*>& CanCollectItemEvent() noexcept { return canCollectItemEvent_; }
    Event<const void*>& OnHintAnimationFinished() noexcept { return onHintAnimationFinished_; }

    // The letter shown.
    const std::string& Text() const;
    void SetText(std::string text);

    void SetState(State state, bool animate, float delay = 0, bool highlightText = false);
    void SetState(State state, bool animate, std::chrono::duration<float> delay) override {
        SetState(state, animate, delay.count());
    }
    void SetTile(std::int32_t id, bool highlightRed, bool highlightText);
    void HighlightCell(bool enabled, bool isIslandWord, float delay);
    void HighlightAnimatedText(std::int32_t index);
    void ScaleAnimations(float normalSize);
    void OnGotFromPull();
    void SetCollectableItem(const std::shared_ptr<const CollectableItem>& item, bool loseItem) override;
    bool IsCollectableItemShown() const override;
    void CollectItem() override;
    IInGameRewardItemController* RewardItemView() override { return inGameRewardItemController.Get(); }
    IBubbleGiftItemView* BubbleGiftItemView() override { return _bubbleGiftItemController.Get(); }
    void HideCollectable();
    void RaiseCanCollectItemEvent();
    virtual void FireOnHintAnimationFinished();
    void OnClick();
    void SetExposed(bool animate);
    void SetTNTFound(bool animate);
    void ExposeByTNT(float delay);
    void StopTNT();
    void AnimateHammer(ActionFinished actionComplete, bool highlightText = false);
    void StopHammer();
    void SetGlow(bool enabled);
    void SetFoundAlphaColorText();
    void StartTransition();
    void EndTransition();
    void WrongWordEffectAnimation();
    void RightWordEffectAnimation();
    void PlayLoseItemAnimation(Engine::GameObject& object);
    void SetupAndPlay(Effects::UIAnimation& animation, const Engine::AnimationCurve& curve, float startDelay);

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;

    // The cell whose press is being timed, or null.
    static WordBoardCell* PressedCell();
    bool IsLastWordPulsing() const { return _lastWOrsScaleTween.IsActive(); }
    float HammerAnimTime() const noexcept { return hammerAnimTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void AnimateTNT(std::function<void()> onComplete);
    void FinishHammer();
    void RunHammerCompletion();
    void OnTileStyleChanged();
    Engine::Transform* TileRect() const;
    void PlaySound(Audio::AudioIndex id, std::int32_t maxSounds) const;
    void ShakeAndVanish(Engine::GameObject& object, std::function<void()> done);
    void SetLetterColor(Engine::Color color);
    void ReleasePressSlot();

    std::shared_ptr<const WordBoardServices> services_;
    EventSubscription tileChanged_;
    bool firstActivationDone_ = false;
    std::int32_t row_ = 0;
    std::int32_t col_ = 0;
    std::int32_t indexInWord_ = 0;
    bool hasCoin_ = false;
    bool hasShovel_ = false;
    std::int32_t itemId_ = -1;
    State currentState_ = State::Blank;
    Event<std::int32_t, std::int32_t> cellLongPressed_;
    Event<WordBoardCell*> canCollectItemEvent_;
    Event<const void*> onHintAnimationFinished_;
    Engine::Tween _lastWOrsScaleTween;
    Engine::Tween _hammerTween;
    Engine::Coroutine _tntCoroutine;
    Engine::Coroutine hammerRoutine_;
    float hammerAnimTime = 0;
    ActionFinished onAnimationComplete;
    Engine::ObjectPtr<Engine::Transform> _hammerCell;
    // Bumped by StopHammer and by every new hammer effect, so that the calls of an older one do nothing.
    std::int32_t hammerGeneration_ = 0;
};

} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {
using Tillora::ActionFinished;
using Tillora::WordBoardCell;
} // namespace Corvella::Lexiweave
