/*
 * Gives a puzzle piece its own looks on top of the offer panel it derives from. Each method picks
 * one of the piece's effects, or falls back to the panel's own show and hide, and the popup
 * decides when to call them. Offer data, payment and claims stay with the base class.
 */
#include "promotions/popups/PuzzlePromotionOfferItemView.h"

#include "ui/effects/EffectLayoutMembers.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

PuzzlePromotionOfferItemView::PuzzlePromotionOfferItemView() {
    // Assigned in the body because an inherited member cannot stand in this constructor's
    // initializer list.
    sender_ = PieceSender;
}

PuzzlePromotionOfferItemView::PuzzlePromotionOfferItemView(const PuzzlePromotionOfferItemView& other)
    : MultiplePromotionOfferItemView(other), _puzzleOn(other._puzzleOn), _puzzleOnNow(other._puzzleOnNow),
      _puzzleOff(other._puzzleOff), _showOpened(other._showOpened), _hideOpened(other._hideOpened),
      _PuzzleStaticState(other._PuzzleStaticState), _availableText(other._availableText) {}

void PuzzlePromotionOfferItemView::OnCloned(const Engine::CloneMap& map) {
    MultiplePromotionOfferItemView::OnCloned(map);
    // The list holds the members' addresses, so Reset changes the members themselves and not
    // copies of them.
    for (auto* effect : {&_puzzleOn, &_puzzleOnNow, &_puzzleOff, &_showOpened, &_hideOpened, &_PuzzleStaticState}) {
        effect->Reset(map.Remap(effect->Get()));
    }
    _availableText.Reset(map.Remap(_availableText.Get()));
}

void PuzzlePromotionOfferItemView::Show(bool revealed, float delay) {
    if (revealed) {
        PlayAfter(_showOpened, delay);
    } else {
        PlayAfter(_show, delay);
    }
    // Runs for both looks, after the effect has been asked to play.
    if (Engine::UI::TextLabel* label = _availableText.Get()) {
        label->SetAlignment(Engine::UI::TextAlignment::Left);
    }
}

void PuzzlePromotionOfferItemView::Hide(bool revealed, float delay) {
    PlayAfter(revealed ? _hideOpened : _hide, delay);
}

void PuzzlePromotionOfferItemView::SetPuzzleStatic(bool revealed) {
    // One effect serves both still looks; the flag tells it which.
    Play(_PuzzleStaticState, revealed);
}

void PuzzlePromotionOfferItemView::SetPuzzleOpened(float delay) {
    PlayAfter(_puzzleOn, delay);
}

void PuzzlePromotionOfferItemView::SetPuzzleClosed() {
    Play(_puzzleOff);
}

void PuzzlePromotionOfferItemView::ShowRewardAnimation() {
    // Takes the effect without a delay, unlike SetPuzzleOpened, because the reward cells start
    // right after it.
    Play(_puzzleOnNow);
    PlayAwardAnimation();
}

void PuzzlePromotionOfferItemView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzlePromotionOfferItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                const Engine::UI::LayoutReaders::Later& later) {
        auto* piece = go.AddComponent<PuzzlePromotionOfferItemView>();
        const std::string what = go.Name() + ".PuzzlePromotionOfferItemView";
        // Reads the panel's members first, so a piece's layout accepts the panel's names as well
        // as the seven below.
        ReadMembers(*piece, go, c, what, later);
        const Effects::LayoutMembers::Members m{go, c, what, later};
        m.Reference("_puzzleOn", piece->_puzzleOn);
        m.Reference("_puzzleOnNow", piece->_puzzleOnNow);
        m.Reference("_puzzleOff", piece->_puzzleOff);
        m.Reference("_showOpened", piece->_showOpened);
        m.Reference("_hideOpened", piece->_hideOpened);
        m.Reference("_PuzzleStaticState", piece->_PuzzleStaticState);
        m.Reference("_availableText", piece->_availableText);
    });
}

} // namespace Corvella::Tillora
