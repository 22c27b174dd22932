/*
 * Runs a GameSession without a display by lending it a recording audio backend and a host that
 * answers the banner fraction. Most calls pass straight to the session; this layer adds fixed time
 * steps, the change from design points to window pixels and offscreen pictures. Touches are only
 * queued, so a caller must run frames before they have an effect.
 */
#include "platform/headless/headless_game.h"

#include "bridge/in_process_host.h"
#include "platform/headless/recording_host.h"
#include "scaffold/design_size.h"
#include "stage/audio/recording_audio.h"
#include "stage/render/renderer.h"
#include "stage/run/view.h"
#include "stage/scene/scene.h"

HeadlessGame::HeadlessGame(const HeadlessOptions& options, EventSink sink)
    : banner_(std::make_shared<std::atomic<float>>(options.banner)) {
    GamePlatform platform;
    auto audio = std::make_unique<stage::RecordingAudio>();
    // A borrowed pointer, taken before ownership moves down into the session; it must not be used
    // after the session is gone.
    audio_ = audio.get();
    platform.audio = std::move(audio);
    // The recording host shares banner_, so a later set_banner reaches it without a new host. With
    // no_host the plain host never gets the value.
    platform.host =
        options.no_host ? std::make_unique<InProcessHost>() : make_recording_host(banner_);
    session_ = std::make_unique<GameSession>(options, std::move(platform), std::move(sink));
}

HeadlessGame::~HeadlessGame() = default;

// Each step has the same length, so 60 frames are one second of game time however long they take
// to run. A count of zero or less runs none.
void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i)
        session_->frame(kFrameTime);
}

void HeadlessGame::touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer) {
    session_->queue_touch(phase, session_->view().to_view(design_point), pointer);
}

// Queues press and release together, then runs one frame so that the game receives them before
// this returns.
void HeadlessGame::back() {
    session_->queue_back_key(true);
    session_->queue_back_key(false);
    frames(1);
}

void HeadlessGame::reward() {
    session_->reward_from_host_thread();
}

void HeadlessGame::background() {
    session_->background();
}

void HeadlessGame::foreground() {
    session_->foreground();
}

void HeadlessGame::set_banner(float fraction) {
    banner_->store(fraction);
}

std::uint64_t HeadlessGame::frame_number() const {
    return session_->frame_number();
}

// Draws the current state without advancing the game, using a new renderer for each picture. If no
// renderer can be made the image is empty; before the first scene, nothing is drawn between begin
// and end.
stage::Image HeadlessGame::screenshot() const {
    auto renderer = stage::Renderer::create_offscreen(static_cast<int>(kDesignSize.width),
                                                      static_cast<int>(kDesignSize.height));
    if (!renderer)
        return {};
    renderer->begin();
    if (stage::Scene* scene = session_->running_scene())
        renderer->draw_tree(*scene);
    renderer->end();
    return renderer->read_pixels();
}

std::vector<std::string> HeadlessGame::dump() const {
    return session_->dump();
}

std::string HeadlessGame::running_screen() const {
    return session_->running_screen();
}
