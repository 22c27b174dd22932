/*
 * Draws the host's layer over the game: the banner strip, the overlay that is up and the stack of
 * notices. The constructor builds a scene tree for each once and keeps pointers to the nodes that
 * change; each draw then copies the current state of HostOverlays into those nodes and hands the
 * trees to the renderer, without changing the overlays themselves. Buttons and keys are placed
 * from the rectangles that HostOverlays and GrownUpGate test presses against, so picture and touch
 * area stay together. Positions are in design space with y growing upwards.
 */
#include "platform/desktop/overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scaffold/design_size.h"
#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/renderer.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/label.h"
#include "stage/scene/node.h"

namespace {

constexpr const char* kFont = "fonts/Marker Felt.ttf";
constexpr float kCentreX = kDesignSize.width / 2;

// An alpha of 235 out of 255 nearly hides the game behind an advert; the dialog and the gate dim
// with 150 and let it show through.
constexpr stage::Color4B kAdvertDim{16, 16, 24, 235};
constexpr stage::Rect kAdvertPanel{84, 322, 600, 420};
constexpr stage::Color4B kAdvertPanelColour{255, 204, 51, 255};
constexpr stage::Color3B kInk{40, 30, 20};
constexpr stage::Color4B kCloseFace{250, 250, 250, 255};
constexpr stage::Color4B kCloseMark{40, 40, 40, 255};
constexpr stage::Size kCloseBar{56, 10};

constexpr stage::Color4B kDialogDim{0, 0, 0, 150};
constexpr stage::Color4B kDialogColour{250, 246, 240, 255};
constexpr stage::Color4B kYesColour{96, 184, 96, 255};
constexpr stage::Color4B kNoColour{214, 96, 96, 255};
constexpr stage::Color3B kWhite{255, 255, 255};

constexpr stage::Color4B kGateColour{236, 244, 252, 255};
constexpr stage::Color4B kKeyColour{70, 110, 180, 255};
constexpr stage::Color4B kHoldTrack{200, 208, 220, 255};
constexpr stage::Color4B kHoldFill{96, 184, 96, 255};
constexpr stage::Color4B kCancelColour{150, 150, 160, 255};
// Room left and right of the gate's lines inside its panel.
constexpr float kGateMargin = 30;

constexpr stage::Color4B kNoticeColour{30, 30, 40, 225};
constexpr float kNoticeWidth = 728;
// The text keeps this far from the box's sides; a line too long for the rest is broken in
// two, and a line still too long is shrunk.
constexpr float kNoticeMargin = 16;
constexpr float kNoticeTextSize = 22;
constexpr float kNoticeLineHeight = 28;
constexpr float kNoticePadding = 14;  // above and below the lines
constexpr float kNoticeBottom = 150;
constexpr float kNoticeGap = 10;

constexpr stage::Color4B kBannerColour{30, 80, 200, 255};
constexpr const char* kBannerText = "Banner advertisement";
constexpr float kBannerTextSize = 28;
// The banner's text takes at most this share of the strip's height, so it keeps its full size of
// 28 from a strip about 47 high and shrinks below that.
constexpr float kBannerTextShare = 0.6f;

// One line of text, placed by its centre. It holds a bare pointer, so strings made at run time go
// to the label through set_text() instead.
struct Text {
    const char* text;
    float size;
    stage::Vec2 centre;
};

constexpr Text kAdvertTitle{"ADVERTISEMENT", 52, {kCentreX, 660}};
// draw_overlay() writes the words of this line and of the status line before each draw; only size
// and place are fixed here.
constexpr Text kAdvertKind{"", 40, {kCentreX, 580}};
constexpr Text kAdvertStatus{"", 32, {kCentreX, 490}};
constexpr Text kAdvertHint{"The game waits in the background", 24, {kCentreX, 400}};
constexpr Text kDialogQuestion{"Leave the game?", 44, {kCentreX, 580}};
// The centre comes from the button's own rectangle, so moving the button moves its word too.
constexpr Text kYesText{"Yes", 36, HostOverlays::kYesButton.center()};
constexpr Text kNoText{"No", 36, HostOverlays::kNoButton.center()};

constexpr Text kGateTitle{"", 40, {kCentreX, 712}};
constexpr Text kGateBefore{"", 28, {kCentreX, 650}};
constexpr Text kGateSum{"", 40, {kCentreX, 600}};
constexpr Text kGateAfter{"", 28, {kCentreX, 550}};
constexpr float kKeyTextSize = 48;
constexpr float kCancelTextSize = 28;

// By OverlayKind, for the adverts and videos.
constexpr const char* kKindNames[] = {"Full-screen ad", "Video ad", "Rewarded video"};

// The box is placed by its lower left corner, unlike add_text(), which places by the centre.
stage::ColorLayer* add_box(stage::Node& parent, const stage::Rect& rect, stage::Color4B colour) {
    stage::ColorLayer* box =
        parent.add_child(stage::ColorLayer::create(colour, rect.size.width, rect.size.height));
    box->set_position(rect.origin);
    return box;
}

stage::Label* add_text(stage::Node& parent, const Text& text, stage::Color3B colour) {
    stage::Label* label = parent.add_child(stage::Label::create(text.text, kFont, text.size));
    label->set_color(colour);
    label->set_position(text.centre);
    return label;
}

// A white square with a dark cross: drawn without the font, so it shows even when the font
// is missing.
stage::Node* add_close_button(stage::Node& parent) {
    const stage::Rect& r = HostOverlays::kCloseButton;
    // The face and both bars hang under one node, so that a single set_visible() shows or hides
    // the whole button.
    stage::Node* button = parent.add_child(stage::Node::create());
    add_box(*button, r, kCloseFace);
    for (float degrees : {45.0f, -45.0f}) {
        // Centres the unrotated bar on the button: the centre is (716, 966) and half a bar is (28,
        // 5), so the corner is (688, 961).
        const stage::Vec2 corner =
            r.center() - stage::Vec2{kCloseBar.width / 2, kCloseBar.height / 2};
        add_box(*button, {corner.x, corner.y, kCloseBar.width, kCloseBar.height}, kCloseMark)
            ->set_rotation(degrees);
    }
    return button;
}

// Shrinks a label, when it must, to the width given.
void fit_width(stage::Label& label, float room) {
    const float width = label.content_size().width;
    // A text that fits gets scale 1 again, which matters because labels are reused after longer
    // texts. A width of 600 in a room of 540 gives 0.9; an empty label takes the 1 and is not
    // divided by.
    label.set_scale(width > room ? room / width : 1.0f);
}

// Where a text is broken in two lines: after the space or slash nearest its middle (a path
// breaks between its folders); npos when it has neither.
size_t middle_break(const std::string& text) {
    // The larger value comes first in each subtraction, because size_t would wrap below zero.
    const auto off_middle = [&text](size_t at) {
        return at > text.size() / 2 ? at - text.size() / 2 : text.size() / 2 - at;
    };
    size_t best = std::string::npos;
    // Stops before the last character, so the second line has at least one. In "abc def/gh" the
    // middle is 5 and the candidates are 4 and 8, so the answer is 4; on a tie the earlier break
    // stays. Positions count bytes, but a space or slash byte is not part of a longer UTF-8
    // character, so no letter is cut.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const bool breaks = text[i] == ' ' || text[i] == '/';
        if (breaks && (best == std::string::npos || off_middle(i + 1) < off_middle(best)))
            best = i + 1;
    }
    return best;
}

