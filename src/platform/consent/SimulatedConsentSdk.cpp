/*
 * Plays a consent SDK on the simulated Java side, with a form drawn by the game's own UI and
 * preferences read from PlayerPrefs. A caller first requests an update, which sets the status, and
 * then asks for the form, which appears only while the status is Required. A button or Answer
 * leads to Choose, which stores the choice and has the listener told. With an engine, listener
 * answers wait for the next frame. State's mutex guards the status, scripted failures, counters
 * and form listener, and is released before a listener runs.
 */
#include "platform/consent/SimulatedConsentSdk.h"

#include "framework/core/Exceptions.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvella::Engine {
namespace {

// Status numbers as getConsentStatus returns them. State::status starts at 0, which stands for no
// successful update yet; of these values only Obtained is written to PlayerPrefs.
constexpr std::int32_t NotRequired = 1;
constexpr std::int32_t Required = 2;
constexpr std::int32_t Obtained = 3;
// Above every screen of the game.
constexpr std::int32_t FormSortingOrder = 30000;

// A missing argument and one of another type both give null, so callers need a single test.
JavaRef ObjectArgument(JavaArgs args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* object = std::get_if<JavaRef>(&args[index])) {
            return *object;
        }
    }
    return nullptr;
}

// Gives an empty string for a missing argument or one that is not text.
std::string TextArgument(JavaArgs args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return {};
}

// Runs the answer at the start of the next frame (at once without an engine).
void AnswerNextFrame(std::function<void()> answer) {
    // Posting lets the Java call return before its listener runs. Without an engine the listener
    // runs inside the call, so callers must have released State's mutex: AnswerUpdate locks it
    // again.
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        runtime->MainThreadContext().Post(std::move(answer));
    } else {
        answer();
    }
}

JavaRef FormError(std::int32_t code, const std::string& message) {
    auto error = std::make_shared<JavaObject>("com.corvella.consent.FormError");
    error->DefineMethod("getErrorCode", [code](JavaObject&, JavaArgs) { return JavaValue(code); });
    error->DefineMethod("getMessage", [message](JavaObject&, JavaArgs) { return JavaValue(message); });
    return error;
}

// A null listener is skipped. The default argument is an empty value, which tells a form listener
// that the form ended without an error.
void Call(const JavaRef& listener, std::string_view method, JavaValue argument = {}) {
    if (!listener) {
        return;
    }
    const std::array<JavaValue, 1> args{std::move(argument)};
    listener->Invoke(method, args);
}

// Places the box by anchors alone, as fractions of the parent; the zeros add no further offset or
// size.
UI::RectTransform* Box(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<UI::RectTransform>();
    rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
    return rect;
}

UI::TextLabel* Label(const char* name, GameObject* parent, std::string text, Vector2 anchorMin, Vector2 anchorMax,
                     float size) {
    auto* label =
        Box(name, parent, anchorMin, anchorMax)->GetGameObject()->AddComponent<UI::TextLabel>(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(UI::TextAlignment::Center);
    label->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
    // Keeps the text from catching taps meant for the button it lies on.
    label->SetRaycastTarget(false);
    return label;
}

UI::Button* FormButton(GameObject* parent, const char* text, Vector2 anchorMin, Vector2 anchorMax, Color color) {
    GameObject* go = Box(text, parent, anchorMin, anchorMax)->GetGameObject();
    go->AddComponent<UI::Image>()->SetColor(color);
    auto* button = go->AddComponent<UI::Button>();
    auto* label = Label("Text", go, text, {0, 0}, {1, 1}, 44);
    // Replaces the dark colour that Label sets, since button text stands on a coloured ground.
    label->SetColor(Color{1, 1, 1, 1});
    return button;
}

} // namespace

// Must be owned by a shared_ptr, because weak_from_this supplies the pointers with which posted
// updates and button handlers find out whether State still exists.
struct SimulatedConsentSdk::State : std::enable_shared_from_this<State> {
    struct Failure {
        std::int32_t Code = 0;
        std::string Message;
    };

    mutable std::mutex mutex;
    SimulatedConsentSdkOptions options;
    std::int32_t status = 0;
    std::int32_t memoryStatus = 0;
    // Each of these scripts serves one request and is cleared as it is taken. raiseNextUpdate is
    // taken when an update is requested, failNextUpdate when it is answered, failNextForm when a
    // form is requested.
    std::optional<Failure> failNextUpdate;
    std::optional<std::string> raiseNextUpdate;
    std::optional<Failure> failNextForm;
    bool hold = false;
    // Success and failure listeners of the updates that wait for ReleaseHeldUpdates.
    std::vector<std::pair<JavaRef, JavaRef>> held;
    std::int32_t updates = 0;
    std::int32_t forms = 0;
    // Stays empty until a request brings parameters whose tag field is a bool.
    std::optional<bool> tag;
    JavaRef information;
    ObjectPtr<GameObject> form;
    // Set from the request that shows the form until the choice is made. IsFormShowing tests this
    // and not `form`, and a set listener keeps a second form from opening.
    JavaRef formListener;

