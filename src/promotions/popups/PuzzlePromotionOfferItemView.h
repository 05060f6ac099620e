#pragma once

// One piece of the puzzle promotion's picture: the offer panel of the multiple promotion (its reward, stages,
// pay button and claim) with the piece's own looks: closed, revealing itself, revealed. Its coin claims are
// taken with the sender "PuzzlePromotion". Layout component "PuzzlePromotionOfferItemView": the panel's members
// and the piece's effects below, paths relative to the piece's object. Main thread only.

#include "promotions/popups/MultiplePromotionOfferItemView.h"

namespace Corvella::Tillora {

class PuzzlePromotionOfferItemView : public MultiplePromotionOfferItemView {
public:
    static constexpr const char* PieceSender = "PuzzlePromotion";

    PuzzlePromotionOfferItemView();
    PuzzlePromotionOfferItemView(const PuzzlePromotionOfferItemView& other);
    ~PuzzlePromotionOfferItemView() override = default;

    // The piece reveals itself; with the reward; closes; shows and hides revealed; the still state (revealed or
    // closed, without animation).
    Engine::ObjectPtr<Effects::BaseEffect> _puzzleOn;
    Engine::ObjectPtr<Effects::BaseEffect> _puzzleOnNow;
    Engine::ObjectPtr<Effects::BaseEffect> _puzzleOff;
    Engine::ObjectPtr<Effects::BaseEffect> _showOpened;
    Engine::ObjectPtr<Effects::BaseEffect> _hideOpened;
    Engine::ObjectPtr<Effects::BaseEffect> _PuzzleStaticState;
    // The stage label.
    Engine::ObjectPtr<Engine::UI::TextLabel> _availableText;

    using MultiplePromotionOfferItemView::Hide;
    using MultiplePromotionOfferItemView::Show;
    // Revealed: `_showOpened`, else the panel's show, after `delay`; the stage label aligned left on the midline.
    void Show(bool revealed, float delay);
    void Hide(bool revealed, float delay);
    void SetPuzzleStatic(bool revealed);
    void SetPuzzleOpened(float delay);
    virtual void SetPuzzleClosed();
    // `_puzzleOnNow`, then the reward cells' animation.
    void ShowRewardAnimation();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
