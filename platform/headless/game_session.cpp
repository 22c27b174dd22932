/*
 * Boots one complete game inside this process and turns what it does into text lines for a sink.
 * The constructor clears process-wide state, hands the platform's audio, host and view to the boot
 * code, attaches observers and only then launches. Touches and keys are queued on the stage for
 * the next frame, while background, foreground and reward calls go straight to the game. The
 * stage, the shared state and the random seed are process-wide, so two sessions must not be alive
 * at once.
 */
#include "platform/headless/game_session.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <typeinfo>

#include "app/boot.h"
#include "app/game_application.h"
#include "bridge/host_channel.h"
#include "bridge/in_process_host.h"
#include "bridge/reward_callback.h"
#include "platform/headless/reporting_audio.h"
#include "stage/assets/files.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/base/threads.h"
#include "stage/render/image_saver.h"
#include "stage/run/device.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

// Gives a type's readable name, for example "9GameLayer" becomes "GameLayer". When demangling
// fails the raw name is returned, so the result is usable either way.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it goes back through free once copied;
    // free also accepts the null of a failed call.
    std::free(name);
    return result;
}

// %g keeps six significant digits and drops trailing zeros: 384.0 prints as 384, 0.5 as 0.5 and
// 1234567 as 1.23457e+06. Smaller differences between two dumps do not show.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// With no default case, a compiler can warn when a new kind has no word here. The plain node kind
// leaves the switch and takes the last return.
const char* kind_name(stage::NodeKind kind) {
    switch (kind) {
        case stage::NodeKind::scene:
            return "scene";
        case stage::NodeKind::layer:
            return "layer";
        case stage::NodeKind::colorlayer:
            return "colorlayer";
        case stage::NodeKind::sprite:
            return "sprite";
        case stage::NodeKind::label:
            return "label";
        case stage::NodeKind::menu:
            return "menu";
        case stage::NodeKind::menuitem:
            return "menuitem";
        case stage::NodeKind::particles:
            return "particles";
        case stage::NodeKind::node:
            break;
    }
    return "node";
}

// The casts are unchecked: kind() must agree with the node's real class. Kinds without a picture
// give an empty string, which the dump shows as "".
std::string picture_of(const stage::Node& node) {
    switch (node.kind()) {
        case stage::NodeKind::sprite:
            return static_cast<const stage::Sprite&>(node).file();
        case stage::NodeKind::menuitem:
            return static_cast<const stage::MenuItem&>(node).normal_file();
        case stage::NodeKind::particles:
            return static_cast<const stage::ParticleEmitter&>(node).file();
        default:
            return {};
    }
}

// Field order: depth, kind, quoted picture, position x and y, scale x and y, rotation, opacity,
// visible as 1 or 0, local z order, then the world box as left, bottom, width and height. Position
// is relative to the parent, while the box has all parent transforms applied.
std::string dump_line(const stage::Node& node, int depth) {
    const stage::Size size = node.content_size();
    const stage::Rect box = node.node_to_world().apply(stage::Rect{0, 0, size.width, size.height});
    std::string line = "node " + std::to_string(depth) + " " + kind_name(node.kind()) + " \"" +
                       picture_of(node) + "\"";
    for (double v : {double(node.position().x), double(node.position().y), double(node.scale_x()),
                     double(node.scale_y()), double(node.rotation())}) {
        line += " " + number(v);
    }
    line += " " + std::to_string(node.opacity()) + " " + (node.visible() ? "1" : "0") + " " +
            std::to_string(node.local_z_order());
    for (double v : {double(box.min_x()), double(box.min_y()), double(box.size.width),
                     double(box.size.height)}) {
        line += " " + number(v);
    }
    return line;
}

}  // namespace

