#pragma once

// The daily chase's view on the level screen as the level flow drives it: it is initialised with the running
// campaign, its tutorial with the screen's selected letters, board and wheel, and it decides which of the
// level's words its tutorial lets the player play.

#include "puzzle/plugins/LiveOpsServices.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class WordBoardGrid;
namespace Presentation {
class LetterWheel;
class SelectedLetters;
} // namespace Presentation

class IDailyChaseLevelView {
public:
    virtual ~IDailyChaseLevelView() = default;
    virtual void Init(std::shared_ptr<IDailyChaseCampaign> campaign) = 0;
    virtual void InitTutorial(Presentation::SelectedLetters* selectedLetters, WordBoardGrid* board,
                              Presentation::LetterWheel* letterWheel) = 0;
    // The tutorial lets the player play this level word now.
    virtual bool IsWordTutorialPassed(const std::string& word) const = 0;
};

} // namespace Corvella::Tillora
