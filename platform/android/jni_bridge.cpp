// The JNI face of the Android back end: JNI_OnLoad, the natives of app.letterhunt.GameBridge and
// the two callbacks into it. Every native translates its arguments, hands them to the one
// AndroidHost and returns; no C++ exception and no Java exception leaves this file.
#include "platform/android/android_host.h"
#include "platform/android/modified_utf8.h"
#include "platform/android/platform_log.h"
#include "shell/entry.h"
#include <chrono>
#include <exception>
#include <jni.h>
#include <string>
#include <vector>

namespace {

using android_host::fromModifiedUtf8;
using android_host::platformLog;
using android_host::toModifiedUtf8;

constexpr const char* BridgeClass = "app/letterhunt/GameBridge";

// Set as the last step of binding in JNI_OnLoad and cleared on unload. While it is null
// currentEnv() finds no environment, so callbacks are logged and dropped.
JavaVM* g_vm = nullptr;
jclass g_bridge = nullptr; // the one global reference, made at load
// Method IDs hold only while their class stays loaded. The global reference in g_bridge keeps it
// loaded, which is why both can be looked up once and reused.
jmethodID g_openUrl = nullptr;
jmethodID g_endGame = nullptr;

// Logs and clears a pending Java exception; returns whether there was one.
bool clearException(JNIEnv* env, const char* where)
{
    if (!env->ExceptionCheck())
        return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The throwable is fetched first and the exception cleared next, because JNI allows only a few
    // calls while one is pending, and the lookups below are not among them.
    env->ExceptionClear();
    std::string text = std::string(where) + " threw";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString
        = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // Describing the exception can itself fail, in the lookups or in toString(). That second
    // exception is cleared too, and the log line then says only where the first one was thrown.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (described) {
        if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
            text += " " + fromModifiedUtf8(chars);
            env->ReleaseStringUTFChars(described, chars);
        } else {
            // A null from GetStringUTFChars leaves an OutOfMemoryError pending, which would upset
            // the JNI calls that follow.
            env->ExceptionClear();
        }
    }
    platformLog(text + "; ignored");
    if (described)
        env->DeleteLocalRef(described);
    if (throwable)
        env->DeleteLocalRef(throwable);
    // Local references are otherwise held until the native returns to Java, and one native may run
    // several callbacks, so they are released by hand.
    env->DeleteLocalRef(thrown);
    return true;
}

// The JNIEnv of this thread, which is always attached: callbacks run only inside a native call.
JNIEnv* currentEnv()
{
    JNIEnv* env = nullptr;
    // GetEnv only looks the environment up and does not attach the thread. On a thread unknown to
    // the VM it fails, and the caller gets null.
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return env;
}

class JavaCallbacks final : public android_host::HostCallbacks {
public:
    void openUrl(std::string_view command) override
    {
        JNIEnv* env = currentEnv();
        if (!env || !g_bridge) {
            platformLog("host command dropped, no Java thread: " + std::string(command));
            return;
        }
        // NewStringUTF expects modified UTF-8, which encodes U+0000 and characters beyond U+FFFF
        // differently from standard UTF-8. It copies the text, so the temporary string may end
        // with this statement.
        jstring text = env->NewStringUTF(toModifiedUtf8(command).c_str());
        if (!text) {
            clearException(env, "NewStringUTF");
            return;
        }
        env->CallStaticVoidMethod(g_bridge, g_openUrl, text);
        // A Java exception stays pending after the call returns to C++. It is cleared here because
        // the engine carries on and may make further JNI calls before the native ends.
        clearException(env, "GameBridge.openURL");
        env->DeleteLocalRef(text);
    }

    void endGame() override
    {
        JNIEnv* env = currentEnv();
        if (!env || !g_bridge) {
            platformLog("end of the game dropped, no Java thread");
            return;
        }
        env->CallStaticVoidMethod(g_bridge, g_endGame);
        clearException(env, "GameBridge.endGame");
    }
};

// The host lives until the process ends, like the application object it holds: it is never
// destroyed, so no engine teardown runs while the VM shuts down.
android_host::AndroidHost& host()
{
    // Function-local statics are initialised once even if several threads arrive together. The
    // callbacks come first because the host keeps a reference to them.
    static JavaCallbacks* callbacks = new JavaCallbacks;
    static android_host::AndroidHost* instance = new android_host::AndroidHost(*callbacks);
    return *instance;
}

// Runs `body`, turning any C++ exception into a log line so none crosses into the VM.
template <typename Body> void guarded(const char* call, Body&& body)
{
    // A return inside a body leaves only the lambda. Natives with a result therefore set a default
    // before the call and read it afterwards, so a throw yields that default.
    try {
        body();
    } catch (const std::exception& e) {
        platformLog(std::string(call) + " failed: " + e.what());
    } catch (...) {
        platformLog(std::string(call) + " failed");
    }
}

