#pragma once

// Puts the level screen's frame and letter input together from its UI layout
// (resources/layouts/word_game_screen.json): the layout loader's own component types plus the level screen's
// (below), each given the services it needs as it is made, so that every part wakes with them in place.
//
//   UILine {thickness, lineRoundness, cubicSpline, cubicSplinePoints, color}
//   LetterUI {tileText, tileImage, sagaTileText, sagaLetterImage, button, letterCanvas: path,
//             selectedColor, normalColor, letterNormalMaterial, letterSelectedMaterial,
//             sagaLetterNormalMaterial, sagaLetterSelectedMaterial, sagaLetterSelectedImageMaterial}
//   LetterWheel {uiLine, letterTemplate, wheelContainer, letterWheel, wheelImage, shuffleButton,
//                selectedLetters, sagaTutorialRoot, sagaTutorialBG, sagaTutorialButton, sagaTutorialTooltip: path,
//                lineFollowsFinger, letterOffset: [x, y], initRotation, minimalRotation, maximalRotation,
//                letterAppearDelay, startLetterAppearDelay, packColor,
//                scaleInfos: [{letterCount, distance, letterScale, rectTransformSize, wheelContainerY,
//                              letterWheelY, selectedLettersY, wheelImageScale, selectThreshold,
//                              unselectThreshold, letterBgScale}]}   (at least one row; the shuffle button's
//                click shuffles)
//   SelectedLetters {container, animationContainer, canvasGrid, extraWords, panel, tileTemplate: path,
//                    tileCount (0..32), timeToShowCorrect, chineseMoveTime}   (tileCount copies of the template
//                    are made in the container)
//   SelectedLetterUI {mainCanvasGroup, tileText, wrongTileView, center, lettersToCellAnimation: path}
//   WrongTileView {wrongTileRoot, wrongText: path}
//   SelectedLettersToCellAnimation {tileText: path, flightSeconds, destroyOnArrival}   (its arc and flight are
//                    made with it)
//   UIController {backgroundImage, topBarLevelText: path, defaultMainBg, showBackButton}
//   ExtraWords {extraWordsText: path}
//   WordGameCoinsCounter {coinsText: path, countSeconds}   (the label shows the player's coins, counting
//                    to a new balance over countSeconds, 0 or more)
//   WordGameAdjustView {safearea, parentRect, gridRect, wheelRect: path, wheelScaleTall, wheelScaleShort}
//   PanelResizeByRect {adjustView: path}
//   WordGameTopPanelView {safeArea, featuresDropdown: path}
//   CornerRadius {radius}   (the node's graphic is drawn with rounded corners of that radius)
//   WordBoardGrid {grid, cellTemplate: path, maxCellSize, cellXSpacing, cellYSpacing, animationDuration,
//                  glowMaterial}   (initialised by the level screen)
//   WordBoardCell {tile, letterText, letterBackground, tileBackground, hammer, bomb: path, normalTextColor,
//                  foundTextColor, lastWordScale}   (hammer and bomb name BoardTimeline nodes)
//   TileImageController {view: path, defaultTile}
//   TileImageView {}
//   BoardTimeline {frameRate}   (above 0)
// Paths are relative to the node; each leading "../" steps up one parent first.
//
// A layout that is not of this form is refused with an InvalidDataException naming the node, and nothing of
// it is left in the scene.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"
#include "wordgame/screen/ExtraWords.h"
#include "wordgame/screen/ILevelScreen.h"
#include "wordgame/screen/ISoundPlayer.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/UIController.h"
#include "wordgame/screen/WordBoardGrid.h"
#include "wordgame/screen/WordBoardServices.h"
#include "wordgame/screen/WordGameAdjustView.h"
#include "wordgame/screen/WordGameCoinsCounter.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Corvella::Tillora::Presentation {

// What the screen's parts are given as they are made (each may be absent).
struct WordGameScreenServices {
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration;
    std::shared_ptr<ISoundPlayer> sounds;
    std::shared_ptr<IMessenger> messenger;
    std::shared_ptr<const Localization::ILocalizationProvider> localization;
    std::shared_ptr<ILevelScreen> levelScreen;
    std::shared_ptr<const WordBoardServices> board;
};

// The parts of a built screen.
struct WordGameScreen {
    Engine::GameObject* root = nullptr;
    LetterWheel* letterWheel = nullptr;
    SelectedLetters* selectedLetters = nullptr;
    UIController* uiController = nullptr;
    ExtraWords* extraWords = nullptr;
    WordGameAdjustView* adjustView = nullptr;
    WordBoardGrid* board = nullptr;
    WordGameCoinsCounter* coinsCounter = nullptr;
};

struct WordGameScreenLayout {
    static constexpr const char* LayoutFile = "word_game_screen.json";
    static constexpr std::int32_t MaxTiles = 32;

    // A layout loader that knows the level screen's component types, made with `services`.
    static Engine::UI::UILayoutLoader Loader(const WordGameScreenServices& services);
    // Builds the screen under `parent`; its root must carry the LetterWheel, SelectedLetters and UIController
    // somewhere in its tree (InvalidDataException otherwise).
    static WordGameScreen Build(const nlohmann::json& layout, Engine::GameObject* parent,
                                const WordGameScreenServices& services);
};

} // namespace Corvella::Tillora::Presentation
