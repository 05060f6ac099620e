#include "wordgame/dailychase/DailyChaseController.h"

#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "platform/engine/Transform.h"

namespace Corvella::Tillora::Presentation {

DailyChaseController::DailyChaseController(DailyChaseTutorialServices tutorial) : services_(std::move(tutorial)) {}

// The tutorial's view goes with the level screen it was made on.
DailyChaseController::~DailyChaseController() = default;

void DailyChaseController::Init(std::shared_ptr<IDailyChaseCampaign> campaign) {
    campaign_ = std::move(campaign);
}

void DailyChaseController::InitTutorial(SelectedLetters* selectedLetters, WordBoardGrid* board, LetterWheel*) {
    selectedLetters_.Reset(selectedLetters);
    if (tutorial_ || board == nullptr) {
        return;
    }
    Engine::Transform* parent = board->GetGameObject()->GetTransform()->Parent();
    Engine::GameObject* owner = parent != nullptr ? parent->GetGameObject() : board->GetGameObject();
    DailyChaseTutorialServices services = services_;
    Engine::ObjectPtr<SelectedLetters> letters(selectedLetters);
    services.ShakeSelectedLetters = [letters] {
        if (SelectedLetters* held = letters.Get()) {
            held->SetWrong();
        }
    };
    tutorial_.Reset(DailyChaseTutorial::Create(*owner, std::move(services)));
    if (pendingWord_) {
        tutorial_->SetTutorialWord(*pendingWord_);
        pendingWord_.reset();
    }
}

bool DailyChaseController::IsWordTutorialPassed(const std::string& word) const {
    DailyChaseTutorial* tutorial = tutorial_.Get();
    return tutorial == nullptr || tutorial->IsFirstWordTutorialPassed(word);
}

void DailyChaseController::SetTutorialWord(const std::string& word) {
    if (DailyChaseTutorial* tutorial = tutorial_.Get()) {
        tutorial->SetTutorialWord(word);
    } else {
        pendingWord_ = word;
    }
}

} // namespace Corvella::Tillora::Presentation
