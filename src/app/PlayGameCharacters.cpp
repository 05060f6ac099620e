/*
 * Builds two pieces of story interface in code and hangs them under a given root: a character
 * stage for the level screen and a tap hint for the farm. The stage lists the figure files at
 * setup and hands them to a selector, which calls back to have a chosen file turned into a
 * coloured box whose animation sets a wrapper component plays. The stage passes its lifecycle
 * events on and feeds a timer queue from each frame. In both pieces the enable event does nothing
 * until setup has made the inner object, so the order of calls in the two attach functions
 * matters.
 */
#include "app/PlayGameCharacters.h"

#include "app/CodeBuiltUi.h"
#include "app/GameStory.h"
#include "app/root/AM.h"
#include "framework/common/StringUtility.h"
#include "framework/core/TimerQueue.h"
#include "platform/animation/SkeletonData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchInput.h"
#include "player/profile/Player.h"
#include "story/characters/InGameCharacterSelectorComponent.h"
#include "story/characters/InGameCharactersVisualWrapperComponent.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/tutorials/idlehint/InVistaraHint.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>

namespace Corvella::App {

namespace {

using CodeBuiltUi::Box;

Engine::UI::TextLabel* Label(Engine::GameObject* parent, const std::string& text, Engine::Vector2 size) {
    return CodeBuiltUi::Label("Label", parent, text, 26, {0, 0}, size);
}

// Each character's colour; others are grey.
Engine::Color FigureColor(const std::string& name) {
    static const std::map<std::string, Engine::Color> colors{
        {"Bramwell", Engine::Color{0.36f, 0.62f, 0.33f, 1}},
        {"Mila", Engine::Color{0.91f, 0.66f, 0.49f, 1}},
        {"Otto", Engine::Color{0.42f, 0.55f, 0.8f, 1}},
    };
    const auto found = colors.find(name);
    return found == colors.end() ? Engine::Color{0.6f, 0.6f, 0.6f, 1} : found->second;
}

// A placed figure: its box, its label (the character's name, what a player reads of it) and its skeleton data.
// The animation it plays shows in the log, not on its label.
class ShapeFigure final : public Story::IInGameCharacterFigure {
public:
    ShapeFigure(std::string name, Engine::GameObject* object, Engine::UI::TextLabel* label,
                std::shared_ptr<const Engine::SkeletonData> data, std::shared_ptr<Logging::ILogger> logger)
        : name_(std::move(name)), object_(object), label_(label), data_(std::move(data)), logger_(std::move(logger)) {}

    // All of these must hold at the moment of the call: the box still exists and is active along
    // with its parents, the data is there and the label has not been destroyed.
    bool IsReadyToAnimate() const override {
        Engine::GameObject* object = object_.Get();
        return object != nullptr && object->ActiveInHierarchy() && data_ != nullptr && label_.Get() != nullptr;
    }
    // An unknown animation name, or a figure without data, gives no value rather than a length of
    // zero, so a caller can tell a missing animation from an instant one.
    std::optional<float> AnimationDuration(const std::string& name) const override {
        const Engine::SkeletonAnimationInfo* animation = data_ ? data_->FindAnimation(name) : nullptr;
        return animation ? std::optional<float>(animation->duration) : std::nullopt;
    }
    // Nothing moves on screen here and the second argument is ignored; a caller that needs to know
    // when the animation would end has to ask AnimationDuration.
    void PlayAnimation(const std::string& name, bool) override {
        if (logger_) {
            logger_->LogInformation("The in-level character {Name} plays {Animation}", name_, name);
        }
    }
    void Release() override {}
    void Remove() override {
        if (Engine::GameObject* object = object_.Get()) {
            Engine::Object::Destroy(object);
        }
    }