    // Without an engine PlayerPrefs is not used, and the choice lasts only as long as this State.
    std::int32_t StoredStatus() const {
        return EngineRuntime::Current() ? PlayerPrefs::GetInt(StatusKey, 0) : memoryStatus;
    }

    // The status an update finds: an answer given before is kept.
    std::int32_t Updated() const {
        // With 3 stored, the result is 3 inside and outside the region. With 0 stored, it is 2
        // inside and 1 outside.
        if (StoredStatus() == Obtained) {
            return Obtained;
        }
        return options.InsideRegion ? Required : NotRequired;
    }

    void AnswerUpdate(const JavaRef& success, const JavaRef& failure) {
        std::optional<Failure> failed;
        {
            std::lock_guard lock(mutex);
            // Taken at answer time, so a failure scripted while an update is held still applies
            // when that update is released. A failed update leaves the earlier status as it was.
            failed = std::exchange(failNextUpdate, std::nullopt);
            if (!failed) {
                status = Updated();
            }
        }
        if (failed) {
            Call(failure, "onConsentInfoUpdateFailure", FormError(failed->Code, failed->Message));
        } else {
            std::array<JavaValue, 0> none{};
            // Needs no null test, as RequestUpdate turns away calls without both listeners.
            success->Invoke("onConsentInfoUpdateSuccess", none);
        }
    }

    JavaValue RequestUpdate(JavaArgs args) {
        const JavaRef parameters = ObjectArgument(args, 1);
        const JavaRef success = ObjectArgument(args, 2);
        const JavaRef failure = ObjectArgument(args, 3);
        // Checked before the counter and the scripts, so a rejected call is not counted and uses
        // up no scripted failure.
        if (!success || !failure) {
            JavaObject::Throw("java.lang.IllegalArgumentException", "requestConsentInfoUpdate needs both listeners");
        }
        std::optional<std::string> raise;
        bool holding = false;
        {
            std::lock_guard lock(mutex);
            ++updates;
            // Parameters are optional; a request without them keeps the tag of an earlier one.
            if (parameters) {
                const JavaValue value = parameters->GetField("tagForUnderAgeOfConsent");
                if (const auto* flag = std::get_if<bool>(&value)) {
                    tag = *flag;
                }
            }
            raise = std::exchange(raiseNextUpdate, std::nullopt);
            // A scripted exception wins over holding: the call throws and its listeners are not
            // kept. It has still been counted, and its tag recorded.
            holding = hold && !raise;
            if (holding) {
                held.emplace_back(success, failure);
            }
        }
        if (raise) {
            JavaObject::Throw("java.lang.IllegalStateException", *raise);
        }
        if (!holding) {
            // A weak pointer, so an update still posted when the SDK is destroyed is dropped
            // without calling either listener.
            std::weak_ptr<State> weak = weak_from_this();
            AnswerNextFrame([weak, success, failure] {
                if (const auto self = weak.lock()) {
                    self->AnswerUpdate(success, failure);
                }
            });
        }
        return {};
    }

    JavaValue ShowForm(JavaArgs args) {
        const JavaRef listener = ObjectArgument(args, 1);
        if (!listener) {
            JavaObject::Throw("java.lang.IllegalArgumentException",
                              "loadAndShowConsentFormIfRequired needs a listener");
        }
        std::optional<Failure> failed;
        bool show = false;
        {
            std::lock_guard lock(mutex);
            ++forms;
            failed = std::exchange(failNextForm, std::nullopt);
            // The form needs status 2, no scripted failure and no form already open. With status
            // 0, 1 or 3, or a form on screen, the listener is told of a dismissal without error
            // and nothing new is built.
            show = !failed && status == Required && !formListener;
            if (show) {
                // Claimed under the same lock as the test, so of two simultaneous requests only
                // one builds a form.
                formListener = listener;
            }
        }
        if (failed) {
            const JavaRef error = FormError(failed->Code, failed->Message);
            // The listener is captured directly and not through State, so this answer still
            // arrives if the SDK is destroyed before the next frame.
            AnswerNextFrame([listener, error] { Call(listener, "onConsentFormDismissed", error); });
        } else if (show) {
            BuildForm();
        } else {
            AnswerNextFrame([listener] { Call(listener, "onConsentFormDismissed"); });
        }
        return {};
    }

