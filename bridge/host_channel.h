#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// An argument of a host method: a Java boolean, int, float or String ("Z", "I", "F",
/// "Ljava/lang/String;"), in the order of the signature.
using HostArgument = std::variant<bool, std::int32_t, float, std::string>;
using HostArguments = std::vector<HostArgument>;

/// The host activity's class, in JNI form, on which every host method is looked up.
extern const char* const AppActivityClassName;

/// The way to the host activity's static methods. Every call looks its method up afresh by
/// name and signature on the class named by AppActivityClassName; a method that cannot be
/// found makes the call do nothing (the channel logs the failed lookup).
class HostChannel {
  public:
    virtual ~HostChannel() = default;

    /// Calls a method "()V"; false when the lookup failed.
    virtual bool call_void(const char* method, const char* signature) = 0;
    /// Calls a method "(J)V" with a 64-bit integer; false when the lookup failed.
    virtual bool call_void_long(const char* method, const char* signature, std::int64_t value) = 0;
    /// Calls a method "()F"; nothing when the lookup failed.
    virtual std::optional<float> call_float(const char* method, const char* signature) = 0;

    // Methods with arguments (sound and assets). A channel without them fails their lookup.

    /// Calls a void method with arguments; false when the lookup failed.
    virtual bool call_void_with(const char* method, const char* signature,
                                const HostArguments& arguments);
    /// Calls a method returning an int; nothing when the lookup failed or the method threw.
    virtual std::optional<std::int32_t> call_int(const char* method, const char* signature,
                                                 const HostArguments& arguments);
    /// Calls a method returning a byte[] as its bytes; nothing when the lookup failed, the
    /// method threw or it returned null.
    virtual std::optional<std::string> call_bytes(const char* method, const char* signature,
                                                  const HostArguments& arguments);
};

/// Logs once that a host method could not be found, in the words of every channel.
void log_host_method_missing(const char* method, const char* signature);

/// The channel the bridge uses; a host without any method until a platform sets one.
HostChannel& host_channel();
void set_host_channel(std::unique_ptr<HostChannel> channel);