    const std::shared_ptr<const Engine::SkeletonData>& Data() const noexcept { return data_; }

private:
    std::string name_;
    Engine::ObjectPtr<Engine::GameObject> object_;
    Engine::ObjectPtr<Engine::UI::TextLabel> label_;
    std::shared_ptr<const Engine::SkeletonData> data_;
    std::shared_ptr<Logging::ILogger> logger_;
};

std::vector<std::string> NamesStartingWith(const Engine::SkeletonData& data, const std::string& prefix) {
    std::vector<std::string> names;
    for (const Engine::SkeletonAnimationInfo& animation : data.Animations()) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test: with "idle", a name like "idle_look" is taken and "look_idle" is not.
        if (animation.name.rfind(prefix, 0) == 0) {
            names.push_back(animation.name);
        }
    }
    return names;
}

// The stage beside the board: the selector follows the screen's showing; the figure's delays run on the
// screen's frames.
class InGameCharacterStage final : public Engine::Behaviour {
public:
    // Has to run before the stage is enabled for the first time, because OnEnable skips a selector
    // that does not exist yet.
    void Setup(InGameCharacterServices services) {
        services_ = std::move(services);
        std::vector<Story::InGameCharacterData_SO> characters;
        std::error_code error;
        // With the error code passed in, a folder that cannot be opened yields an empty range
        // instead of an exception, and the selector then starts with no characters.
        for (const auto& entry : std::filesystem::directory_iterator(services_.Figures, error)) {
            if (entry.path().extension() == ".json") {
                // The file name without its extension becomes the character's name and the whole
                // path becomes the reference that LoadFigure later receives: "Mila.json" gives the
                // name "Mila".
                characters.push_back({.characterName = entry.path().stem().string(), .prefab = entry.path().string()});
            }
        }
        // Directory iteration has no specified order; sorting by name gives the selector the same
        // list wherever the same files are present.
        std::sort(characters.begin(), characters.end(),
                  [](const auto& a, const auto& b) { return a.characterName < b.characterName; });
        Story::InGameCharacterSelectorComponent::Hooks hooks;
        hooks.KnownCharacters = services_.KnownCharacters;
        hooks.CheckCharacterDeveloped = services_.CheckCharacterDeveloped;
        // The hooks hold this checked pointer and not a bare this, so a hook called after the
        // stage is gone sees null and answers false or hands over no figure.
        Engine::ObjectPtr<InGameCharacterStage> self(this);
        hooks.HasAvatarParent = [self] { return self.Get() != nullptr; };
        hooks.LoadFigure = [self](const std::string& reference, auto done) {
            InGameCharacterStage* stage = self.Get();
            // The callback is run before the hook returns, and it is run with null as well when
            // the stage is gone or the file could not be read.
            done(stage ? stage->LoadFigure(reference) : nullptr);
        };
        selector_ = std::make_shared<Story::InGameCharacterSelectorComponent>(std::move(characters), std::move(hooks),
                                                                              services_.Random, services_.Logger);
        selector_->Awake();
    }

protected:
    void OnEnable() override {
        if (selector_) {
            selector_->OnEnable();
        }
    }
    void OnDisable() override {
        if (selector_) {
            selector_->OnDisable();
        }
    }
    void Update() override {
        // The frame time is a float in seconds and the queue counts in nanoseconds, so a frame of
        // 0.5 s advances it by 500,000,000. Delays move on nowhere else, so they stand still while
        // the stage gets no updates.
        timers_.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<float>(Engine::Time::DeltaTime())));
    }
    void OnDestroy() override {
        if (figure_) {
            figure_->OnDestroy();
        }
        figure_.reset();
        selector_.reset();
    }

