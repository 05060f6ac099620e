#pragma once

// "SyncModel": the last plugin of every level, which turns each board word a move revealed into the level
// screen's word messages. Keeps no state.

#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/serialization/IPluginSerializer.h"

#include "framework/app/IMessenger.h"

#include <memory>

namespace Corvella::Tillora {

class OldModelSynchronizationSystemPlugin final : public WordPuzzle::WordPuzzlePlugin {
public:
    static constexpr const char* PluginId = "SyncModel";

    // Without a messenger the messages go to the application's default messenger.
    explicit OldModelSynchronizationSystemPlugin(std::shared_ptr<IMessenger> messenger = nullptr);

    // For every word the move revealed, in the order of the result: WordCompleteMessage, then
    // WordsCompletedInRowMessage with the player's current streak.
    void OnMove(WordPuzzle::WordPuzzleGame& game, const WordPuzzle::WordPuzzleMove& move,
                WordPuzzle::WordPuzzlePlayer& player) override;

    // The plugin serializer's entry of "SyncModel" (nothing saved; a restore makes a new plugin over the
    // messenger), given to TilloraPluginSerializer as an additional entry.
    static std::shared_ptr<WordPuzzle::Serialization::ISpecificPluginSerializer>
    CreateSerializerEntry(std::shared_ptr<IMessenger> messenger = nullptr);

private:
    std::shared_ptr<IMessenger> messenger_;
};

} // namespace Corvella::Tillora
