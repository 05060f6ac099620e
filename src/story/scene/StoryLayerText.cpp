/*
 * Reads the characters on stage and the visible dialogue box, once as lines of text and once as a
 * single number. Both methods walk the same sources, so text added to one belongs in the other
 * too, or the mark could stay the same while the lines change. An unset stage or dialog manager
 * just leaves its part out.
 */
#include "story/scene/StoryLayerText.h"

#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"

namespace Corvella::Story {

std::vector<std::string> StoryLayerText::PresentText() const {
    std::vector<std::string> lines;
    if (const auto* stage = characters.Get()) {
        for (const auto& [name, character] : stage->DisplayedCharacters()) {
            // A character without a name of its own is shown under its stage key, cleaned.
            const std::string shown = character->CharacterName().empty() ? NLCharacterController::CleanName(name)
                                                                         : character->CharacterName();
            lines.push_back(shown + " (" + character->ImpressionName() + ")");
        }
    }
    const DialogController* box = dialogs.Get() ? dialogs->VisibleDialog() : nullptr;
    const TextPrinter* printer = box ? box->printer.Get() : nullptr;
    // A box with nothing to say adds no line. Without a name label the speaker is empty and the
    // line reads ": Hello".
    if (printer != nullptr && !printer->TextToPrint().empty()) {
        const std::string speaker = box->nameText.Get() ? box->nameText->Text() : std::string();
        lines.push_back(speaker + ": " + printer->TextToPrint());
    }
    return lines;
}

std::optional<std::uint64_t> StoryLayerText::PresentTextMark() const {
    Engine::UI::TextMark mark;
    std::uint64_t onStage = 0;
    if (const auto* stage = characters.Get()) {
        for (const auto& [name, character] : stage->DisplayedCharacters()) {
            ++onStage;
            mark.Add(name).Add(character->CharacterName()).Add(character->ImpressionName());
        }
    }
    // The count closes the list of characters, setting it apart from the dialogue values that
    // follow.
    mark.Add(onStage);
    const DialogController* box = dialogs.Get() ? dialogs->VisibleDialog() : nullptr;
    const TextPrinter* printer = box ? box->printer.Get() : nullptr;
    const bool saying = printer != nullptr && !printer->TextToPrint().empty();
    mark.Add(saying);
    if (saying) {
        mark.Add(box->nameText.Get() ? std::string_view(box->nameText->Text()) : std::string_view());
        mark.Add(printer->TextToPrint());
    }
    return mark.Value();
}

} // namespace Corvella::Story
