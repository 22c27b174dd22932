#pragma once

#include <memory>

#include "scaffold/screen.h"

namespace stage {
class MenuItem;
class ParticleEmitter;
class Sprite;
class Texture;
}  // namespace stage
struct Photo;
class Setting_Playarea;

/// The settings panel of the running photo scene; none while no photo scene lives.
extern Setting_Playarea* Setting_Playarea1;

/// The photo of the finished look: the character as the look holds it in front of one of
/// five backgrounds, a camera that saves the scene as a picture and shows it in a phone frame
/// with share, video, menu and close buttons.
class photo_view_playarea : public Screen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<photo_view_playarea>(); }
    ~photo_view_playarea() override;

    /// Takes the photo, saves it and opens the popup; runs on the frame after the camera tap.
    void complete_popup(float);
    /// Close button: the popup's contents go at once, the popup shrinks away.
    void Cancle_popup(stage::MenuItem* sender);
    /// Share buttons: the host shares on Facebook or Twitter.
    void facebook(stage::MenuItem* sender);
    void Twitter(stage::MenuItem* sender);
    /// The popup's video button: the host shows a video advert.
    void VideoAd(stage::MenuItem* sender);
    /// Menu button: back to the hub.
    void level(stage::MenuItem* sender);
    /// The dim behind the popup takes the taps that miss its buttons and does nothing.
    void complete_bg(stage::MenuItem* sender);

  protected:
    photo_view_playarea();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    void add_character();
    void add_buttons();
    void start_decoding_pictures();
    void change_background();
    /// A photo is on its way or shown: from the camera tap until its popup closes.
    bool photo_open() const;
    void take_photo();
    Photo capture_unsqueezed();
    void add_photo(std::shared_ptr<stage::Texture> photo);
    void add_popup_buttons();
    /// Everything in the popup leaves it.
    void clear_popup();

    stage::Sprite* background_ = nullptr;
    int bg_index_ = 0;
    stage::Sprite* bg_button_ = nullptr;
    stage::Sprite* camera_button_ = nullptr;
    stage::Sprite* video_button_ = nullptr;
    DesignLayer* popup_layer_ = nullptr;
    stage::Sprite* photo_sprite_ = nullptr;
    stage::Sprite* phone_frame_ = nullptr;
    stage::MenuItem* dim_item_ = nullptr;
};
