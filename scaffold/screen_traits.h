/*
 * Holds one constant per screen with its flags, back key and squeeze times, which Screen reads at
 * creation, on touches and on the back key. Most rows add flags to kScreen with |; kHelloWorld
 * spells out its own set.
 */
#pragma once

#include "scaffold/screen.h"

// How each screen takes part in the shared screen behaviour.
namespace traits {

using T = ScreenTraits;

// What every screen but the popups and the home screen shares.
constexpr unsigned kScreen = T::top_centre_anchor | T::touch_listener | T::keypad_at_creation;

// Polling for the banner fraction starts 5 seconds after creation, and the squeeze then takes 1
// second.
constexpr ScreenTraits kLoadingScreen{
    kScreen | T::input_reenabled, BackKey::exit_dialog, {5.0f, 1.0f}};
// Without keypad_at_creation Screen::init() leaves the back key off, so exit_dialog works only
// once the screen enables the keyboard itself.
constexpr ScreenTraits kHelloWorld{T::top_centre_anchor | T::touch_listener | T::touch_correction,
                                   BackKey::exit_dialog,
                                   {0.0f, 0.5f}};
constexpr ScreenTraits kLevelScreen{
    kScreen | T::touch_correction | T::keeps_touch_point, BackKey::home, {0.0f, 0.3f}};
constexpr ScreenTraits kRateUsPopup{kScreen | T::input_reenabled, BackKey::home, {0.0f, 0.0f}};
constexpr ScreenTraits kGamesLink{
    kScreen | T::touch_correction | T::keeps_touch_point, BackKey::hub, {0.0f, 0.2f}};
constexpr ScreenTraits kSpa{
    kScreen | T::input_reenabled | T::touch_correction, BackKey::hub, {0.0f, 0.0f}};
constexpr ScreenTraits kMakeup{kScreen | T::touch_correction, BackKey::hub, {0.0f, 0.3f}};
constexpr ScreenTraits kDressup{kScreen | T::touch_correction, BackKey::hub, {0.0f, 0.3f}};
constexpr ScreenTraits kPhoto{kScreen | T::touch_correction, BackKey::hub, {0.0f, 0.3f}};

}  // namespace traits
