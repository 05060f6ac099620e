/*
 * Connects the chase level's calls to the tutorial, the progress bar, the hive and the bees on the
 * cells. Init takes the campaign, starts its picture load and gives the bar its milestones and
 * first fill. InitTutorial builds the tutorial, the bar's view and the hive beside the board, then
 * applies a word or a hive visibility asked for earlier. The other calls turn a cell into its bee
 * through ItemOf and show it through ShowWith. One shared picture record links those shows with
 * the load's callback, and delayed steps run on the bar's view.
 */
#include "wordgame/dailychase/DailyChaseController.h"

#include "wordgame/screen/CellItemViews.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "events/dailychase/DailyChaseCampaign.h"
#include "framework/core/AsciiText.h"
#include "framework/platform/ComponentUtility.h"
#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora::Presentation {

namespace {

// A campaign of another type gives an empty list, and null milestones are left out, so the bar may
// get fewer entries than the campaign lists.
std::vector<DailyChaseBarMilestone> CampaignMilestones(const IDailyChaseCampaign& campaign) {
    std::vector<DailyChaseBarMilestone> milestones;
    const auto* chase = dynamic_cast<const DailyChaseCampaign*>(&campaign);
    if (chase == nullptr) {
        return milestones;
    }
    for (const auto& milestone : chase->DailyChaseMilestones()) {
        if (!milestone) {
            continue;
        }
        DailyChaseBarMilestone shown{.percentage = milestone->Percentage(), .reward = {}};
        for (SkuItem sku : SkuBundle::Enumerable(milestone->Reward())) {
            shown.reward.push_back(sku);
        }
        milestones.push_back(std::move(shown));
    }
    return milestones;
}

using LiftedPieces = std::vector<Engine::ObjectPtr<UISortingChangeble>>;

// The tutorial word's cells (order 2), the wheel's letters (2), the wheel itself (1), its shuffle button (2) and
// the selected letters' line (4) on the tutorial's layer; each lifted piece is remembered for the restore.
void LiftTutorialPieces(WordBoardGrid* board, LetterWheel* wheel, SelectedLetters* letters, const std::string& word,
                        LiftedPieces& lifted) {
    // Null pieces are ignored here, so callers can pass a failed lookup straight in. Only pieces
    // really lifted enter the list that the restore walks.
    const auto lift = [&lifted](UISortingChangeble* sorting, std::int32_t order) {
        if (sorting != nullptr) {
            sorting->SetLayer(DailyChaseController::TutorialSortingLayer, order, sorting->DynamicObjectName());
            lifted.emplace_back(sorting);
        }
    };
    if (board != nullptr && board->WordGame()) {
        for (const WordPuzzle::WordPuzzleGameWord& boardWord : board->WordGame()->Words()) {
            if (!AsciiText::EqualsIgnoreCase(boardWord.WordStr(), word)) {
                continue;
            }
            for (WordPuzzle::WordPuzzleCell* cell : boardWord.Cells()) {
                WordBoardCell* view = cell != nullptr ? board->GetWordBoardCell(*cell) : nullptr;
                auto* sorting = view != nullptr ? view->GetGameObject()->GetComponent<UISortingChangeble>() : nullptr;
                // A missing cell, view or sorting component is logged, and the loop goes on to
                // lift the word's remaining cells.
                if (sorting == nullptr) {
                    Engine::Debug::LogError("UISortingChangeable not setted, cannot get it name for tutorial");
                }
                lift(sorting, 2);
            }
            // Only the first board word that matches, ignoring case, is lifted.
            break;
        }
    }
    if (wheel != nullptr) {
        for (const auto& letter : wheel->LetterUIs()) {
            if (letter) {
                lift(letter->GetGameObject()->GetComponent<UISortingChangeble>(), 2);
            }
        }
        lift(wheel->wheelSorting.Get(), 1);
        lift(wheel->ShuffleSortingChangeble(), 2);
    }
    if (letters != nullptr) {
        lift(letters->GetGameObject()->GetComponent<UISortingChangeble>(), 4);
    }
}

// The configuration id of the board's game; 0 without a game or its configuration.
std::int32_t BoardLevelNumber(const WordBoardGrid& board) {
    std::shared_ptr<WordPuzzleLevelConfigPlugin> config;
    if (!board.WordGame() ||
        !WordPuzzle::Extensions::WordPuzzleGameExtensions::TryGetPlugin(*board.WordGame(), config) || !config) {
        return 0;
    }
    return config->ConfigId();
}

// A campaign of another type gives an empty address, which makes PreloadItemImage stop before
// loading.
std::string CampaignItemImageUrl(const IDailyChaseCampaign& campaign) {
    const auto* chase = dynamic_cast<const DailyChaseCampaign*>(&campaign);
    return chase != nullptr ? chase->ItemImageUrl() : std::string();
}

} // namespace