private:
    std::shared_ptr<Story::IInGameCharacterFigure> LoadFigure(const std::string& reference) {
        std::shared_ptr<const Engine::SkeletonData> data;
        try {
            // Loading comes before any box is created, so an unreadable file leaves nothing new on
            // the screen and the current figure_ in place.
            data = Engine::SkeletonData::Load(reference);
        } catch (const std::exception& error) {
            if (services_.Logger) {
                services_.Logger->LogError("The in-level figure {Path} could not be read: {Error}", reference,
                                           std::string(error.what()));
            }
            return nullptr;
        }
        const std::string name = std::filesystem::path(reference).stem().string();
        Engine::GameObject* box = Box("InGameCharacter", GetGameObject(), {0, 1}, {150, -200}, {260, 70});
        box->AddComponent<Engine::UI::Image>()->SetColor(FigureColor(name));
        // The data is copied into the figure and not moved, because the animation sets below are
        // still read from it.
        auto figure = std::make_shared<ShapeFigure>(name, box, Label(box, name, {250, 60}), data, services_.Logger);

        // The wrapper being replaced is told that it ends before its last reference here is
        // dropped; the stage drives one wrapper at a time.
        if (figure_) {
            figure_->OnDestroy();
        }
        figure_ = std::make_shared<Story::InGameCharactersVisualWrapperComponent>(figure, services_.Random, timers_);
        figure_->Idles.Emotions = NamesStartingWith(*data, "idle");
        figure_->Idles.looped_ = true;
        figure_->Happy.Emotions = NamesStartingWith(*data, "happy");
        figure_->Sad.Emotions = NamesStartingWith(*data, "sad");
        figure_->Surprised.Emotions = NamesStartingWith(*data, "surprised");
        // The wrapper is a plain shared object and not a component added to the box, so its
        // start-up events are called by hand. They come after the sets are filled, so that it does
        // not start with empty ones.
        figure_->OnEnable();
        figure_->Start();
        return figure;
    }

    InGameCharacterServices services_;
    // Declared before figure_, so it is destroyed after the wrapper that was given it.
    ManualTimerQueue timers_;
    std::shared_ptr<Story::InGameCharacterSelectorComponent> selector_;
    std::shared_ptr<Story::InGameCharactersVisualWrapperComponent> figure_;
};

// The farm's idle hint, advanced by the frame's unscaled time.
class FarmIdleHint final : public Engine::Behaviour {
public:
    void Setup(std::shared_ptr<Story::IInVistaraHintHost> host, float idleSeconds, Engine::GameObject* hand) {
        hint_ = std::make_unique<Story::InVistaraHint>(std::move(host), std::chrono::duration<float>(idleSeconds));
        Engine::ObjectPtr<Engine::GameObject> handObject(hand);
        hint_->PlayHand.ShowEffect = [handObject] {
            if (Engine::GameObject* object = handObject.Get()) {
                object->SetActive(true);
            }
        };
        hint_->PlayHand.HideEffect = [handObject] {
            if (Engine::GameObject* object = handObject.Get()) {
                object->SetActive(false);
            }
        };
        // The component is added to an object that is already active, so its enable event can come
        // while hint_ is still empty and be skipped. This makes up for it; on an inactive object
        // the later event does the work.
        if (IsActiveAndEnabled()) {
            hint_->OnEnable();
        }
    }

protected:
    void OnEnable() override {
        if (hint_) {
            hint_->OnEnable();
        }
    }
    void OnDisable() override {
        if (hint_) {
            hint_->OnDisable();
        }
    }
    void Update() override {
        if (hint_) {
            hint_->Update(std::chrono::duration<float>(Engine::Time::UnscaledDeltaTime()));
        }
    }

private:
    std::unique_ptr<Story::InVistaraHint> hint_;
};

} // namespace

void AttachInGameCharacters(Engine::GameObject* screenRoot, InGameCharacterServices services) {
    if (screenRoot == nullptr) {
        return;
    }
    Engine::GameObject* stageObject = Engine::GameObject::Create("InGameCharacters", screenRoot);
    // Kept inactive while the stage is added and set up, so that the activation at the end brings
    // an OnEnable that finds the selector ready.
    stageObject->SetActive(false);
    stageObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    stageObject->AddComponent<InGameCharacterStage>()->Setup(std::move(services));
    stageObject->SetActive(true);
}

void AttachFarmIdleHint(Engine::GameObject* farmUiRoot, std::shared_ptr<Story::IInVistaraHintHost> host,
                        float idleSeconds) {
    if (farmUiRoot == nullptr || !host) {
        return;
    }
    Engine::GameObject* hintObject = Engine::GameObject::Create("InVistaraHint", farmUiRoot);
    hintObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    Engine::GameObject* hand = Box("Hand", hintObject, {0.5f, 0.5f}, {0, -120}, {360, 70});
    hand->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.85f, 0.6f, 1});
    Label(hand, "Tap a task to restore the farm", {350, 60});
    // Hidden before Setup runs, since Setup may enable the hint at once; from then on the hint's
    // two effects decide whether the hand shows.
    hand->SetActive(false);
    hintObject->AddComponent<FarmIdleHint>()->Setup(std::move(host), idleSeconds, hand);
}

} // namespace Corvella::App
