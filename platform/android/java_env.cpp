#include "platform/android/java_env.h"

#include <atomic>

#include "stage/base/log.h"

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jclass> g_host_class{nullptr};

// Android's jni.h takes a JNIEnv** where the JDK's takes a void**.
struct EnvSlot {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// A thread we attached is detached as it ends: the VM counts it alive until then, and Android
// aborts on a thread that ends attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm)
            vm->DetachCurrentThread();
    }
};

thread_local AttachedThread t_attached;

JNIEnv* attach_current_thread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(EnvSlot{&env}, nullptr) != JNI_OK) {
        stage::log_once("jni:attach", "cannot attach a thread to the Java VM");
        return nullptr;
    }
    t_attached.vm = vm;
    return env;
}

}  // namespace

void keep_java_vm(JavaVM* vm) {
    g_vm.store(vm);
}

void keep_host_class(JNIEnv* env, jclass host) {
    jclass kept = host ? static_cast<jclass>(env->NewGlobalRef(host)) : nullptr;
    if (jclass previous = g_host_class.exchange(kept))
        env->DeleteGlobalRef(previous);
}

jclass host_class() {
    return g_host_class.load();
}

JNIEnv* java_env() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        stage::log_once("jni:vm", "no Java VM: the library was not loaded by Java");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        return env;
    return attach_current_thread(vm);
}

std::string utf8_string(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return {};
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}
