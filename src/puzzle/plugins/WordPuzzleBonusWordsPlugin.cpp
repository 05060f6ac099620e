/*
 * Matches a level's extra words with the campaign of the bonus-words feature. Board setup resets
 * the campaign to the extra words the active player already has, moves then add or fail words one
 * at a time, and quitting or completing the level clears them. No campaign is cached: handlers
 * fetch it again and do nothing when there is none.
 */
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"

#include "puzzle/engine/WordPuzzleGameWord.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;

WordPuzzleBonusWordsPlugin::WordPuzzleBonusWordsPlugin(States::IServiceProvider& serviceProvider)
    : TilloraPuzzlePlugin(PluginId),
      bonusWordsFeature_(States::ServiceProviderExtensions::GetRequiredService<IBonusWordsFeature>(serviceProvider)) {}

void WordPuzzleBonusWordsPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid*) {
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (!bonusWordsFeature_->TryGetCampaign(campaign)) {
        return;
    }
    std::vector<std::string> found;
    // Without an active player the list stays empty, and the campaign is still reset with it.
    if (const auto* player = game.ActivePlayer()) {
        for (const auto& extraWord : player->ExtraWords()) {
            found.push_back(extraWord.WordStr());
        }
    }
    campaign->ResetBonusWords(found);
}

void WordPuzzleBonusWordsPlugin::OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    const auto& result = move.Result();
    const auto status = result.Status();
    // The null check guards the dereferences below, as the status alone does not prove that an
    // extra word is attached.
    if ((status != WordPuzzleMoveResultStatus::ExtraWordFound &&
         status != WordPuzzleMoveResultStatus::ExtraWordAlreadyFound) ||
        result.ExtraWord() == nullptr) {
        return;
    }
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (!bonusWordsFeature_->TryGetCampaign(campaign)) {
        return;
    }
    const std::string& word = result.ExtraWord()->WordStr();
    auto funnel = bonusWordsFeature_->CreateFunnel("WordGame", "word_selected");
    // A repeat is reported as failed with the flag true; a new word that fits nowhere is reported
    // with false.
    if (status == WordPuzzleMoveResultStatus::ExtraWordAlreadyFound) {
        campaign->BonusWordFailed(word, true, std::move(funnel));
        return;
    }
    const auto length = result.ExtraWord()->Length();
    bool fits = false;
    // A new word counts if its length equals that of some unrevealed board word. With unrevealed
    // words of 4 and 6 letters, a 4-letter extra word is added and a 5-letter one fails.
    for (const auto* boardWord : game.Words().GetUnrevealedWords()) {
        if (boardWord->Length() == length) {
            fits = true;
            break;
        }
    }
    if (fits) {
        campaign->AddBonusWord(word, std::move(funnel));
    } else {
        campaign->BonusWordFailed(word, false, std::move(funnel));
    }
}

void WordPuzzleBonusWordsPlugin::ClearFoundBonusWords() {
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (bonusWordsFeature_->TryGetCampaign(campaign)) {
        campaign->ClearFoundBonusWords();
    }
}

void WordPuzzleBonusWordsPlugin::OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    ClearFoundBonusWords();
}

void WordPuzzleBonusWordsPlugin::OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    ClearFoundBonusWords();
}

} // namespace Corvella::Tillora
