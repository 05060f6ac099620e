// The bonus words' part of the game's composition: the feature the level plugins report extra words to, its
// built-in data set, and the button on each level screen.

#include "app/LevelBonusWords.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

namespace Corvella::App {

std::shared_ptr<Tillora::IBonusWordsFeature> PlayGame::CreateBonusWords() {
    LevelBonusWords::Services services;
    services.Player = player2_;
    services.Messenger = context_.Messenger;
    services.Clock = context_.Clock;
    services.Logger = context_.LoggerFactory->CreateLogger(Tillora::BonusWordsFeature::Tag);
    bonusWords_ = std::make_shared<LevelBonusWords>(std::move(services));
    return bonusWords_->Feature();
}

Task<> PlayGame::LoadBonusWordsAsync(CancellationToken cancellationToken) {
    // A data set that does not read leaves the levels without bonus words.
    auto read = ReadDataSetAsync(Tillora::BonusWordsFeature::DataSet, std::move(cancellationToken));
    const std::optional<std::string> text = co_await read;
    if (bonusWords_) {
        bonusWords_->Initialize(text);
    }
}

void PlayGame::AttachBonusWords(const std::shared_ptr<LevelScreenView>& view) {
    if (!bonusWords_) {
        return;
    }
    LevelBonusWords::Screen screen;
    screen.GameManager = gameManager_;
    screen.Placements = placements_;
    bonusWords_->AttachButton(view, std::move(screen));
}

} // namespace Corvella::App
