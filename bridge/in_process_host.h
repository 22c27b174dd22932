#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/host_channel.h"

/// A host that lives in this process: a table of named methods with their signatures, for the
/// headless and desktop platforms. A name or signature that is not in the table fails the lookup
/// exactly as a missing Java method would.
class InProcessHost : public HostChannel {
  public:
    /// A method's body; `argument` is the long of "(J)V" methods, else 0. The result is used by
    /// "()F" methods only.
    using Method = std::function<float(std::int64_t argument)>;
    /// Told of every call: the method, its signature and whether the lookup succeeded.
    using Observer =
        std::function<void(const std::string& method, const std::string& signature, bool found)>;

    /// Adds (or replaces) a method.
    void add(const std::string& method, const std::string& signature, Method body);
    void set_observer(Observer observer);

    bool call_void(const char* method, const char* signature) override;
    bool call_void_long(const char* method, const char* signature, std::int64_t value) override;
    std::optional<float> call_float(const char* method, const char* signature) override;

  private:
    std::optional<float> invoke(const char* method, const char* signature, std::int64_t argument);

    struct Entry {
        std::string method;
        std::string signature;
        Method body;
    };
    std::mutex mutex_;
    std::vector<Entry> methods_;
    Observer observer_;
};