// middle_break() leaves the space at the end of the first line, where it would count in the width
// and push the centred text to the left. A slash stays, as it belongs to the path.
std::string without_end_space(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Sets a line's text, shrunk to fit the gate's panel.
void set_fitted_text(stage::Label& label, const std::string& text) {
    label.set_text(text);
    fit_width(label, GrownUpGate::kPanel.size.width - 2 * kGateMargin);
}

std::string whole_seconds(double seconds) {
    // Rounds up, so that 2.1 seconds reads "3 s" and "0 s" appears only when nothing is left.
    return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

std::string advert_status(const HostOverlays& overlays) {
    // Tested before the close button, so a rewarded video counts down to its reward whether or not
    // it can be closed already.
    if (overlays.kind() == OverlayKind::rewarded_video)
        return "Reward in " + whole_seconds(overlays.seconds_left());
    if (!overlays.close_button_shown())
        return "You can close it in " + whole_seconds(overlays.seconds_to_close());
    return "Close it with the button above";
}

}  // namespace

OverlayPainter::OverlayPainter() {
    build_banner();
    build_advert();
    build_dialog();
    build_gate();
    build_notices();
}

OverlayPainter::~OverlayPainter() = default;

void OverlayPainter::build_banner() {
    banner_ = stage::Node::create();
    banner_strip_ = add_box(*banner_, {0, 0, kDesignSize.width, 0}, kBannerColour);
    banner_text_ = add_text(*banner_, {kBannerText, kBannerTextSize, {kCentreX, 0}}, kWhite);
}

void OverlayPainter::build_advert() {
    advert_ = stage::Node::create();
    // The dim box is added first so that the panel and the texts lie over it; the dialog and the
    // gate are built in the same order.
    add_box(*advert_, {0, 0, kDesignSize.width, kDesignSize.height}, kAdvertDim);
    add_box(*advert_, kAdvertPanel, kAdvertPanelColour);
    add_text(*advert_, kAdvertTitle, kInk);
    advert_kind_ = add_text(*advert_, kAdvertKind, kInk);
    advert_status_ = add_text(*advert_, kAdvertStatus, kInk);
    add_text(*advert_, kAdvertHint, kInk);
    close_button_ = add_close_button(*advert_);
}

void OverlayPainter::build_dialog() {
    dialog_ = stage::Node::create();
    add_box(*dialog_, {0, 0, kDesignSize.width, kDesignSize.height}, kDialogDim);
    add_box(*dialog_, HostOverlays::kDialogBox, kDialogColour);
    add_text(*dialog_, kDialogQuestion, kInk);
    add_box(*dialog_, HostOverlays::kYesButton, kYesColour);
    add_box(*dialog_, HostOverlays::kNoButton, kNoColour);
    add_text(*dialog_, kYesText, kWhite);
    add_text(*dialog_, kNoText, kWhite);
}

void OverlayPainter::build_gate() {
    gate_ = stage::Node::create();
    add_box(*gate_, {0, 0, kDesignSize.width, kDesignSize.height}, kDialogDim);
    add_box(*gate_, GrownUpGate::kPanel, kGateColour);
    // draw_gate() fills these by index, so the order must stay title, before, sum, after.
    gate_lines_ = {add_text(*gate_, kGateTitle, kInk), add_text(*gate_, kGateBefore, kInk),
                   add_text(*gate_, kGateSum, kInk), add_text(*gate_, kGateAfter, kInk)};
    // Box and digit share the index that GrownUpGate::press() uses, so the digit shown is the one
    // a press enters; index 9 shows 0.
    for (int key = 0; key < GrownUpGate::kKeys; ++key) {
        const stage::Rect& box = GrownUpGate::kKeyBoxes[key];
        add_box(*gate_, box, kKeyColour);
        add_text(*gate_, {"", kKeyTextSize, box.center()}, kWhite)
            ->set_text(std::to_string(GrownUpGate::kKeyDigits[key]));
    }
    add_box(*gate_, GrownUpGate::kHoldBar, kHoldTrack);
    // Lies over the track with the same rectangle; draw_gate() sets its width from the progress
    // before each draw.
    gate_hold_ = add_box(*gate_, GrownUpGate::kHoldBar, kHoldFill);
    add_box(*gate_, GrownUpGate::kCancel, kCancelColour);
    gate_cancel_ = add_text(*gate_, {"", kCancelTextSize, GrownUpGate::kCancel.center()}, kWhite);
}

void OverlayPainter::build_notices() {
    notices_ = stage::Node::create();
    for (NoticeSlot& slot : notice_slots_) {
        // Only the width is final here; place_notice() sets height and position once the number of
        // lines is known.
        slot.box =
            add_box(*notices_, {kCentreX - kNoticeWidth / 2, 0, kNoticeWidth, 0}, kNoticeColour);
        for (stage::Label*& line : slot.lines)
            line = add_text(*notices_, {"", kNoticeTextSize, {kCentreX, 0}}, kWhite);
    }
}

// Draws from back to front: an overlay covers the banner, and notices stay readable over an
// overlay.
void OverlayPainter::draw(stage::Renderer& renderer, const HostOverlays& overlays,
                          float banner_fraction) {
    draw_banner(renderer, overlays, banner_fraction);
    draw_overlay(renderer, overlays);
    draw_notices(renderer, overlays);
}

void OverlayPainter::draw_banner(stage::Renderer& renderer, const HostOverlays& overlays,
                                 float fraction) {
    // The fraction is the game's share of the height. At 1 no room is left for a strip, and at 0
    // or below the strip would cover the whole game.
    if (!overlays.banner_shown() || fraction >= 1 || fraction <= 0)
        return;
    // A fraction of 0.9 gives the strip the lowest tenth of the design height.
    const float height = (1 - fraction) * kDesignSize.height;
    banner_strip_->set_content_size({kDesignSize.width, height});
    banner_text_->set_position(kCentreX, height / 2);
    banner_text_->set_scale(std::min(1.0f, height * kBannerTextShare / kBannerTextSize));
    renderer.draw_tree(*banner_);
}

void OverlayPainter::draw_overlay(stage::Renderer& renderer, const HostOverlays& overlays) {
    // kind() means something only while an overlay is up, so this test comes first.
    if (!overlays.is_up())
        return;
    if (overlays.kind() == OverlayKind::exit_dialog) {
        renderer.draw_tree(*dialog_);
        return;
    }
    if (overlays.kind() == OverlayKind::grown_up_gate) {
        draw_gate(renderer, overlays.gate());
        return;
    }
    // kKindNames has names for the first three kinds only; the dialog and the gate must have
    // returned above, or the index would run past its end. A new kind of overlay needs a branch or
    // a name here.
    advert_kind_->set_text(kKindNames[static_cast<int>(overlays.kind())]);
    advert_status_->set_text(advert_status(overlays));
    close_button_->set_visible(overlays.close_button_shown());
    renderer.draw_tree(*advert_);
}

void OverlayPainter::draw_gate(stage::Renderer& renderer, const GrownUpGate& gate) {
    const GateText text = gate.text();
    // Points into `text`, which therefore has to live until the lines are set.
    const std::string* lines[] = {&text.title, &text.before, &text.sum, &text.after};
    for (size_t i = 0; i < gate_lines_.size(); ++i)
        set_fitted_text(*gate_lines_[i], *lines[i]);
    const stage::Rect& bar = GrownUpGate::kHoldBar;
    // With one digit entered and the second held for 1 of its 2 seconds, progress is (1 + 0.5) / 2
    // = 0.75 and the bar is 405 of 540 wide.
    gate_hold_->set_content_size(
        {bar.size.width * static_cast<float>(gate.hold_progress()), bar.size.height});
    gate_cancel_->set_text(text.cancel);
    renderer.draw_tree(*gate_);
}

// The newest notice is the lowest; the others stand above it, each as tall as its lines.
void OverlayPainter::draw_notices(stage::Renderer& renderer, const HostOverlays& overlays) {
    const auto& notices = overlays.notices();
    float bottom = kNoticeBottom;
    for (size_t i = 0; i < notice_slots_.size(); ++i) {
        NoticeSlot& slot = notice_slots_[i];
        const bool used = i < notices.size();
        slot.box->set_visible(used);
        // Hides both lines first, as place_notice() shows only those in use; otherwise a slot's
        // second line would linger after a two-line notice gave way to a short one.
        for (stage::Label* line : slot.lines)
            line->set_visible(false);
        if (!used)
            continue;
        // Notices are stored oldest first while slot 0 is the lowest, so with three notices slot 0
        // takes index 2. If there were more notices than slots, the oldest would be left out.
        set_notice_text(slot, notices[notices.size() - 1 - i].text);
        bottom = place_notice(slot, bottom) + kNoticeGap;
    }
    renderer.draw_tree(*notices_);
}

// Breaks the text in two when one line would not fit the box (only when it changes: each
// try draws the text).
void OverlayPainter::set_notice_text(NoticeSlot& slot, const std::string& text) {
    // A line_count of 0 marks a slot not laid out yet, which must go on even if its text compares
    // equal. A new notice moves the others up a slot, so their texts change and are laid out
    // again.
    if (slot.line_count > 0 && text == slot.text)
        return;
    slot.text = text;
    constexpr float kRoom = kNoticeWidth - 2 * kNoticeMargin;
    stage::Label& first = *slot.lines[0];
    first.set_text(text);
    slot.line_count = 1;
    const size_t at = middle_break(text);
    // The width is that of the whole text, just set on the first label, against a room of 728 - 2
    // * 16 = 696. A text without a place to break stays on one line and is shrunk below.
    if (first.content_size().width > kRoom && at != std::string::npos) {
        first.set_text(without_end_space(text.substr(0, at)));
        slot.lines[1]->set_text(text.substr(at));
        slot.line_count = 2;
    }
    for (int i = 0; i < slot.line_count; ++i)
        fit_width(*slot.lines[i], kRoom);
}

// Puts a notice's box and lines on `bottom`; answers the top of the box.
float OverlayPainter::place_notice(NoticeSlot& slot, float bottom) {
    const float height =
        2 * kNoticePadding + kNoticeLineHeight * static_cast<float>(slot.line_count);
    slot.box->set_position(kCentreX - kNoticeWidth / 2, bottom);
    slot.box->set_content_size({kNoticeWidth, height});
    for (int i = 0; i < slot.line_count; ++i) {
        // Measures down to the middle of line i. For two lines on a bottom of 150 the box ends at
        // 234, the lines sit at 206 and 178, and the next notice starts at 244 after the gap.
        const float from_top = kNoticePadding + kNoticeLineHeight * (static_cast<float>(i) + 0.5f);
        slot.lines[i]->set_position(kCentreX, bottom + height - from_top);
        slot.lines[i]->set_visible(true);
    }
    return bottom + height;
}
