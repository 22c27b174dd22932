#pragma once

#include "app/screen.h"

// How each screen takes part in the shared screen behaviour: input re-enabled at creation,
// top-centre anchor, touch listener, touch correction, kept touch point, back key, back key
// enabled at creation, squeeze start and squeeze duration (seconds).
namespace traits {

constexpr ScreenTraits kLoadingScreen{true, true, true, false, false, BackKey::exit_dialog,
                                      true, 5.0f, 1.0f};
constexpr ScreenTraits kHelloWorld{false, true, true, true, false, BackKey::exit_dialog,
                                   false, 0.0f, 0.5f};
constexpr ScreenTraits kLevelScreen{false, true, true, true, true, BackKey::home, true, 0.0f, 0.3f};
constexpr ScreenTraits kRateUsPopup{true,          true, true, false, false,
                                    BackKey::home, true, 0.0f, 0.0f};
constexpr ScreenTraits kGamesLink{false, true, true, true, true, BackKey::hub, true, 0.0f, 0.2f};
constexpr ScreenTraits kSpa{true, true, true, true, false, BackKey::hub, true, 0.0f, 0.0f};
constexpr ScreenTraits kMakeup{false, true, true, true, false, BackKey::hub, true, 0.0f, 0.3f};
constexpr ScreenTraits kDressup{false, true, true, true, false, BackKey::hub, true, 0.0f, 0.3f};
constexpr ScreenTraits kPhoto{false, true, true, true, false, BackKey::hub, true, 0.0f, 0.3f};

}  // namespace traits
