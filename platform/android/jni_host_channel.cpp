/*
 * Calls static Java methods of the host class by name and signature, and turns failures into
 * return values instead of leaving Java exceptions pending. Each call builds a StaticMethod, which
 * gathers environment, class and method id or stays unfound, then converts the arguments if it has
 * any, makes the call and runs clear_exception before a result is used. Void calls answer whether
 * the method was found, even when it threw; calls that return a value answer nothing in both
 * cases. The record of throwing methods is shared between threads under its mutex.
 */
#include "platform/android/jni_host_channel.h"

#include <jni.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/host_channel.h"
#include "platform/android/java_env.h"
#include "stage/base/log.h"

namespace {

// A static method of the host class kept at library load, looked up afresh.
class StaticMethod {
  public:
    StaticMethod(const char* method, const char* signature);

    bool found() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass host_class() const { return class_; }
    jmethodID id() const { return id_; }

  private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

// Stops at the first piece that is missing and leaves id_ null, so found() alone tells that the
// other three getters can be used. The environment belongs to the calling thread, so an object
// must be used on the thread that built it.
StaticMethod::StaticMethod(const char* method, const char* signature) : env_(java_env()) {
    if (!env_)
        return;
    // The leading :: is needed: inside the class, the member host_class() hides the free function.
    class_ = ::host_class();
    if (!class_) {
        stage::log_once(std::string("host class:") + AppActivityClassName,
                        "host class not found: %s", AppActivityClassName);
        return;
    }
    id_ = env_->GetStaticMethodID(class_, method, signature);
    if (!id_) {
        // A failed lookup leaves a NoSuchMethodError pending, which would upset the next call into
        // Java.
        env_->ExceptionClear();
        log_host_method_missing(method, signature);
    }
}

// The exception's own description ("java.lang.RuntimeException: text").
std::string describe(JNIEnv* env, jthrowable thrown) {
    // Calls into Java itself, so the caller must have cleared the pending exception first; the
    // reference to the thrown object stays valid after that.
    jclass type = env->GetObjectClass(thrown);
    jmethodID to_string = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(type);
    auto text =
        to_string ? static_cast<jstring>(env->CallObjectMethod(thrown, to_string)) : nullptr;
    // Covers two failures: toString was not found, which leaves text null, or toString threw in
    // its turn.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    std::string result = utf8_string(env, text);
    env->DeleteLocalRef(text);
    return result;
}

// The host methods whose last call threw. A method called every frame (the banner poll)
// would otherwise fill the log with the same line.
std::mutex g_throwing_mutex;
std::set<std::string> g_throwing;

// Notes whether the method threw this time; true when it did and its last call did not.
bool newly_throwing(const char* method, bool threw) {
    const std::lock_guard<std::mutex> lock(g_throwing_mutex);
    if (!threw) {
        g_throwing.erase(method);
        return false;
    }
    // The insert succeeds just when the name was absent. For a method that throws, throws, returns
    // and throws again, the answers are true, false, false, true, so the log gets two lines.
    return g_throwing.insert(method).second;
}

// Clears what the host method threw, logged once until a call of it returns; true if it threw.
bool clear_exception(JNIEnv* env, const char* method) {
    jthrowable thrown = env->ExceptionOccurred();
    // Called even when nothing was thrown: a clean return is what takes the name off the record
    // and lets a later throw be logged.
    const bool first = newly_throwing(method, thrown != nullptr);
    if (!thrown)
        return false;
    // Must come before describe, which calls Java methods and cannot do so with an exception
    // pending.
    env->ExceptionClear();
    if (first)
        stage::log("host method %s threw %s", method, describe(env, thrown).c_str());
    env->DeleteLocalRef(thrown);
    return true;
}

// The arguments as JNI values; strings become local references, released with them.
class JavaArguments {
  public:
    JavaArguments(JNIEnv* env, const HostArguments& arguments) : env_(env) {
        for (const HostArgument& argument : arguments) {
            // A jvalue is a union without a tag, and Java reads the member that the signature
            // names. The arguments must therefore match the signature in order and kind: bool for
            // Z, int32 for I, float for F. Nothing here checks that.
            jvalue value{};
            if (const bool* b = std::get_if<bool>(&argument)) {
                value.z = *b ? JNI_TRUE : JNI_FALSE;
            } else if (const std::int32_t* i = std::get_if<std::int32_t>(&argument)) {
                value.i = *i;
            } else if (const float* f = std::get_if<float>(&argument)) {
                value.f = *f;
            } else {
                // What is none of the three kinds above has to be a string; std::get would throw
                // for anything else.
                value.l = env->NewStringUTF(std::get<std::string>(argument).c_str());
                strings_.push_back(value.l);
            }
            values_.push_back(value);
        }
    }
    ~JavaArguments() {
        for (jobject text : strings_)
            env_->DeleteLocalRef(text);
    }
    // A copy would release the same local references a second time.
    JavaArguments(const JavaArguments&) = delete;
    JavaArguments& operator=(const JavaArguments&) = delete;

