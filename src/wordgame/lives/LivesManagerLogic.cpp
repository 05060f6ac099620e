#include "wordgame/lives/LivesManagerLogic.h"

#include "player/skus/SkusExtensions.h"
#include "player/tools/AppTools.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Assets::Heartwell::Scripts {

using Corvella::Engine::Debug;
using Corvella::Engine::PlayerPrefs;
using Corvella::Tillora::SkuId;

Corvella::Event<>& LivesManagerLogic::CurrentLivesChanged() {
    static Corvella::Event<> changed;
    return changed;
}

LivesManagerLogic::LivesManagerLogic(const LivesManagerLogic& other)
    : Behaviour(other), mBASIC_LIFE_SLOTS(other.mBASIC_LIFE_SLOTS), mREFILL_LIFE_SECONDS(other.mREFILL_LIFE_SECONDS),
      mMAX_EXTRA_LIFE_SLOTS(other.mMAX_EXTRA_LIFE_SLOTS), mTEXT_FULL_LIVES(other.mTEXT_FULL_LIVES),
      mTEXT_HOURS_LEFT(other.mTEXT_HOURS_LEFT), fakeZeroLives(other.fakeZeroLives), inventory_(other.inventory_) {}

void LivesManagerLogic::SetCurrentLives(std::int32_t value) {
    currentLives_ = value;
    CurrentLivesChanged().Raise();
}

