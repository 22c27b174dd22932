// The real window under an X server: ctest runs these as desktop_window_under_xvfb.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes.h"
#include "bridge/admob_helper.h"
#include "platform/desktop/desktop_session.h"
#include "platform/headless/script.h"
#include "scaffold/design_size.h"
#include "stage/assets/files.h"
#include "stage/render/image.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/desktop/gate_support.h"
#include "tests/support/scene_reader.h"

namespace {

namespace fs = std::filesystem;

// Half the design size each way: drawing costs less, and the stretch is checked too.
constexpr stage::Size kWindow{384, 512};
constexpr const char* kHubBackground = "level_Background.png";

// An empty DISPLAY or WAYLAND_DISPLAY counts as none, and SDL's dummy driver rules a display out
// even when one of them is set.
bool has_display() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(driver && std::string(driver) == "dummy") && ((x11 && *x11) || (wayland && *wayland));
}

// Plays a DesktopSession through a ScriptRunner, with a fresh data folder for each test. Tests
// drive it by script with run() or by SDL events with play(), then read the output text, the
// stored settings and the session's state. Shots land in dir_, beside the data folder.
class WindowSession : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip leaves SetUp here, but gtest still calls TearDown, which therefore has to cope
        // with a null runner_ and an empty dir_.
        if (!has_display())
            GTEST_SKIP() << "needs a display; ctest runs it under Xvfb as "
                            "desktop_window_under_xvfb";
        std::string pattern = (fs::temp_directory_path() / "makeover-window-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer.
        dir_ = mkdtemp(pattern.data());
        DesktopOptions options;
        options.game.data_dir = (dir_ / "data").string() + "/";
        options.game.language = "en";
        options.window_size = kWindow;
        options.paced = false;
        // The virtual call reaches the override because SetUp runs after construction; in this
        // class's constructor the base version would answer for the GLES fixture too.
        options.gles = draws_with_gles();
        ScriptOptions script;
        script.shots_dir = dir_.string();
        runner_ = std::make_unique<ScriptRunner>(
            [&](GameSession::EventSink sink) {
                auto made = std::make_unique<DesktopSession>(options, std::move(sink));
                // The runner owns the session; this plain pointer is for the tests and is valid
                // until TearDown resets runner_.
                session_ = made.get();
                return made;
            },
            script, out_, err_);
        ASSERT_TRUE(session_->is_open()) << "no window";
    }
    void TearDown() override {
        // Ends the session before its folder is removed, so that it is no longer using the files.
        runner_.reset();
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    virtual bool draws_with_gles() const { return false; }
    int run(const std::string& script) { return runner_->run(script); }
    // Skips the ten seconds of the loading screen, as a script cannot.
    void go_home() {
        // The ASSERTs leave only this helper: after a failure here the calling test goes on,
        // already marked as failed.
        ASSERT_EQ(run("frames 1\n"), 0);
        stage::Stage::instance().replace_scene(home_scene());
        ASSERT_EQ(run("wait 1.2\n"), 0);
        ASSERT_EQ(session_->running_screen(), "HelloWorld");
    }
    std::string out() const { return out_.str(); }
    bool stored(const char* key) const { return stage::Stage::instance().settings().get_bool(key); }

    // Queues what a player would do, then plays until the window is closed a moment later.
    void play(const std::vector<SDL_Event>& events) {
        // SDL copies each event into its queue, so all of them wait there, in order, before play()
        // handles the first.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        // play() keeps this thread busy, so a second one has to ask for the end: it sleeps 400 ms
        // of real time and pushes the quit event, which SDL allows from other threads.
        std::thread closer([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        session_->play();
        // Destroying a thread that is still joinable would end the program.
        closer.join();
    }

    fs::path dir_;
    // Declared before runner_, so the streams outlive the runner that writes to them.
    std::ostringstream out_, err_;
    std::unique_ptr<ScriptRunner> runner_;
    DesktopSession* session_ = nullptr;
};

// Where each line first appears in the output, in order; npos when one is missing or out of
// order.
size_t in_order(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos)
            return at;
    }
    return at;
}

