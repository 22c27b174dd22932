#include "activities/photo/photo_view_playarea.h"

#include <optional>
#include <vector>

#include "activities/photo/photo_capture.h"
#include "bridge/admob_helper.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/actions/actions.h"
#include "stage/assets/files.h"
#include "stage/assets/texture.h"
#include "stage/audio/audio.h"
#include "stage/render/image.h"
#include "stage/render/image_saver.h"
#include "stage/run/stage.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/sprite.h"
#include "state/look.h"
#include "state/shared_state.h"

namespace {

// One picture of the background and the character: fixed, or the look's item of a part.
struct CharacterRow {
    PictureRow row;
    std::optional<LookPart> part;
};

constexpr CharacterRow fixed(PictureRow row) {
    return {row, std::nullopt};
}

constexpr CharacterRow worn(LookPart part, PictureRow row) {
    return {row, part};
}

// Bottom to top, the background first; the row's file is the item pattern of a worn part.
constexpr CharacterRow kCharacter[] = {
    fixed(PictureRow("Dress_I Pad Size.png", {384, 512})),
    fixed(PictureRow("dress_Eye-White-Part.png", {395.979919f, 919.330933f})),
    worn(LookPart::lens, PictureRow("Lence-%d_Use.png", {395.979919f, 917.334229f})),
    fixed(PictureRow("dress_Character.png", {384, 520})),
    worn(LookPart::eye_shadow, PictureRow("Eye-Shadow-%d_Use.png", {395.979919f, 919.330933f})),
    worn(LookPart::lashes,
         PictureRow("Eye Lash %d_Use.png", {397.976654f, 916.335876f}).scaled(0.25f)),
    worn(LookPart::blush, PictureRow("Blusher-%d_Use.png", {397.976654f, 889.380188f})),
    worn(LookPart::lips, PictureRow("Lips %d_Use.png", {395.979919f, 878.398193f}).scaled(0.25f)),
    worn(LookPart::shoes, PictureRow("Shoe %d_use.png", {462.870026f, 138.613297f})),
    worn(LookPart::dress, PictureRow("Dress %d_Use.png", {397.976654f, 451.100067f}).at_z(5)),
    worn(LookPart::necklace, PictureRow("Neckless-%d_Use.png", {401.970062f, 790.54248f}).at_z(5)),
    worn(LookPart::hair, PictureRow("Hair-%d_Use.png", {399.973328f, 873.406433f}).at_z(6)),
    worn(LookPart::earrings, PictureRow("Earing-%d_Use.png", {396.978241f, 875.403137f}).at_z(10)),
};

constexpr PictureRow kCameraButton("Camera-Button.png", {85, 750});
constexpr PictureRow kBgButton("Bg-Change-Button.png", {85, 550});
constexpr PictureRow kVideoButton =
    PictureRow("video_ads_button.png", {720.430603f, 968.25061f}).scaled(0.8f);

constexpr int kSettingsPanelZ = 10;
constexpr int kPopupZ = 10;

constexpr float kInputLock = 0.8f;
constexpr const char* kBackgroundPattern = "Background-%d.png";
constexpr int kLastBackground = 5;
// Plain, not through the design factors.
constexpr float kBgButtonPressedScale = 0.9f;
constexpr const char* kSparkleFile = "Complete_Star_Blue_Particle.plist";
constexpr stage::Vec2 kSparklePosition{384, 512};
constexpr int kSparkleZ = 5;

constexpr const char* kPhotoFile = "Image_Save_pelvido.png";

// The photo and its frame stand at plain positions; their scales go through the factors.
constexpr stage::Vec2 kPhotoPosition{384, 540};
constexpr stage::Vec2 kPhotoScale{0.5f, 0.68f};
constexpr const char* kFrameFile = "IPhone_6S_Rose_Gold.png";
constexpr stage::Vec2 kFramePosition{384, 550};
constexpr float kFrameScale = 0.55f;
constexpr int kPhotoZ = 500;

constexpr int kNoTag = -1;
struct PopupButton {
    ButtonRow row;
    void (photo_view_playarea::*callback)(stage::MenuItem*);
};
// In creation order.
constexpr PopupButton kPopupButtons[] = {
    {{"black_bg.png", kNoTag, {384, 512}, 10}, &photo_view_playarea::complete_bg},
    {{"Menu-Button.png", kNoTag, {100, 900}, 0.8f}, &photo_view_playarea::level},
    {{"FaceBook_sharing.png", kNoTag, {260, 280}, 0.8f, false, 500},
     &photo_view_playarea::facebook},
    {{"video_ads_button.png", kNoTag, {390, 280}, 0.8f, false, 500}, &photo_view_playarea::VideoAd},
    {{"Twitter_sharing.png", kNoTag, {510, 280}, 0.8f, false, 500}, &photo_view_playarea::Twitter},
    {{"PopUp_Close.png", kNoTag, {610, 950}, 0.5f}, &photo_view_playarea::Cancle_popup},
};
constexpr std::uint8_t kDimOpacity = 150;

struct Bounce {
    float delay;
    float scales[3];
};
constexpr float kBounceStep = 0.2f;
constexpr Bounce kOpening{0.5f, {1.1f, 0.9f, 1.0f}};
constexpr Bounce kClosing{0, {1.1f, 0.9f, 0}};

constexpr const char* kClickSound = "click.mp3";
constexpr const char* kBackgroundSound = "texture_change.mp3";
constexpr const char* kCameraSound = "camera_Click.wav";

void play(const char* sound) {
    stage::Stage::instance().audio().play_effect(sound);
}

std::unique_ptr<stage::Action> bounce(const Bounce& b) {
    return stage::sequence(stage::delay(b.delay), stage::scale_to(kBounceStep, b.scales[0]),
                           stage::scale_to(kBounceStep, b.scales[1]),
                           stage::scale_to(kBounceStep, b.scales[2]));
}

bool hit(const stage::Node* node, stage::Vec2 point) {
    return node->bounding_box().contains_point(point);
}

// The holder of the popup: a full-screen layer in the design space.
class PopupLayer : public DesignLayer {
    friend class DesignLayer;
};

}  // namespace