double LivesManagerLogic::getCurrentTimeInSeconds() const {
    const auto sinceEpoch = Corvella::Engine::EngineRuntime::Require().Clock().UtcNow().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

std::int32_t LivesManagerLogic::RefillPeriod() const {
    // A scene set-up of 0 would divide by zero in the regeneration check.
    return std::max(mREFILL_LIFE_SECONDS, 1);
}

std::string LivesManagerLogic::FormatTime(double seconds) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> LivesManagerLogic::ParseTime(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void LivesManagerLogic::WriteRegenerationTimestamp(double time, bool save) {
    regenerationTimestamp_ = time == 0 ? std::string("0") : FormatTime(time);
    PlayerPrefs::SetString(ID_REGENERATION_TIMESTAMP, regenerationTimestamp_);
    if (save) {
        PlayerPrefs::Save();
    }
}

void LivesManagerLogic::WriteUnlimitedTimestamp(double time, bool save) {
    unlimitedTimestamp_ = time == 0 ? std::string("0") : FormatTime(time);
    PlayerPrefs::SetString(ID_UNLIMITED_TIMESTAMP, unlimitedTimestamp_);
    if (save) {
        PlayerPrefs::Save();
    }
}

// --- set-up ---

void LivesManagerLogic::Init() {
    isInited_ = true;
    if (PlayerPrefs::GetInt(ID_FIRST_TIME, 0) == 0) {
        firstTimeInit();
    }
    SetCurrentLives(PlayerPrefs::GetInt(ID_CURRENT_LIVES, 0));
    // Written as the text "0" by the first-time set-up, which reads as no integer: 0 slots.
    extraLives_ = std::clamp(PlayerPrefs::GetInt(ID_EXTRA_LIVE_SLOTS, 0), 0, std::max(mMAX_EXTRA_LIFE_SLOTS, 0));
    if (currentLives_ > getMaxNumberOfLives()) {
        SetCurrentLives(getMaxNumberOfLives());
    }
    regenerationTimestamp_ = PlayerPrefs::GetString(ID_REGENERATION_TIMESTAMP, "");
    unlimitedTimestamp_ = PlayerPrefs::GetString(ID_UNLIMITED_TIMESTAMP, "");
    if (currentLives_ < getMaxNumberOfLives()) {
        StartCheck(regenerationCheck_, &LivesManagerLogic::checkRegenerationTime);
    }
    StartCheck(unlimitedCheck_, &LivesManagerLogic::checkUnlimitedTime);
}

void LivesManagerLogic::firstTimeInit() {
    Debug::Log("First Time Init", this);
    PlayerPrefs::SetInt(ID_CURRENT_LIVES, mBASIC_LIFE_SLOTS);
    PlayerPrefs::SetString(ID_REGENERATION_TIMESTAMP, "0");
    PlayerPrefs::SetString(ID_UNLIMITED_TIMESTAMP, "0");
    PlayerPrefs::SetString(ID_EXTRA_LIVE_SLOTS, "0");
    PlayerPrefs::SetInt(ID_FIRST_TIME, 1);
    PlayerPrefs::Save();
}

bool LivesManagerLogic::canPlay() {
    if (!isInited_) {
        Init();
    }
    return !fakeZeroLives;
}

void LivesManagerLogic::looseOneLife() {
    // The word game does not use lives (its feature says so): nothing is taken.
}

void LivesManagerLogic::reset() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Init();
}

// --- the count ---

void LivesManagerLogic::refillOneLife(bool add, bool resetTimer) {
    Debug::Log("Refilling lives " + std::to_string(currentLives_) + " " + (add ? "+" : "-") + " 1", this);
    if (add) {
        if (currentLives_ >= getMaxNumberOfLives()) {
            return;
        }
        SetCurrentLives(currentLives_ + 1);
    } else {
        if (currentLives_ <= 0) {
            return;
        }
        SetCurrentLives(currentLives_ - 1);
    }
    PlayerPrefs::SetInt(ID_CURRENT_LIVES, currentLives_);
    PlayerPrefs::Save();
    if (resetTimer && currentLives_ < getMaxNumberOfLives()) {
        setLifeRegenerationTimer();
    }
}

void LivesManagerLogic::refillAllLives() {
    while (currentLives_ < getMaxNumberOfLives()) {
        refillOneLife(true, true);
    }
}

void LivesManagerLogic::refillXLives(std::int64_t livesToAdd) {
    const bool add = livesToAdd > 0;
    // The magnitude without overflow, for the most negative count too.
    const std::uint64_t count =
        add ? static_cast<std::uint64_t>(livesToAdd) : 0 - static_cast<std::uint64_t>(livesToAdd);
    for (std::uint64_t i = 0; i < count; ++i) {
        // Past full (or empty) a further life changes nothing: a long overdue timer gives a huge count.
        if (add ? currentLives_ >= getMaxNumberOfLives() : currentLives_ <= 0) {
            break;
        }
        refillOneLife(add, true);
    }
}

void LivesManagerLogic::getExtraLifeSlot() {
    extraLives_ += 1;
    PlayerPrefs::SetInt(ID_EXTRA_LIVE_SLOTS, extraLives_);
    PlayerPrefs::Save();
    refillAllLives();
}

// --- regeneration ---

void LivesManagerLogic::setLifeRegenerationTimer() {
    WriteRegenerationTimestamp(getCurrentTimeInSeconds() + RefillPeriod(), true);
}

double LivesManagerLogic::getRefillSecondsLeftInternal() {
    const double now = getCurrentTimeInSeconds();
    const auto next = ParseTime(regenerationTimestamp_);
    if (!next) {
        Debug::LogWarning("getRefillSecondsLeft - regenerationTimestamp is null", this);
        // No life falls due until a valid time is stored.
        return now + RefillPeriod();
    }
    const double left = *next - now;
    const double period = RefillPeriod();
    if (left > period) {
        // A next-life time further ahead than one period (a changed device clock, a longer earlier period) is
        // cut back to one period from now.
        PlayerPrefs::SetString(ID_REGENERATION_TIMESTAMP, FormatTime(now + period));
        regenerationTimestamp_ = PlayerPrefs::GetString(ID_REGENERATION_TIMESTAMP, "");
        return period;
    }
    return left;
}

double LivesManagerLogic::getRefillSecondsLeft() {
    return std::max(getRefillSecondsLeftInternal(), 0.0);
}

double LivesManagerLogic::getFullRefillSecondsLeft() {
    if (currentLives_ > getMaxNumberOfLives()) {
        SetCurrentLives(getMaxNumberOfLives());
    }
    if (IsFull()) {
        return 0;
    }
    const std::int32_t missing = getMaxNumberOfLives() - currentLives_;
    return getRefillSecondsLeft() + static_cast<double>(RefillPeriod()) * (missing - 1);
}

void LivesManagerLogic::checkRegenerationTime() {
    const double secondsLeft = getRefillSecondsLeftInternal();
    if (secondsLeft <= 0) {
        const std::int32_t period = RefillPeriod();
        // Whole seconds overdue, as a single-precision value; a stored time beyond any date stops at the limit.
        const float overdueSeconds = static_cast<float>(std::fabs(secondsLeft));
        const std::int64_t overdue = overdueSeconds >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
                                         ? std::numeric_limits<std::int32_t>::max()
                                         : static_cast<std::int64_t>(overdueSeconds);
        refillXLives(overdue / period + 1);
        const std::int64_t remainder = overdue % period;
        if (remainder >= 1) {
            WriteRegenerationTimestamp(getCurrentTimeInSeconds() + static_cast<double>(period - remainder), true);
        }
    }
    if (currentLives_ == getMaxNumberOfLives()) {
        regenerationCheck_.wanted = false;
        WriteRegenerationTimestamp(0, true);
    }
}

// --- unlimited lives ---

void LivesManagerLogic::SetUnlimitedLivesForUser(std::int32_t minutes, bool autoRefill) {
    refillAllLives();
    setUnlimitedTimer(minutes, autoRefill);
    StartCheck(unlimitedCheck_, &LivesManagerLogic::checkUnlimitedTime);
}

void LivesManagerLogic::setUnlimitedTimer(std::int32_t minutes, bool autoRefill) {
    const double left = getUnlimitedSecondsLeft();
    const double total = static_cast<double>(minutes) * 60.0 + (left > 0 ? left : 0.0);
    if (total > 0 && autoRefill) {
        refillAllLives();
    }
    WriteUnlimitedTimestamp(getCurrentTimeInSeconds() + total, true);
}

double LivesManagerLogic::getUnlimitedSecondsLeft() const {
    if (unlimitedTimestamp_.empty()) {
        return 0;
    }
    const auto end = ParseTime(unlimitedTimestamp_);
    return end ? *end - getCurrentTimeInSeconds() : 0.0;
}

std::string LivesManagerLogic::GetTimeLeftMsg() const {
    // Whole seconds; a stored end beyond any date shows as the longest span the timer text can hold.
    constexpr double Longest = 9.0e9;
    const double seconds = std::clamp(std::trunc(getUnlimitedSecondsLeft()), -Longest, Longest);
    return Corvella::Tillora::AppTools::GetTimerString(std::chrono::seconds(static_cast<std::int64_t>(seconds)));
}

void LivesManagerLogic::checkUnlimitedTime() {
    if (getUnlimitedSecondsLeft() <= 0) {
        WriteUnlimitedTimestamp(0, true);
        unlimitedCheck_.wanted = false;
    }
}

void LivesManagerLogic::FreezeUnlimitedLivesTimers() {
    freezedAtTime_ =
        getUnlimitedSecondsLeft() > 0 ? static_cast<float>(Corvella::Engine::Time::RealtimeSinceStartup()) : -1.0f;
}

void LivesManagerLogic::UnfreezeUnlimitedLivesTimers() {
    if (freezedAtTime_ < 0) {
        return;
    }
    const float advert = static_cast<float>(Corvella::Engine::Time::RealtimeSinceStartup()) - freezedAtTime_;
    const double left = getUnlimitedSecondsLeft();
    const double extra = static_cast<double>(advert) + (left > 0 ? left : 0.0);
    // One advert lengthens the time once: a second completion notice finds nothing frozen.
    freezedAtTime_ = -1.0f;
    WriteUnlimitedTimestamp(getCurrentTimeInSeconds() + extra, true);
}

void LivesManagerLogic::OnSkuChanged(Corvella::Tillora::PlayerInventory&,
                                     const Corvella::Tillora::SkuItemAwardedEventArgs& args) {
    if (!Corvella::Tillora::SkusExtensions::IsLives(args.Sku())) {
        return;
    }
    // The signed 64-bit amount: a negative one (an infinite award) adds nothing, and no cast cuts a large one.
    const std::int64_t amount = args.SkuAmount();
    if (amount <= 0) {
        return;
    }
    switch (args.Sku()) {
    case SkuId::Lives:
        refillXLives(amount);
        break;
    case SkuId::RefillLives:
        refillAllLives();
        break;
    case SkuId::LivesUnlimited: {
        // The minutes are the absolute value of the award's low 32 bits: the game's start-up award of the largest
        // amount gives one minute, whose timer has run out by the time a player reads it ("0m 0s" under "∞"),
        // not centuries.
        const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(amount)));
        const std::int32_t minutes =
            low == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : std::abs(low);
        SetUnlimitedLivesForUser(minutes, true);
        break;
    }
    default:
        break;
    }
}

