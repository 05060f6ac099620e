/*
 * Builds the board view from the puzzle model and answers lookups on it until the next set-up.
 * Initialize makes the pools, and OnSetup clears the old level and starts a routine that sizes the
 * grid, fills it with placements, puts a cell on each lettered one and then marks the found words.
 * Placements and cells are kept in two tables indexed [row][column], that is [y][x], and the
 * lookups, highlights and text output read the cell table. Initialize has to come before OnSetup,
 * because without the pools and the grid's rectangle the steps of the routine skip their work.
 */
#include "wordgame/screen/WordBoardGrid.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "ui/popups/shared/TilesStylePopupInData.h"
#include "wordgame/screen/CellItemViews.h"
#include "wordgame/screen/UISortingChangeble.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Corvella::Tillora {

using Engine::UI::RectTransform;
using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGameWord;

namespace {

// Drops the fraction toward zero, so 797.5 becomes 797 and -0.5 becomes 0. The value must fit in
// 32 bits, since the conversion is undefined outside that range.
std::int32_t Trunc(float value) {
    return static_cast<std::int32_t>(value);
}

} // namespace

// For a 1000 by 800 rectangle, 5 columns, 4 rows, spacing 10 and a maximum of 200, the height
// allows (800 - 30) / 4 = 192.5 and the width (1000 - 40) / 5 = 192, so the side is 192. The
// content is then 1000 by 798, which gives left 0 and top 1.
WordBoardGridFit WordBoardGridFit::Fit(float width, float height, std::int32_t cx, std::int32_t cy, float maxCellSize,
                                       float spacing) {
    WordBoardGridFit fit;
    // An empty grid would divide by zero below, so it gets the all-zero fit.
    if (cx < 1 || cy < 1) {
        return fit;
    }
    // The spacing between cells takes its share of the rectangle before the cells are sized.
    const float byHeight = (height - static_cast<float>(cy - 1) * spacing) / static_cast<float>(cy);
    const float byWidth = (width - static_cast<float>(cx - 1) * spacing) / static_cast<float>(cx);
    // The outer max covers a rectangle too small even for the gaps, where the shares above turn
    // negative.
    fit.cellSize = std::max(0.0f, std::min({maxCellSize, byHeight, byWidth}));
    const float contentWidth = fit.cellSize * static_cast<float>(cx) + spacing * static_cast<float>(cx - 1);
    const float contentHeight = fit.cellSize * static_cast<float>(cy) + spacing * static_cast<float>(cy - 1);
    // Both lengths are truncated before the halving, so margins are whole units and an odd
    // remainder goes to the far side: 7 spare units give a left margin of 3.
    fit.left = std::max(0, (Trunc(width) - Trunc(contentWidth)) / 2);
    fit.top = std::max(0, (Trunc(height) - Trunc(contentHeight)) / 2);
    return fit;
}

// The fields set here are inherited, so they are assigned in the body; a member initializer list
// can name only the class's own members and bases.
WordBoardGrid::WordBoardGrid() {
    animationDuration = 0.5f;
    animateInCells = true;
    _scaleInLetterText = 0.3f;
}

// Copies the base and the scene settings only. Pools, tables, the game, subscriptions and events
// start out empty, so a copy needs its own Initialize before it can build a board. The copied
// pointers still refer to the source's objects until OnCloned remaps them.
WordBoardGrid::WordBoardGrid(const WordBoardGrid& other)
    : WordBoard(other), maxCellSize(other.maxCellSize), wordBoardCellPrefab(other.wordBoardCellPrefab),
      _grid(other._grid), _cellYSpacing(other._cellYSpacing), _cellXSpacing(other._cellXSpacing) {}

