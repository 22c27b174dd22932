// Prints every host method that the sound and asset bridges call, "name signature" per line,
// for the check of the reference host activity.
#include <cstdio>

#include "bridge/host_assets.h"
#include "bridge/host_audio.h"

int main() {
    for (const HostMethod& method : host_audio_methods())
        std::printf("%s %s\n", method.name, method.signature);
    std::printf("%s %s\n", kReadAssetMethod.name, kReadAssetMethod.signature);
    return 0;
}
