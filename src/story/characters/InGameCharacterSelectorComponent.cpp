/*
 * Chooses a character, looks up its figure reference by name and asks a hook to load it, then
 * keeps the placed figure until the next selection. Awake must come before OnEnable, because the
 * lookup reads the map that Awake builds. A load may finish late, so each selection takes a number
 * and the load callback discards a figure whose number is no longer current.
 */
#include "story/characters/InGameCharacterSelectorComponent.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Story {

// The result must equal a characterName in the data exactly, since SelectCharacter uses it as the
// map key.
std::string ToString(CharactersEnum character) {
    switch (character) {
    case CharactersEnum::Bramwell:
        return "Bramwell";
    case CharactersEnum::Mila:
        return "Mila";
    case CharactersEnum::Otto:
        return "Otto";
    }
    return {};
}

namespace {

// An empty string counts as blank, because all_of holds for an empty range. The unsigned char
// parameter keeps negative char values away from isspace, which is undefined for them.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

InGameCharacterSelectorComponent::InGameCharacterSelectorComponent(std::vector<InGameCharacterData_SO> characters,
                                                                   Hooks hooks, std::shared_ptr<IRandom> random,
                                                                   std::shared_ptr<Logging::ILogger> logger,
                                                                   bool charactersViewVisible)
    : charactersViewVisible_(charactersViewVisible), characters_(std::move(characters)), hooks_(std::move(hooks)),
      random_(std::move(random)), logger_(std::move(logger)) {}

void InGameCharacterSelectorComponent::Awake() {
    if (charactersViewVisible_) {
        GenerateInGameCharactersMap();
    }
}

void InGameCharacterSelectorComponent::OnEnable() {
    if (charactersViewVisible_) {
        SelectCharacter();
    }
}

void InGameCharacterSelectorComponent::OnDisable() {
    if (charactersViewVisible_ && currentAvatar_) {
        currentAvatar_->Release();
    }
}

void InGameCharacterSelectorComponent::GenerateInGameCharactersMap() {
    charactersMap_.clear();
    for (const InGameCharacterData_SO& character : characters_) {
        if (!IsBlank(character.characterName)) {
            // When two entries share a name, try_emplace keeps the first.
            charactersMap_.try_emplace(character.characterName, character.prefab);
        }
    }
}

CharactersEnum InGameCharacterSelectorComponent::ChooseCharacter() {
    std::optional<std::vector<std::string>> known;
    if (hooks_.KnownCharacters) {
        known = hooks_.KnownCharacters();
    }
    std::vector<CharactersEnum> developed;
    if (known && hooks_.CheckCharacterDeveloped) {
        for (const std::string& name : *known) {
            // A starting value for the hook to overwrite; it is used only when the hook returns
            // true.
            CharactersEnum type = CharactersEnum::Bramwell;
            if (hooks_.CheckCharacterDeveloped(name, type)) {
                developed.push_back(type);
            }
        }
    }
    // Missing hooks, no player record, no developed character and no random source all end here.
    if (developed.empty() || !random_) {
        return CharactersEnum::Bramwell;
    }
    // A member found under two names is listed twice: with Mila, Mila, Otto, Mila is drawn two
    // times in three.
    return developed[static_cast<std::size_t>(random_->Next(static_cast<std::int32_t>(developed.size())))];
}

void InGameCharacterSelectorComponent::RemoveCurrentAvatar() {
    if (std::shared_ptr<IInGameCharacterFigure> earlier = std::exchange(currentAvatar_, nullptr)) {
        earlier->Release();
        earlier->Remove();
    }
}

void InGameCharacterSelectorComponent::SelectCharacter() {
    // Taken before the early returns, so even a selection that loads nothing makes earlier loads
    // stale. If selection 1 is still loading when selection 2 begins, its callback compares 2 with
    // 1 and drops its figure.
    const std::uint64_t selection = ++selection_;
    // The figure of an earlier showing goes first, so that the screen only ever holds one.
    RemoveCurrentAvatar();
    if (!hooks_.HasAvatarParent || !hooks_.HasAvatarParent() || !hooks_.LoadFigure) {
        return;
    }
    const std::string name = ToString(ChooseCharacter());
    const auto found = charactersMap_.find(name);
    if (found == charactersMap_.end()) {
        if (logger_) {
            logger_->LogWarning("No in-level figure for the character {Name}", name);
        }
        return;
    }
    // Weak, so that a pending load does not keep the component alive.
    std::weak_ptr<InGameCharacterSelectorComponent> weak = weak_from_this();
    hooks_.LoadFigure(found->second, [weak, selection](std::shared_ptr<IInGameCharacterFigure> figure) {
        if (!figure) {
            return;
        }
        std::shared_ptr<InGameCharacterSelectorComponent> self = weak.lock();
        if (!self || self->selection_ != selection) {
            // The hook has already placed this figure, so it must leave the screen as well as be
            // released.
            figure->Release();
            figure->Remove();
            return;
        }
        self->currentAvatar_ = std::move(figure);
    });
}

} // namespace Corvella::Story
