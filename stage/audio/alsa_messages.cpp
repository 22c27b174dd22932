#include "stage/audio/alsa_messages.h"

#include <dlfcn.h>

namespace stage {
namespace {

// ALSA's error handler and its setter, as its header declares them; looked up at run time,
// the library SDL loads for itself.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

constexpr const char* kLibrary = "libasound.so.2";
constexpr const char* kSetter = "snd_lib_error_set_handler";

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

void set_handler(void* library, ErrorHandler handler) {
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, kSetter)))
        set(handler);
}

}  // namespace

QuietAlsaMessages::QuietAlsaMessages() : library_(dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL)) {
    if (library_)
        set_handler(library_, say_nothing);
}

QuietAlsaMessages::~QuietAlsaMessages() {
    if (!library_)
        return;
    // No handler is ALSA's own again, for a device that fails later on.
    set_handler(library_, nullptr);
    dlclose(library_);
}

}  // namespace stage
