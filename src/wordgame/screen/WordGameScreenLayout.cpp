/*
 * Turns the level screen's JSON layout into live objects and hands back pointers to its main
 * components. The Register functions bind component names used in the layout to callbacks that set
 * up an object: they add components, read settings and wire references. Loader gathers these
 * bindings in one loader, and Build runs it, then looks up the finished components. Plain settings
 * are applied inside the callback, while references go through Ref together with the loader's
 * Later argument. Bad values are reported through Fail with a dotted path that leads to the
 * object, component and member.
 */
#include "wordgame/screen/WordGameScreenLayout.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/TileImageController.h"
#include "ui/items/TileImageView.h"
#include "ui/widgets/WidgetLayouts.h"
#include "wordgame/screen/BoardTimeline.h"
#include "wordgame/screen/SelectedLetterUI.h"
#include "wordgame/screen/SelectedLettersToCellAnimation.h"
#include "wordgame/screen/UILine.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"
#include "wordgame/screen/WordGameCoinsCounter.h"
#include "wordgame/screen/WordGameTopPanelView.h"
#include "wordgame/screen/WrongTileView.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvella::Tillora::Presentation {

namespace {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

// Start of the path used in error messages: a LetterWheel on an object named Wheel gives
// "Wheel.LetterWheel", to which the readers append the member.
std::string What(const GameObject& go, const char* type) {
    return go.Name() + "." + type;
}

// A whole number of a member that sizes something, limited to [low, high].
template <typename F>
void IfCount(const json& c, const char* key, const std::string& what, std::int32_t low, std::int32_t high, F&& set) {
    // A missing key calls nothing, so the component keeps its own default. Both limits are
    // allowed: with 0 to 64, a value of 64 is set and 65 fails. Out-of-range values are refused,
    // not clamped, and set must not be reached after Fail.
    if (const json* v = Member(c, key)) {
        const std::int32_t n = UILayoutLoader::Integer(*v, what + "." + key);
        if (n < low || n > high) {
            Fail(what + "." + key,
                 "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        }
        set(n);
    }
}

// Reads one row of the wheel's scaleInfos. Apart from being an object, a row has no required
// members: whatever it leaves out keeps the value that ScaleInfo starts with. The caller puts the
// row's index into what, so an error names the exact row, as in
// "Wheel.LetterWheel.scaleInfos[2].letterCount".
ScaleInfo ReadScaleInfo(const json& row, const std::string& what) {
    if (!row.is_object()) {
        Fail(what, "expected an object");
    }
    ScaleInfo info;
    if (const json* v = Member(row, "letterCount")) {
        info.letterCount = UILayoutLoader::Integer(*v, what + ".letterCount");
    }
    IfNumber(row, "distance", what, [&](float f) { info.distance = f; });
    IfNumber(row, "letterScale", what, [&](float f) { info.letterScale = f; });
    IfNumber(row, "rectTransformSize", what, [&](float f) { info.rectTransformSize = f; });
    IfNumber(row, "wheelContainerY", what, [&](float f) { info.wheelContainerY = f; });
    IfNumber(row, "letterWheelY", what, [&](float f) { info.letterWheelY = f; });
    IfNumber(row, "selectedLettersY", what, [&](float f) { info.selectedLettersY = f; });
    IfNumber(row, "wheelImageScale", what, [&](float f) { info.wheelImageScale = f; });
    IfNumber(row, "selectThreshold", what, [&](float f) { info.selectThreshold = f; });
    IfNumber(row, "unselectThreshold", what, [&](float f) { info.unselectThreshold = f; });
    IfNumber(row, "letterBgScale", what, [&](float f) { info.letterBgScale = f; });
    return info;
}

// Binds the wheel, its letters and the line drawn by UILine. Only the wheel needs services, so
// only its callback captures them.
void RegisterLetterWheel(UILayoutLoader& loader, const WordGameScreenServices& services) {
    using namespace Engine::UI;
    loader.RegisterComponent("UILine", [](GameObject& go, const json& c, const Later&) {
        auto* line = go.AddComponent<Lexiweave::UILine>();
        const std::string what = What(go, "UILine");
        IfNumber(c, "thickness", what, [&](float f) { line->thickness = f; });
        // The two counts are checked against fixed limits, 64 here and 512 for the spline points,
        // so a layout cannot ask for an arbitrarily large number.
        IfCount(c, "lineRoundness", what, 0, 64, [&](std::int32_t n) { line->lineRoundness = n; });
        IfFlag(c, "cubicSpline", what, [&](bool b) { line->cubicSpline = b; });
        IfCount(c, "cubicSplinePoints", what, 0, 512, [&](std::int32_t n) { line->cubicSplinePoints = n; });
        IfColor(c, "color", what, [&](Engine::Color color) { line->SetColor(color); });
    });
    loader.RegisterComponent("LetterUI", [](GameObject& go, const json& c, const Later& later) {
        auto* letter = go.AddComponent<LetterUI>();
        const std::string what = What(go, "LetterUI");
        // Setters given to Ref capture this ObjectPtr by value, so they do not depend on the
        // callback's locals if they run after it has returned. The [&] setters below refer to
        // those locals and are only valid during this call. The other callbacks keep to the same
        // split.
        ObjectPtr<LetterUI> p(letter);
        Ref<TextLabel>(go, c, "tileText", what, later, [p](TextLabel* t) { p->tileText.Reset(t); });
        Ref<Image>(go, c, "tileImage", what, later, [p](Image* i) { p->tileImage.Reset(i); });
        Ref<TextLabel>(go, c, "sagaTileText", what, later, [p](TextLabel* t) { p->sagaTileText.Reset(t); });
        Ref<Image>(go, c, "sagaLetterImage", what, later, [p](Image* i) { p->sagaLetterImage.Reset(i); });
        Ref<Button>(go, c, "button", what, later, [p](Button* b) { p->button.Reset(b); });
        Ref<Canvas>(go, c, "letterCanvas", what, later, [p](Canvas* canvas) { p->letterCanvas.Reset(canvas); });
        IfColor(c, "selectedColor", what, [&](Engine::Color color) { letter->selectedColor = color; });
        IfColor(c, "normalColor", what, [&](Engine::Color color) { letter->normalColor = color; });
        // The material members are stored as the strings the layout gives; nothing is looked up
        // here, so a misspelt one is not noticed at this point.
        IfText(c, "letterNormalMaterial", what, [&](std::string m) { letter->letterNormalMaterial = std::move(m); });
        IfText(c, "letterSelectedMaterial", what,
               [&](std::string m) { letter->letterSelectedMaterial = std::move(m); });
        IfText(c, "sagaLetterNormalMaterial", what,
               [&](std::string m) { letter->sagaLetterNormalMaterial = std::move(m); });
        IfText(c, "sagaLetterSelectedMaterial", what,
               [&](std::string m) { letter->sagaLetterSelectedMaterial = std::move(m); });
        IfText(c, "sagaLetterSelectedImageMaterial", what,
               [&](std::string m) { letter->sagaLetterSelectedImageMaterial = std::move(m); });
    });
    // Captures services by value, because the callback is stored in a loader that Loader returns
    // and that may outlive the caller's reference. The other callbacks that use services do the
    // same.
    loader.RegisterComponent("LetterWheel", [services](GameObject& go, const json& c, const Later& later) {
        auto* wheel = go.AddComponent<LetterWheel>();
        wheel->SetConfiguration(services.configuration);
        wheel->SetSoundPlayer(services.sounds);
        const std::string what = What(go, "LetterWheel");
        const json* rows = Member(c, "scaleInfos");
        // The row list is the one setting the wheel cannot do without: a missing key, another type
        // and an empty list all fail here. Code that reads scaleInfos can therefore count on at
        // least one row in a wheel built from a layout.
        if (rows == nullptr || !rows->is_array() || rows->empty()) {
            Fail(what + ".scaleInfos", "expected a list of at least one row");
        }
        for (std::size_t i = 0; i < rows->size(); ++i) {
            // Rows are appended in layout order and are neither sorted nor checked for a repeated
            // letterCount.
            wheel->scaleInfos.push_back(ReadScaleInfo((*rows)[i], what + ".scaleInfos[" + std::to_string(i) + "]"));
        }
        IfFlag(c, "lineFollowsFinger", what, [&](bool b) { wheel->lineFollowsFinger = b; });
        if (const json* v = Member(c, "letterOffset")) {
            // The offset is given as a pair or not at all: [10, -5] sets x to 10 and y to -5,
            // while [10] fails. Leaving the key out keeps both defaults.
            if (!v->is_array() || v->size() != 2) {
                Fail(what + ".letterOffset", "expected [x, y]");
            }
            wheel->letterOffsetX = UILayoutLoader::Number((*v)[0], what + ".letterOffset");
            wheel->letterOffsetY = UILayoutLoader::Number((*v)[1], what + ".letterOffset");
        }
        IfFlag(c, "initRotation", what, [&](bool b) { wheel->initRotation = b; });
        if (const json* v = Member(c, "minimalRotation")) {
            wheel->minimalRotation = UILayoutLoader::Integer(*v, what + ".minimalRotation");
        }
        IfNumber(c, "maximalRotation", what, [&](float f) { wheel->maximalRotation = f; });
        IfNumber(c, "letterAppearDelay", what, [&](float f) { wheel->letterAppearDelay = f; });
        IfNumber(c, "startLetterAppearDelay", what, [&](float f) { wheel->startLetterAppearDelay = f; });
        IfColor(c, "packColor", what, [&](Engine::Color color) { wheel->packColor = color; });

        ObjectPtr<LetterWheel> p(wheel);
        Ref<Lexiweave::UILine>(go, c, "uiLine", what, later, [p](Lexiweave::UILine* l) { p->uiLine.Reset(l); });
        // The layout key and the field differ here: letterTemplate fills letterUIPrefab. Further
        // down, selectedLetters fills selectedLettersRectTransform. Renaming a field leaves
        // existing layouts valid, but renaming a key does not.
        Ref<LetterUI>(go, c, "letterTemplate", what, later, [p](LetterUI* l) { p->letterUIPrefab.Reset(l); });
        Ref<GameObject>(go, c, "wheelContainer", what, later, [p](GameObject* g) { p->wheelContainer.Reset(g); });
        Ref<GameObject>(go, c, "letterWheel", what, later, [p](GameObject* g) { p->letterWheel.Reset(g); });
        Ref<Image>(go, c, "wheelImage", what, later, [p](Image* i) { p->wheelImage.Reset(i); });
        // The button is stored and wired in the same step, since the listener can only be added
        // once the button itself is known. Each run of this setter adds another listener, so it
        // has to run once per wheel or one click would scramble more than once.
        Ref<Button>(go, c, "shuffleButton", what, later, [p](Button* b) {
            p->shuffleButton.Reset(b);
            b->OnClick().AddListener([p] {
                // Looks the wheel up again at each click, so a button that outlives its wheel does
                // nothing.
                if (LetterWheel* w = p.Get()) {
                    w->Scramble();
                }
            });
        });
        Ref<RectTransform>(go, c, "selectedLetters", what, later,
                           [p](RectTransform* r) { p->selectedLettersRectTransform.Reset(r); });
        Ref<GameObject>(go, c, "sagaTutorialRoot", what, later, [p](GameObject* g) { p->sagaTutorialRoot.Reset(g); });
        Ref<Image>(go, c, "sagaTutorialBG", what, later, [p](Image* i) { p->sagaTutorialBG.Reset(i); });
        Ref<Button>(go, c, "sagaTutorialButton", what, later, [p](Button* b) { p->sagaTutorialButton.Reset(b); });
        Ref<RectTransform>(go, c, "sagaTutorialTooltip", what, later,
                           [p](RectTransform* r) { p->sagaTutorialTooltip.Reset(r); });
    });
}

// Binds the row of selected letters, its tile, the tile's wrong-letter view and the copy that
// flies to a board cell. A tile reaches the last two through references, so a layout lists them as
// components of their own.
void RegisterSelectedLetters(UILayoutLoader& loader, const WordGameScreenServices& services) {
    using namespace Engine::UI;
    loader.RegisterComponent("SelectedLetters", [services](GameObject& go, const json& c, const Later& later) {
        auto* letters = go.AddComponent<SelectedLetters>();
        letters->SetMessenger(services.messenger);
        letters->SetLocalization(services.localization);
        letters->SetSoundPlayer(services.sounds);
        const std::string what = What(go, "SelectedLetters");
        IfNumber(c, "timeToShowCorrect", what, [&](float f) { letters->TimeToShowCorrect = f; });
        IfNumber(c, "chineseMoveTime", what, [&](float f) { letters->ChineseMoveTime = f; });
        // The upper limit comes from WordGameScreenLayout::MaxTiles, so raising the number of
        // tiles a layout may ask for means changing that constant, not this call.
        IfCount(c, "tileCount", what, 0, WordGameScreenLayout::MaxTiles,
                [&](std::int32_t n) { letters->tileCount = n; });
        ObjectPtr<SelectedLetters> p(letters);
        Ref<GameObject>(go, c, "container", what, later, [p](GameObject* g) { p->container.Reset(g); });
        Ref<RectTransform>(go, c, "animationContainer", what, later,
                           [p](RectTransform* r) { p->animationContainer.Reset(r); });
        Ref<Canvas>(go, c, "canvasGrid", what, later, [p](Canvas* canvas) { p->CanvasGrid.Reset(canvas); });
        Ref<GameObject>(go, c, "extraWords", what, later, [p](GameObject* g) { p->ExtraWords.Reset(g); });
        Ref<Image>(go, c, "panel", what, later, [p](Image* i) { p->panel.Reset(i); });
        // Typed as SelectedLetterUI: the referenced object needs that component, not just a
        // matching name.
        Ref<SelectedLetterUI>(go, c, "tileTemplate", what, later,
                              [p](SelectedLetterUI* t) { p->tileTemplate.Reset(t); });
    });
    loader.RegisterComponent("SelectedLetterUI", [](GameObject& go, const json& c, const Later& later) {
        auto* tile = go.AddComponent<SelectedLetterUI>();
        const std::string what = What(go, "SelectedLetterUI");
        ObjectPtr<SelectedLetterUI> p(tile);
        Ref<CanvasGroup>(go, c, "mainCanvasGroup", what, later, [p](CanvasGroup* g) { p->mainCanvasGroup.Reset(g); });
        Ref<TextLabel>(go, c, "tileText", what, later, [p](TextLabel* t) { p->tileText.Reset(t); });
        Ref<WrongTileView>(go, c, "wrongTileView", what, later, [p](WrongTileView* w) { p->wrongTileView.Reset(w); });
        Ref<RectTransform>(go, c, "center", what, later, [p](RectTransform* r) { p->center.Reset(r); });
        // Points at the component registered further down under SelectedLettersToCellAnimation.
        // The order of the two registrations does not matter, because Loader has made them all
        // before a layout is built.
        Ref<SelectedLettersToCellAnimation>(
            go, c, "lettersToCellAnimation", what, later,
            [p](SelectedLettersToCellAnimation* a) { p->lettersToCellAnimation.Reset(a); });
    });
    loader.RegisterComponent("WrongTileView", [](GameObject& go, const json& c, const Later& later) {
        auto* view = go.AddComponent<WrongTileView>();
        const std::string what = What(go, "WrongTileView");
        ObjectPtr<WrongTileView> p(view);
        Ref<GameObject>(go, c, "wrongTileRoot", what, later, [p](GameObject* g) { p->wrongTileRoot.Reset(g); });
        Ref<TextLabel>(go, c, "wrongText", what, later, [p](TextLabel* t) { p->wrongText.Reset(t); });
    });
    // One layout entry creates three components on the same object: the animation, an arc movement
    // and a compositor that holds the arc in its effect list. The layout only tunes them and
    // cannot replace the arc or the compositor, so the two effect fields are filled in directly
    // instead of through Ref.
    loader.RegisterComponent("SelectedLettersToCellAnimation", [](GameObject& go, const json& c, const Later& later) {
        auto* copy = go.AddComponent<SelectedLettersToCellAnimation>();
        const std::string what = What(go, "SelectedLettersToCellAnimation");
        auto* arc = go.AddComponent<Effects::MoveByArcEffect>();
        // These defaults have to come before flightSeconds is read. With no such key the flight
        // lasts 0.5; with a flightSeconds of 0.8 the later assignment wins and it lasts 0.8.
        arc->duration = 0.5f;
        arc->disableOnStart = false;
        arc->SetUseMiddle(false);
        IfNumber(c, "flightSeconds", what, [&](float f) { arc->duration = f; });
        auto* flight = go.AddComponent<Effects::CompositorEffect>();
        // The compositor refers to the same arc that characterRightMoveEffect points to, so a
        // change made through that field also applies when the compositor plays.
        flight->Effects->emplace_back(arc);
        copy->rectTransform.Reset(copy->RectT());
        copy->characterRightMoveEffect.Reset(arc);
        copy->animationTextEffect.Reset(flight);
        IfFlag(c, "destroyOnArrival", what, [&](bool b) { copy->destroyOnArrival = b; });
        ObjectPtr<SelectedLettersToCellAnimation> p(copy);
        Ref<TextLabel>(go, c, "tileText", what, later, [p](TextLabel* t) { p->tileText.Reset(t); });
    });
}

// Binds what surrounds the board and wheel: the controller with background and level text, the
// extra words label, the coin counter, the size adjustment, the top panel and the corner radius
// setting.
void RegisterFrame(UILayoutLoader& loader, const WordGameScreenServices& services) {
    using namespace Engine::UI;
    loader.RegisterComponent("UIController", [services](GameObject& go, const json& c, const Later& later) {
        auto* controller = go.AddComponent<UIController>();
        // Passed on before the settings are read, so the controller has its level screen from the
        // moment the callback ends.
        controller->SetLevelScreen(services.levelScreen);
        const std::string what = What(go, "UIController");
        IfText(c, "defaultMainBg", what, [&](std::string s) { controller->defaultMainBg = std::move(s); });
        IfFlag(c, "showBackButton", what, [&](bool b) { controller->showBackButton = b; });
        ObjectPtr<UIController> p(controller);
        Ref<Image>(go, c, "backgroundImage", what, later, [p](Image* i) { p->backgroundImage.Reset(i); });
        Ref<TextLabel>(go, c, "topBarLevelText", what, later, [p](TextLabel* t) { p->topBarLevelText.Reset(t); });
    });
    loader.RegisterComponent("ExtraWords", [](GameObject& go, const json& c, const Later& later) {
        auto* extra = go.AddComponent<ExtraWords>();
        ObjectPtr<ExtraWords> p(extra);
        Ref<TextLabel>(go, c, "extraWordsText", What(go, "ExtraWords"), later,
                       [p](TextLabel* t) { p->extraWordsText.Reset(t); });
    });
    // Adds the text effect next to the counter and links the two, so a layout names only the label
    // and must not list the effect for this purpose again. The player is not set here: it has to
    // be given to the counter before it starts, because Start subscribes to the coins only when it
    // has a player.
    loader.RegisterComponent("WordGameCoinsCounter", [](GameObject& go, const json& c, const Later& later) {
        auto* counter = go.AddComponent<WordGameCoinsCounter>();
        auto* effect = go.AddComponent<Effects::UITextCounterEffect>();
        counter->_coinsTextAnimated.Reset(effect);
        const std::string what = What(go, "WordGameCoinsCounter");
        IfNumber(c, "countSeconds", what, [&](float f) {
            // Written as a negated comparison so that NaN is refused too; f < 0 would let it
            // through. A duration of 0 is accepted.
            if (!(f >= 0)) {
                Fail(what + ".countSeconds", "expected a number of 0 or more");
            }
            effect->duration = f;
        });
        // This pointer is to the effect, not to the counter: the label belongs to the effect, and
        // the counter reaches it only through _coinsTextAnimated.
        ObjectPtr<Effects::UITextCounterEffect> p(effect);
        Ref<TextLabel>(go, c, "coinsText", what, later, [p](TextLabel* t) { p->labelText.Reset(t); });
    });
    // Only the two wheel scales and the four references can be set from a layout.
    // dialpadHeightShort and screenRatio have no key here and keep the values the class gives
    // them, 850 and 0.
    loader.RegisterComponent("WordGameAdjustView", [](GameObject& go, const json& c, const Later& later) {
        auto* adjust = go.AddComponent<WordGameAdjustView>();
        const std::string what = What(go, "WordGameAdjustView");
        IfNumber(c, "wheelScaleTall", what, [&](float f) { adjust->wheelScaleTall = f; });
        IfNumber(c, "wheelScaleShort", what, [&](float f) { adjust->wheelScaleShort = f; });
        ObjectPtr<WordGameAdjustView> p(adjust);
        Ref<SafeArea>(go, c, "safearea", what, later, [p](SafeArea* s) { p->safearea.Reset(s); });
        // The key is parentRect with a small p, the field ParentRect with a capital one.
        Ref<RectTransform>(go, c, "parentRect", what, later, [p](RectTransform* r) { p->ParentRect.Reset(r); });
        Ref<RectTransform>(go, c, "gridRect", what, later, [p](RectTransform* r) { p->gridRect.Reset(r); });
        Ref<RectTransform>(go, c, "wheelRect", what, later, [p](RectTransform* r) { p->wheelRect.Reset(r); });
    });
    // The adjustView reference ties this component to the view it re-runs, which may sit on
    // another object. The key is adjustView, although the field is called panelSizeDependOfParent.
    loader.RegisterComponent("PanelResizeByRect", [](GameObject& go, const json& c, const Later& later) {
        auto* resize = go.AddComponent<PanelResizeByRect>();
        ObjectPtr<PanelResizeByRect> p(resize);
        Ref<WordGameAdjustView>(go, c, "adjustView", What(go, "PanelResizeByRect"), later,
                                [p](WordGameAdjustView* v) { p->panelSizeDependOfParent.Reset(v); });
    });
    loader.RegisterComponent("WordGameTopPanelView", [](GameObject& go, const json& c, const Later& later) {
        auto* view = go.AddComponent<WordGameTopPanelView>();
        const std::string what = What(go, "WordGameTopPanelView");
        ObjectPtr<WordGameTopPanelView> p(view);
        Ref<SafeArea>(go, c, "safeArea", what, later, [p](SafeArea* s) { p->safeArea.Reset(s); });
        Ref<RectTransform>(go, c, "featuresDropdown", what, later,
                           [p](RectTransform* r) { p->featuresDropdown.Reset(r); });
    });
    // Unlike its neighbours this entry adds no component. It changes a value on the graphic that
    // the object already has, so a layout has to list the graphic (an image, for example) before
    // CornerRadius; listed the other way round, GetComponent finds nothing and the entry fails.
    loader.RegisterComponent("CornerRadius", [](GameObject& go, const json& c, const Later&) {
        const std::string what = What(go, "CornerRadius");
        auto* graphic = go.GetComponent<Graphic>();
        if (graphic == nullptr) {
            Fail(what, "needs a graphic listed before it");
        }
        // The radius is the entry's whole purpose, so leaving it out is an error and not a request
        // for a default.
        const json* radius = Member(c, "radius");
        if (radius == nullptr) {
            Fail(what, "needs a \"radius\"");
        }
        // Dereferencing radius is valid only because Fail does not return; the same holds for
        // graphic above.
        graphic->SetFloat("CornerRadius", UILayoutLoader::Number(*radius, what + ".radius"));
    });
}

// Binds the board, its cells and everything a cell can carry: the tile image, the hammer and bomb
// timelines, and the items of the bubble gift, the daily chase and the seasonal quest. The grid
// takes its cells from a template, so most of these entries describe that template.
void RegisterBoard(UILayoutLoader& loader, const WordGameScreenServices& services) {
    using namespace Engine::UI;
    loader.RegisterComponent("WordBoardGrid", [services](GameObject& go, const json& c, const Later& later) {
        auto* board = go.AddComponent<WordBoardGrid>();
        // The grid receives its own bundle, services.board, and not the whole set. The cell and
        // item callbacks below capture no services at all.
        board->SetServices(services.board);
        const std::string what = What(go, "WordBoardGrid");
        IfNumber(c, "maxCellSize", what, [&](float f) { board->maxCellSize = f; });
        IfNumber(c, "cellXSpacing", what, [&](float f) { board->_cellXSpacing = f; });
        IfNumber(c, "cellYSpacing", what, [&](float f) { board->_cellYSpacing = f; });
        IfNumber(c, "animationDuration", what, [&](float f) { board->animationDuration = f; });
        IfText(c, "glowMaterial", what, [&](std::string m) { board->glowMat = std::move(m); });
        ObjectPtr<WordBoardGrid> p(board);
        Ref<GridLayoutGroup>(go, c, "grid", what, later, [p](GridLayoutGroup* g) { p->_grid.Reset(g); });
        // Fills wordBoardCellPrefab, so what the layout sets on this one cell is the model for the
        // cells of the board.
        Ref<Tillora::WordBoardCell>(go, c, "cellTemplate", what, later,
                                    [p](Tillora::WordBoardCell* cell) { p->wordBoardCellPrefab.Reset(cell); });
    });
    loader.RegisterComponent("WordBoardCell", [](GameObject& go, const json& c, const Later& later) {
        auto* cell = go.AddComponent<Tillora::WordBoardCell>();
        const std::string what = What(go, "WordBoardCell");
        IfColor(c, "normalTextColor", what, [&](Engine::Color v) { cell->normalTextColor = v; });
        IfColor(c, "foundTextColor", what, [&](Engine::Color v) { cell->foundTextColor = v; });
        IfNumber(c, "lastWordScale", what, [&](float f) { cell->_lastWordScale = f; });
        ObjectPtr<Tillora::WordBoardCell> p(cell);
        Ref<TileImageController>(go, c, "tile", what, later, [p](TileImageController* t) { p->_tile.Reset(t); });
        Ref<TextLabel>(go, c, "letterText", what, later, [p](TextLabel* t) { p->letterText.Reset(t); });
        Ref<Image>(go, c, "letterBackground", what, later, [p](Image* i) { p->letterBackground.Reset(i); });
        Ref<Image>(go, c, "tileBackground", what, later, [p](Image* i) { p->tileBackground.Reset(i); });
        // One reference fills two fields, the timeline and the object it sits on, so the pair
        // cannot point to different objects. It follows that the timeline must be placed on the
        // hammer object itself, not on a parent or child. The bomb below works the same way with
        // _bombExplosionDirector and _tntGO.
        Ref<Tillora::BoardTimeline>(go, c, "hammer", what, later, [p](Tillora::BoardTimeline* t) {
            p->_hammerDirector.Reset(t);
            p->_hammerGO.Reset(t->GetGameObject());
        });
        Ref<Tillora::BoardTimeline>(go, c, "bomb", what, later, [p](Tillora::BoardTimeline* t) {
            p->_bombExplosionDirector.Reset(t);
            p->_tntGO.Reset(t->GetGameObject());
        });
        // The three item references are typed by controller. Each controller is an entry of its
        // own, registered below, and leads on to its image or view.
        Ref<Tillora::BubbleGiftItemController>(
            go, c, "bubbleGift", what, later,
            [p](Tillora::BubbleGiftItemController* g) { p->_bubbleGiftItemController.Reset(g); });
        Ref<Tillora::DailyChaseItemController>(
            go, c, "dailyChaseItem", what, later,
            [p](Tillora::DailyChaseItemController* d) { p->_dailyChaseItemController.Reset(d); });
        Ref<Tillora::UICollectableItemController>(
            go, c, "collectableItem", what, later,
            [p](Tillora::UICollectableItemController* i) { p->_uiCollectableItem.Reset(i); });
    });
    // The seasonal quest's item on a cell: the controller {view} and the view {image, counter, trail, move}.
    loader.RegisterComponent("UICollectableItemController", [](GameObject& go, const json& c, const Later& later) {
        auto* controller = go.AddComponent<Tillora::UICollectableItemController>();
        ObjectPtr<Tillora::UICollectableItemController> p(controller);
        Ref<Tillora::UICollectableItemView>(go, c, "view", What(go, "UICollectableItemController"), later,
                                            [p](Tillora::UICollectableItemView* v) { p->_view.Reset(v); });
    });
    loader.RegisterComponent("UICollectableItemView", [](GameObject& go, const json& c, const Later& later) {
        auto* view = go.AddComponent<Tillora::UICollectableItemView>();
        const std::string what = What(go, "UICollectableItemView");
        ObjectPtr<Tillora::UICollectableItemView> p(view);
        Ref<Image>(go, c, "image", what, later, [p](Image* i) { p->_image.Reset(i); });
        Ref<TextLabel>(go, c, "counter", what, later, [p](TextLabel* t) { p->_counterText.Reset(t); });
        Ref<GameObject>(go, c, "trail", what, later, [p](GameObject* t) { p->_trailGO.Reset(t); });
        // Needs a MoveByArcEffect on the referenced object. Unlike SelectedLettersToCellAnimation,
        // this view does not create the effect itself.
        Ref<Effects::MoveByArcEffect>(go, c, "move", what, later,
                                      [p](Effects::MoveByArcEffect* m) { p->_moveEffect.Reset(m); });
    });
    // The daily chase's bee on a cell: the controller {image}, hidden until the chase shows it.
    loader.RegisterComponent("DailyChaseItemController", [](GameObject& go, const json& c, const Later& later) {
        auto* controller = go.AddComponent<Tillora::DailyChaseItemController>();
        ObjectPtr<Tillora::DailyChaseItemController> p(controller);
        Ref<Image>(go, c, "image", What(go, "DailyChaseItemController"), later,
                   [p](Image* i) { p->_itemImage.Reset(i); });
    });
    // The butterfly of the bubble gift: the cell's controller {view} and the butterfly's view.
    loader.RegisterComponent("BubbleGiftItemController", [](GameObject& go, const json& c, const Later& later) {
        auto* controller = go.AddComponent<Tillora::BubbleGiftItemController>();
        ObjectPtr<Tillora::BubbleGiftItemController> p(controller);
        // The view is handed over through SetView, where the other controllers have their field
        // reset directly.
        Ref<Tillora::BubbleGiftItemView>(go, c, "view", What(go, "BubbleGiftItemController"), later,
                                         [p](Tillora::BubbleGiftItemView* v) { p->SetView(v); });
    });
    loader.RegisterComponent("BubbleGiftItemView", [](GameObject& go, const json&, const Later&) {
        auto* view = go.AddComponent<Tillora::BubbleGiftItemView>();
        // The animator is optional and is looked up once, on the same object. It must be listed
        // before this entry to be found; without one the view is still added and _animator is left
        // as it was.
        if (auto* animator = go.GetComponent<Engine::AnimatorComponent>()) {
            view->_animator.Reset(animator);
        }
    });
    loader.RegisterComponent("TileImageController", [](GameObject& go, const json& c, const Later& later) {
        auto* tile = go.AddComponent<TileImageController>();
        const std::string what = What(go, "TileImageController");
        IfText(c, "defaultTile", what, [&](std::string s) { tile->_defaultTile = std::move(s); });
        ObjectPtr<TileImageController> p(tile);
        Ref<TileImageView>(go, c, "view", what, later, [p](TileImageView* v) { p->_view.Reset(v); });
    });
    // Has no settings of its own. The entry exists so that the "view" reference of a
    // TileImageController has a component to point to.
    loader.RegisterComponent("TileImageView",
                             [](GameObject& go, const json&, const Later&) { go.AddComponent<TileImageView>(); });
    loader.RegisterComponent("BoardTimeline", [](GameObject& go, const json& c, const Later&) {
        auto* timeline = go.AddComponent<Tillora::BoardTimeline>();
        const std::string what = What(go, "BoardTimeline");
        IfNumber(c, "frameRate", what, [&](float f) {
            // Zero is refused here, unlike in countSeconds, since a frame rate of 0 leaves no
            // usable length for a frame. The negated test also catches NaN.
            if (!(f > 0)) {
                Fail(what + ".frameRate", "expected a number above 0");
            }
            timeline->frameRate = f;
        });
    });
}

} // namespace

// Makes a fresh loader at each call, with the shared effect and widget bindings first and the
// level screen's own after them. The callbacks hold copies of services, so the result can be kept
// and used after the argument is gone. A component name used in a layout has to be bound by one of
// these six calls or already known to the loader.
UILayoutLoader WordGameScreenLayout::Loader(const WordGameScreenServices& services) {
    UILayoutLoader loader;
    Effects::EffectLayouts::Register(loader);
    Widgets::WidgetLayouts::Register(loader);
    RegisterLetterWheel(loader, services);
    RegisterSelectedLetters(loader, services);
    RegisterFrame(loader, services);
    RegisterBoard(loader, services);
    return loader;
}

// Builds the layout under parent and returns plain pointers into the new tree. The result owns
// nothing: the pointers are good only as long as root exists.
WordGameScreen WordGameScreenLayout::Build(const json& layout, GameObject* parent,
                                           const WordGameScreenServices& services) {
    GameObject* root = Loader(services).Build(layout, parent);
    WordGameScreen screen;
    screen.root = root;
    // The components are found by type, not by name, so a layout is free to name and nest its
    // objects as it likes. It should hold one of each, since the result has room for a single
    // pointer per type.
    screen.letterWheel = root->GetComponentInChildren<LetterWheel>(true);
    screen.selectedLetters = root->GetComponentInChildren<SelectedLetters>(true);
    screen.uiController = root->GetComponentInChildren<UIController>(true);
    screen.extraWords = root->GetComponentInChildren<ExtraWords>(true);
    screen.adjustView = root->GetComponentInChildren<WordGameAdjustView>(true);
    screen.board = root->GetComponentInChildren<WordBoardGrid>(true);
    screen.coinsCounter = root->GetComponentInChildren<WordGameCoinsCounter>(true);
    // Only these three are required. extraWords, adjustView, board and coinsCounter may be null in
    // a returned screen, so callers have to test them before use.
    if (screen.letterWheel == nullptr || screen.selectedLetters == nullptr || screen.uiController == nullptr) {
        // The name is copied first because the message needs it after root has been destroyed.
        const std::string name = root->Name();
        // Removes the objects before throwing, so a refused layout leaves no partial screen under
        // parent and the caller has nothing to clean up for this error.
        Engine::Object::DestroyImmediate(root);
        throw InvalidDataException("Layout " + name +
                                   ": the level screen needs a LetterWheel, a SelectedLetters and a UIController.");
    }
    return screen;
}

} // namespace Corvella::Tillora::Presentation
