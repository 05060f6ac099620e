/*
 * Each override follows one path: it builds the placeholder command, then hands that command, the
 * call's name and the arguments to Rec. Rec writes them out through the Put overloads, appends the
 * text to the shared list and returns the command, so a compiler gets something to work with while
 * the test gets text to compare. The list grows in call order and nothing here clears it, so a
 * test that compiles twice with one factory sees both sets of calls. A new factory method needs
 * the same name and argument order in its Rec call, or the text misleads the tests.
 */
#pragma once

// A command factory of every family that records each call with its arguments ("ShowPopup(a, 1, 0)") and
// hands out the placeholder commands, so that compiler tests can read what the compiler asked for.

#include "story/PlaceholderCommandFactory.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

// One object stands in for all four families, so calls from different families land in a single
// list and their order relative to each other can be checked.
class RecordingCommandFactory final : public ISceneCommandFactory,
                                      public IPopupCommandFactory,
                                      public IFarmCommandFactory,
                                      public IEconomyCommandFactory {
public:
    // Oldest call first. The entries are finished text, so they stay valid after the arguments
    // they were made from are gone.
    std::vector<std::string> calls;

    // The empty check is needed because back() on an empty vector is undefined. An empty result
    // can only mean that nothing was recorded, since each entry holds at least a name and its
    // parentheses.
    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }

    // Scene and presentation.
    std::shared_ptr<ICommand> FadeCharacter(const std::string& n, const std::string& c, float a, float d) override {
        // The placeholder call is an argument of Rec, so it finishes before Rec's body runs; if it
        // throws, no entry is added. FadeCharacter("a", "b", 0.5f, 1.0f) records "FadeCharacter(a,
        // b, 0.5, 1)".
        return Rec(placeholders_.FadeCharacter(n, c, a, d), "FadeCharacter", n, c, a, d);
    }
    std::shared_ptr<ICommand> FadeNovel(bool in, float d) override {
        // Flags are written as digits and whole floats lose their fraction: FadeNovel(true, 2.0f)
        // gives "FadeNovel(1, 2)".
        return Rec(placeholders_.FadeNovel(in, d), "FadeNovel", in, d);
    }
    std::shared_ptr<ICommand> FadeDialog(bool in, float d) override {
        return Rec(placeholders_.FadeDialog(in, d), "FadeDialog", in, d);
    }
    std::shared_ptr<ICommand> ShowCharacter(const std::string& c, const std::string& i, float x, float y, float s,
                                            float d, bool fx, bool fy) override {
        // The arguments are listed twice, once for the placeholder and once for the text. Both
        // lists must keep the order of the signature, for example "ShowCharacter(mila, happy, 1,
        // 2, 1, 0.5, 1, 0)" for flipping x but not y.
        return Rec(placeholders_.ShowCharacter(c, i, x, y, s, d, fx, fy), "ShowCharacter", c, i, x, y, s, d, fx, fy);
    }
    std::shared_ptr<ICommand> ShowCharacterShort(const std::string& c, const std::string& i, float d,
                                                 bool right) override {
        return Rec(placeholders_.ShowCharacterShort(c, i, d, right), "ShowCharacterShort", c, i, d, right);
    }
    std::shared_ptr<ICommand> RemoveCharacter(const std::string& c) override {
        return Rec(placeholders_.RemoveCharacter(c), "RemoveCharacter", c);
    }
    std::shared_ptr<ICommand> RemoveAllCharacters(bool a, bool p) override {
        return Rec(placeholders_.RemoveAllCharacters(a, p), "RemoveAllCharacters", a, p);
    }
    std::shared_ptr<ICommand> Say(const std::string& c, const std::string& t) override {
        // Text goes in without quotes or escapes, so Say("a", "b, c") records "Say(a, b, c)",
        // which reads like three arguments. An expected string has to be written the same way.
        return Rec(placeholders_.Say(c, t), "Say", c, t);
    }
    std::shared_ptr<ICommand> ImpressionChar(const std::string& c, const std::string& i, float d, bool fx,
                                             bool fy) override {
        return Rec(placeholders_.ImpressionChar(c, i, d, fx, fy), "ImpressionChar", c, i, d, fx, fy);
    }
    std::shared_ptr<ICommand> MoveCharacterZ(const std::string& c, bool front) override {
        return Rec(placeholders_.MoveCharacterZ(c, front), "MoveCharacterZ", c, front);
    }
    std::shared_ptr<ICommand> TranBGOnOff(bool show) override {
        return Rec(placeholders_.TranBGOnOff(show), "TranBGOnOff", show);
    }
    std::shared_ptr<ICommand> ShowCurtains(bool on) override {
        return Rec(placeholders_.ShowCurtains(on), "ShowCurtains", on);
    }

    // Popups.
    std::shared_ptr<ICommand> ShowConfirmationPopup(const std::string& b) override {
        return Rec(placeholders_.ShowConfirmationPopup(b), "ShowConfirmationPopup", b);
    }
    std::shared_ptr<ICommand> UserVariablePopup(const std::string& v, const std::string& h,
                                                const std::string& b) override {
        return Rec(placeholders_.UserVariablePopup(v, h, b), "UserVariablePopup", v, h, b);
    }
    std::shared_ptr<ICommand> ShowUserChoicePopup(const std::string& v, const std::string& q, const std::string& o1,
                                                  const std::string& t1, const std::string& o2,
                                                  const std::string& t2) override {
        // An empty string still keeps its place between separators: with an empty t1 the text is
        // "ShowUserChoicePopup(v, Q, a, , b, B)".
        return Rec(placeholders_.ShowUserChoicePopup(v, q, o1, t1, o2, t2), "ShowUserChoicePopup", v, q, o1, t1, o2,
                   t2);
    }
    std::shared_ptr<ICommand> Message(const std::string& h, const std::string& t, const std::string& b,
                                      std::int32_t coins) override {
        return Rec(placeholders_.Message(h, t, b, coins), "Message", h, t, b, coins);
    }
    std::shared_ptr<ICommand> TaskComplete(bool onPop) override {
        return Rec(placeholders_.TaskComplete(onPop), "TaskComplete", onPop);
    }
    std::shared_ptr<ICommand> ShowPopup(const std::string& n, bool show, bool skippable) override {
        return Rec(placeholders_.ShowPopup(n, show, skippable), "ShowPopup", n, show, skippable);
    }
    std::shared_ptr<ICommand> ShowRateUsPopup(bool force, bool skippable) override {
        return Rec(placeholders_.ShowRateUsPopup(force, skippable), "ShowRateUsPopup", force, skippable);
    }
    std::shared_ptr<ICommand> AchivementPopup(const std::string& id) override {
        return Rec(placeholders_.AchivementPopup(id), "AchivementPopup", id);
    }
    std::shared_ptr<ICommand> ShowInApp(std::int32_t id, bool skippable, bool close) override {
        return Rec(placeholders_.ShowInApp(id, skippable, close), "ShowInApp", id, skippable, close);
    }
    std::shared_ptr<ICommand> OpenNotificationsSystemSettings() override {
        // With no arguments the pack is empty and the entry is just the name with "()" after it.
        return Rec(placeholders_.OpenNotificationsSystemSettings(), "OpenNotificationsSystemSettings");
    }

    // Farm, camera, tasks and tutorials.
    std::shared_ptr<ICommand> MoveToLocation(const std::string& l) override {
        // Both overloads record the same name and differ only in their argument count:
        // "MoveToLocation(barn)" here, "MoveToLocation(barn, 1, 2)" for the one with a zoom range.
        return Rec(placeholders_.MoveToLocation(l), "MoveToLocation", l);
    }
    std::shared_ptr<ICommand> MoveToLocation(const std::string& l, float zMin, float zMax) override {
        return Rec(placeholders_.MoveToLocation(l, zMin, zMax), "MoveToLocation", l, zMin, zMax);
    }
    std::shared_ptr<ICommand> CustomMoveToLocation(const std::string& l, float zMin, float zMax, bool own, float speed,
                                                   ZoomMovementMode zoom, Engine::Ease pan) override {
        // The two enums are recorded by number, as a scoped enum cannot be streamed directly. The
        // expected text therefore depends on the enumerators' values and changes if they are
        // renumbered.
        return Rec(placeholders_.CustomMoveToLocation(l, zMin, zMax, own, speed, zoom, pan), "CustomMoveToLocation", l,
                   zMin, zMax, own, speed, static_cast<int>(zoom), static_cast<int>(pan));
    }
    std::shared_ptr<ICommand> RollCamera(float x, float y, float z) override {
        return Rec(placeholders_.RollCamera(x, y, z), "RollCamera", x, y, z);
    }
    std::shared_ptr<ICommand> SetPinch(bool e) override { return Rec(placeholders_.SetPinch(e), "SetPinch", e); }
    std::shared_ptr<ICommand> Fade(float d, bool out) override {
        return Rec(placeholders_.Fade(d, out), "Fade", d, out);
    }
    std::shared_ptr<ICommand> FadeText(const std::string& t) override {
        return Rec(placeholders_.FadeText(t), "FadeText", t);
    }
    std::shared_ptr<ICommand> EnableLocationFade(const std::string& l, bool s, bool e) override {
        return Rec(placeholders_.EnableLocationFade(l, s, e), "EnableLocationFade", l, s, e);
    }
    std::shared_ptr<ICommand> LoadScene(const std::string& s) override {
        return Rec(placeholders_.LoadScene(s), "LoadScene", s);
    }
    std::shared_ptr<ICommand> PlaceObject(const std::string& o, float x, float y, std::int32_t layer) override {
        return Rec(placeholders_.PlaceObject(o, x, y, layer), "PlaceObject", o, x, y, layer);
    }
    std::shared_ptr<ICommand> PlaceObjectAtLocation(const std::string& o, const std::string& l,
                                                    std::int32_t layer) override {
        return Rec(placeholders_.PlaceObjectAtLocation(o, l, layer), "PlaceObjectAtLocation", o, l, layer);
    }
    std::shared_ptr<ICommand> ChangeObjectState(const std::string& o, std::int32_t s, float d) override {
        return Rec(placeholders_.ChangeObjectState(o, s, d), "ChangeObjectState", o, s, d);
    }
    std::shared_ptr<ICommand> ChangeObjectStateByName(const std::string& o, const std::string& s, float d) override {
        return Rec(placeholders_.ChangeObjectStateByName(o, s, d), "ChangeObjectStateByName", o, s, d);
    }
    std::shared_ptr<ICommand> FixRemove(const std::string& o, const std::string& i, float x, float y, float s,
                                        bool remove) override {
        return Rec(placeholders_.FixRemove(o, i, x, y, s, remove), "FixRemove", o, i, x, y, s, remove);
    }
    std::shared_ptr<ICommand> UpdateFakes(const std::string& l) override {
        return Rec(placeholders_.UpdateFakes(l), "UpdateFakes", l);
    }
    std::shared_ptr<ICommand> SetVistaraAvailability(const std::optional<std::string>& f,
                                                     const std::optional<std::string>& l,
                                                     const std::optional<std::string>& sl) override {
        // The placeholder receives the optionals themselves; only the text goes through Opt. The
        // strings Opt returns are temporaries that live until the whole call ends, so Rec may hold
        // references to them. With only l set to "x" the entry is "SetVistaraAvailability(null, x,
        // null)".
        return Rec(placeholders_.SetVistaraAvailability(f, l, sl), "SetVistaraAvailability", Opt(f), Opt(l), Opt(sl));
    }
    std::shared_ptr<ICommand> AddTask(const std::string& g, const std::string& t) override {
        return Rec(placeholders_.AddTask(g, t), "AddTask", g, t);
    }
    std::shared_ptr<ICommand> NextBatch(std::int32_t b) override {
        return Rec(placeholders_.NextBatch(b), "NextBatch", b);
    }
    std::shared_ptr<ICommand> CheckForNextTasks() override {
        return Rec(placeholders_.CheckForNextTasks(), "CheckForNextTasks");
    }
    std::shared_ptr<ICommand> FarmComplete(const std::string& f) override {
        return Rec(placeholders_.FarmComplete(f), "FarmComplete", f);
    }
    std::shared_ptr<ICommand> RunPreparedTask(const std::string& t, bool wait) override {
        return Rec(placeholders_.RunPreparedTask(t, wait), "RunPreparedTask", t, wait);
    }
    std::shared_ptr<ICommand> MoveToTaskGroup(std::int32_t id) override {
        return Rec(placeholders_.MoveToTaskGroup(id), "MoveToTaskGroup", id);
    }
    std::shared_ptr<ICommand> MoveToTask(std::int32_t id) override {
        return Rec(placeholders_.MoveToTask(id), "MoveToTask", id);
    }
    std::shared_ptr<ICommand> RunTutorial(const std::string& t, bool force) override {
        return Rec(placeholders_.RunTutorial(t, force), "RunTutorial", t, force);
    }
    std::shared_ptr<ICommand> RunInGameTutorial(const std::string& t) override {
        return Rec(placeholders_.RunInGameTutorial(t), "RunInGameTutorial", t);
    }
    std::shared_ptr<ICommand> SkipInitialTutorial(const std::string& n) override {
        return Rec(placeholders_.SkipInitialTutorial(n), "SkipInitialTutorial", n);
    }
    std::shared_ptr<ICommand> MoveToFarm(const std::string& f) override {
        return Rec(placeholders_.MoveToFarm(f), "MoveToFarm", f);
    }

    // Player, economy and game.
    std::shared_ptr<ICommand> AddCoins(std::int32_t a) override {
        return Rec(placeholders_.AddCoins(a), "AddCoins", a);
    }
    std::shared_ptr<ICommand> AddShovels(std::int32_t a) override {
        return Rec(placeholders_.AddShovels(a), "AddShovels", a);
    }
    std::shared_ptr<ICommand> AddSku(Tillora::SkuId sku, std::int64_t a) override {
        // The sku is written as its number, while the amount stays a 64-bit integer and is printed
        // in full.
        return Rec(placeholders_.AddSku(sku, a), "AddSku", static_cast<int>(sku), a);
    }
    std::shared_ptr<ICommand> ReduceSku(Tillora::SkuId sku, std::int64_t a, std::int64_t min, bool send) override {
        return Rec(placeholders_.ReduceSku(sku, a, min, send), "ReduceSku", static_cast<int>(sku), a, min, send);
    }
    std::shared_ptr<ICommand> AddLives(std::int32_t a, bool unlimited) override {
        return Rec(placeholders_.AddLives(a, unlimited), "AddLives", a, unlimited);
    }
    std::shared_ptr<ICommand> SetLevel(std::int32_t l) override {
        return Rec(placeholders_.SetLevel(l), "SetLevel", l);
    }
    std::shared_ptr<ICommand> SetDiffGroup(const std::string& g) override {
        return Rec(placeholders_.SetDiffGroup(g), "SetDiffGroup", g);
    }
    std::shared_ptr<ICommand> PlayGame(bool c) override { return Rec(placeholders_.PlayGame(c), "PlayGame", c); }
    std::shared_ptr<ICommand> SaveAndPushToCloud() override {
        return Rec(placeholders_.SaveAndPushToCloud(), "SaveAndPushToCloud");
    }
    std::shared_ptr<ICommand> SetStoryActive(bool a) override {
        return Rec(placeholders_.SetStoryActive(a), "SetStoryActive", a);
    }

