/*
 * Turns the words a move revealed into messenger messages, and supplies the serializer entry that
 * makes the plugin again on a restore. A null messenger is stored as it is; the default one is
 * looked up only when a move has words to report.
 */
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzleMove.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"

#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

OldModelSynchronizationSystemPlugin::OldModelSynchronizationSystemPlugin(std::shared_ptr<IMessenger> messenger)
    : WordPuzzlePlugin(PluginId), messenger_(std::move(messenger)) {}

void OldModelSynchronizationSystemPlugin::OnMove(WordPuzzle::WordPuzzleGame&, const WordPuzzle::WordPuzzleMove& move,
                                                 WordPuzzle::WordPuzzlePlayer& player) {
    const auto& words = move.Result().WordsRevealed();
    if (words.empty()) {
        return;
    }
    const std::shared_ptr<IMessenger> messenger = messenger_ ? messenger_ : Messenger::Default();
    for (const auto* word : words) {
        // Both messages of a word go out before the next word starts: words A and B give complete
        // A, in-row A, complete B, in-row B.
        MessengerExtensions::Send(*messenger, WordCompleteMessage(word->WordStr()));
        MessengerExtensions::Send(*messenger, WordsCompletedInRowMessage(word->WordStr(), player.Streak()));
    }
}

std::shared_ptr<WordPuzzle::Serialization::ISpecificPluginSerializer>
OldModelSynchronizationSystemPlugin::CreateSerializerEntry(std::shared_ptr<IMessenger> messenger) {
    using Entry = WordPuzzleSpecificPluginSerializer<OldModelSynchronizationSystemPlugin, NoPluginState>;
    // The factory holds the messenger by value, so it stays usable after this call returns, and
    // the plugins it makes share that messenger.
    return std::make_shared<Entry>(PluginId, Entry::StatelessFactory([messenger]() -> WordPuzzle::PluginPtr {
                                       return std::make_shared<OldModelSynchronizationSystemPlugin>(messenger);
                                   }));
}

} // namespace Corvella::Tillora
