#include "app/LevelScreenView.h"

#include "platform/engine/Object.h"
#include "wordgame/screen/TileFeature.h"
#include "wordgame/screen/WordGameScreenLayout.h"

namespace Corvella::App {

struct LevelScreenView::Parts {
    Tillora::Presentation::WordGameScreen screen;
    Engine::ObjectPtr<Engine::GameObject> root;
    std::shared_ptr<Tillora::WordBoardServices> board;
};

LevelScreenView::LevelScreenView(const nlohmann::json& layout, Engine::GameObject* parent, const Services& services)
    : parts_(std::make_unique<Parts>()) {
    Tillora::Presentation::WordGameScreenServices screenServices;
    screenServices.configuration = services.Configuration;
    screenServices.messenger = services.Messenger;
    screenServices.localization = services.Localization;
    parts_->board = std::make_shared<Tillora::WordBoardServices>();
    parts_->board->tileFeature =
        std::make_shared<Tillora::Presentation::LocalTileFeature>(std::vector<Tillora::Presentation::TileInfo>{Tillora::Presentation::TileInfo{}});
    parts_->board->analytics = services.Analytics;
    parts_->board->messenger = services.Messenger;
    screenServices.board = parts_->board;
    parts_->screen = Tillora::Presentation::WordGameScreenLayout::Build(layout, parent, screenServices);
    parts_->root.Reset(parts_->screen.root);
    parts_->screen.root->SetActive(false);
    if (parts_->screen.board) {
        parts_->screen.board->Initialize();
    }
    parts_->screen.letterWheel->Initialize();
}

LevelScreenView::~LevelScreenView() = default;

Engine::GameObject* LevelScreenView::Root() const {
    return parts_->root.Get();
}

void LevelScreenView::SetActive(bool active) {
    if (parts_->root) {
        parts_->root->SetActive(active);
    }
}

void LevelScreenView::InitializeUIController() {
    if (parts_->root && parts_->screen.uiController) {
        parts_->screen.uiController->Init();
    }
}

void LevelScreenView::ShowHud() {
    if (parts_->root && parts_->screen.letterWheel) {
        parts_->screen.letterWheel->GetGameObject()->SetActive(true);
    }
}

void LevelScreenView::ShowLevel(std::shared_ptr<WordPuzzle::WordPuzzleGame> game,
                                const std::vector<std::string>& letters) {
    if (!parts_->root) {
        return;
    }
    if (parts_->screen.board) {
        parts_->screen.board->SetWordGame(std::move(game));
        parts_->screen.board->Setup(nullptr);
    }
    parts_->screen.letterWheel->Setup(letters, true, false);
}

void LevelScreenView::Release() {
    if (parts_->root) {
        Engine::Object::Destroy(parts_->root.Get());
    }
    parts_->root.Reset(nullptr);
}

} // namespace Corvella::App
