#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/desktop/host_overlays.h"

namespace stage {
class ColorLayer;
class Label;
class Node;
class Renderer;
}  // namespace stage

/// Draws the desktop host's overlays over the game, in design space: the banner strip in the
/// band the banner squeeze leaves free, the advert, video or exit dialog that is up, and the
/// notices. Each is a node tree of its own, drawn after the running scene.
class OverlayPainter {
  public:
    OverlayPainter();
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    /// Draws what the overlays show now; `banner_fraction` is the host's "getScaleLevel".
    void draw(stage::Renderer& renderer, const HostOverlays& overlays, float banner_fraction);

  private:
    void build_banner();
    void build_advert();
    void build_dialog();
    void build_gate();
    void build_notices();
    void draw_banner(stage::Renderer& renderer, const HostOverlays& overlays, float fraction);
    void draw_overlay(stage::Renderer& renderer, const HostOverlays& overlays);
    void draw_gate(stage::Renderer& renderer, const GrownUpGate& gate);
    void draw_notices(stage::Renderer& renderer, const HostOverlays& overlays);

    /// One notice's box and its text, in one line or two.
    struct NoticeSlot {
        stage::ColorLayer* box = nullptr;
        std::array<stage::Label*, 2> lines{};
        std::string text;  ///< what the lines say, broken up
        int line_count = 0;
    };
    static void set_notice_text(NoticeSlot& slot, const std::string& text);
    static float place_notice(NoticeSlot& slot, float bottom);

    std::unique_ptr<stage::Node> banner_;
    stage::ColorLayer* banner_strip_ = nullptr;
    stage::Label* banner_text_ = nullptr;

    std::unique_ptr<stage::Node> advert_;
    stage::Label* advert_kind_ = nullptr;
    stage::Label* advert_status_ = nullptr;
    stage::Node* close_button_ = nullptr;

    std::unique_ptr<stage::Node> dialog_;

    std::unique_ptr<stage::Node> gate_;
    std::array<stage::Label*, 4> gate_lines_{};  ///< title, the question's three lines
    stage::ColorLayer* gate_hold_ = nullptr;
    stage::Label* gate_cancel_ = nullptr;

    std::unique_ptr<stage::Node> notices_;
    std::array<NoticeSlot, HostOverlays::kMaxNotices> notice_slots_{};
};