    void BuildForm() {
        GameObject* root = GameObject::Create(FormName);
        // Keeps the form through a scene change. If it vanished with its scene, formListener would
        // stay set, and later requests would be dismissed without a form.
        Object::DontDestroyOnLoad(root);
        auto* canvas = root->AddComponent<UI::Canvas>();
        canvas->SetScaleMode(UI::CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution({1080, 1920});
        canvas->SetSortingOrder(FormSortingOrder);
        dynamic_cast<UI::RectTransform*>(root->GetTransform())->Stretch();

        GameObject* dim = Box("Blocker", root, {0, 0}, {1, 1})->GetGameObject();
        dim->AddComponent<UI::Image>()->SetColor(Color{0, 0, 0, 0.7f});
        dim->AddComponent<UI::InputBlocker>();
        // At the reference resolution the panel is 0.84 × 1080, about 907 units wide, and 0.44 ×
        // 1920, about 845 high. The boxes inside it use fractions of the panel, not of the screen.
        GameObject* panel = Box("Panel", root, {0.08f, 0.28f}, {0.92f, 0.72f})->GetGameObject();
        panel->AddComponent<UI::Image>()->SetColor(Color{0.97f, 0.96f, 0.93f, 1});
        Label("Title", panel, FormName, {0.05f, 0.82f}, {0.95f, 0.96f}, 60);
        Label("Text", panel,
              "We and our partners store and read data on your device to show you ads, measure them and improve "
              "the game. You can change your choice later in the settings.",
              {0.07f, 0.42f}, {0.93f, 0.80f}, 34);
        // The buttons may outlive State, so their handlers hold it weakly and do nothing once it
        // is gone.
        std::weak_ptr<State> weak = weak_from_this();
        FormButton(panel, ConsentButton, {0.1f, 0.22f}, {0.9f, 0.36f}, Color{0.16f, 0.55f, 0.33f, 1})
            ->OnClick()
            .AddListener([weak] {
                if (const auto self = weak.lock()) {
                    self->Choose(true);
                }
            });
        FormButton(panel, RefuseButton, {0.1f, 0.05f}, {0.9f, 0.19f}, Color{0.45f, 0.45f, 0.48f, 1})
            ->OnClick()
            .AddListener([weak] {
                if (const auto self = weak.lock()) {
                    self->Choose(false);
                }
            });
        form.Reset(root);
    }

    // Ends the form for both buttons and for Answer. Status becomes Obtained on refusal too: it
    // records that the user has answered, while the stored purposes carry the answer itself.
    void Choose(bool consent) {
        JavaRef listener;
        {
            std::lock_guard lock(mutex);
            // Taking the listener ends the showing state at once, before the form object is
            // destroyed.
            listener = std::exchange(formListener, nullptr);
            status = Obtained;
            memoryStatus = Obtained;
        }
        if (EngineRuntime::Current()) {
            PlayerPrefs::SetInt("IABTCF_gdprApplies", 1);
            // One character for each purpose, all '1' after consent and all '0' after refusal.
            PlayerPrefs::SetString("IABTCF_PurposeConsents", std::string(PurposeCount, consent ? '1' : '0'));
            // Lets a later session find the choice: its status starts at 0, and the first
            // successful update then returns Obtained instead of Required.
            PlayerPrefs::SetInt(StatusKey, Obtained);
            PlayerPrefs::Save();
        }
        // Get may return null when the form object has already been destroyed elsewhere.
        if (GameObject* shown = form.Get()) {
            Object::Destroy(shown);
        }
        form.Reset();
        AnswerNextFrame([listener] { Call(listener, "onConsentFormDismissed"); });
    }
};

SimulatedConsentSdk::SimulatedConsentSdk(JavaVm& vm, SimulatedConsentSdkOptions options)
    : state_(std::make_shared<State>()) {
    state_->options = options;
    std::weak_ptr<State> weak = state_;
    // Gives the Java methods a strong State for one call and throws a Java exception once the SDK
    // is gone. Holding it weakly also avoids a cycle, since State keeps the information object
    // whose methods use this.
    const auto require = [weak]() {
        auto state = weak.lock();
        if (!state) {
            JavaObject::Throw("java.lang.IllegalStateException", "The consent SDK is gone");
        }
        return state;
    };

    auto information = std::make_shared<JavaObject>("com.corvella.consent.ConsentInformation");
    information->DefineMethod("requestConsentInfoUpdate",
                              [require](JavaObject&, JavaArgs args) { return require()->RequestUpdate(args); });
    information->DefineMethod("getConsentStatus", [require](JavaObject&, JavaArgs) {
        const auto state = require();
        std::lock_guard lock(state->mutex);
        return JavaValue(state->status);
    });
    auto optionsRequired = std::make_shared<JavaObject>("com.corvella.consent.PrivacyOptionsRequirementStatus");
    // Callers tell the two requirement objects apart by ordinal: 2 inside the region, 1 outside.
    optionsRequired->DefineMethod("ordinal", [](JavaObject&, JavaArgs) { return JavaValue(std::int32_t{2}); });
    auto optionsNotRequired = std::make_shared<JavaObject>("com.corvella.consent.PrivacyOptionsRequirementStatus");
    optionsNotRequired->DefineMethod("ordinal", [](JavaObject&, JavaArgs) { return JavaValue(std::int32_t{1}); });
    information->DefineMethod(
        "getPrivacyOptionsRequirementStatus", [require, optionsRequired, optionsNotRequired](JavaObject&, JavaArgs) {
            // Read without the mutex, because the options are set before these methods are defined
            // and do not change afterwards.
            return JavaValue(require()->options.InsideRegion ? optionsRequired : optionsNotRequired);
        });
    information->DefineMethod("isConsentFormAvailable",
                              [require](JavaObject&, JavaArgs) { return JavaValue(require()->options.InsideRegion); });
    information->DefineMethod("canRequestAds", [require](JavaObject&, JavaArgs) {
        const auto state = require();
        std::lock_guard lock(state->mutex);
        // Status 0 and Required both give false, so ads wait for the first successful update and,
        // inside the region, for a choice. A refusal gives true as well.
        return JavaValue(state->status == NotRequired || state->status == Obtained);
    });
    state_->information = information;

    JavaObject& entry = vm.DefineClass(EntryClass);
    entry.DefineMethod("getConsentInformation",
                       [require](JavaObject&, JavaArgs) { return JavaValue(require()->information); });
    entry.DefineMethod("loadAndShowConsentFormIfRequired",
                       [require](JavaObject&, JavaArgs args) { return require()->ShowForm(args); });

    vm.DefineClass(ParametersBuilderClass).DefineMethod("<init>", [](JavaObject&, JavaArgs) {
        auto builder = std::make_shared<JavaObject>(ParametersBuilderClass);
        builder->SetField("tagForUnderAgeOfConsent", false);
        // The setter returns the builder so that calls can be chained. A strong pointer inside the
        // builder's own method would keep the builder alive forever.
        std::weak_ptr<JavaObject> self = builder;
        builder->DefineMethod("setTagForUnderAgeOfConsent", [self](JavaObject& object, JavaArgs args) {
            const auto* flag = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            // A missing argument, or one that is not a bool, sets the tag to false.
            object.SetField("tagForUnderAgeOfConsent", flag ? *flag : false);
            return JavaValue(self.lock());
        });
        builder->DefineMethod("build", [](JavaObject& object, JavaArgs) {
            auto parameters = std::make_shared<JavaObject>("com.corvella.consent.ConsentRequestParameters");
            // Reads the tag at the time of build, so the setter must be called before it.
            parameters->SetField("tagForUnderAgeOfConsent", object.GetField("tagForUnderAgeOfConsent"));
            return JavaValue(JavaRef(parameters));
        });
        return JavaValue(JavaRef(builder));
    });

    auto preferences = std::make_shared<JavaObject>("android.content.SharedPreferences");
    preferences->DefineMethod("getInt", [](JavaObject&, JavaArgs args) {
        const std::string key = TextArgument(args, 0);
        // A fallback of another type counts as 0. Asking for "IABTCF_gdprApplies" with fallback -1
        // gives -1 while the key is absent and 1 after a choice made with an engine.
        const auto* fallback = args.size() > 1 ? std::get_if<std::int32_t>(&args[1]) : nullptr;
        const std::int32_t otherwise = fallback ? *fallback : 0;
        if (!EngineRuntime::Current() || !PlayerPrefs::HasKey(key)) {
            return JavaValue(otherwise);
        }
        return JavaValue(PlayerPrefs::GetInt(key, otherwise));
    });
    preferences->DefineMethod("getString", [](JavaObject&, JavaArgs args) {
        const std::string key = TextArgument(args, 0);
        if (!EngineRuntime::Current() || !PlayerPrefs::HasKey(key)) {
            // The fallback goes back as it came, whatever its type; without one the result is an
            // empty value.
            return args.size() > 1 ? args[1] : JavaValue();
        }
        return JavaValue(PlayerPrefs::GetString(key));
    });
    vm.DefineClass(PreferenceManagerClass)
        .DefineMethod("getDefaultSharedPreferences",
                      [preferences](JavaObject&, JavaArgs) { return JavaValue(JavaRef(preferences)); });

    SimulatedAndroidDevice::Activity(vm)->DefineMethod("runOnUiThread", [](JavaObject&, JavaArgs args) {
        const JavaRef runnable = ObjectArgument(args, 0);
        if (!runnable) {
            JavaObject::Throw("java.lang.NullPointerException", "runOnUiThread needs a Runnable");
        }
        const auto run = [runnable] {
            std::array<JavaValue, 0> none{};
            runnable->Invoke("run", none);
        };
        EngineRuntime* runtime = EngineRuntime::Current();
        // On the main thread the Runnable finishes before this call returns. From another thread
        // it is posted, so the caller must not count on its effects yet.
        if (!runtime || runtime->IsMainThread()) {
            run();
        } else {
            runtime->MainThreadContext().Post(run);
        }
        return JavaValue();
    });
}

SimulatedConsentSdk::~SimulatedConsentSdk() {
    // The form is kept through scene changes, so one left open would stay on screen with buttons
    // that no longer do anything. Its listener is not called.
    if (GameObject* shown = state_->form.Get(); shown && EngineRuntime::Current()) {
        Object::Destroy(shown);
    }
}

void SimulatedConsentSdk::FailNextUpdate(std::int32_t code, std::string message) {
    std::lock_guard lock(state_->mutex);
    state_->failNextUpdate = State::Failure{code, std::move(message)};
}

void SimulatedConsentSdk::RaiseOnNextUpdate(std::string message) {
    std::lock_guard lock(state_->mutex);
    // Makes the request itself throw, whereas FailNextUpdate reaches the failure listener. If both
    // are set, the first request throws and the next one to be answered fails.
    state_->raiseNextUpdate = std::move(message);
}

void SimulatedConsentSdk::HoldUpdates(bool hold) {
    std::lock_guard lock(state_->mutex);
    // Turning this off does not answer the updates already held; ReleaseHeldUpdates does that, and
    // it leaves this flag alone.
    state_->hold = hold;
}

std::int32_t SimulatedConsentSdk::ReleaseHeldUpdates() {
    std::vector<std::pair<JavaRef, JavaRef>> held;
    {
        std::lock_guard lock(state_->mutex);
        // Emptied under the lock and answered outside it: without an engine the listeners run in
        // the loop below, and one that requests another update while holding is on adds it to the
        // new list.
        held.swap(state_->held);
    }
    for (const auto& [success, failure] : held) {
        std::weak_ptr<State> weak = state_;
        // Copies both references, because a posted answer runs after the local list is gone.
        AnswerNextFrame([weak, success = success, failure = failure] {
            if (const auto self = weak.lock()) {
                self->AnswerUpdate(success, failure);
            }
        });
    }
    // Counts the updates handed on for an answer; with an engine their listeners have not run yet
    // at this point.
    return static_cast<std::int32_t>(held.size());
}

void SimulatedConsentSdk::FailNextForm(std::int32_t code, std::string message) {
    std::lock_guard lock(state_->mutex);
    state_->failNextForm = State::Failure{code, std::move(message)};
}

bool SimulatedConsentSdk::Answer(bool consent) {
    // Choose does not check for an open form itself. Without this test, an answer given too early
    // would store Obtained, and the form would no longer be shown.
    if (!IsFormShowing()) {
        return false;
    }
    state_->Choose(consent);
    return true;
}

bool SimulatedConsentSdk::IsFormShowing() const {
    std::lock_guard lock(state_->mutex);
    return state_->formListener != nullptr;
}

std::int32_t SimulatedConsentSdk::UpdateRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->updates;
}

std::int32_t SimulatedConsentSdk::FormRequests() const {
    std::lock_guard lock(state_->mutex);
    // Counts the requests that had a listener, including those that failed or needed no form.
    return state_->forms;
}

std::optional<bool> SimulatedConsentSdk::TagForUnderAgeOfConsent() const {
    std::lock_guard lock(state_->mutex);
    return state_->tag;
}

std::int32_t SimulatedConsentSdk::Status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

} // namespace Corvella::Engine
