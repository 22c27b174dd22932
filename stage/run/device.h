#pragma once

#include <string>

namespace stage {

/// The device's language as a two-letter lower-case code ("fr"); from the override when one
/// is set, else from the platform (the locale environment on desktop), else "en".
std::string device_language();
/// Sets the code the platform reports (the Android host, the runner's --lang); empty clears it.
void set_device_language(const std::string& code);

}  // namespace stage