DailyChaseController::DailyChaseController(DailyChaseTutorialServices tutorial, DailyChaseLevelViewServices views)
    : services_(std::move(tutorial)), views_(std::move(views)) {}

// The tutorial's, the bar's and the hive's views go with the level screen they were made on.
DailyChaseController::~DailyChaseController() = default;

// A supplied ItemOf replaces the default lookup entirely. By default, a null cell or one that is
// not a WordBoardCell gives null, which the callers accept.
DailyChaseItemController* DailyChaseController::ItemOf(IWordBoardCell* cell) const {
    if (views_.ItemOf) {
        return views_.ItemOf(cell);
    }
    auto* boardCell = dynamic_cast<WordBoardCell*>(cell);
    return boardCell != nullptr ? boardCell->GetDailyChaseItemController() : nullptr;
}

std::string DailyChaseController::ItemPicture() const {
    return picture_->sprite.empty() ? std::string(ItemSprite) : picture_->sprite;
}

// Shows the bee on its cell's view with the item picture; a bee shown before the campaign's picture arrived gets
// it on arrival.
void DailyChaseController::ShowWith(Picture& picture, DailyChaseItemController* item) {
    if (item == nullptr) {
        return;
    }
    item->EnableView();
    item->SetItemImage(picture.sprite.empty() ? std::string(ItemSprite) : picture.sprite);
    // Only bees shown with the built-in picture are remembered. Once the campaign's picture is in,
    // later bees get it directly and the list stays empty.
    if (picture.sprite.empty()) {
        picture.shown.emplace_back(item);
    }
}

void DailyChaseController::Show(DailyChaseItemController* item) {
    ShowWith(*picture_, item);
}

// Needs campaign_ to be set, as it is dereferenced at once; Init checks that before calling.
void DailyChaseController::PreloadItemImage() {
    const std::string url = views_.ItemImageUrl ? views_.ItemImageUrl(*campaign_) : CampaignItemImageUrl(*campaign_);
    if (!views_.Images || url.empty()) {
        return;
    }
    // The callback holds the picture record weakly, so a running load does not keep it alive and a
    // late result without a record is dropped.
    const std::weak_ptr<Picture> weak = picture_;
    itemImage_.Load(
        views_.Images, Assets::ImageId(ItemImageId, url), views_.Logger,
        [weak](const std::shared_ptr<Engine::Sprite>& sprite) {
            const auto picture = weak.lock();
            if (!picture || !sprite) {
                return;
            }
            picture->sprite = sprite->CatalogName();
            for (const auto& held : picture->shown) {
                if (DailyChaseItemController* item = held.Get()) {
                    item->SetItemImage(picture->sprite);
                }
            }
            picture->shown.clear();
        },
        AsyncActionPriority::Background);
}

// A null campaign replaces the stored one but leaves the bar and the picture untouched.
void DailyChaseController::Init(std::shared_ptr<IDailyChaseCampaign> campaign) {
    campaign_ = std::move(campaign);
    if (campaign_) {
        PreloadItemImage();
        progress_.InitProgressBar(views_.Milestones ? views_.Milestones(*campaign_) : CampaignMilestones(*campaign_));
        // The bar starts at the items collected so far (a restored level's own start wins).
        if (!progress_.HasPendingState()) {
            // Previous and current are both the collected count, so the bar has no step to show: 7
            // of 20 collected is passed as 20, 7, 7.
            progress_.UpdateProgress(campaign_->MaxItemsToCollect(), campaign_->CollectedItemsCount(),
                                     campaign_->CollectedItemsCount(), false, 0);
        }
    }
}

