#pragma once

#include <cstdint>
#include <memory>
#include <optional>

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
};

/// The channel the bridge uses; a host without any method until a platform sets one.
HostChannel& host_channel();
void set_host_channel(std::unique_ptr<HostChannel> channel);