Setting_Playarea* Setting_Playarea1;

photo_view_playarea::photo_view_playarea() : Screen(traits::kPhoto) {}

// The panel goes with this scene; the global must not outlive it.
photo_view_playarea::~photo_view_playarea() {
    if (Setting_Playarea1 && has_child(Setting_Playarea1))
        Setting_Playarea1 = nullptr;
}

bool photo_view_playarea::build() {
    add_character();
    add_buttons();
    Setting_Playarea1 = add_child(Setting_Playarea::create(), kSettingsPanelZ);
    popup_layer_ = add_child(DesignLayer::create<PopupLayer>(), kPopupZ);
    popup_layer_->set_scale(0);
    start_decoding_pictures();
    return true;
}

// The backgrounds and the popup's pictures are decoded from now on, off the frame, so that the
// frame of a background tap or of the photo only draws.
void photo_view_playarea::start_decoding_pictures() {
    stage::TextureCache& textures = stage::Stage::instance().textures();
    for (int n = 1; n <= kLastBackground; ++n)
        textures.get(item_picture(kBackgroundPattern, n));
    textures.get(kFrameFile);
    for (const PopupButton& b : kPopupButtons)
        textures.get(b.row.file);
}

void photo_view_playarea::add_character() {
    for (const CharacterRow& c : kCharacter) {
        const std::string file = c.part ? look_picture(*c.part, c.row.file) : c.row.file;
        stage::Sprite* picture = add_picture(*this, c.row, file);
        if (!background_)
            background_ = picture;
    }
}

void photo_view_playarea::add_buttons() {
    camera_button_ = add_picture(*this, kCameraButton);
    bg_button_ = add_picture(*this, kBgButton);
    video_button_ = add_picture(*this, kVideoButton);
}

// Every test runs: one touch may do all that it lies on.
void photo_view_playarea::touch_began_at(stage::Vec2 point) {
    if (hit(video_button_, point)) {
        play(kClickSound);
        AdmobHelper::showVideo();
        lock_input(kInputLock);
    }
    if (hit(bg_button_, point) && !photo_open())
        change_background();
    if (hit(camera_button_, point))
        take_photo();
}

void photo_view_playarea::change_background() {
    lock_input(kInputLock);
    play(kBackgroundSound);
    bg_button_->set_scale(kBgButtonPressedScale);
    ++bg_index_;
    background_->set_texture(item_picture(kBackgroundPattern, bg_index_));
    if (auto sparkle = stage::ParticleEmitter::create(kSparkleFile)) {
        sparkle->set_position(design(kSparklePosition));
        sparkle->set_scale(factor_x(), factor_y());
        add_child(std::move(sparkle), kSparkleZ);
    }
    if (bg_index_ > kLastBackground - 1)
        bg_index_ = 0;
}

