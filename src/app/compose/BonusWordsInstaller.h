#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The bonus words (BonusWordsInstaller.cpp): one LevelBonusWords made as the level services begin, registered with
// the root as LevelBonusWords; its feature (the one the level plugins report extra words to) made by the feature
// composition's bonus-words step over the framework context, a feature of the collection (its campaigns from the
// "bonus_words" data set, its state saved with the others); its popup listed with the game's popup manager; the
// in-level features of every level screen and the button on each once it stands.
std::unique_ptr<GameInstaller> MakeBonusWordsInstaller();

} // namespace Corvella::App
