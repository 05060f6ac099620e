#pragma once

// The game's executable run as a player would run it in a terminal: its standard input takes typed lines, its
// standard output is read screen by screen ("----" opens each). Its standard error goes to a temporary file whose
// end (and a sanitizer's first report) is shown, with how the process ended, when a wait fails. The process is
// ended with the test.
//
// Unless told to show the player's screen (`LayerNames::AsPlayersSee`), the game opens each window over the
// screen with its object's name ("--layer-names"), which is what the session tests tell screens apart by. Unless
// the arguments name an ad fill, the ad SDK fills nothing ("--ads-fill none"): no banner lies over the screens
// the tests read and draw (the ads' own tests ask for "--ads-fill house"); and unless they name it, no house banner
// or house video fills in either ("--house-ads off"; the house ads' tests ask for "--house-ads on").
//
// With TILLORA_SESSION_TIMING naming a file, each game appends to it where its session's time went, one line
// per step, headed by the test's name: the start-up to the first screen, each wait (how long, and whether the
// awaited screen or the patience ended it), each line typed (at its time since the launch), each watch, and at
// the end the game's lifetime, its own CPU time and the number of problem lines ("! ") it wrote.

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App::Testing {

class GameProcess {
public:
    // The build's pace, which the sessions' waits scale with: 60 s, or the seconds of TILLORA_TEST_PATIENCE (the
    // thread sanitizer's build draws a window many times slower).
    static inline const std::chrono::seconds Patience = [] {
        const char* text = std::getenv("TILLORA_TEST_PATIENCE");
        const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
        return std::chrono::seconds(seconds > 0 ? seconds : 60);
    }();
    // How long a screen may take to come before the wait gives up: a guard against a hang, not a measure. A
    // loaded machine may hold the game up for tens of seconds (a save written through to a busy disk), which a
    // session rides out.
    static inline const std::chrono::seconds GiveUp = 2 * Patience;

    // How long a wait gives a new screen before it takes the one on display, handed out before, as it stands.
    static constexpr std::chrono::milliseconds OnDisplay{1000};

    enum class LayerNames { Shown, AsPlayersSee };

    explicit GameProcess(const std::vector<std::string>& arguments, LayerNames names = LayerNames::Shown) {
        std::vector<std::string> args{TILLORA_EXECUTABLE};
        if (names == LayerNames::Shown) {
            args.emplace_back("--layer-names");
        }
        if (std::find(arguments.begin(), arguments.end(), "--ads-fill") == arguments.end()) {
            args.insert(args.end(), {"--ads-fill", "none"});
        }
        if (std::find(arguments.begin(), arguments.end(), "--house-ads") == arguments.end()) {
            args.insert(args.end(), {"--house-ads", "off"});
        }
        args.insert(args.end(), arguments.begin(), arguments.end());
        Start(std::move(args));
    }
    // Another program in the game's place, run with exactly these arguments (the first one names it): a stand-in
    // that writes screens as the game does, for the helpers' own tests.
    struct Program {
        std::vector<std::string> arguments;
    };
    explicit GameProcess(Program program) { Start(std::move(program.arguments)); }
    ~GameProcess() {
        if (input_ >= 0) {
            close(input_);
        }
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) {
            close(output_);
        }
        if (!errors_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(errors_, ignored);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    static constexpr const char* BubbleGiftTipText = "Open your gift later or now\n";
    // The bubble gift's tip waits for the test to answer it.
    void KeepBubbleGiftTip() { keepBubbleGiftTip_ = true; }

    // Types a line.
    void Type(const std::string& line) {
        typed_ = line;
        typedLineAt_ = text_.size();
        Send(line);
    }
    void Send(const std::string& line) {
        Note("type", started_, line + " @" + std::to_string(text_.size()));
        const std::string text = line + "\n";
        ASSERT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The first screen from now on that satisfies `wanted` (the screens before it are skipped), or the screen on
    // display, handed out before, once no new one has come for OnDisplay; empty, with a test failure naming
    // `what`, when none comes.
    std::string WaitForScreen(const std::string& what, const std::function<bool(const std::string&)>& wanted) {
        return Await(what, wanted, GiveUp, true);
    }
    // A new screen within `time` that satisfies `wanted`, where none is an answer, not a failure: empty then (the
    // screens read meanwhile are kept for the next wait).
    std::string WaitForScreenWithin(std::chrono::milliseconds time,
                                    const std::function<bool(const std::string&)>& wanted) {
        return Await("a screen within " + std::to_string(time.count()) + " ms", wanted, time, false);
    }
    std::string WaitForText(const std::string& text) {
        return WaitForScreen('"' + text + '"',
                             [&text](const std::string& screen) { return screen.find(text) != std::string::npos; });
    }

    // Types "quit" and waits for the process to end; its exit code.
    int Quit() {
        Type("quit");
        return EndInput();
    }
    // Ends the typed input and waits for the process to end; its exit code.
    int EndInput() {
        close(input_);
        input_ = -1;
        return WaitForExit();
    }
    // Waits for the process to end by itself; its exit code.
    int WaitForExit() {
        const auto begun = std::chrono::steady_clock::now();
        while (ReadMore(static_cast<int>(std::chrono::milliseconds(GiveUp).count()))) {
        }
        Note("exit", begun, "output ended");
        int status = 0;
        Reap(status, 0);
        exited_ = true;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != 0) {
            // Shown in the test's log, whether or not the test expects the failure.
            std::cerr << "the game ended with " << code << Errors() << '\n';
        }
        return code;
    }

    // The popups the game puts in a session's way at moments the sessions do not wait for are answered as a player
    // would answer them, and a screen they cover is never handed to a wait: the first start's no-ads tooltip
    // ("Go to store", after the farm's welcome story) with the store it opens after it ("Close") and the store's
    // starter offer that store's close brings ("Close"), and the daily bonus's popup, after the first won level
    // or at a new day's start ("Tap to collect"; it closes itself after). A session that reads one of them switches
    // its answer off before its first wait.
    void AnswerNoAdsTooltip(bool on) { tooltip_.on = on; }
    void AnswerDailyBonus(bool on) { daily_.on = on; }
    // The multiple promotion that opens on the way back to the lobby after every second won level of a run: closed
    // unless the session asks to meet it.
    void AnswerPromotion(bool on) { promotion_.on = on; }
    // The level rush's (given to every player): its tip over a timed level ("Beat the clock for a reward!", its
    // "OK" starts the clock), the completion popup back in the farm after a paid level ("Collect"; it also closes
    // by itself), the main popup after a stage's unlock ("X") and the time-is-up popup ("Give up", which ends the
    // rush as a player who lets the time go does). The rush's own sessions switch it off to read them.
    void AnswerLevelRush(bool on) {
        rushTip_.on = on;
        rushComplete_.on = on;
        rushMain_.on = on;
        rushTimeIsUp_.on = on;
    }
    // The daily chase's lobby tooltip, once a UTC day on the way back to the farm after its lobby tutorial was
    // shown (a player past the chase's level gate): closed by its "X" unless the session asks to meet it.
    void AnswerDailyChase(bool on) { dailyChase_.on = on; }
    // The rolling puzzle's popup, which opens by itself at a start once the player has won two levels (and an hour
    // after its last opening): closed ("Close") unless the session asks to meet it.
    void AnswerRollingPuzzle(bool on) { rollingPuzzle_.on = on; }
    bool AnsweredRollingPuzzle() const noexcept { return rollingPuzzle_.answers > 0; }
    // The rolling in-app challenge's messages (its start at a start after the first, its progress after won levels,
    // its reward or time-up once it has ended): each closed with its "OK" unless the session asks to meet them.
    void AnswerRollingInappsChallenge(bool on) { rollingChallenge_.on = on; }
    bool AnsweredRollingInappsChallenge() const noexcept { return rollingChallenge_.answers > 0; }
    // The piggy bank's popup, which opens by itself over a quiet lobby (its intro at the start or on the way back,
    // and a piggy that became full on the way back): closed with its "X" unless the session reads it. Never over a
    // story or a tutorial: that would be the game's fault, left for the waits to find.
    void AnswerPiggyBank(bool on) { piggy_.on = on; }
    // The three-parted promotion ("One plus two", the X-parted popup, or the default popup of a Default campaign)
    // that the level flow opens from the fourth won level on, ahead of the level-completed popup or on the way back
    // to the farm: closed unless the session asks to meet it.
    void AnswerThreePartedPromotion(bool on) { threeParted_.on = on; }
    // Whether the daily bonus's popup was answered in this game (it paid the day's reward).
    bool AnsweredDailyBonus() const noexcept { return daily_.answers > 0; }
    // The saga button's unlock, which plays over the lobby on the way back from a won level once the saga's trial has
    // opened (from main level 3, a minute after the first start) until a saga level is played from its map: the
    // button pressed once its tooltip shows, and the map it opens (with its tutorial) left by "Exit", or the lock
    // screen it opens where the trial's levels are not open (after a subscription) by "Close". The saga's own sessions
    // switch it off to read them.
    void AnswerSagaUnlock(bool on) { sagaUnlock_.on = on; }
    bool AnsweredSagaUnlock() const noexcept { return sagaUnlock_.answers > 0; }

    // Reads what the game shows for that long (or until its output ends), waiting for nothing in particular.
    void Watch(std::chrono::milliseconds time) {
        const auto begun = std::chrono::steady_clock::now();
        const auto end = begun + time;
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadMore(static_cast<int>(left.count()))) {
                Note("watch", begun, std::to_string(time.count()) + " ms asked");
                return;
            }
        }
    }

    // Ends the game at once, as a power cut or the system's task killer does (SIGKILL: nothing of the game's own
    // runs after it), and reaps it.
    void Kill() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            int status = 0;
            Reap(status, 0);
            exited_ = true;
        }
    }

    // The most memory the game held resident at once, in KiB, by the system's own accounting of the reaped
    // process (`ru_maxrss`); none before the game has ended.
    std::optional<long> PeakResidentKiB() const { return peakResidentKiB_; }

    const std::string& Output() const { return text_; }
    // The end of what the game wrote to its standard error so far (empty when nothing), headed for a message. A
    // sanitizer's first report is shown from its start as well when the end does not hold it: its stacks come
    // first, and a long list of threads after them would push them out of the end.
    std::string Errors() const {
        std::ifstream in(errors_, std::ios::binary);
        const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (errors.empty()) {
            return {};
        }
        constexpr std::size_t EndBytes = 4000;
        constexpr std::size_t ReportBytes = 12000;
        const std::size_t end = errors.size() > EndBytes ? errors.size() - EndBytes : 0;
        std::string shown;
        std::size_t report = std::string::npos;
        for (const char* opening :
             {"WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
            report = std::min(report, errors.find(opening));
        }
        if (report < end) {
            shown = "\nits standard error holds a sanitizer report:\n" + errors.substr(report, ReportBytes) + "\n(...)";
        }
        return shown + "\nits standard error ended with:\n" + errors.substr(end);
    }

private:
    // Runs `args` (the first one names the program) with its standard input and output on the pipes.
    void Start(std::vector<std::string> args) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::string errors = (std::filesystem::temp_directory_path() / "tillora_game_stderr_XXXXXX").string();
        if (const int file = mkstemp(errors.data()); file >= 0) {
            close(file);
            errors_ = errors;
        }
        const pid_t parent = getpid();
        started_ = std::chrono::steady_clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) {
                _exit(1);
            }
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int errors = errors_.empty() ? open("/dev/null", O_WRONLY) : open(errors_.c_str(), O_WRONLY);
            dup2(errors, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }

    // The first screen from now on that satisfies `wanted`, waited for up to `patience`; empty when none came
    // (a test failure naming `what` when `failing`).
    std::string Await(const std::string& what, const std::function<bool(const std::string&)>& wanted,
                      std::chrono::milliseconds patience, bool failing) {
        const auto begun = std::chrono::steady_clock::now();
        const auto end = begun + patience;
        const std::size_t had = text_.size();
        // Each screen is offered with where it begins in the output (see AnswerEachShowingOnce).
        const auto offered = [&](const std::string& screen, std::size_t at) {
            screenAt_ = at;
            screenComplete_ = at + 5 + screen.size() < text_.size();
            return !Answered(screen) && wanted(screen);
        };
        const auto found = [&](std::string screen) {
            Note("wait", begun, (text_.size() == had ? "ready " : "screen ") + what);
            return screen;
        };
        while (true) {
            // The screen handed out last was the last one written, as it stood then: what came after it without a
            // new screen belongs to it. It is the rest of a screen read while the game still wrote it (a loaded
            // machine splits a screen over several reads), or a line the front end refused (a "! " problem line,
            // written below the screen it was typed on, the only answer that press gets). Either way the screen is
            // tried again as it stands now.
            if (lastStart_ != std::string::npos && scanned_ < text_.size() &&
                text_.compare(scanned_, 5, "----\n") != 0) {
                const std::size_t next = text_.find("----\n", scanned_);
                const std::string screen =
                    text_.substr(lastStart_ + 5, next == std::string::npos ? next : next - lastStart_ - 5);
                if (offered(screen, lastStart_)) {
                    scanned_ = next == std::string::npos ? text_.size() : next;
                    return found(screen);
                }
            }
            // A full wait: the screen on display was handed out before and nothing new has come for a second: it
            // is taken as it stands (the clocks on it tick without writing a new screen, so a wait for what it
            // shows now would wait for nothing).
            if (const std::size_t shown = text_.rfind("----\n");
                failing && shown != std::string::npos && shown < scanned_ &&
                std::chrono::steady_clock::now() - begun >= OnDisplay) {
                const std::string screen = text_.substr(shown + 5);
                if (offered(screen, shown)) {
                    scanned_ = text_.size();
                    lastStart_ = shown;
                    return found(screen);
                }
            }
            // Screens are complete once the next one has begun; the last one is tried as it stands.
            std::size_t start = text_.find("----\n", scanned_);
            while (start != std::string::npos) {
                const std::size_t next = text_.find("----\n", start + 5);
                const std::string screen = text_.substr(start + 5, next == std::string::npos ? next : next - start - 5);
                if (offered(screen, start)) {
                    scanned_ = next == std::string::npos ? text_.size() : next;
                    lastStart_ = next == std::string::npos ? start : std::string::npos;
                    return found(screen);
                }
                if (next == std::string::npos) {
                    break;
                }
                start = next;
                scanned_ = next;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            // The last screen is tried again now and then while nothing new comes: a wait may hang on more than
            // the screen (the save file a screen leads to, written after its last frame).
            const int slice = static_cast<int>(std::min<long long>(left.count(), 250));
            const Read read = left.count() <= 0 ? Read::Ended : ReadSome(slice);
            if (read == Read::Nothing && left.count() > slice) {
                continue;
            }
            if (read != Read::Text) {
                Note("wait", begun, "timeout " + what);
                if (failing) {
                    ADD_FAILURE() << "no screen with " << what << "; the output ended with:\n"
                                  << text_.substr(text_.size() > 2000 ? text_.size() - 2000 : 0) << Ending();
                }
                return {};
            }
        }
    }
    // One of the popups answered by the session (see AnswerNoAdsTooltip): whether it covers the screen, and its
    // button typed when it shows it, once, and again when the popup is still there a while later.
    struct Interruption {
        bool on = true;
        bool typed = false;
        std::chrono::steady_clock::time_point at{};
        // How much output there was when it was typed, or where the screen that showed it gone begins
        // (AnswerEachShowingOnce).
        std::size_t typedAtText = 0;
        int answers = 0;
    };
    bool Answer(Interruption& popup, bool covers, bool ready, const char* press) {
        if (!popup.on || !covers) {
            popup.typed = false;
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (ready && (!popup.typed || now - popup.at > std::chrono::seconds(3))) {
            Send(press);
            popup.answers += popup.typed ? 0 : 1;
            popup.typed = true;
            popup.at = now;
            answeredAt_ = now;
        }
        return true;
    }
    // The number of the first button `label` after `marker` on the screen, as the game numbers it ("17" for a line
    // "[17] Close"); `label` itself when there is none. A popup's own button is pressed so when another window on
    // the screen (a debug console) has a button of the same label.
    static std::string ButtonAfter(const std::string& screen, const std::string& marker, const std::string& label) {
        const std::size_t from = screen.find(marker);
        const std::size_t at = from == std::string::npos ? from : screen.find("] " + label + "\n", from);
        const std::size_t open = at == std::string::npos ? at : screen.rfind('[', at);
        if (open == std::string::npos || (open > 0 && screen[open - 1] != ' ' && screen[open - 1] != '\n')) {
            return label;
        }
        return screen.substr(open + 1, at - open - 1);
    }
    // As Answer, for a popup that may come again soon after it went (the rolling challenge's messages, one after
    // another): its button is typed once per showing. A wait offers older screens again beside the newest (the one
    // it handed out last, as it stands now) and reads the newest while the game still writes it, so a screen without
    // the popup tells that it went only when it was written after the answer and is complete; and only a screen
    // written after the answer that still shows the popup a while later has it typed again.
    bool AnswerEachShowingOnce(Interruption& popup, bool covers, bool ready, const char* press) {
        if (!popup.on) {
            return false;
        }
        // Screens older than the last answer or the last screen that showed the popup gone change nothing.
        const bool newer = screenAt_ >= popup.typedAtText;
        if (!covers) {
            if (popup.typed && newer && screenComplete_) {
                popup.typed = false;
                popup.typedAtText = screenAt_;
            }
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (ready && newer && (!popup.typed || now - popup.at > std::chrono::seconds(3))) {
            Send(press);
            popup.answers += popup.typed ? 0 : 1;
            popup.typed = true;
            popup.at = now;
            popup.typedAtText = text_.size();
            answeredAt_ = now;
        }
        return true;
    }
    // Whether an answered popup covers the screen (its answer typed). A line the session typed that such a popup
    // (or one coming in or going) refused as covered is typed again once the screen is free.
    bool Answered(const std::string& screen) {
        const auto shows = [&screen](const std::string& text) { return screen.find(text) != std::string::npos; };
        const auto now = std::chrono::steady_clock::now();
        // Only a refusal written after the line was typed is its own: an older screen offered again may still hold
        // the refusal of the line's last typing.
        const auto refusedSince = [this, &screen](const std::string& text) {
            const std::size_t at = screen.rfind(text);
            return at != std::string::npos && screenAt_ + 5 + at >= typedLineAt_;
        };
        if (!typed_.empty() && answeredAt_ != std::chrono::steady_clock::time_point{} &&
            now - answeredAt_ < std::chrono::seconds(10) &&
            (refusedSince("! [" + typed_ + "] ") || refusedSince("] " + typed_ + " is covered\n")) &&
            shows(" is covered\n")) {
            retype_ = typed_;
            // A button pressed by its number is named by the refusal ("! [17] D is covered"): typed again by that
            // label's number then, as the popup's going may have moved the numbers (a lobby button it added).
            retypeLabel_.clear();
            const std::size_t refused = screen.find("! [" + typed_ + "] ");
            const std::size_t from = refused == std::string::npos ? refused : refused + typed_.size() + 4;
            const std::size_t end = from == std::string::npos ? from : screen.find(" is covered\n", from);
            if (end != std::string::npos) {
                retypeLabel_ = screen.substr(from, end - from);
            }
            typed_.clear();
        }
        bool covered = false;
        // The tooltip as the store's no-ads tutorial shows it ("Go to store"), or as the no-ads feature's own popup.
        const bool storeTutorial = shows("Tired of ads? Get rid of them in the store!\n");
        if (Answer(tooltip_, storeTutorial || shows("Play on without ads"),
                   shows(storeTutorial ? "] Go to store\n" : "] Close\n"), storeTutorial ? "Go to store" : "Close")) {
            // The store follows the tooltip's close.
            storeUntil_ = now + std::chrono::seconds(10);
            covered = true;
        }
        // Either store popup, by its layer's name or, as players see it, by its title over a pack.
        const bool store = shows("+ StorePopup\n") || shows("+ StorePopupRedesign\n") ||
                           ((shows("\n  Store\n") || shows("+ Store\n")) && shows("Pile of coins"));
        if (!covered && now < storeUntil_) {
            const std::string storeClose = ButtonAfter(screen, "Pile of coins", "Close");
            if (Answer(tooltipStore_, tooltip_.on && store, shows("] Close\n"), storeClose.c_str())) {
                covered = true;
            } else if (tooltipStore_.at != std::chrono::steady_clock::time_point{}) {
                // The store the tooltip opened has gone: closed unbought, it brings the store's starter offer.
                storeUntil_ = {};
                tooltipStore_.at = {};
                offerUntil_ = now + std::chrono::seconds(5);
                covered = true;
            } else {
                // Between the tooltip's close and the store.
                covered = tooltip_.on;
            }
        }
        if (!covered && now < offerUntil_) {
            const std::string offerClose = ButtonAfter(screen, "Store starter offer\n", "Close");
            if (Answer(tooltipOffer_, tooltip_.on && shows("Store starter offer\n"), shows("] Close\n"),
                       offerClose.c_str())) {
                covered = true;
            } else if (tooltipOffer_.at != std::chrono::steady_clock::time_point{}) {
                // The offer has gone from the screen's text; the window still plays its hide for a moment.
                offerUntil_ = {};
                tooltipOffer_.at = {};
                settledAt_ = now + std::chrono::seconds(1);
                covered = tooltip_.on;
            } else {
                // Between the store's close and the offer.
                covered = tooltip_.on;
            }
        }
        covered = covered || (tooltip_.on && now < settledAt_);
        covered = covered || Answer(daily_, shows("+ DailyBonusPopup\n") || shows("\n  Active days "),
                                    shows("] Tap to collect\n"), "Tap to collect");
        covered = covered ||
                  Answer(promotion_,
                         shows("+ MultiplePromotionPopup\n") || (shows("\n  Promotion\n") && shows("\n  Ends in ")),
                         shows("] Close\n"), "Close");
        covered = covered || AnswerTheLevelRush(screen);
        covered =
            covered || Answer(dailyChase_,
                              shows("+ DailyChaseLobbyTooltip\n") || shows("Can you catch all the Spelling Diamonds?"),
                              shows("] X\n"), "X");
        const bool rollingPuzzle = shows("+ RollingPuzzlePopup\n");
        const bool rollingMessage = shows("+ InstallOfferPopup\n") &&
                                    (shows(" Win 5 levels, then use 3 boosters, to finish the challenge.\n") ||
                                     shows(" Well done! Keep going to finish the challenge.\n") ||
                                     shows(" You finished every step of the farm challenge!\n") ||
                                     shows(" The farm challenge has ended. Better luck next time!\n"));
        // Both open through the placements' queue over a quiet farm or level: a story or a tutorial under one of
        // them is the game's fault, not answered away.
        if ((rollingPuzzle || rollingMessage) && !rollingOverStory_ &&
            ((shows("+ StoryLayer\n") && shows("] Skip\n")) || shows("+ TutorialPopup\n"))) {
            rollingOverStory_ = true;
            ADD_FAILURE() << "a rolling popup over a story or a tutorial:\n" << screen;
        }
        covered = covered || Answer(rollingPuzzle_, rollingPuzzle, shows("] Close\n"), "Close");
        covered = covered || AnswerEachShowingOnce(rollingChallenge_, rollingMessage, shows("] OK\n"), "OK");
        piggyClose_ = PiggyClose(screen);
        covered =
            covered ||
            Answer(piggy_, shows("+ PiggyBank2Popup\n") && !shows("+ StoryLayer\n") && !shows("+ TutorialPopup\n"),
                   !piggyClose_.empty(), piggyClose_.c_str());
        const bool threeParted = shows("+ XPartedPromotionPopup\n") || shows("+ ThreePartedPromotionPopup\n");
        // It opens only over the farm or the level: a story or a tutorial under it is the game's fault, not answered.
        if (threeParted && threeParted_.on && !threePartedOverStory_ &&
            ((shows("+ StoryLayer\n") && shows("] Skip\n")) || shows("+ TutorialPopup\n"))) {
            threePartedOverStory_ = true;
            ADD_FAILURE() << "the three-parted popup over a story or a tutorial:\n" << screen;
        }
        covered = covered || Answer(threeParted_, threeParted, shows("] Close\n"), "Close");
        covered = covered || AnswerTheSagaUnlock(screen);
        if (!covered && !retype_.empty()) {
            // Typed as the session's own line again: a second popup that comes over it is answered and the line
            // typed once more after it. A number whose button moved is typed as the button's number now.
            std::string line = retype_;
            if (!retypeLabel_.empty() && !shows("[" + retype_ + "] " + retypeLabel_ + "\n")) {
                line = ButtonAfter(screen, "", retypeLabel_);
            }
            Type(line);
            retype_.clear();
            retypeLabel_.clear();
            return true;
        }
        return covered;
    }

    // The level rush's tip and popups (see AnswerLevelRush); the tip's "OK" by its number, as another popup's
    // "OK" may show on the same screen.
    bool AnswerTheLevelRush(const std::string& screen) {
        const auto shows = [&screen](const std::string& text) { return screen.find(text) != std::string::npos; };
        const std::string tip = "Beat the clock for a reward!\n[";
        const std::size_t at = screen.find(tip);
        const std::size_t close = at == std::string::npos ? at : screen.find("] OK\n", at);
        rushTipOk_ = close == std::string::npos || screen.find('\n', at + tip.size()) < close
                         ? std::string()
                         : screen.substr(at + tip.size(), close - at - tip.size());
        // Its popups open only over a free farm or level: a story or a tutorial with one is the game's fault, not
        // answered away.
        const bool popup = (rushComplete_.on && shows("+ LevelRushCompletePopup\n")) ||
                           (rushMain_.on && shows("+ LevelRushMainPopup\n")) ||
                           (rushTimeIsUp_.on && shows("+ LevelRushBuyTimePopup\n"));
        if (popup && !rushOverStory_ &&
            ((shows("+ StoryLayer\n") && shows("] Skip\n")) || shows("+ TutorialPopup\n"))) {
            rushOverStory_ = true;
            ADD_FAILURE() << "a level rush popup with a story or a tutorial:\n" << screen;
        }
        return Answer(rushTip_, !rushTipOk_.empty(), true, rushTipOk_.c_str()) ||
               Answer(rushComplete_, shows("+ LevelRushCompletePopup\n"), shows("] Collect\n"), "Collect") ||
               Answer(rushMain_, shows("+ LevelRushMainPopup\n"), shows("] X\n"), "X") ||
               Answer(rushTimeIsUp_, shows("+ LevelRushBuyTimePopup\n"), shows("] Give up\n"), "Give up");
    }
    // The saga's unlock and the map its press opens (see AnswerSagaUnlock): the button by its number on its "[n] VIP"
    // line, the map's "Exit" (or the lock screen's "Close") by its number; the screens between the press and the map
    // are covered too.
    bool AnswerTheSagaUnlock(const std::string& screen) {
        if (!sagaUnlock_.on) {
            return false;
        }
        const auto shows = [&screen](const std::string& text) { return screen.find(text) != std::string::npos; };
        const auto now = std::chrono::steady_clock::now();
        sagaButton_ = NumberOfTheLine(screen, "] VIP\n", 0);
        // A popup over the lobby (one the session reads, such as the store's starter offer after a subscription)
        // covers the button: the unlock waits for it to close.
        const bool underAPopup = PopupLayerOver(screen);
        if (Answer(sagaUnlock_, shows("You've unlocked VIP puzles!\n") && !underAPopup, !sagaButton_.empty(),
                   sagaButton_.c_str())) {
            sagaMapUntil_ = now + std::chrono::seconds(10);
            return true;
        }
        // The map, or the lock screen where the trial's levels are not open to the player.
        std::size_t map = screen.find("+ SagaMainPopup\n");
        const char* leave = "] Exit\n";
        if (map == std::string::npos) {
            map = screen.find("+ SagaLockScreenPopup\n");
            leave = "] Close\n";
        }
        if (now >= sagaMapUntil_) {
            sagaMap_.typed = false;
            return false;
        }
        if (map == std::string::npos) {
            // Between the press and the map; once the map has been left, the lobby is free.
            if (sagaMap_.typed) {
                sagaMapUntil_ = {};
                sagaMap_.typed = false;
                return false;
            }
            return true;
        }
        sagaExit_ = NumberOfTheLine(screen, leave, map);
        Answer(sagaMap_, true, !sagaExit_.empty(), sagaExit_.c_str());
        return true;
    }
    // Whether a popup's layer ("+ Name" at a line's start; an ad banner's aside) is on the screen.
    static bool PopupLayerOver(const std::string& screen) {
        for (std::size_t at = screen.find("\n+ "); at != std::string::npos; at = screen.find("\n+ ", at + 1)) {
            if (screen.compare(at + 3, 3, "Ad ") != 0) {
                return true;
            }
        }
        return false;
    }
    // The number of the first button "[n]" at or after `from` whose line ends with `ending`; empty without one.
    static std::string NumberOfTheLine(const std::string& screen, const std::string& ending, std::size_t from) {
        const std::size_t end = screen.find(ending, from);
        const std::size_t open = end == std::string::npos ? end : screen.rfind('[', end);
        const std::size_t line = end == std::string::npos ? end : screen.rfind('\n', end);
        if (open == std::string::npos || (line != std::string::npos && open < line)) {
            return std::string();
        }
        return screen.substr(open + 1, end - open - 1);
    }
    // What closes the piggy popup: its "X" by label when it is the topmost "X" (a label typed again on a later
    // screen cannot press another button), else by its number (an ad banner's "X" over it); empty without one.
    static std::string PiggyClose(const std::string& screen) {
        const std::size_t popup = screen.find("+ PiggyBank2Popup\n");
        const std::size_t close = popup == std::string::npos ? popup : screen.find("] X\n", popup);
        const std::size_t open = close == std::string::npos ? close : screen.rfind('[', close);
        if (open == std::string::npos || open < popup) {
            return std::string();
        }
        return screen.rfind("] X\n") == close ? std::string("X") : screen.substr(open + 1, close - open - 1);
    }

    // False at the end of the output or when nothing came within the time.
    bool ReadMore(int milliseconds) { return ReadSome(milliseconds) == Read::Text; }
    enum class Read { Text, Nothing, Ended };
    Read ReadSome(int milliseconds) {
        pollfd wait{output_, POLLIN, 0};
        if (poll(&wait, 1, milliseconds) <= 0) {
            return Read::Nothing;
        }
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            return Read::Ended;
        }
        text_.append(buffer, static_cast<std::size_t>(got));
        if (!shownFirst_ && text_.find("----\n") != std::string::npos) {
            shownFirst_ = true;
            Note("startup", started_, "to the first screen");
        }
        AnswerBubbleGiftTip();
        return Read::Text;
    }

    // The bubble gift's tip over its button, shown once to a player after the first butterfly caught, holds the
    // game's queue (the end of the level behind it) until its "OK": unless the test keeps it, it is pressed as
    // soon as it shows, once per game.
    void AnswerBubbleGiftTip() {
        if (keepBubbleGiftTip_ || answeredBubbleGiftTip_) {
            return;
        }
        const std::size_t tip = text_.find(BubbleGiftTipText, tipScanned_);
        if (tip == std::string::npos) {
            tipScanned_ = text_.size() > 64 ? text_.size() - 64 : 0;
            return;
        }
        const std::size_t ok = text_.find("] OK\n", tip);
        const std::size_t open = ok == std::string::npos ? ok : text_.rfind('[', ok);
        if (open == std::string::npos || open < tip) {
            return;
        }
        if (input_ < 0) {
            return;
        }
        answeredBubbleGiftTip_ = true;
        // By its label: the screen may be written again with other numbers before the line is read.
        Type("OK");
    }

    // Waits for the game's end (or, with WNOHANG, looks whether it ended) and keeps what it used; the waited pid.
    pid_t Reap(int& status, int options) {
        rusage usage{};
        const pid_t reaped = wait4(pid_, &status, options, &usage);
        if (reaped == pid_) {
            peakResidentKiB_ = usage.ru_maxrss;
            const auto cpu = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
            std::size_t problems = 0;
            for (std::size_t at = text_.find("\n! "); at != std::string::npos; at = text_.find("\n! ", at + 1)) {
                ++problems;
            }
            Note("end", started_,
                 "cpu " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(cpu).count()) +
                     " ms, problems " + std::to_string(problems) + ", screens in game " + std::to_string(pid_));
            if (const char* file = std::getenv("TILLORA_SESSION_TIMING"); file != nullptr && *file != '\0') {
                std::ofstream(std::string(file) + ".game" + std::to_string(pid_), std::ios::binary) << text_;
            }
        }
        return reaped;
    }

    // How the process ended (when it did) and the end of its standard error.
    std::string Ending() {
        std::string ending;
        int status = 0;
        if (!exited_ && pid_ > 0 && Reap(status, WNOHANG) == pid_) {
            exited_ = true;
            ending += WIFEXITED(status) ? "\n(the game exited with " + std::to_string(WEXITSTATUS(status)) + ")"
                      : WIFSIGNALED(status)
                          ? "\n(the game was ended by signal " + std::to_string(WTERMSIG(status)) + ")"
                          : std::string();
        }
        return ending + Errors();
    }

    // Appends a step's line to the timing file, when one is named: the test, the step, its milliseconds since
    // `since`, and what it was.
    static void Note(const char* step, std::chrono::steady_clock::time_point since, const std::string& what) {
        static const char* const file = std::getenv("TILLORA_SESSION_TIMING");
        if (file == nullptr || *file == '\0') {
            return;
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
        std::string said = what;
        std::replace(said.begin(), said.end(), '\n', ' ');
        const std::string line = std::string(test != nullptr ? test->test_suite_name() : "") + "." +
                                 (test != nullptr ? test->name() : "") + "\t" + step + "\t" + std::to_string(took) +
                                 "\t" + said + "\n";
        if (const int out = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644); out >= 0) {
            // One write per line, so that the lines of tests run at once do not mix.
            [[maybe_unused]] const ssize_t written = write(out, line.data(), line.size());
            close(out);
        }
    }

    std::string errors_;
    std::chrono::steady_clock::time_point started_;
    bool shownFirst_ = false;
    bool keepBubbleGiftTip_ = false;
    bool answeredBubbleGiftTip_ = false;
    std::size_t tipScanned_ = 0;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool exited_ = false;
    std::string text_;
    std::size_t scanned_ = 0;
    // Where the screen handed out last begins, while it is the last one written (npos otherwise).
    std::size_t lastStart_ = std::string::npos;
    // Where the screen being offered begins in the output, and whether a later one has begun after it.
    std::size_t screenAt_ = 0;
    bool screenComplete_ = false;
    std::optional<long> peakResidentKiB_;
    Interruption tooltip_;
    Interruption tooltipStore_;
    Interruption tooltipOffer_;
    Interruption daily_;
    Interruption promotion_;
    Interruption rushTip_;
    Interruption rushComplete_;
    Interruption rushMain_;
    Interruption rushTimeIsUp_;
    std::string rushTipOk_;
    bool rushOverStory_ = false;
    Interruption dailyChase_;
    Interruption rollingPuzzle_;
    Interruption rollingChallenge_;
    Interruption piggy_;
    std::string piggyClose_;
    Interruption threeParted_;
    bool threePartedOverStory_ = false;
    bool rollingOverStory_ = false;
    Interruption sagaUnlock_;
    Interruption sagaMap_;
    std::string sagaButton_;
    std::string sagaExit_;
    // Until then a saga map is the one the unlock's press opened.
    std::chrono::steady_clock::time_point sagaMapUntil_{};
    // Until then a store popup is the one the tooltip's close opened, and then the starter offer the one its close
    // brought.
    std::chrono::steady_clock::time_point storeUntil_{};
    std::chrono::steady_clock::time_point offerUntil_{};
    // Until then the chain's last popup still hides in the window.
    std::chrono::steady_clock::time_point settledAt_{};
    // When an answer was typed last; the session's line typed last, and one to type again.
    std::chrono::steady_clock::time_point answeredAt_{};
    std::string typed_;
    std::string retype_;
    // The label of the numbered button `retype_` pressed, when the game named it.
    std::string retypeLabel_;
    // How much output there was when the session's line was typed last.
    std::size_t typedLineAt_ = 0;
};

} // namespace Corvella::App::Testing
