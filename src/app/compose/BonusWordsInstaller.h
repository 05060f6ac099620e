#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The bonus words (BonusWordsInstaller.cpp): one bonus-words feature for the session (the campaign of the
// "bonus_words" data set, its bar progress in the player's feature states) handed to the feature composition as its
// seam, the bonus-words popup among the level popups, and on each loaded level screen its in-level features and the
// button beside the board. Registers LevelBonusWords.
std::unique_ptr<GameInstaller> MakeBonusWordsInstaller();

} // namespace Corvella::App