private:
    // Keeps an absent value apart from an empty one: no value gives "null", an empty string gives
    // nothing between the separators. A present string that itself reads "null" looks the same as
    // an absent one.
    static std::string Opt(const std::optional<std::string>& value) { return value ? *value : std::string("null"); }

    // Put is chosen by argument type. This overload and the template both match a string exactly,
    // and the non-template one wins, which also avoids copying the string.
    static void Put(std::ostringstream& out, const std::string& value) { out << value; }
    static void Put(std::ostringstream& out, const char* value) { out << value; }
    // Picks the digit itself, so the text does not depend on the stream's boolalpha setting.
    static void Put(std::ostringstream& out, bool value) { out << (value ? 1 : 0); }
    // Only float arguments come here; a double would match the template exactly and miss the NaN
    // spelling.
    static void Put(std::ostringstream& out, float value) {
        // Standard libraries spell a streamed NaN differently, "nan" or "-nan" for instance, so
        // one fixed spelling keeps the expected text the same on each platform.
        if (std::isnan(value)) {
            out << "NaN";
        } else {
            // The stream's default of six significant digits applies: 0.1f reads "0.1", but
            // 1234567.0f reads "1.23457e+06", so close large values can record the same text.
            out << value;
        }
    }
    // Takes the integers at their own type. Without it an int would convert equally well to bool
    // or float and the call would be ambiguous.
    template <typename T> static void Put(std::ostringstream& out, T value) { out << value; }

    // Takes the finished command along with the values that made it. The arguments are bound by
    // reference and only read, so nothing is copied until it is written to the stream.
    template <typename... Args>
    std::shared_ptr<ICommand> Rec(std::shared_ptr<ICommand> command, const char* name, const Args&... args) {
        std::ostringstream out;
        out << name << "(";
        // The fold below runs from left to right, and each step writes a separator, then the
        // value, then clears this flag. For "a", true, false the separators are "", ", " and ", ",
        // which gives "a, 1, 0" with no comma at either end.
        bool first = true;
        ((out << (first ? "" : ", "), Put(out, args), first = false), ...);
        out << ")";
        // Appended only once the text is closed, so the list never holds half an entry.
        calls.push_back(out.str());
        // Handed back unchanged, so recording does not alter what the caller builds from it.
        return command;
    }

    // Shared by every override and held by value, so it lives exactly as long as the recorder.
    PlaceholderCommandFactory placeholders_;
};

} // namespace Corvella::Story::Testing
