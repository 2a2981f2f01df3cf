// The library's face towards the Android activity: the natives of its Java class, and the host activity that
// answers the game's calls with that class's static methods. The activity calls every native on its
// renderer's thread, where the game runs.

#include <jni.h>

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "app/Native.h"
#include "engine_base/HostActivity.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

using Ovin::HostActivity;
using platform::director;

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;
constexpr const char* kActivityClass = "org/paperblade/PaperbladeActivity";
/// More fingers than any screen has; a larger count is a fault of the caller.
constexpr jsize kMaxTouches = 16;

// The order of the activity's touch phases.
constexpr std::array kTouchPhases{platform::TouchPhase::Began, platform::TouchPhase::Moved,
                                  platform::TouchPhase::Ended};

JavaVM* javaVm = nullptr;
jclass activityClass = nullptr;  ///< A global reference, once known.

/// The calling thread's environment; null on a thread that the VM does not know.
JNIEnv* currentEnv() {
    void* env = nullptr;
    if (!javaVm || javaVm->GetEnv(&env, kJniVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

void rememberClass(JNIEnv* env, jclass cls) {
    if (!activityClass && cls) activityClass = static_cast<jclass>(env->NewGlobalRef(cls));
}

/// The host's own failure stays on the host's side.
bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    platform::log("java exception in %s", what);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

/// The static methods of the activity class. A method takes ints alone and returns nothing, an int or a
/// boolean; others are treated as missing.
class JavaHost final : public HostActivity {
public:
    bool has(const Method& method) override { return lookUp(method).id != nullptr; }

    int call(const Method& method, std::span<const int> arguments) override {
        const Found found = lookUp(method);
        if (!found.id || static_cast<size_t>(intParameters(method.signature)) != arguments.size()) return 0;
        std::vector<jvalue> values(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i) values[i].i = arguments[i];

        JNIEnv* env = found.env;
        int result = 0;
        switch (returnType(method.signature)) {
            case 'V': env->CallStaticVoidMethodA(activityClass, found.id, values.data()); break;
            case 'I': result = env->CallStaticIntMethodA(activityClass, found.id, values.data()); break;
            case 'Z':
                result = env->CallStaticBooleanMethodA(activityClass, found.id, values.data()) ? 1 : 0;
                break;
        }
        return clearException(env, method.name) ? 0 : result;
    }

private:
    struct Found {
        JNIEnv* env = nullptr;
        jmethodID id = nullptr;
    };

    /// The number of parameters, or -1 when one of them is not an int.
    static int intParameters(std::string_view signature) {
        if (signature.size() < 3 || signature.front() != '(') return -1;
        const size_t close = signature.find(')');
        if (close == std::string_view::npos) return -1;
        const std::string_view parameters = signature.substr(1, close - 1);
        return parameters.find_first_not_of('I') == std::string_view::npos
                   ? static_cast<int>(parameters.size())
                   : -1;
    }

    static char returnType(std::string_view signature) {
        const size_t close = signature.find(')');
        return close + 2 == signature.size() ? signature.back() : '\0';
    }

    static bool callable(const Method& method) {
        const char type = returnType(method.signature);
        return intParameters(method.signature) >= 0 && (type == 'V' || type == 'I' || type == 'Z');
    }

    static Found lookUp(const Method& method) {
        JNIEnv* env = currentEnv();
        if (!env || !activityClass || !callable(method)) return {};
        const jmethodID id = env->GetStaticMethodID(activityClass, method.name, method.signature);
        // A missing method leaves a NoSuchMethodError behind, which must not reach the next call.
        if (!id) env->ExceptionClear();
        return {env, id};
    }
};

JavaHost javaHost;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    javaVm = vm;
    if (JNIEnv* env = currentEnv()) {
        // Found when the activity itself loads the library; otherwise its first native call brings it.
        if (const jclass cls = env->FindClass(kActivityClass)) {
            rememberClass(env, cls);
            env->DeleteLocalRef(cls);
        } else {
            env->ExceptionClear();
        }
    }
    Ovin::setHostActivity(&javaHost);
    return kJniVersion;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    Ovin::setHostActivity(nullptr);
    if (JNIEnv* env = currentEnv(); env && activityClass) env->DeleteGlobalRef(activityClass);
    activityClass = nullptr;
    javaVm = nullptr;
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeInit(JNIEnv* env, jclass cls, jint width,
                                                                         jint height) {
    rememberClass(env, cls);
    paperblade_renderer_init(width, height);
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_callResume(JNIEnv* /*env*/, jclass /*cls*/) {
    paperblade_resume();
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_handleOnWindowFocusChanged(JNIEnv* /*env*/,
                                                                                         jclass /*cls*/,
                                                                                         jboolean focused) {
    paperblade_window_focus_changed(focused == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeOnPause(JNIEnv* /*env*/, jclass /*cls*/) {
    paperblade_enter_background();
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeOnResume(JNIEnv* /*env*/,
                                                                             jclass /*cls*/) {
    paperblade_enter_foreground();
}

/// One frame of timers, actions and drawing, without OpenGL.
JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeStep(JNIEnv* /*env*/, jclass /*cls*/) {
    director().runFrame();
}

/// Draws the last frame into the surface; only with the renderer's context current.
JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativePresent(JNIEnv* /*env*/, jclass /*cls*/) {
    director().present();
}

/// Fingers by id, at surface pixels from the top left; phase 0 down, 1 moved, 2 up.
JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeTouches(JNIEnv* env, jclass /*cls*/,
                                                                            jint phase, jintArray ids,
                                                                            jfloatArray xs, jfloatArray ys) {
    if (phase < 0 || phase >= static_cast<jint>(kTouchPhases.size()) || !ids || !xs || !ys) return;
    const jsize count = env->GetArrayLength(ids);
    if (count == 0 || count > kMaxTouches || env->GetArrayLength(xs) != count ||
        env->GetArrayLength(ys) != count)
        return;

    std::array<jint, kMaxTouches> id{};
    std::array<jfloat, kMaxTouches> x{};
    std::array<jfloat, kMaxTouches> y{};
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());

    std::vector<platform::Touch> touches(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) touches[i] = {id[i], director().surfaceToDesign({x[i], y[i]})};
    director().dispatchTouches(kTouchPhases[static_cast<size_t>(phase)], touches);
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeBackKey(JNIEnv* /*env*/, jclass /*cls*/) {
    director().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_org_paperblade_PaperbladeActivity_nativeShutdown(JNIEnv* /*env*/,
                                                                             jclass /*cls*/) {
    paperblade_shutdown();
}
}
