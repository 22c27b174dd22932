#pragma once

#include "bridge/host_channel.h"

/// The host channel to the Java host activity: every call runs on the calling thread (attached
/// to the VM if it is not yet), finds the class named by AppActivityClassName and the static
/// method afresh, and calls it. A failed lookup is logged once by name; a Java exception left by
/// a host method is cleared, so the next call into Java works, and logged once until a call of
/// that method returns without one.
class JniHostChannel : public HostChannel {
  public:
    bool call_void(const char* method, const char* signature) override;
    bool call_void_long(const char* method, const char* signature, std::int64_t value) override;
    /// Nothing when the lookup failed or the host method threw.
    std::optional<float> call_float(const char* method, const char* signature) override;
    bool call_void_with(const char* method, const char* signature,
                        const HostArguments& arguments) override;
    std::optional<std::int32_t> call_int(const char* method, const char* signature,
                                         const HostArguments& arguments) override;
    std::optional<std::string> call_bytes(const char* method, const char* signature,
                                          const HostArguments& arguments) override;
};
