#pragma once

// The story layer's parts as layout components (resources/layouts/story_layer.json and the three input
// popups), with their references as paths relative to the component's object:
//   NovelController {novel, dialogCanvas, nLCharacterController, dialogManager, blackCurtainTop,
//                    blackCurtainBottom, debugConsole, commandsText, skipButton, blackCurtainAnimDuration}
//   NLCharacterController {characterPrefab, charactersCanvas, leftDialogController, rightDialogController,
//                          usePercent}
//   Character {image1, image2, scaleWhenTalking, scaleDuration}
//   DialogManager {leftDialog, rightDialog, semitransparentBg, nextButton, scaleDuration, fadeDuration,
//                  wholeFadeDuration}
//   DialogController {printer, dialogImage, nameText}
//   TextPrinter {textBoxContainer, textBox, blinker, charactersPerSec, onCompleteDelay, useColorMethod,
//                printedColor, nonPrintedColor}
//   StoryLayerText {characters, dialogs}
//   UserInputPopup, NovelPopup (see UserInputPopup.h)
// The skip button presses NovelController.SkipScript, the next button DialogManager.Skip.

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Story {

struct StoryLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Story