// Scales a design point to window pixels and turns y over, since design points count up from the
// bottom and window rows down from the top. The point (134.4, 103.7) becomes x = 134.4 * 384 / 768
// = 67 and y = (1024 - 103.7) * 512 / 1024 = 460, both cut to whole pixels.
SDL_Event mouse(Uint32 type, stage::Vec2 design_point) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(design_point.x * kWindow.width / kDesignSize.width);
    e.button.y = static_cast<int>((kDesignSize.height - design_point.y) * kWindow.height /
                                  kDesignSize.height);
    return e;
}

// Fills in only the key code; scancode, modifiers and repeat stay zero.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Compares red, green and blue, each within 12 either way, and ignores alpha: 70 matches 82 but
// not 83.
bool near(stage::Color4B a, stage::Color4B b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 12; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The share of sampled window pixels that show the hub's background picture, which is
// centred on the design space stretched onto the window, among those where no other picture
// is drawn (boxes in design points).
double background_share(const stage::Image& window, const stage::Image& background,
                        const std::vector<stage::Rect>& drawn_over) {
    // Pixels are mapped by their centres: in an image 384 wide the factor is 2, so x = 4 lies at
    // 4.5 * 2 = 9 design points, and in one 768 wide at 4.5.
    const float to_design_x = kDesignSize.width / static_cast<float>(window.width());
    const float to_design_y = kDesignSize.height / static_cast<float>(window.height());
    // Where the picture's left edge lies in design points. It is negative for a picture wider than
    // the design space, so the part compared then begins further into the picture; top works the
    // same way.
    const float left = (kDesignSize.width - static_cast<float>(background.width())) / 2;
    const float top = (kDesignSize.height - static_cast<float>(background.height())) / 2;
    int samples = 0, same = 0;
    for (int y = 0; y < window.height(); y += 4) {
        for (int x = 0; x < window.width(); x += 4) {
            const int px = static_cast<int>((static_cast<float>(x) + 0.5f) * to_design_x - left);
            const int py = static_cast<int>((static_cast<float>(y) + 0.5f) * to_design_y - top);
            // Beyond the edges of the picture there is nothing to compare, so the pixel counts
            // neither for nor against.
            if (px < 0 || px >= background.width() || py < 0 || py >= background.height())
                continue;
            // The boxes have y going up, so the row is turned over: row 0 of an image 1024 high
            // lies at 1023.5.
            const stage::Vec2 design{
                (static_cast<float>(x) + 0.5f) * to_design_x,
                kDesignSize.height - (static_cast<float>(y) + 0.5f) * to_design_y};
            if (std::any_of(drawn_over.begin(), drawn_over.end(), [design](const stage::Rect& box) {
                    return box.contains_point(design);
                }))
                continue;
            ++samples;
            same += near(window.pixel(x, y), background.pixel(px, py));
        }
    }
    // With no sample left the share is 0, so a hub wholly covered by boxes fails the check instead
    // of dividing by zero.
    return samples ? static_cast<double>(same) / samples : 0;
}

// The boxes of the pictures other than the hub's background in the dump lines of the output.
std::vector<stage::Rect> drawn_over_background(const std::string& output) {
    std::vector<stage::Rect> boxes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Dump lines carry other text before the word node, and parse_line gets the line from that
        // word on. The whole output is read, so the boxes of every dump made so far are gathered.
        const std::size_t node = line.find(" node ");
        if (node == std::string::npos)
            continue;
        const scene_reader::NodeLine n = scene_reader::parse_line(line.substr(node + 1));
        // The background itself is left out, or its own box would rule out the very pixels to
        // compare.
        if (n.visible && (n.kind == "sprite" || n.kind == "menuitem") && n.file != kHubBackground)
            boxes.push_back(n.box);
    }
    return boxes;
}

// Looks at every fourth pixel both ways, 192 * 256 = 49152 of them in a shot of 768 by 1024, and
// calls fewer than 100 different colours blank. A colour is packed into one number: red 1, green
// 2, blue 3 becomes 0x010203.
bool looks_blank(const stage::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const stage::Color4B c = image.pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    return colours.size() < 100;
}

