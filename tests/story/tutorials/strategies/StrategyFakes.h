/*
 * Stands in for the services a tutorial strategy calls and records what it did with them, so a
 * test can compare plain strings and lists. StrategyRig owns the fakes; Attach hands them to a
 * strategy and subscribes to its end event, after which the test starts the strategy. A popup
 * request runs the caller's callback with the shared overlay, sorting requests land in a list, and
 * delayed calls wait in a queue until RunDelayed. The rig has to stay in place and outlive the use
 * of its services, because they point back into it.
 */
#pragma once

// Fakes of what the strategies drive: an overlay that writes each call as a line ("text:Hello@-890",
// "arrow:Down+3@(0,0,0)", "dim:full", ...), a popup shower that shows it at once, a sorting registry and the
// delayed calls that a test runs by hand.

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/ITutorialPopupShower.h"
#include "story/tutorials/ITutorialSorting.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

// Uses stream formatting because it drops trailing zeros: 300.0f becomes "300" and -1.75f stays
// "-1.75", where std::to_string would give "300.000000". The expected strings in the tests rely on
// this.
inline std::string Format(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

class FakeOverlay final : public IWordGameLockalTutorialView {
public:
    void HideArrow() override { Note("arrow:off"); }
    void ShowArrow(float x, float y, float z, Direction direction, float offset) override {
        // Indexed by the numeric value of the enum without a range check, so the order has to
        // follow Direction and only values 0 to 4 are covered.
        static const char* const names[] = {"None", "Up", "Down", "Right", "Left"};
        Note(std::string("arrow:") + names[static_cast<int>(direction)] + "+" + Format(offset) + "@(" + Format(x) +
             "," + Format(y) + "," + Format(z) + ")");
    }
    void CalculateArrowPositionAutomatically(float, float, float) override { Note("arrow:auto"); }
    void SetTutorialInfo(bool showCircle, bool hideAll, bool showOnlyCircle) override {
        // hideAll wins over showCircle: (true, true, false) writes "dim:none", (true, false,
        // false) "dim:wheel" and (false, false, true) "dim:full+only".
        Note(std::string("dim:") +
             (hideAll      ? "none"
              : showCircle ? "wheel"
                           : "full") +
             (showOnlyCircle ? "+only" : ""));
    }
    // The line carries just the number of positions; the positions themselves go to `handPath`,
    // which a call that hides the hand overwrites too.
    void ShowHand(bool isOn, const std::vector<Engine::Vector3>& positions) override {
        Note(isOn ? "hand:on(" + std::to_string(positions.size()) + ")" : std::string("hand:off"));
        handPath = positions;
    }
    void TurnOnActionBlocker(bool isOn) override { Note(std::string("blocker:") + (isOn ? "on" : "off")); }
    void TurnOnScreenTriggerButton(bool isOn) override { Note(std::string("trigger:") + (isOn ? "on" : "off")); }
    void ShowXButton(bool show) override { Note(std::string("x:") + (show ? "on" : "off")); }
    void ShowNextButton(bool show) override { Note(std::string("next:") + (show ? "on" : "off")); }
    void SetTutorialTextInfo(const std::string& text, float y, TutorialTextAnchor anchor) override {
        Note("text:" + text + "@" + Format(y) + (anchor == TutorialTextAnchor::BottomCenter ? "/bottom" : ""));
        this->text = text;
    }
    void ChangeTextBlockStatus(bool isOn) override { Note(std::string("textbox:") + (isOn ? "on" : "off")); }
    Engine::Vector3 BoosterPosY() const override { return {0.0f, -4.0f, 0.0f}; }
    Engine::Vector3 RightButtonsPosX() const override { return {2.5f, 0.0f, 0.0f}; }
    // Leaves `boardBlocked` as it is, so a test can tell whether the strategy freed the board
    // itself.
    void HideOverlay(bool cancelled) override {
        Note(cancelled ? "hide:cancelled" : "hide");
        shown = false;
    }
    void ShowView() override {
        Note("show");
        shown = true;
    }
    void BlockBoard(bool block) override {
        Note(std::string("board:") + (block ? "blocked" : "free"));
        boardBlocked = block;
    }
    void PlayTextAppearAnimation() override { Note("text:appear"); }

    // Compares whole lines, not parts of them, and sees nothing that an earlier Take has removed.
    bool Saw(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    std::vector<Engine::Vector3> handPath;
    std::string text;
    bool shown = false;
    bool boardBlocked = false;

private:
    void Note(std::string line) { lines.push_back(std::move(line)); }
};

class FakePopups final : public ITutorialPopupShower {
public:
    explicit FakePopups(FakeOverlay& overlay) : overlay(overlay) {}
    // Calls back before returning, so the strategy has its overlay by the time the request is
    // over. The overlay is marked shown directly, without the "show" line that ShowView writes.
    void ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) override {
        shows.push_back(isTaskTutorial);
        overlay.shown = true;
        if (onShowing) {
            onShowing(&overlay);
        }
    }
    FakeOverlay& overlay;
    std::vector<bool> shows;
};

class FakeSorting final : public ITutorialSorting {
public:
    void SetLayer(const std::string& layer, std::int32_t order, const std::string& name) override {
        lifted.push_back(name + ">" + layer + ":" + std::to_string(order));
    }
    // Empties `lifted`, so that list holds what is lifted at the moment, while `restores` also
    // counts a restore with nothing to undo.
    void Restore() override {
        ++restores;
        lifted.clear();
    }
    std::vector<std::string> lifted;
    int restores = 0;
};

class RecordingLogger final : public Logging::ILogger {
public:
    // Reports every level as enabled, so a caller that asks first does not skip its message.
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LogLevel, Logging::EventId, const Logging::ILogState& state,
             const std::exception_ptr& exception) override {
        std::string message;
        state.FormatMessage(message, exception);
        messages.push_back(message);
    }
    bool Logged(const std::string& message) const {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    std::vector<std::string> messages;
};

// The services of one strategy, with its end events counted.
class StrategyRig {
public:
    TutorialStrategyServices Services(bool localized = false) {
        TutorialStrategyServices services;
        services.Popups = popups;
        services.Sorting = sorting;
        // Nothing runs here: the wait is noted in `delays` and the callback queued. The lambda
        // keeps a pointer to this rig.
        services.CallAfter = [this](float seconds, std::function<void()> callback) {
            delays.push_back(seconds);
            pending.push_back(std::move(callback));
        };
        if (localized) {
            // Translates a single key and returns the fallback for the rest, so a test can tell a
            // localised text from a default one. Without `localized` the function stays unset.
            services.Localized = [](const std::string& key, const std::string& fallback) {
                return key == "InGameTutorial.FirstStep" ? std::string("Find") : fallback;
            };
        }
        services.Logger = logger;
        return services;
    }

    void Attach(AInGameTutorialStrategy& strategy, bool localized = false) {
        strategy.SetServices(Services(localized));
        strategy.SetUISortingData({{.ObjectName = "tutorial", .sortingLayerName = "Tutorial", .layer = 5}});
        ended = strategy.TutorialEndedEvent().Subscribe([this](const std::string& name) { ends.push_back(name); });
    }

    // Runs the delayed calls asked for so far (and those they ask for).
    void RunDelayed() {
        while (!pending.empty()) {
            // The callback is moved out and its slot erased before it runs, because it may queue
            // another call and so reallocate the vector. Calls run in the order they were asked
            // for, whatever their delay: one of 2 seconds queued before one of 0.3 runs first.
            auto callback = std::move(pending.front());
            pending.erase(pending.begin());
            callback();
        }
    }

    FakeOverlay overlay;
    // Holds a reference to this rig's `overlay`, so a copy of the rig would still draw on the
    // overlay of the first one.
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>(overlay);
    std::shared_ptr<FakeSorting> sorting = std::make_shared<FakeSorting>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::vector<float> delays;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> ends;
    EventSubscription ended;
};

} // namespace Corvella::Story::Testing
