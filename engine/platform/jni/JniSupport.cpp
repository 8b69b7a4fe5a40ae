/*
 * Gives native code on any thread a JNI environment, cached classes, string conversion and
 * exception clearing. setJavaVM() has to come first, since getEnv() yields null without it and
 * every lookup starts there. The class cache is shared between threads under a mutex, while an
 * environment belongs to one thread and must not be handed to another.
 */
#include "engine/platform/jni/JniSupport.h"

#include <pthread.h>

#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/jni/Utf16.h"

namespace eng::jni {
namespace {

JavaVM* g_vm = nullptr;
// Its destructor runs only on threads that stored a non-null value, which getEnv() does just for
// those it attached itself. Threads that Java already knew are left attached.
pthread_key_t g_detachKey;
std::once_flag g_detachKeyOnce;

std::mutex& classMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, jclass>& classes() {
    static auto* map = new std::map<std::string, jclass>();
    return *map;
}

// Runs when a thread that was attached here ends.
void detachThread(void*) {
    if (g_vm) g_vm->DetachCurrentThread();
}

jclass findClass(JNIEnv* env, const char* classPath) {
    // Held for the whole lookup, so two threads cannot both create a global reference for one
    // class. The mutex is not recursive: nothing called below may come back into findClass().
    std::lock_guard<std::mutex> lock(classMutex());
    auto it = classes().find(classPath);
    if (it != classes().end()) return it->second;
    jclass local = env->FindClass(classPath);
    if (!local) {
        // FindClass leaves an exception pending on failure, and further JNI calls are not allowed
        // until it is cleared. The failure is not cached, so the next call tries again.
        clearException(env, classPath);
        return nullptr;
    }
    // A local reference is valid only on this thread and until the native call returns; the cache
    // needs one that outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes()[classPath] = global;
    return global;
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* getJavaVM() { return g_vm; }

JNIEnv* getEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        logPrint(LogPriority::Error, "engine", "jni: no environment for this thread (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logPrint(LogPriority::Error, "engine", "jni: cannot attach this thread");
        return nullptr;
    }
    std::call_once(g_detachKeyOnce, [] { pthread_key_create(&g_detachKey, detachThread); });
    // The value only has to be non-null for detachThread to run when the thread ends.
    pthread_setspecific(g_detachKey, env);
    return env;
}

bool cacheClass(const char* classPath) {
    JNIEnv* env = getEnv();
    return env && findClass(env, classPath);
}

bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name, const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, classPath);
    if (!cls) {
        logPrint(LogPriority::Error, "engine", "jni: class %s not found", classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) {
        clearException(env, name);
        logPrint(LogPriority::Error, "engine", "jni: static method %s.%s%s not found", classPath, name, signature);
        return false;
    }
    out = {env, cls, id};
    return true;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    // The length is in UTF-16 units, not characters: one character beyond U+FFFF counts as two.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

bool clearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before the calls below, which may not run with an exception pending. The local
    // reference in error keeps the object usable.
    env->ExceptionClear();
    std::string message = "(no message)";
    if (error) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toStringId = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toStringId) {
            auto text = static_cast<jstring>(env->CallObjectMethod(error, toStringId));
            // The exception's own toString() may throw as well; the placeholder message is then
            // kept.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else {
                message = toString(env, text);
            }
            if (text) env->DeleteLocalRef(text);
        }
        if (throwable) env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(error);
    }
    logPrint(LogPriority::Error, "engine", "jni: exception in %s: %s", where, message.c_str());
    return true;
}

}  // namespace eng::jni