    // Points into this object, so it must outlive the call that reads the values.
    const jvalue* values() const { return values_.data(); }

  private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    // Kept apart from values_, since a jvalue does not tell whether it holds a reference to
    // release.
    std::vector<jobject> strings_;
};

// The bytes of a Java byte[] (released here); nothing for null.
std::optional<std::string> take_bytes(JNIEnv* env, jobject array) {
    // Takes over the local reference, so the caller must not use the array afterwards. An empty
    // array gives an empty string, which differs from the nothing given for null.
    if (!array)
        return std::nullopt;
    const auto bytes = static_cast<jbyteArray>(array);
    std::string content(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    // Copies the bytes into the string, so the result does not depend on the Java array once its
    // reference is gone.
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(content.size()),
                            reinterpret_cast<jbyte*>(content.data()));
    env->DeleteLocalRef(array);
    return content;
}

// Calls a method that returns a value with the arguments: `call(env, class, id, values)` makes
// the call of its return type. Nothing when the lookup failed or the method threw.
template <class Call>
auto call_returning(const char* method, const char* signature, const HostArguments& arguments,
                    Call call)
    -> std::optional<decltype(call(nullptr, nullptr, nullptr, nullptr))> {
    // The result type comes from the lambda through decltype, which never runs the call: a lambda
    // returning jint gives an optional jint, one returning jobject an optional jobject.
    StaticMethod host(method, signature);
    if (!host.found())
        return std::nullopt;
    const JavaArguments values(host.env(), arguments);
    const auto result = call(host.env(), host.host_class(), host.id(), values.values());
    // After a throw the returned value means nothing, so it is dropped here.
    if (clear_exception(host.env(), method))
        return std::nullopt;
    return result;
}

}  // namespace

bool JniHostChannel::call_void_with(const char* method, const char* signature,
                                    const HostArguments& arguments) {
    StaticMethod host(method, signature);
    if (!host.found())
        return false;
    // Named so that it lives to the end of the function: its string references must last through
    // the call.
    const JavaArguments values(host.env(), arguments);
    host.env()->CallStaticVoidMethodA(host.host_class(), host.id(), values.values());
    clear_exception(host.env(), method);
    return true;
}

std::optional<std::int32_t> JniHostChannel::call_int(const char* method, const char* signature,
                                                     const HostArguments& arguments) {
    return call_returning(method, signature, arguments,
                          [](JNIEnv* env, jclass type, jmethodID id, const jvalue* values) {
                              return env->CallStaticIntMethodA(type, id, values);
                          });
}

std::optional<std::string> JniHostChannel::call_bytes(const char* method, const char* signature,
                                                      const HostArguments& arguments) {
    const std::optional<jobject> array =
        call_returning(method, signature, arguments,
                       [](JNIEnv* env, jclass type, jmethodID id, const jvalue* values) {
                           return env->CallStaticObjectMethodA(type, id, values);
                       });
    // Two kinds of absence end up as nothing: an empty optional when the lookup failed or the
    // method threw, and a null array when the method itself returned null.
    return array ? take_bytes(java_env(), *array) : std::nullopt;
}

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
    // The call is variadic, so no conversion happens by itself: the argument must already have the
    // exact type that "J" in the signature stands for.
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
