#pragma once

#include <string>

/// The game on a web page: WebGL on the page's canvas through the GLES2 renderer, frames from
/// requestAnimationFrame, the mouse and touches as the finger, Escape and Backspace as the back
/// key, the page hidden and shown as background and foreground, a lost WebGL context drawn
/// again once restored, sound and adverts through the page's host object, and the settings
/// file in the IndexedDB folder that the page mounted, saved after each frame that wrote it.
namespace web_game {

/// Where the page keeps the game's files (IndexedDB, mounted before main).
constexpr const char* kDataDir = "/data";

/// Boots the game on the canvas and starts its frames; returns false (logged) when the canvas
/// has no WebGL. `language` is the browser's ("fr-FR"; empty: English).
bool start(const std::string& language);

}  // namespace web_game