// The letters' handle is renewed on each call, but the rest runs once: with a tutorial already
// made, or without a board, nothing else changes. The views go under the board's parent, or under
// the board itself if it has none.
void DailyChaseController::InitTutorial(SelectedLetters* selectedLetters, WordBoardGrid* board,
                                        LetterWheel* letterWheel) {
    selectedLetters_.Reset(selectedLetters);
    if (tutorial_ || board == nullptr) {
        return;
    }
    Engine::Transform* parent = board->GetGameObject()->GetTransform()->Parent();
    Engine::GameObject* owner = parent != nullptr ? parent->GetGameObject() : board->GetGameObject();
    // The hooks below are set on a copy, so services_ stays as it was given to the constructor.
    DailyChaseTutorialServices services = services_;
    Engine::ObjectPtr<SelectedLetters> letters(selectedLetters);
    services.ShakeSelectedLetters = [letters] {
        if (SelectedLetters* held = letters.Get()) {
            held->SetWrong();
        }
    };
    // Both hooks share this list: the lift fills it, and the restore walks and clears it, so a
    // second restore finds nothing to undo. Pieces destroyed in between are skipped through their
    // handles.
    auto lifted = std::make_shared<LiftedPieces>();
    Engine::ObjectPtr<WordBoardGrid> grid(board);
    Engine::ObjectPtr<LetterWheel> wheel(letterWheel);
    services.LiftTutorialWord = [grid, wheel, letters, lifted](const std::string& word) {
        LiftTutorialPieces(grid.Get(), wheel.Get(), letters.Get(), word, *lifted);
    };
    services.RestoreLifted = [lifted] {
        for (const auto& piece : *lifted) {
            if (UISortingChangeble* sorting = piece.Get()) {
                sorting->Restore();
            }
        }
        lifted->clear();
    };
    tutorial_.Reset(DailyChaseTutorial::Create(*owner, std::move(services)));
    // Must be settled before the pending word is used. With level number 1 the word is dropped;
    // with 2 it goes to the new tutorial.
    standsAside_ = (views_.LevelNumber ? views_.LevelNumber(*board) : BoardLevelNumber(*board)) == WordsTutorialLevel;
    if (pendingWord_ && !standsAside_) {
        tutorial_->SetTutorialWord(*pendingWord_);
    }
    pendingWord_.reset();
    CreateViews(*owner);
}

// Each view is made only if it does not exist yet, so a repeated call keeps the first bar and
// hive.
void DailyChaseController::CreateViews(Engine::GameObject& parent) {
    if (progress_.View() == nullptr) {
        progress_.SetView(DailyChaseLevelProgressView::Create(parent));
    }
    if (!hive_) {
        hive_.Reset(DailyChaseLevelButton::Create(parent, views_.hive));
        // A hide asked before the view (a restored level whose free bees are out) keeps the hive from showing at
        // all: shown and hidden half a second later, the level screen's activation would cut the late hide short.
        if (pendingHiveShown_ && !*pendingHiveShown_) {
            hive_->SetViewActive(false);
        }
        hive_->SetUpView();
        // A remembered show waits until SetUpView has run, unlike a remembered hide, which has to
        // come before it.
        if (pendingHiveShown_ && *pendingHiveShown_) {
            hive_->SetViewActive(true);
        }
        pendingHiveShown_.reset();
    }
}

// Without a tutorial every word counts as passed, so the word check holds nothing back.
bool DailyChaseController::IsWordTutorialPassed(const std::string& word) const {
    DailyChaseTutorial* tutorial = tutorial_.Get();
    return tutorial == nullptr || tutorial->IsFirstWordTutorialPassed(word);
}

void DailyChaseController::SetTutorialWord(const std::string& word) {
    if (standsAside_) {
        return;
    }
    if (DailyChaseTutorial* tutorial = tutorial_.Get()) {
        tutorial->SetTutorialWord(word);
    } else {
        // Kept until InitTutorial makes the tutorial; a second word given before then replaces the
        // first.
        pendingWord_ = word;
    }
}