// --- the repeating checks ---

void LivesManagerLogic::StartCheck(RepeatingCheck& check, Check pass) {
    if (check.wanted && check.routine.IsRunning()) {
        return;
    }
    check.wanted = true;
    // An inactive component starts its checks when it becomes active.
    if (IsActiveAndEnabled()) {
        check.routine = StartCoroutine(Repeat(&check, pass));
    }
}

Corvella::Engine::Routine LivesManagerLogic::Repeat(RepeatingCheck* check, Check pass) {
    // Owned by this component: it stops when the component is deactivated or destroyed.
    while (check->wanted) {
        (this->*pass)();
        if (!check->wanted) {
            break;
        }
        Corvella::Engine::WaitForSeconds wait{1.0f};
        co_await wait;
    }
}

void LivesManagerLogic::OnEnable() {
    if (regenerationCheck_.wanted && !regenerationCheck_.routine.IsRunning()) {
        regenerationCheck_.routine =
            StartCoroutine(Repeat(&regenerationCheck_, &LivesManagerLogic::checkRegenerationTime));
    }
    if (unlimitedCheck_.wanted && !unlimitedCheck_.routine.IsRunning()) {
        unlimitedCheck_.routine = StartCoroutine(Repeat(&unlimitedCheck_, &LivesManagerLogic::checkUnlimitedTime));
    }
}

void LivesManagerLogic::Start() {
    if (auto inventory = inventory_.lock()) {
        skuChanged_ = inventory->ItemAwarded().Subscribe(
            [this](Corvella::Tillora::PlayerInventory& sender, const Corvella::Tillora::SkuItemAwardedEventArgs& args) {
                OnSkuChanged(sender, args);
            });
    }
}

void LivesManagerLogic::OnDestroy() {
    skuChanged_.Dispose();
}

} // namespace Assets::Heartwell::Scripts
