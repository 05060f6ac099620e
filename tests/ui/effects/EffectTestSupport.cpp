/*
 * Implements the probe effect and the fixture that effect tests share. Each probe call appends a
 * line of tag, call and unscaled time to one journal, and the fixture's queries read that text
 * back by prefix, so the line format written by Note and the parsing below must change together.
 * RunFor moves the clock that supplies the stamps.
 */
#include "ui/effects/EffectTestSupport.h"

#include <algorithm>
#include <cstdio>

namespace Corvella::Effects::Testing {

ProbeEffect::ProbeEffect(std::vector<std::string>* journal, std::string tag)
    : journal_(journal), tag_(std::move(tag)) {}

ProbeEffect::~ProbeEffect() = default;

void ProbeEffect::Play() {
    Note("Play");
    BaseEffect::Play();
}

void ProbeEffect::Play(bool forward) {
    Note(forward ? "Play(true)" : "Play(false)");
    BaseEffect::Play(forward);
}

void ProbeEffect::Complete() {
    Note("Complete");
    BaseEffect::Complete();
}

// Unlike Play and Complete, this one, Rewind and ResetState only record the call and do not go on
// to BaseEffect.
void ProbeEffect::Interrupting() {
    Note("Interrupting");
}

void ProbeEffect::Rewind() {
    Note("Rewind");
}

void ProbeEffect::ResetState() {
    Note("ResetState");
}

bool ProbeEffect::IsValid(const std::string& sender) {
    Note("IsValid");
    lastSender = sender;
    return valid;
}

// The stamp is rounded to milliseconds, so times read back can differ from Now() by up to half a
// millisecond. Without a current runtime it is 0.000. The journal is not owned and must outlive
// the probe.
void ProbeEffect::Note(const char* what) {
    const auto* rt = Engine::EngineRuntime::Current();
    const double t = rt ? rt->UnscaledTime() : 0.0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", t);
    journal_->push_back(tag_ + ":" + what + "@" + stamp);
}

FlagDegradedMode::~FlagDegradedMode() = default;

bool FlagDegradedMode::IsDegradedMode() const {
    return degraded;
}

TaskContainerNotices::~TaskContainerNotices() = default;

Event<>& TaskContainerNotices::SetStateEvent() {
    return stateSet;
}

Event<>& TaskContainerNotices::TaskCompletedEvent() {
    return taskCompleted;
}

EffectTest::EffectTest() : tweens(Engine::EngineTweens::Install(*runtime)) {}

EffectTest::~EffectTest() {
    ui.reset();
    runtime.reset();
    Engine::EngineTweens::Uninstall();
}

double EffectTest::Now() const {
    return runtime ? runtime->UnscaledTime() : 0.0;
}

ProbeEffect* EffectTest::AddProbe(const std::string& tag, Engine::GameObject* parent) {
    return AddEffect<ProbeEffect>(tag, parent, &journal, tag);
}

double EffectTest::TimeOf(const std::string& tag, const std::string& call) const {
    // The closing @ makes the match exact: asking for "Play" does not find "Play(true)@0.500".
    const std::string prefix = tag + ":" + call + "@";
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stod(line.substr(prefix.size()));
        }
    }
    return -1;
}

std::vector<std::string> EffectTest::Calls(const std::string& tag) const {
    std::vector<std::string> out;
    const std::string prefix = tag + ":";
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            // The call is what lies between the prefix and the line's first @, so a tag must not
            // contain that character.
            out.push_back(line.substr(prefix.size(), line.find('@') - prefix.size()));
        }
    }
    return out;
}

std::size_t EffectTest::CountOf(const std::string& tag, const std::string& call) const {
    std::size_t n = 0;
    for (const auto& c : Calls(tag)) {
        n += c == call ? 1 : 0;
    }
    return n;
}

void EffectTest::RunFor(double seconds, float step) {
    // Stopping a microsecond early keeps rounding in the summed steps from adding a tiny extra
    // frame. The loop adds it back to size the last frame: RunFor(0.025) with step 0.01 runs 0.01,
    // 0.01 and 0.005.
    const double end = Now() + seconds - 1e-6;
    while (Now() < end) {
        Frame(static_cast<float>(std::min<double>(step, end + 1e-6 - Now())));
    }
}

} // namespace Corvella::Effects::Testing