// The background stays the one the photo shows, in the file and in the popup alike.
bool photo_view_playarea::photo_open() const {
    return is_scheduled(&photo_view_playarea::complete_popup) || photo_sprite_;
}

void photo_view_playarea::take_photo() {
    AdmobHelper::AppLovin_FullAd();
    // Through the panel's own callback, exactly as a tap on its settings button.
    if (Setting_Playarea1 && Setting_Playarea1->panel_open)
        Setting_Playarea1->panel_clicked(Setting_Playarea1->settings_button());
    play(kCameraSound);
    schedule_once(&photo_view_playarea::complete_popup, 0);
}

void photo_view_playarea::complete_popup(float) {
    // A photo taken while the last popup was still opening or closing replaces all of it, its
    // bounce too: the new popup grows from nothing, as the child last saw it, bouncing once.
    clear_popup();
    popup_layer_->stop_all_actions();
    popup_layer_->set_scale(0);
    Photo photo = capture_unsqueezed();
    add_photo(photo.texture);
    stage::Stage::instance().image_saver().save_when_read(std::move(photo.pixels),
                                                          stage::writable_path() + kPhotoFile);
    popup_layer_->run_action(bounce(kOpening));
    add_popup_buttons();
}

// The banner's squeeze makes room on the screen, not in the photo: the scene is drawn at its
// full size, without any of its buttons or the panel.
Photo photo_view_playarea::capture_unsqueezed() {
    const stage::Vec2 squeezed{scale_x(), scale_y()};
    set_scale(factor_x(), factor_y());
    Photo photo =
        capture_layer(*this, {camera_button_, bg_button_, video_button_, Setting_Playarea1});
    set_scale(squeezed.x, squeezed.y);
    return photo;
}

// The capture's rows run from the top of the scene down, so it is shown as it is.
void photo_view_playarea::add_photo(std::shared_ptr<stage::Texture> photo) {
    auto sprite = stage::Sprite::create_with_texture(std::move(photo));
    sprite->set_position(kPhotoPosition);
    sprite->set_scale(factor_x() * kPhotoScale.x, factor_y() * kPhotoScale.y);
    photo_sprite_ = popup_layer_->add_child(std::move(sprite), kPhotoZ);
    auto frame = stage::Sprite::create(kFrameFile);
    frame->set_position(kFramePosition);
    frame->set_scale(factor_x() * kFrameScale, factor_y() * kFrameScale);
    phone_frame_ = popup_layer_->add_child(std::move(frame), kPhotoZ);
}

void photo_view_playarea::add_popup_buttons() {
    for (const PopupButton& b : kPopupButtons) {
        const auto callback = b.callback;
        const MenuButton added = add_menu_button(
            *popup_layer_, b.row, [this, callback](stage::MenuItem* s) { (this->*callback)(s); });
        if (b.callback == &photo_view_playarea::complete_bg) {
            dim_item_ = added.button;
            dim_item_->set_opacity(kDimOpacity);
        }
    }
}

void photo_view_playarea::Cancle_popup(stage::MenuItem*) {
    popup_layer_->run_action(bounce(kClosing));
    clear_popup();
}

// The photo, frame, dim and buttons all leave together; the next photo builds new ones.
void photo_view_playarea::clear_popup() {
    std::vector<stage::Node*> contents;
    for (const auto& child : popup_layer_->children())
        contents.push_back(child.get());
    for (stage::Node* child : contents)
        popup_layer_->remove_child(child);
    photo_sprite_ = nullptr;
    phone_frame_ = nullptr;
    dim_item_ = nullptr;
}

void photo_view_playarea::facebook(stage::MenuItem*) {
    play(kClickSound);
    AdmobHelper::ShareFb();
}

void photo_view_playarea::Twitter(stage::MenuItem*) {
    play(kClickSound);
    AdmobHelper::shareTwitter();
}

void photo_view_playarea::VideoAd(stage::MenuItem*) {
    play(kClickSound);
    AdmobHelper::showVideo();
}

void photo_view_playarea::level(stage::MenuItem*) {
    play(kClickSound);
    stage::Stage::instance().replace_scene(hub_scene);
}

void photo_view_playarea::complete_bg(stage::MenuItem*) {}
