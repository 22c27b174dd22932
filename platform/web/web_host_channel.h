#pragma once

#include "bridge/host_channel.h"

/// The host activity of the page: the JavaScript object `Module.host` (platform/web/host.js
/// or the embedding page's own). A method is found when the object has a function of that
/// name and its `signatures` table gives it that signature; the arguments go over as a JSON
/// array. A method that throws is logged to the console and counts as called; a
/// method that returns a value answers nothing then.
class WebHostChannel : public HostChannel {
  public:
    bool call_void(const char* method, const char* signature) override;
    bool call_void_long(const char* method, const char* signature, std::int64_t value) override;
    std::optional<float> call_float(const char* method, const char* signature) override;
    bool call_void_with(const char* method, const char* signature,
                        const HostArguments& arguments) override;
    std::optional<std::int32_t> call_int(const char* method, const char* signature,
                                         const HostArguments& arguments) override;

  private:
    /// The method's answer as a number; nothing when the lookup failed (logged).
    std::optional<double> call(const char* method, const char* signature,
                               const std::string& arguments_json);
};
