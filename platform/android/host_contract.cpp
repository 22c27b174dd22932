// Prints every host method that the reference host activity must offer, "name signature" per
// line, for its check: those the sound and asset bridges call, the exit dialog, and the ones that
// leave the game, which the reference host puts behind its grown-up gate. With "all": every host
// method the module calls, for the check of the keep rules.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bridge/admob_helper.h"
#include "bridge/host_assets.h"
#include "bridge/host_audio.h"

namespace {

constexpr const char* kReferenceHostMethods[] = {
    "extiDialog", "rateUs",     "shareApp",   "shareFb",    "shareTwitter",
    "moreGames",  "game1_link", "game2_link", "game3_link", "game4_link",
};

}  // namespace

int main(int argc, char** argv) {
    for (const HostMethod& method : host_audio_methods())
        std::printf("%s %s\n", method.name, method.signature);
    std::printf("%s %s\n", kReadAssetMethod.name, kReadAssetMethod.signature);
    // With the signatures the module calls them by.
    const std::vector<HostMethod> methods = host_methods();
    if (argc > 1 && std::strcmp(argv[1], "all") == 0) {
        for (const HostMethod& method : methods)
            std::printf("%s %s\n", method.name, method.signature);
        return 0;
    }
    for (const char* name : kReferenceHostMethods) {
        const auto found =
            std::find_if(methods.begin(), methods.end(),
                         [name](const HostMethod& m) { return std::strcmp(m.name, name) == 0; });
        if (found == methods.end()) {
            std::fprintf(stderr, "the module has no host method %s\n", name);
            return 1;
        }
        std::printf("%s %s\n", found->name, found->signature);
    }
    return 0;
}
