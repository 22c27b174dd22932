// The game's web page. The page's script (host.js) passes the browser's language as
// `--lang CODE`, or `--tour FOLDER` to play the tour for the tests.
#include <string>
#include <vector>

#include "platform/web/web_game.h"
#include "platform/web/web_tour.h"
#include "stage/assets/files.h"

namespace {

// Where the page's data file puts the studio's art and the generated pack.
constexpr const char* kAssetsDir = "/assets";
constexpr const char* kPackDir = "/pack";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    stage::set_asset_search_paths({kAssetsDir, kPackDir});
    if (args.size() == 2 && args[0] == "--tour")
        return web_tour::play(args[1]);
    const std::string language = args.size() == 2 && args[0] == "--lang" ? args[1] : "";
    return web_game::start(language) ? 0 : 1;
}