// A shot of the design size, as a headless one, whatever the window's, that shows the hub's
// background wherever the hub draws no other picture.
void expect_hub_in_shot(const fs::path& file, const std::vector<stage::Rect>& drawn_over) {
    const std::optional<stage::Image> shot = stage::Image::load(file.string());
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width(), static_cast<int>(kDesignSize.width));
    ASSERT_EQ(shot->height(), static_cast<int>(kDesignSize.height));
    EXPECT_FALSE(looks_blank(*shot));
    const std::optional<std::string> picture = stage::find_asset(kHubBackground);
    ASSERT_TRUE(picture.has_value()) << "the picture pack is missing: build the all target";
    const std::optional<stage::Image> background = stage::Image::load(*picture);
    ASSERT_TRUE(background.has_value());
    // Well below 1, because nodes of kinds other than sprite and menuitem are not among the boxes
    // but may still hide the picture.
    EXPECT_GT(background_share(*shot, *background, drawn_over), 0.4)
        << "the window does not show the hub's background";
}

// The pieces of the tour that a window plays (scripts/play --tour), closing every advert.
TEST_F(WindowSession, PlaysTheTour) {
    std::vector<fs::path> pieces;
    for (const auto& entry : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "tour")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".script" && name.find(".headless.") == std::string::npos)
            pieces.push_back(entry.path());
    }
    // The order of a directory listing is unspecified; sorting lets the file names set the order
    // of play.
    std::sort(pieces.begin(), pieces.end());
    std::vector<Script> scripts;
    for (const fs::path& piece : pieces) {
        std::ifstream in(piece);
        scripts.push_back({piece.filename().string(),
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    // Without this the test could pass with nothing played.
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(runner_->run(scripts), 0) << err_.str();
}

TEST_F(WindowSession, TapsThroughLoadingHomeAndHubAndShowsTheHub) {
    // The loading screen takes ten seconds, so after 11.2 the home screen is up and the tap meets
    // its play button.
    ASSERT_EQ(run("wait 11.2\ntap 134.410797 103.672005\n"), 0) << err_.str();
    EXPECT_EQ(session_->video_driver(), "x11");
    // The hub asks for a full-screen ad: while it is up the game is in the background.
    ASSERT_TRUE(session_->overlays().is_up());
    const std::uint64_t frame = session_->frame_number();
    // The script asks for 60 frames, but the session's own count must stand still under the
    // advert.
    ASSERT_EQ(run("frames 60\n"), 0);
    EXPECT_EQ(session_->frame_number(), frame);
    ASSERT_EQ(run("close-ad\n"), 0) << err_.str();
    const std::uint64_t after_ad = session_->frame_number();
    ASSERT_EQ(run("wait 1.5\nshot hub\ndump\nback\nframes 2\n"), 0) << err_.str();
    // At 60 frames a second the wait of 1.5 is 90 frames, back takes one and the last command two,
    // while shot and dump add none: 93 in all.
    EXPECT_EQ(session_->frame_number(), after_ad + 90 + 1 + 2);
    // Output lines start with a number, hence the leading spaces in the searched text. The second
    // HelloWorld is the home screen again, reached by the back command.
    EXPECT_NE(
        in_order(out(), {"1 scene Loading_Screen\n", " scene HelloWorld\n",
                         " host showFullAd ()V\n", " scene level_screen\n", " scene HelloWorld\n"}),
        std::string::npos)
        << out();

    expect_hub_in_shot(dir_ / "hub.png", drawn_over_background(out()));
}

TEST_F(WindowSession, ARewardedVideoUnlocksTheFlaggedCategoriesOnlyWhenWatchedToItsEnd) {
    ASSERT_EQ(run("frames 1\n"), 0);
    // As a tap on a locked lens item and then on a locked shoes item would.
    get_free_lens_video = 1;
    get_free_shoes_video = 1;
    AdmobHelper::hint_rewarded();
    ASSERT_EQ(run("wait 1.2\nclose-ad\nframes 2\n"), 0) << err_.str();
    EXPECT_FALSE(stored("makeuplens"));
    EXPECT_EQ(out().find("get_free_item_video"), std::string::npos) << "rewarded when closed";

    // The two flags are not set again: closing the first video leaves them standing, so a second
    // one watched to its end unlocks both.
    AdmobHelper::hint_rewarded();
    ASSERT_EQ(run("watch\n"), 0) << err_.str();
    EXPECT_TRUE(stored("makeuplens"));
    EXPECT_TRUE(stored("shoes"));
    // These two were never flagged, so the reward must leave them alone.
    EXPECT_FALSE(stored("makeuplash"));
    EXPECT_FALSE(stored("dress"));
    EXPECT_NE(in_order(out(), {" host callRewardedVideo ()V\n", " host callRewardedVideo ()V\n",
                               " store makeuplens true\n", " store shoes true\n",
                               " log get_free_item_video callRewardedVideo\n"}),
              std::string::npos)
        << out();
}

TEST_F(WindowSession, TheMouseIsTheFinger) {
    go_home();
    const stage::Vec2 play_button{134.410797f, 103.672005f};
    play({mouse(SDL_MOUSEBUTTONDOWN, play_button), mouse(SDL_MOUSEBUTTONUP, play_button)});
    // The play button opened the hub, which asked for a full-screen ad.
    EXPECT_NE(out().find(" sound play_btn.mp3\n"), std::string::npos);
    ASSERT_TRUE(session_->overlays().is_up());
    EXPECT_EQ(session_->overlays().kind(), OverlayKind::advert);
}

struct BackKey {
    const char* name;
    SDL_Keycode code;
};

class WindowSessionBackKey : public WindowSession, public ::testing::WithParamInterface<BackKey> {};

TEST_P(WindowSessionBackKey, IsTheDeviceBackKey) {
    go_home();
    play({key(SDL_KEYDOWN, GetParam().code), key(SDL_KEYUP, GetParam().code)});
    EXPECT_NE(out().find(" host extiDialog ()V\n"), std::string::npos);
    ASSERT_TRUE(session_->overlays().is_up());
    EXPECT_EQ(session_->overlays().kind(), OverlayKind::exit_dialog);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowSessionBackKey,
                         ::testing::Values(BackKey{"escape", SDLK_ESCAPE},
                                           BackKey{"backspace", SDLK_BACKSPACE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowSession, MinimisingPutsTheGameInTheBackground) {
    go_home();
    const std::uint64_t frame = session_->frame_number();
    // The event is queued before play() starts, so the game goes to the background first and not
    // one frame may run in the 400 ms.
    play({window_event(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_EQ(session_->frame_number(), frame) << "frames ran while minimised";
}

TEST_F(WindowSession, RestoringTheWindowBringsTheGameBack) {
    go_home();
    const std::uint64_t frame = session_->frame_number();
    play({window_event(SDL_WINDOWEVENT_MINIMIZED), window_event(SDL_WINDOWEVENT_RESTORED)});
    // The 400 ms would hold 24 frames at 60 a second; asking for more than 5 leaves room for a
    // slow machine.
    EXPECT_GT(session_->frame_number(), frame + 5);
}

TEST_F(WindowSession, YesInTheExitDialogEndsTheScript) {
    go_home();
    const stage::Vec2 yes = HostOverlays::kYesButton.center();
    const std::string tap_yes = "tap " + std::to_string(yes.x) + " " + std::to_string(yes.y) + "\n";
    // The tap on yes ends the run with 0 before the last line is reached. Were it reached, it
    // would look for text that is not in the output and the run would fail.
    ASSERT_EQ(run("back\n" + tap_yes + "expect never printed\n"), 0) << err_.str();
    EXPECT_TRUE(session_->finished());
    EXPECT_NE(out().find(" host extiDialog ()V\n"), std::string::npos);
}

// A script line of a touch command at a design point.
std::string touch_line(const char* phase, stage::Vec2 p) {
    return std::string(phase) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// One way to answer the gate, and whether the rating page opens after it. The script comes from a
// function because the keys to press are known only once the gate has been asked; lambdas without
// captures convert to this plain function pointer.
struct GateTry {
    const char* name;
    // The script lines of the grown-up's (or the child's) answer to the gate asked.
    std::string (*answer)(const GrownUpGate& gate);
    bool opened;
};

class WindowSessionGate : public WindowSession, public ::testing::WithParamInterface<GateTry> {};

TEST_P(WindowSessionGate, TheRatingPageOpensOnlyOnceAGrownUpPassesTheGate) {
    go_home();
    // The rate button of the settings panel asks the host for this.
    AdmobHelper::rateUs();
    const HostOverlays& overlays = session_->overlays();
    ASSERT_TRUE(overlays.is_up());
    ASSERT_EQ(overlays.kind(), OverlayKind::grown_up_gate);
    ASSERT_EQ(run("frames 1\nshot gate\n"), 0) << err_.str();
    // Looks through the notices afresh at each call, as overlays refers to the session's live
    // state. Opening the rating page shows up here as a notice.
    const auto rated = [&] {
        for (const Notice& n : overlays.notices()) {
            if (n.text.find("to rate it") != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(rated()) << "opened before the gate was passed";

    const std::optional<stage::Image> shot = stage::Image::load((dir_ / "gate.png").string());
    ASSERT_TRUE(shot.has_value());
    const stage::Rect& answer = GrownUpGate::kKeyBoxes[0];
    // The shot has the design size, so a design point needs no scaling, only y turned over. The
    // pixel lies 6 in from the lower left corner of the box.
    const stage::Color4B corner =
        shot->pixel(static_cast<int>(answer.origin.x + 6),
                    static_cast<int>(kDesignSize.height - answer.origin.y - 6));
    EXPECT_TRUE(near(corner, {70, 110, 180, 255})) << "no answer button drawn";

    ASSERT_EQ(run(GetParam().answer(overlays.gate())), 0) << err_.str();
    // Whatever the answer, the gate must be gone and the home screen still running; only the
    // rating notice depends on the case.
    EXPECT_FALSE(overlays.is_up());
    EXPECT_EQ(rated(), GetParam().opened);
    EXPECT_EQ(session_->running_screen(), "HelloWorld") << "the game did not go on where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WindowSessionGate,
    ::testing::Values(GateTry{"passed",
                              [](const GrownUpGate& g) {
                                  // Holds each key down for 2.1 seconds, then lets go and runs a
                                  // frame before the next. The whole script is written from the
                                  // gate as it stands before the first press.
                                  std::string lines;
                                  for (int d = 0; d < GrownUpGate::kDigits; ++d) {
                                      const stage::Vec2 key = gate_buttons::digit(g, d);
                                      lines += touch_line("down", key) + "wait 2.1\n" +
                                               touch_line("up", key) + "frames 1\n";
                                  }
                                  return lines;
                              },
                              true},
                      GateTry{"failed",
                              [](const GrownUpGate& g) {
                                  // A single wrong key is enough: after the three seconds the gate
                                  // must be gone without the page having opened.
                                  return touch_line("tap", gate_buttons::wrong(g)) + "wait 3\n";
                              },
                              false},
                      GateTry{"cancelled",
                              [](const GrownUpGate&) {
                                  return touch_line("tap", GrownUpGate::kCancel.center()) +
                                         "wait 3\n";
                              },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same window drawn by GLES2 in an OpenGL ES context of its own (`makeover --gles`).
class GlesWindowSession : public WindowSession {
  protected:
    bool draws_with_gles() const override { return true; }
};

TEST_F(GlesWindowSession, ShowsTheHubStretchedOntoTheWindow) {
    ASSERT_EQ(run("frames 1\n"), 0);
    // Goes straight to the hub, past the loading and home screens, once a first frame has run.
    stage::Stage::instance().replace_scene(hub_scene());
    // The hub opens with a full-screen advert of the desktop host.
    ASSERT_EQ(run("wait 1.2\nclose-ad\nwait 1.5\nshot hub\ndump\n"), 0) << err_.str();
    expect_hub_in_shot(dir_ / "hub.png", drawn_over_background(out()));
}

}  // namespace
