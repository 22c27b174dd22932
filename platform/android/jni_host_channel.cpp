#include "platform/android/jni_host_channel.h"

#include <jni.h>

#include <string>

#include "app/shared_state.h"
#include "platform/android/java_env.h"
#include "stage/base/log.h"

namespace {

// A static method of the host class, looked up afresh; owns the local reference to the class.
class StaticMethod {
  public:
    StaticMethod(const char* method, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass host_class() const { return class_; }
    jmethodID id() const { return id_; }

  private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

StaticMethod::StaticMethod(const char* method, const char* signature) : env_(java_env()) {
    if (!env_)
        return;
    class_ = env_->FindClass(AppActivityClassName);
    if (!class_) {
        env_->ExceptionClear();
        stage::log_once(std::string("host class:") + AppActivityClassName,
                        "host class not found: %s", AppActivityClassName);
        return;
    }
    id_ = env_->GetStaticMethodID(class_, method, signature);
    if (!id_) {
        env_->ExceptionClear();
        stage::log_once(std::string("host:") + method + signature, "host method not found: %s %s",
                        method, signature);
    }
}

StaticMethod::~StaticMethod() {
    if (class_)
        env_->DeleteLocalRef(class_);
}

// The exception's own description ("java.lang.RuntimeException: text").
std::string describe(JNIEnv* env, jthrowable thrown) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID to_string = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(type);
    auto text =
        to_string ? static_cast<jstring>(env->CallObjectMethod(thrown, to_string)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    std::string result = utf8_string(env, text);
    env->DeleteLocalRef(text);
    return result;
}

// Logs and clears what the host method threw; true if it threw.
bool clear_exception(JNIEnv* env, const char* method) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown)
        return false;
    env->ExceptionClear();
    stage::log("host method %s threw %s", method, describe(env, thrown).c_str());
    env->DeleteLocalRef(thrown);
    return true;
}

}  // namespace

bool JniHostChannel::call_void(const char* method, const char* signature) {
    StaticMethod host(method, signature);
    if (!host.found())
        return false;
    host.env()->CallStaticVoidMethod(host.host_class(), host.id());
    clear_exception(host.env(), method);
    return true;
}

bool JniHostChannel::call_void_long(const char* method, const char* signature, std::int64_t value) {
    StaticMethod host(method, signature);
    if (!host.found())
        return false;
    host.env()->CallStaticVoidMethod(host.host_class(), host.id(), static_cast<jlong>(value));
    clear_exception(host.env(), method);
    return true;
}

std::optional<float> JniHostChannel::call_float(const char* method, const char* signature) {
    StaticMethod host(method, signature);
    if (!host.found())
        return std::nullopt;
    const jfloat result = host.env()->CallStaticFloatMethod(host.host_class(), host.id());
    if (clear_exception(host.env(), method))
        return std::nullopt;
    return result;
}