// The banner and no_host options are not read here; HeadlessGame applies them when it builds the
// host.
GameSession::GameSession(const GameOptions& options, GamePlatform platform, EventSink sink)
    : sink_(std::move(sink)) {
    // Leftovers of an earlier session go first, so that everything below is set up on the new
    // stage.
    stage::Stage::reset_instance();
    reset_shared_state();
    stage::reset_log_once();
    if (!options.data_dir.empty())
        std::filesystem::create_directories(options.data_dir);
    // Seeds std::rand before any game code runs, so the same seed gives the same sequence from
    // launch on.
    std::srand(options.seed);

    auto host = platform.host ? std::move(platform.host) : std::make_unique<InProcessHost>();
    // Ownership moves into the boot data below, so the plain pointer is taken while the host is
    // still held here.
    host_ = host.get();
    BootPlatform boot;
    boot.data_dir = options.data_dir;
    boot.language = options.language;
    boot.log = [this](const std::string& line) { sink_("log " + line); };
    // The reporting wrapper sits between the game and the platform's backend, so sound lines
    // appear whatever backend is lent. A null backend is replaced with a silent one by
    // ReportingAudio.
    boot.audio = std::make_unique<stage::Audio>(std::make_unique<ReportingAudio>(
        std::move(platform.audio), [this](const std::string& line) { sink_(line); }));
    boot.host = std::move(host);
    boot.view = std::move(platform.view);
    prepare_platform(std::move(boot));
    // Observers go on before the launch so that the host calls, stored values and first scene it
    // causes are reported too.
    connect_events();
    app_ = launch_game(nullptr);
}

GameSession::~GameSession() {
    // Picture saves still running may report through an observer that captures this session, so
    // they must finish while it is whole.
    stage::Stage::instance().image_saver().wait_all();
    // Clears the process-wide log sink, so nothing logged later reaches sink_ through a dead
    // session.
    stage::set_log_sink({});
    // The application goes while the stage still exists; the stage is reset only afterwards.
    delete app_;
    stage::Stage::reset_instance();
    set_host_channel(nullptr);
    stage::set_device_language("");
}

void GameSession::connect_events() {
    stage::Stage& stage = stage::Stage::instance();
    host_->set_observer(
        [this](const std::string& method, const std::string& signature, bool found) {
            sink_((found ? "host " : "host-missing ") + method + " " + signature);
        });
    stage.settings().set_write_observer([this](const std::string& key, const std::string& value) {
        sink_("store " + key + " " + value);
    });
    stage.input().set_enabled_observer([this](bool on) { sink_(on ? "input on" : "input off"); });
    // The observer's argument is ignored: running_screen() asks the stage, so the line names the
    // scene the stage holds as running at that moment.
    stage.set_scene_observer([this](stage::Scene&) { sink_("scene " + running_screen()); });
    // Only a successful save gives a line here.
    stage.image_saver().set_observer([this](const std::string& path, bool ok) {
        if (ok)
            sink_("saved " + path);
    });
}

void GameSession::frame(double dt) {
    stage::Stage::instance().frame(dt);
}

void GameSession::queue_touch(stage::TouchPhase phase, stage::Vec2 view_point, int pointer) {
    stage::Stage::instance().input().queue_touch(phase, pointer, view_point);
}

void GameSession::queue_back_key(bool pressed) {
    stage::Stage::instance().input().queue_key(stage::Key::back, pressed);
}

// The callback has finished on return either way. Without thread support it runs on the caller's
// thread.
void GameSession::reward_from_host_thread() {
    if (!stage::kThreads) {
        on_rewarded_video_completed();
        return;
    }
    std::thread host_thread(on_rewarded_video_completed);
    // The caller blocks here while the callback may send lines to the sink from the other thread.
    // It must not hold a lock that the sink takes, or both would wait forever.
    host_thread.join();
}

// Reaches the application at once, without waiting for a frame as queued input does.
void GameSession::background() {
    app_->application_did_enter_background();
}

void GameSession::foreground() {
    app_->application_will_enter_foreground();
}

std::uint64_t GameSession::frame_number() const {
    return stage::Stage::instance().frame_count();
}

stage::Scene* GameSession::running_scene() const {
    return stage::Stage::instance().running_scene();
}

// Walks the tree in drawing order, so a later line is drawn over an earlier one. Without a running
// scene the list is empty.
std::vector<std::string> GameSession::dump() const {
    std::vector<std::string> lines;
    if (stage::Scene* scene = running_scene()) {
        stage::for_each_in_draw_order(*scene, [&lines](const stage::Node& node, int depth) {
            lines.push_back(dump_line(node, depth));
        });
    }
    return lines;
}

std::string GameSession::running_screen() const {
    stage::Scene* scene = running_scene();
    if (!scene || scene->children().empty())
        return {};
    // The screen is taken to be the scene's first child. typeid on a reference to it gives the
    // object's own class rather than stage::Node.
    const stage::Node& layer = *scene->children().front();
    return demangled(typeid(layer));
}

// The stage must have a view by now, as the pointer is dereferenced unchecked.
stage::View& GameSession::view() const {
    return *stage::Stage::instance().view();
}
