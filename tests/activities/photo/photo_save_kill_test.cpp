#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "stage/render/image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 16;
constexpr int kPhotos = 3000;

// To the photo scene, then photo after photo: each one is saved while the game goes on.
std::string photo_loop_script() {
    std::string script =
        "wait 10.2\ntap 134.410797 103.672005\nclose-ad\nwait 1\ntap 540 850\nwait 1.2\n";
    for (int i = 0; i < kPhotos; ++i)
        script += "tap 85 750\nwait 1.2\ntap 610 950\nwait 0.7\n";
    return script;
}

pid_t start_runner(const std::string& script, const std::string& data) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string program = std::string(MAKEOVER_BUILD_DIR) + "/makeover";
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--headless", "--script", script.c_str(), "--data",
              data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the first photo is on disk; at most ten seconds.
bool first_photo_saved(const fs::path& photo) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(photo) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return fs::exists(photo);
}

// Once photos are being saved, the game is killed at moments spread over its session;
// whatever the moment, the picture on disk is a whole photo.
TEST(PhotoSaveKill, TheSavedPictureAlwaysDecodesWheneverTheGameIsKilled) {
    std::string pattern = (fs::temp_directory_path() / "photo-kill-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    const std::string script = (dir / "photos.script").string();
    std::ofstream(script) << photo_loop_script();
    std::mt19937 random(12);
    std::uniform_int_distribution<int> moment_us(0, 150000);
    for (int round = 0; round < kRounds; ++round) {
        const fs::path data = dir / ("data" + std::to_string(round));
        const fs::path photo = data / "Image_Save_pelvido.png";
        const pid_t pid = start_runner(script, data.string());
        ASSERT_GT(pid, 0);
        const bool saving = first_photo_saved(photo);
        std::this_thread::sleep_for(std::chrono::microseconds(moment_us(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(saving) << "no photo was saved";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended before it was killed";
        const std::optional<stage::Image> image = stage::Image::load(photo.string());
        ASSERT_TRUE(image) << "round " << round;
        EXPECT_EQ(image->width(), 768);
        EXPECT_EQ(image->height(), 1024);
    }
    fs::remove_all(dir);
}

}  // namespace
