#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The bonus words (BonusWordsInstaller.cpp): one LevelBonusWords made as the level services begin (the feature the
// level plugins report extra words to), registered with the root as LevelBonusWords; its campaign run from the
// configuration archive's "bonus_words" data set in the features step; its feature handed to the feature
// composition as the bonus words' seam (held weakly); its popup listed with the game's popup manager; the in-level
// features of every level screen and the button on each once it stands.
std::unique_ptr<GameInstaller> MakeBonusWordsInstaller();

} // namespace Corvella::App
