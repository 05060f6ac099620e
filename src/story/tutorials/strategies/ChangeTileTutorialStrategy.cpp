/*
 * Looks for a revealed cell, lifts its canvas above the dimming and fades the hint in around it.
 * NextStep(0) does the search and either sets the scene or waits for a revealed word that does not
 * end the game, then searches again. Opening the tile-style popup leads to NextStep(1), which
 * undoes the lift, marks the tutorial completed and ends it.
 */
#include "story/tutorials/strategies/ChangeTileTutorialStrategy.h"

namespace Corvella::Story {

ChangeTileTutorialStrategy::ChangeTileTutorialStrategy(std::shared_ptr<IChangeTileTutorialScene> scene)
    : scene_(std::move(scene)) {
    inGameTutorialName = TutorialNamesEnum::ChangeTileInGame;
    if (scene_) {
        scene_->EnableMainCanvas(false);
        scene_->SetCanvasesLayer(SORTING_LAYER);
        scene_->FadeCanvases(0.0f, 0.0f, 0.0f);
    }
}

void ChangeTileTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void ChangeTileTutorialStrategy::NextStep(std::int32_t newStep) {
    if (!scene_) {
        return;
    }
    if (newStep == 0) {
        PointAtRevealedCell();
        return;
    }
    if (newStep != 1) {
        return;
    }
    scene_->EnableMainCanvas(false);
    scene_->EnablePointerCanvas(false);
    // raisedCell_ is set only after a lift, so the saved layer and order are valid here.
    // SetCellSorting always reports the previous sorting, and on this way back the two locals just
    // absorb it.
    if (raisedCell_) {
        std::string layer;
        std::int32_t order = 0;
        scene_->SetCellSorting(*raisedCell_, _cellCanvasSoritngLayer, _cellCanvasSoritngOrder, layer, order);
        raisedCell_.reset();
    }
    scene_->MarkTutorialCompleted(InGameTutorialName());
    EndTutorial();
}

void ChangeTileTutorialStrategy::PointAtRevealedCell() {
    std::optional<std::int32_t> cell;
    // Scanning from the end picks the highest revealed index: with cells 2 and 5 of 8 revealed,
    // the loop stops at 5.
    for (std::int32_t index = scene_->CellCount() - 1; index >= 0; --index) {
        if (scene_->IsCellRevealed(index)) {
            cell = index;
            break;
        }
    }
    std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    if (!cell || !scene_->HasCellCanvas(*cell)) {
        wordRevealed_ = scene_->SubscribeWordRevealed([weak](bool endsGame) {
            auto self = std::static_pointer_cast<ChangeTileTutorialStrategy>(weak.lock());
            if (!self) {
                return;
            }
            // This must come before NextStep(0), which may subscribe again into the same member;
            // disposing afterwards would drop the new subscription.
            self->wordRevealed_.Dispose();
            if (!endsGame) {
                self->NextStep(0);
            }
        });
        return;
    }
    scene_->SetCellSorting(*cell, SORTING_LAYER, 2, _cellCanvasSoritngLayer, _cellCanvasSoritngOrder);
    raisedCell_ = cell;
    // The limit itself does not mirror: 150 keeps the pointer as it is, 151 flips it.
    if (scene_->PlacePointerAtCell(*cell) > POINTER_MAX_RIGHT_POS) {
        scene_->MirrorPointer();
    }
    scene_->PlaceHintBelowCell(*cell, HINT_VERTICAL_OFFSET);
    tileStylePopupOpen_ = scene_->SubscribeTileStylePopupOpen([weak] {
        if (auto self = std::static_pointer_cast<ChangeTileTutorialStrategy>(weak.lock())) {
            self->OnTileStylePopupOpen();
        }
    });
    scene_->SetText(Localized(tutorialsTextList_.empty() ? std::string() : tutorialsTextList_.front(), TextFallback));
    scene_->EnableMainCanvas(true);
    scene_->FadeCanvases(1.0f, _showDelay, _showDuration);
    scene_->SendEvent("tutorial_started", "type", "change_tile");
}

void ChangeTileTutorialStrategy::OnTileStylePopupOpen() {
    tileStylePopupOpen_.Dispose();
    NextStep(1);
}

} // namespace Corvella::Story