// The touches of three parallel arrays; empty (and logged) when they do not fit together.
std::vector<engine::Touch> touchesFrom(
    JNIEnv* env, const char* call, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!ids || !xs || !ys) {
        platformLog(std::string(call) + " ignored: an array is null");
        return {};
    }
    // GetArrayLength must not be given null, hence the check above. Equal lengths are required
    // before copying, since the same count is used to read all three arrays.
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        platformLog(std::string(call) + " ignored: the arrays differ in length");
        return {};
    }
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    // The Region calls copy into the vectors, so no Java array is pinned and there is nothing to
    // release on the early return.
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    if (clearException(env, call))
        return {};
    std::vector<engine::Touch> touches;
    touches.reserve(id.size());
    // Entry i of each array describes one touch: ids {4, 7}, xs {10, 20} and ys {30, 40} become
    // touch 4 at (10, 30) and touch 7 at (20, 40).
    for (std::size_t i = 0; i < id.size(); ++i)
        touches.push_back({ id[i], { x[i], y[i] } });
    return touches;
}

double steadySeconds()
{
    using namespace std::chrono;
    // A steady clock does not jump when the wall time is changed. Its starting point is arbitrary,
    // which does not matter because the frame clock uses only differences between readings.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void JNICALL setAssetRoot(JNIEnv* env, jclass, jstring dir)
{
    guarded("nativeSetAssetRoot", [&] {
        if (!dir) {
            platformLog("nativeSetAssetRoot ignored: the folder is null");
            return;
        }
        const char* chars = env->GetStringUTFChars(dir, nullptr);
        if (!chars) {
            clearException(env, "GetStringUTFChars");
            return;
        }
        // The text is copied before the release, as chars must not be used after it.
        std::string root = fromModifiedUtf8(chars);
        env->ReleaseStringUTFChars(dir, chars);
        host().setAssetRoot(std::move(root));
    });
}

// A Java string as UTF-8; false (with a line) when it is null or cannot be read.
[[nodiscard]] bool textOf(JNIEnv* env, const char* native, const char* what, jstring text, std::string& out)
{
    if (!text) {
        platformLog(std::string(native) + " ignored: the " + what + " is null");
        return false;
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearException(env, "GetStringUTFChars");
        return false;
    }
    out = fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

void JNICALL setAssetArchive(JNIEnv* env, jclass, jstring archivePath, jstring prefix)
{
    guarded("nativeSetAssetArchive", [&] {
        std::string path, under;
        // The prefix is read only once the path has been, and the host is called only with both,
        // so a failed read leaves the earlier settings as they were. An empty prefix is passed on.
        if (textOf(env, "nativeSetAssetArchive", "archive path", archivePath, path)
            && textOf(env, "nativeSetAssetArchive", "prefix", prefix, under))
            host().setAssetArchive(std::move(path), std::move(under));
    });
}

void JNICALL init(JNIEnv*, jclass, jint width, jint height)
{
    // The size is checked by the host. A first call with 0x480 is logged there and starts nothing,
    // so a later call with a valid size can still start the game.
    guarded("nativeInit", [&] { host().init(width, height); });
}

void JNICALL onPause(JNIEnv*, jclass)
{
    guarded("nativeOnPause", [] { host().pause(); });
}
void JNICALL onResume(JNIEnv*, jclass)
{
    guarded("nativeOnResume", [] { host().resume(); });
}
void JNICALL render(JNIEnv*, jclass)
{
    // The host turns the time since the last reading into frames: with an interval of 1/60 s, two
    // calls 1/30 s apart make the second worth two frames.
    guarded("nativeRender", [] { host().render(steadySeconds()); });
}

void JNICALL stepSeconds(JNIEnv*, jclass, jdouble seconds)
{
    // This path bypasses the frame clock, so the real time between calls has no effect: 0.5 gives
    // 30 frames at once.
    guarded("nativeStep", [&] { host().step(seconds); });
}

void JNICALL touchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    guarded("nativeTouchesBegin", [&] {
        // The span points at this local, so it is valid only until the host call returns.
        engine::Touch t { id, { x, y } };
        host().touchesBegan({ &t, 1 });
    });
}

// A set of touches from three parallel Java arrays, handed to one of the host's touch steps.
void forwardTouchSet(JNIEnv* env, const char* native, jintArray ids, jfloatArray xs, jfloatArray ys,
    void (android_host::AndroidHost::*step)(std::span<const engine::Touch>))
{
    // The conversion runs inside the guard because its vectors can throw when memory runs out. An
    // empty result means either rejected arrays or arrays of length zero, and in both cases the
    // host is not called.
    guarded(native, [&] {
        auto touches = touchesFrom(env, native, ids, xs, ys);
        if (!touches.empty())
            (host().*step)(touches);
    });
}

void JNICALL touchesMove(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouchSet(env, "nativeTouchesMove", ids, xs, ys, &android_host::AndroidHost::touchesMoved);
}

void JNICALL touchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    guarded("nativeTouchesEnd", [&] {
        engine::Touch t { id, { x, y } };
        host().touchesEnded({ &t, 1 });
    });
}

