#pragma once

#include <string>

/// The tour on the page, for the tests: the scripts played as the headless runner plays them
/// (the recording host, no sound, the same event lines on the console), but every frame drawn
/// by WebGL into the canvas, as the page draws them, and the pictures read back from it.
namespace web_tour {

/// Where the pictures, their index and play.log (the event lines) go, in the page's memory.
constexpr const char* kShotsDir = "/tour-shots";

/// Plays the scripts of a folder (*.script) in the order of their names in one game, and
/// returns the runner's exit status, also left in Module.tourStatus. Prints
/// "web tour: N frames, longest L ms, mean M ms" (each frame's update and
/// draw, until the GPU has drawn it), then the same for each screen.
int play(const std::string& folder);

}  // namespace web_tour