// Points the prefab and the grid at their counterparts in the clone. Initialize takes _gridRect
// and the cell pool from these two pointers, so it has to run after this, or the clone would work
// on the source's objects.
void WordBoardGrid::OnCloned(const Engine::CloneMap& map) {
    WordBoard::OnCloned(map);
    wordBoardCellPrefab.Reset(map.Remap(wordBoardCellPrefab.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
}

// The routine uses this board's members after every wait, so it must be stopped before the board
// goes away.
void WordBoardGrid::OnDestroy() {
    if (_setupCoroutine.IsRunning()) {
        StopCoroutine(_setupCoroutine);
    }
    WordBoard::OnDestroy();
}

// Both pools share one container under the board and start from PooledInAdvance. Placements are
// made from an empty object with just a RectTransform, kept inactive because it serves as a
// pattern and not as part of the board. Without a prefab there is no cell pool, and CreateCell
// then gives null; without a grid _gridRect stays unset, and FitGrid leaves early.
void WordBoardGrid::Initialize() {
    cellPlacements.clear();
    wordBoardCells.clear();
    Engine::GameObject* placementTemplate = Engine::GameObject::Create("cell_template");
    placementTemplate->AddComponent<RectTransform>();
    placementTemplate->GetTransform()->SetParent(GetTransform(), false);
    placementTemplate->SetActive(false);
    Engine::Transform* container = Lexiweave::ObjectPool::CreatePoolContainer(GetTransform(), "pool_container");
    cellPlacementPool = std::make_unique<Lexiweave::ObjectPool>(*placementTemplate, PooledInAdvance, container);
    if (wordBoardCellPrefab) {
        wordBoardCellPool =
            std::make_unique<Lexiweave::ObjectPool>(*wordBoardCellPrefab->GetGameObject(), PooledInAdvance, container);
    }
    if (_grid) {
        _gridRect.Reset(dynamic_cast<RectTransform*>(_grid->GetTransform()));
    }
    initialized_ = true;
}

// Without a game nothing happens: the old board stays and no event is raised. Otherwise the old
// views go back to the pools first, since CreatePlacements appends to its table and would add the
// new rows below the old ones.
void WordBoardGrid::OnSetup(std::function<void()> onSetup) {
    if (!_wordGame) {
        return;
    }
    Clear();
    _setupCoroutine = StartCoroutine(SetupRoutine(std::move(onSetup)));
    boardSetupStarted_.Raise();
}

// The order of steps is fixed: placements need the column count set by FitGrid, cells need
// placements as parents, and found words need cells to show them on. The game is dereferenced
// after each wait without a check, so it must stay set until the routine ends. The callback is
// taken by value, so it lives in the routine's frame across the waits.
Engine::Routine WordBoardGrid::SetupRoutine(std::function<void()> onSetup) {
    auto endOfStep = [] { Engine::UI::Canvas::ForceUpdateCanvases(); };
    endOfStep();
    co_await Engine::NextFrame{};
    FitGrid();
    endOfStep();
    co_await Engine::NextFrame{};
    CreatePlacements();
    endOfStep();
    co_await Engine::NextFrame{};
    CreateCells();
    endOfStep();
    co_await Engine::NextFrame{};
    // Comes after CreateCells, which leaves each cell blank; run earlier, its result would be
    // wiped or have no cell to land on.
    ShowFoundWords(*_wordGame);
    endOfStep();
    co_await Engine::NextFrame{};
    if (WordPuzzleGameExtensions::HasOnlyHorizontalWords(*_wordGame)) {
        ApplyHorizontalWordsLayout();
    }
    // A level that is already completed does not get the callback, though the finished event below
    // is still raised for it. The callback runs while IsReadyToUse is still false.
    if (!_wordGame->IsCompleted() && onSetup) {
        onSetup();
    }
    // Set before the event is raised, so that its listeners already find the board ready.
    isReadyToUse_ = true;
    boardSetupFinished_.Raise();
    _setupCoroutine = {};
}

// Reads the rectangle as laid out by the canvas update of the previous step. The same spacing has
// to go to the grid and to Fit, or the computed side would not match the room the cells really
// take. Without a tile feature the spacing is 0.
void WordBoardGrid::FitGrid() {
    if (!_grid || !_gridRect) {
        return;
    }
    const float spacing =
        services_ && services_->tileFeature ? services_->tileFeature->SelectedTile().GridSpacing : 0.0f;
    _grid->SetSpacing({spacing, spacing});
    const Engine::Rect rect = _gridRect->GetRect();
    const WordPuzzle::WordPuzzleGrid& grid = _wordGame->Grid();
    const WordBoardGridFit fit =
        WordBoardGridFit::Fit(rect.width, rect.height, grid.Cx(), grid.Cy(), maxCellSize, spacing);
    _grid->SetCellSize({fit.cellSize, fit.cellSize});
    _grid->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount);
    // Fixing the columns at Cx makes the layout wrap after each model row, which is what ties a
    // placement's order to its row and column.
    _grid->SetConstraintCount(grid.Cx());
    Engine::UI::RectOffset padding = _grid->Padding();
    padding.left = fit.left;
    padding.top = fit.top;
    _grid->SetPadding(padding);
}

// Makes a placement for every grid position, lettered or not, because the layout goes by order and
// a gap would pull the later ones forward. With 3 columns, row 1 column 2 is the sixth placement
// and so ends the second row.
void WordBoardGrid::CreatePlacements() {
    if (!cellPlacementPool || !_grid) {
        return;
    }
    const WordPuzzle::WordPuzzleGrid& grid = _wordGame->Grid();
    for (std::int32_t i = 0; i < grid.Cy(); ++i) {
        auto& row = cellPlacements.emplace_back();
        for (std::int32_t j = 0; j < grid.Cx(); ++j) {
            Engine::GameObject* placement = cellPlacementPool->GetObject(_grid->GetTransform());
            placement->SetName("cell_" + std::to_string(i) + "_" + std::to_string(j));
            // A pooled object can come back at any place among its siblings, so it is moved to the
            // end to keep the row-by-row order.
            placement->GetTransform()->SetAsLastSibling();
            row.emplace_back(dynamic_cast<RectTransform*>(placement->GetTransform()));
        }
    }
}

// Walks the words rather than the grid, so positions outside every word keep a null slot. A cell
// where two words cross is met twice; CreateCell returns the existing view the second time and the
// text is merely set again.
void WordBoardGrid::CreateCells() {
    const WordPuzzle::WordPuzzleGrid& grid = _wordGame->Grid();
    wordBoardCells.assign(static_cast<std::size_t>(grid.Cy()),
                          std::vector<Engine::ObjectPtr<WordBoardCell>>(static_cast<std::size_t>(grid.Cx())));
    for (const auto& entry : _wordGame->Words().Words()) {
        for (const WordPuzzleCell* modelCell : entry.second->Cells()) {
            WordBoardCell* cell = CreateCell(modelCell->Y(), modelCell->X());
            if (!cell) {
                continue;
            }
            cell->SetText(modelCell->LetterStr());
            cell->ScaleAnimations(maxCellSize);
        }
    }
}

// Gives the view at a position, making it on the first request. A pooled cell may still carry the
// look of an earlier level, so its marks, tile, state, highlight, offset and animations are all
// reset here. The slot is filled last, and on a null return it stays empty.
WordBoardCell* WordBoardGrid::CreateCell(std::int32_t row, std::int32_t column) {
    auto& slot = wordBoardCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (slot) {
        return slot.Get();
    }
    // The placement table is empty when CreatePlacements had no pool or grid, and the row check
    // keeps the lookup below from reading past it.
    if (!wordBoardCellPool || static_cast<std::size_t>(row) >= cellPlacements.size()) {
        return nullptr;
    }
    RectTransform* placement = cellPlacements[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Get();
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(placement);
    if (!cell) {
        return nullptr;
    }
    cell->OnGotFromPull();
    cell->SetServices(services_);
    cell->SetHasCoin(false);
    cell->SetHasShovel(false);
    cell->SetRow(row);
    cell->SetCol(column);
    // The handlers hold an ObjectPtr and check it on each call rather than capturing the raw
    // pointer, so a call that finds no board does nothing.
    cell->OnGridCellClicked = [self = Engine::ObjectPtr<WordBoardGrid>(this)](std::int32_t r, std::int32_t c) {
        if (WordBoardGrid* board = self.Get(); board && board->OnWordBoardCellClicked()) {
            board->OnWordBoardCellClicked()(r, c);
        }
    };
    Engine::ObjectPtr<WordBoardGrid> self(this);
    // Checked once, when the cell is made: turning the feature on later has no effect on long
    // presses until the next set-up.
    if (services_ && services_->TileFeatureOn()) {
        cellSubscriptions_.push_back(cell->CellLongPressed().Subscribe([self](std::int32_t r, std::int32_t c) {
            if (WordBoardGrid* board = self.Get()) {
                board->OnCellLongPressed(r, c);
            }
        }));
    }
    cell->OnCanCollectItemEvent = [self](WordBoardCell* c) {
        if (WordBoardGrid* board = self.Get()) {
            board->OnCanCollect(c);
        }
    };
    cellSubscriptions_.push_back(cell->OnHintAnimationFinished().Subscribe([](const void*) {}));
    cell->SetTile(-1, false, false);
    cell->SetState(CellState::Blank, true);
    cell->HighlightCell(false, false, 0);
    if (auto* rect = dynamic_cast<RectTransform*>(cell->GetTransform())) {
        // ApplyHorizontalWordsLayout may have shifted this cell inside its placement on an earlier
        // level.
        rect->SetAnchoredPosition({0, 0});
    }
    for (Engine::Component* part : {static_cast<Engine::Component*>(cell->letterText.Get()),
                                    static_cast<Engine::Component*>(cell->letterBackground.Get())}) {
        if (part) {
            for (Effects::UIAnimation* animation : part->GetGameObject()->GetComponents<Effects::UIAnimation>()) {
                animation->Stop();
            }
        }
    }
    slot.Reset(cell);
    return cell;
}

// Replaces the fit's spacing with shares of the cell size, then shrinks the whole grid if it no
// longer fits. With cells of 100, shares of 0.1 and 0.2, 5 columns and 4 rows, the content is 540
// by 460; in a 500 by 400 rectangle the scale is min(1, 0.926, 0.870) = 0.870.
void WordBoardGrid::ApplyHorizontalWordsLayout() {
    if (!_grid || !_gridRect) {
        return;
    }
    const WordPuzzle::WordPuzzleLevel& level = _wordGame->Level();
    const Engine::Vector2 cell = _grid->CellSize();
    const Engine::Vector2 spacing{cell.x * _cellXSpacing, cell.y * _cellYSpacing};
    _grid->SetSpacing(spacing);
    const float gridCx = static_cast<float>(level.GridCx());
    const float gridCy = static_cast<float>(level.GridCy());
    const std::int32_t wc = Trunc(cell.x * gridCx + spacing.x * (gridCx - 1));
    const float hc = static_cast<float>(Trunc(cell.y * gridCy + spacing.y * (gridCy - 1)));
    const Engine::Rect rect = _gridRect->GetRect();
    const std::int32_t w = Trunc(rect.width);
    const std::int32_t h = Trunc(rect.height);
    // The scale never goes above 1, so a small grid is not enlarged. The guard avoids dividing by
    // zero when the cell size came out as 0.
    const float f =
        wc > 0 && hc > 0
            ? std::min(1.0f, std::min(static_cast<float>(w) / static_cast<float>(wc), static_cast<float>(h) / hc))
            : 1.0f;
    _gridRect->SetPivot({0.5f, 1.0f});
    _gridRect->SetLocalScale({f, f, f});
    Engine::UI::RectOffset padding = _grid->Padding();
    // Uses the unscaled width on purpose: the pivot is at the horizontal middle, so content
    // centred before scaling stays centred after it. The value may be negative, as (500 - 540) / 2
    // = -20.
    padding.left = (w - wc) / 2;
    padding.right = padding.left;
    padding.top = std::max(0, Trunc((static_cast<float>(h) - hc * f) * 0.5f));
    _grid->SetPadding(padding);

    const auto& words = _wordGame->Words().Words();
    // Up to MaxAmountOfOneLinerWords words are centred against the longest one; with more, the
    // cells stay at the origin of their placements. The cells are moved and not the placements,
    // whose positions belong to the grid layout.
    if (static_cast<std::int32_t>(words.size()) <= MaxAmountOfOneLinerWords) {
        std::int32_t longest = 0;
        for (const auto& entry : words) {
            longest = std::max(longest, entry.second->Length());
        }
        for (const auto& entry : words) {
            try {
                // With a longest word of 6 letters, a word of 4 and cells of 100, the shift is 2 *
                // 0.5 * 100 = 100.
                const float shift = static_cast<float>(longest - entry.second->Length()) * 0.5f * cell.x;
                for (const WordPuzzleCell* modelCell : entry.second->Cells()) {
                    if (auto* r =
                            dynamic_cast<RectTransform*>(WordBoard::GetWordBoardCell(*modelCell)->GetTransform())) {
                        r->SetAnchoredPosition({shift, 0});
                    }
                }
            } catch (const std::exception& error) {
                Engine::Debug::LogError(error.what(), this);
            }
        }
    } else {
        for (const auto& entry : words) {
            try {
                for (const WordPuzzleCell* modelCell : entry.second->Cells()) {
                    if (auto* r =
                            dynamic_cast<RectTransform*>(WordBoard::GetWordBoardCell(*modelCell)->GetTransform())) {
                        r->SetAnchoredPosition({0, 0});
                    }
                }
            } catch (const std::exception& error) {
                Engine::Debug::LogError(error.what(), this);
            }
        }
    }
}

// A missing pool is logged but does not stop the clearing, so the tables end up empty in either
// case. Cells are returned before the placements that are their parents. The subscriptions go too,
// because CreateCell subscribes anew to each cell it takes from the pool.
void WordBoardGrid::Clear() {
    if (!cellPlacementPool) {
        Engine::Debug::LogError("cellPlacementPool = null", this);
    }
    if (!wordBoardCellPool) {
        Engine::Debug::LogError("wordBoardCellPool = null", this);
    }
    for (auto& row : wordBoardCells) {
        for (auto& cell : row) {
            if (cell && wordBoardCellPool) {
                wordBoardCellPool->ReturnObjectToPool(cell->GetGameObject());
            }
        }
    }
    for (auto& row : cellPlacements) {
        for (auto& placement : row) {
            if (placement && cellPlacementPool) {
                cellPlacementPool->ReturnObjectToPool(placement->GetGameObject());
            }
        }
    }
    cellPlacements.clear();
    wordBoardCells.clear();
    cellSubscriptions_.clear();
    isReadyToUse_ = false;
}

// Gives null where there is no view. Code in this class that wants the throwing lookup has to name
// WordBoard:: explicitly, or a non-const method would get this one.
WordBoardCell* WordBoardGrid::GetWordBoardCell(const WordPuzzleCell& modelCell) {
    WordBoardCell* cell = nullptr;
    return TryGetCellAt(modelCell.X(), modelCell.Y(), cell) ? cell : nullptr;
}

// Takes x before y while the table is indexed [y][x]. The output is null whenever the result is
// false, including before the first set-up, when the table is empty.
bool WordBoardGrid::TryGetCellAt(std::int32_t x, std::int32_t y, WordBoardCell*& cell) const {
    cell = nullptr;
    if (x < 0 || y < 0 || static_cast<std::size_t>(y) >= wordBoardCells.size()) {
        return false;
    }
    const auto& row = wordBoardCells[static_cast<std::size_t>(y)];
    if (static_cast<std::size_t>(x) >= row.size()) {
        return false;
    }
    cell = row[static_cast<std::size_t>(x)].Get();
    return cell != nullptr;
}

// Uses the throwing lookup, so calling it before CreateCells has run fails on the first lettered
// cell instead of returning nulls.
std::vector<WordBoardCell*> WordBoardGrid::GetWordBoardCells() const {
    std::vector<WordBoardCell*> cells;
    if (!_wordGame) {
        return cells;
    }
    for (const WordPuzzleCell& modelCell : _wordGame->Grid()) {
        if (!modelCell.IsEmpty()) {
            cells.push_back(WordBoard::GetWordBoardCell(modelCell));
        }
    }
    return cells;
}

// Includes the grid's scale, which ApplyHorizontalWordsLayout may have lowered: a side of 100 at
// scale 0.87 gives 87.
float WordBoardGrid::CellSizeY() const {
    return _grid ? _grid->CellSize().y * _grid->GetTransform()->LocalScale().y : 0.0f;
}

// The midpoint of the first and last cells, which for a four-letter word lies between the second
// and third. A word without cells gives a zero vector.
Engine::Vector3 WordBoardGrid::GetWordCenter(const WordPuzzleGameWord& word) const {
    if (word.Length() < 1 || word.Cells().empty()) {
        return {};
    }
    const Engine::Vector3 first = WordBoard::GetWordBoardCell(*word.Cells().front())->GetTransform()->Position();
    const Engine::Vector3 last = WordBoard::GetWordBoardCell(*word.Cells().back())->GetTransform()->Position();
    return {(first.x + last.x) / 2, (first.y + last.y) / 2, (first.z + last.z) / 2};
}

// The last argument rises by 0.1 per letter, in word order: 0, 0.1, 0.2 and so on.
void WordBoardGrid::HighlightWord(const WordPuzzleGameWord& word) {
    const bool island = WordPuzzleGameWordExtensions::IsIsland(word);
    std::int32_t i = 0;
    for (const WordPuzzleCell* modelCell : word.Cells()) {
        WordBoard::GetWordBoardCell(*modelCell)->HighlightCell(true, island, 0.1f * static_cast<float>(i++));
    }
}

void WordBoardGrid::HighlightAnyNotFoundWord(const WordPuzzleGameWord& word) {
    std::int32_t i = 0;
    for (const WordPuzzleCell* modelCell : word.Cells()) {
        WordBoard::GetWordBoardCell(*modelCell)->HighlightAnimatedText(i++);
    }
}

// A missing service or level screen counts as no active daily chase. An exception from the plugin
// hook is logged and goes no further.
void WordBoardGrid::ShuffleCollectableItems() {
    if (!_wordGame || (services_ && services_->levelScreen && services_->levelScreen->IsDailyChaseActive()) ||
        !WordPuzzleGameExtensions::HasAnyCellWithItem(*_wordGame)) {
        return;
    }
    try {
        TilloraPuzzlePluginHooks::OnShuffleItems(*_wordGame, this);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what(), this);
    }
}

void WordBoardGrid::OnCanCollect(WordBoardCell* cell) {
    if (_wordGame) {
        try {
            TilloraPuzzlePluginHooks::OnCanCollect(*_wordGame, cell, this);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(error.what(), this);
        }
    }
}

void WordBoardGrid::SendBoardCompletedMessage() {
    if (services_ && services_->messenger) {
        MessengerExtensions::Send(*services_->messenger, BoardCompletedMessage());
    }
}

// Goes through the table rather than the model, so it works without a game; cells lacking the
// sorting component are passed over.
void WordBoardGrid::BoardLettersRestoreSortings() {
    for (const auto& row : wordBoardCells) {
        for (const auto& cell : row) {
            if (cell) {
                if (auto* sorting = cell->GetGameObject()->GetComponent<Presentation::UISortingChangeble>()) {
                    sorting->Restore();
                }
            }
        }
    }
}

// The popup, the event, analytics and the tile feature are handled independently, so a missing
// popup service still lets the event be raised.
void WordBoardGrid::OnCellLongPressed(std::int32_t, std::int32_t) {
    if (!services_) {
        return;
    }
    if (services_->popups) {
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = Popups::PopupIDs::ToString(Popups::PopupID::tiles_style_popup);
        eventData->IsInapp = false;
        eventData->TriggerPlace = "todo";
        eventData->Trigger = "todo";
        services_->popups->Show(Popups::PopupID::tiles_style_popup, std::make_shared<TilesStylePopupInData>("InGame"),
                                true, eventData);
    }
    tileStylePopupOpen_.Raise();
    // Must be read before SetTileClickedToChangeStyle below, or even the first press would be
    // reported as a repeat. Without a tile feature it is true.
    const bool firstTime = !(services_->tileFeature && services_->tileFeature->TileWasClickedToChangeStyle());
    if (services_->analytics) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*services_->analytics, "tile_clicked")
            .AddParameter("is_first_time", firstTime)
            .Send();
    }
    if (services_->tileFeature) {
        services_->tileFeature->SetTileClickedToChangeStyle();
    }
}