void DailyChaseController::SetButtonViewActive(bool shown) {
    if (DailyChaseLevelButton* hive = hive_.Get()) {
        hive->SetViewActive(shown);
    } else {
        // Before the hive exists only the latest request is kept, for CreateViews to apply.
        pendingHiveShown_ = shown;
    }
}

void DailyChaseController::ShowCurrentItem(IWordBoardCell* cell) {
    Show(ItemOf(cell));
}

// Without the bar's view there is nothing to run the delay on, so the bee shows at once.
void DailyChaseController::ShowNextItem(IWordBoardCell* cell) {
    DailyChaseLevelProgressView* host = progress_.View();
    if (host == nullptr) {
        ShowCurrentItem(cell);
        return;
    }
    if (setupItem_) {
        // Restarts the wait: calls at 0 s and 0.3 s show only the second cell's bee, at about 0.8
        // s.
        host->StopCoroutine(setupItem_);
    }
    // The bee is looked up now and held by handle, so the delayed step needs neither the cell nor
    // the controller, and a bee destroyed meanwhile is passed as null and ignored.
    Engine::ObjectPtr<DailyChaseItemController> item(ItemOf(cell));
    setupItem_ = ComponentUtility::DelayedCall(*host, NextItemSeconds,
                                               [picture = picture_, item] { ShowWith(*picture, item.Get()); });
}

void DailyChaseController::CollectItem(IWordBoardCell* cell, std::int32_t maximum, std::int32_t previous,
                                       std::int32_t current) {
    DailyChaseItemController* item = ItemOf(cell);
    // The flight gets the bee's transform before the bee's object is switched off at the end of
    // this method. A cell without a bee passes null, and the bar is still updated.
    progress_.ShowItemToProgressBarAnimation(item != nullptr ? item->GetGameObject()->GetTransform() : nullptr);
    if (DailyChaseLevelProgressView* host = progress_.View()) {
        Engine::ObjectPtr<DailyChaseLevelProgressView> bar(host);
        // Going from 3 to 4 of 20, the view gets 20, 3, 4 after 1.0 s, with 0.2 s as its own
        // delay.
        ComponentUtility::DelayedCall(*host, CollectUpdateSeconds, [bar, maximum, previous, current] {
            if (DailyChaseLevelProgressView* view = bar.Get()) {
                view->SetupProgressStateAnimated(maximum, previous, current, BarDelaySeconds);
            }
        });
    } else {
        progress_.UpdateProgress(maximum, previous, current, false, BarDelaySeconds);
    }
    if (item != nullptr) {
        item->GetGameObject()->SetActive(false);
    }
}

void DailyChaseController::ResetProgress(std::int32_t current, std::int32_t maximum) {
    // The argument order changes here: ResetProgress(3, 20) becomes UpdateProgress(20, 3, 3), with
    // no step between previous and current.
    progress_.UpdateProgress(maximum, current, current, false, BarDelaySeconds);
}

void DailyChaseController::UnlockAdditionalReward() {
    progress_.UnlockAdditionalReward();
}

// Without a hive the call does nothing, so these cells' bees are not shown from here.
void DailyChaseController::ShowAdditionalItems(const std::vector<IWordBoardCell*>& cells) {
    DailyChaseLevelButton* hive = hive_.Get();
    if (hive == nullptr) {
        return;
    }
    std::vector<Engine::Transform*> targets;
    std::vector<Engine::ObjectPtr<DailyChaseItemController>> items;
    for (IWordBoardCell* cell : cells) {
        DailyChaseItemController* item = ItemOf(cell);
        // Null entries are kept so both lists stay aligned with the cells: if the second of three
        // cells has no bee, index 2 still means the third.
        targets.push_back(item != nullptr ? item->GetGameObject()->GetTransform() : nullptr);
        items.emplace_back(item);
    }
    hive->FlyBees(targets, [picture = picture_, items](std::size_t index) {
        // An index past the list is ignored, and ShowWith ignores a bee that is null or already
        // destroyed.
        if (index < items.size()) {
            ShowWith(*picture, items[index].Get());
        }
    });
}

} // namespace Corvella::Tillora::Presentation