void JNICALL touchesCancel(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouchSet(env, "nativeTouchesCancel", ids, xs, ys, &android_host::AndroidHost::touchesCancelled);
}

jboolean JNICALL keyDown(JNIEnv*, jclass, jint keyCode)
{
    // Stays false if the host throws, so Java is told that the key was not taken.
    bool taken = false;
    guarded("nativeKeyDown", [&] { taken = host().keyDown(keyCode); });
    return taken ? JNI_TRUE : JNI_FALSE;
}

jstring JNICALL state(JNIEnv* env, jclass)
{
    // Stays empty when the host refuses the call or throws, so Java then receives an empty string
    // and not null.
    std::string line;
    guarded("nativeState", [&] { line = host().state(); });
    // A null result means NewStringUTF ran out of memory; its OutOfMemoryError reaches the caller.
    return env->NewStringUTF(toModifiedUtf8(line).c_str());
}

const JNINativeMethod Natives[] = {
    { const_cast<char*>("nativeSetAssetRoot"), const_cast<char*>("(Ljava/lang/String;)V"),
        reinterpret_cast<void*>(setAssetRoot) },
    { const_cast<char*>("nativeSetAssetArchive"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(setAssetArchive) },
    { const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(init) },
    { const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"), reinterpret_cast<void*>(onPause) },
    { const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"), reinterpret_cast<void*>(onResume) },
    { const_cast<char*>("nativeRender"), const_cast<char*>("()V"), reinterpret_cast<void*>(render) },
    { const_cast<char*>("nativeStep"), const_cast<char*>("(D)V"), reinterpret_cast<void*>(stepSeconds) },
    { const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("(IFF)V"),
        reinterpret_cast<void*>(touchesBegin) },
    { const_cast<char*>("nativeTouchesMove"), const_cast<char*>("([I[F[F)V"),
        reinterpret_cast<void*>(touchesMove) },
    { const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("(IFF)V"),
        reinterpret_cast<void*>(touchesEnd) },
    { const_cast<char*>("nativeTouchesCancel"), const_cast<char*>("([I[F[F)V"),
        reinterpret_cast<void*>(touchesCancel) },
    { const_cast<char*>("nativeKeyDown"), const_cast<char*>("(I)Z"), reinterpret_cast<void*>(keyDown) },
    { const_cast<char*>("nativeState"), const_cast<char*>("()Ljava/lang/String;"),
        reinterpret_cast<void*>(state) },
};

// Finds GameBridge, keeps it and its callbacks, and binds the natives. Fails with a logged reason.
[[nodiscard]] bool bindBridge(JNIEnv* env)
{
    // During JNI_OnLoad, FindClass searches with the class loader that loaded the library, so it
    // can see the application's classes. The class is kept for later instead of being looked up
    // again.
    jclass local = env->FindClass(BridgeClass);
    if (!local) {
        clearException(env, "FindClass app.letterhunt.GameBridge");
        return false;
    }
    g_openUrl = env->GetStaticMethodID(local, "openURL", "(Ljava/lang/String;)V");
    if (!g_openUrl) {
        clearException(env, "GameBridge.openURL lookup");
        env->DeleteLocalRef(local);
        return false;
    }
    g_endGame = env->GetStaticMethodID(local, "endGame", "()V");
    if (!g_endGame) {
        clearException(env, "GameBridge.endGame lookup");
        env->DeleteLocalRef(local);
        return false;
    }
    // The natives are bound after both callback lookups have succeeded, so a class lacking either
    // callback never gets working natives.
    if (env->RegisterNatives(local, Natives, sizeof Natives / sizeof Natives[0]) != JNI_OK) {
        clearException(env, "GameBridge natives");
        env->DeleteLocalRef(local);
        return false;
    }
    // A local reference ends when JNI_OnLoad returns, while the callbacks need the class for as
    // long as the library is loaded. NewGlobalRef gives null when memory runs out, and the load
    // then fails.
    g_bridge = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g_bridge != nullptr;
}

}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        platformLog("JNI 1.4 is not available: the library cannot run");
        // JNI_ERR makes the VM refuse the library, so the Java call that loads it fails with an
        // UnsatisfiedLinkError.
        return JNI_ERR;
    }
    if (!bindBridge(env)) {
        platformLog("app.letterhunt.GameBridge could not be bound: the library cannot run");
        return JNI_ERR;
    }
    g_vm = vm;
    shell::libraryLoad();
    // The returned value tells the VM which JNI version the library needs, the same one requested
    // from GetEnv.
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    // Deleting the reference needs an environment, but the globals below are cleared either way.
    // The method IDs can be left as they are, because both callbacks check g_bridge before using
    // them.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && g_bridge)
        env->DeleteGlobalRef(g_bridge);
    g_bridge = nullptr;
    g_vm = nullptr;
}