// A row holding a hidden cell, a hidden cell with an item, a gap and a shown A reads "_ * . A".
// Without a game no item can be looked up, so hidden cells all read "_". The marker lines follow
// the rows, at most one of each however many cells match.
std::vector<std::string> WordBoardGrid::PresentText() const {
    std::vector<std::string> lines;
    for (std::size_t y = 0; y < wordBoardCells.size(); ++y) {
        std::string line;
        for (std::size_t x = 0; x < wordBoardCells[y].size(); ++x) {
            const WordBoardCell* cell = wordBoardCells[y][x].Get();
            std::string token = ".";
            if (cell) {
                WordPuzzleCell* modelCell =
                    _wordGame ? _wordGame->Grid().GetCellAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))
                              : nullptr;
                const bool hidden = cell->CurrentState() == CellState::Blank;
                // The seasonal quest's item rides on most levels: the terminal leaves its cell plain.
                const bool item = modelCell && WordPuzzleGameCellExtensions::HasItem(*modelCell) &&
                                  !modelCell->ContainsComponent<SeasonalQuestCollectableComponent>();
                token = hidden ? (item ? "*" : "_") : cell->Text();
            }
            line += (x == 0 ? "" : " ") + token;
        }
        lines.push_back(std::move(line));
    }
    // The bubble gift's butterfly sits on one of the hidden cells ("*").
    const bool butterfly = std::any_of(wordBoardCells.begin(), wordBoardCells.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const Engine::ObjectPtr<WordBoardCell>& cell) {
            const BubbleGiftItemController* gift = cell ? cell->GetBubbleGiftItemController() : nullptr;
            return gift && gift->IsViewEnabled() && gift->View() && gift->View()->GetGameObject()->ActiveInHierarchy();
        });
    });
    if (butterfly) {
        lines.emplace_back(ButterflyLine);
    }
    const bool bee = std::any_of(wordBoardCells.begin(), wordBoardCells.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const Engine::ObjectPtr<WordBoardCell>& cell) {
            const DailyChaseItemController* item = cell ? cell->GetDailyChaseItemController() : nullptr;
            return item && !item->IsDisabled() && item->GetGameObject()->ActiveInHierarchy();
        });
    });
    if (bee) {
        lines.emplace_back(BeeLine);
    }
    // The seasonal quest's item, while a cell shows it (only on a board given the quest's look).
    const bool questItem = std::any_of(wordBoardCells.begin(), wordBoardCells.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const Engine::ObjectPtr<WordBoardCell>& cell) {
            return cell && cell->IsCollectableItemShown() && cell->GetGameObject()->ActiveInHierarchy();
        });
    });
    if (questItem) {
        lines.emplace_back("Quest item");
    }
    return lines;
}

} // namespace Corvella::Tillora
