#pragma once

#include "art/generator/painter.h"

namespace art {

// The character's face layers, each painted in the scene it is placed in (rig=, at=, scale=).

/// The character picture with open eyes (body=robe, bust or figure).
void paint_body(const PaintJob& job);
/// The whites of the eyes, drawn under the character.
void paint_eye_white(const PaintJob& job);
/// Natural brown irises, drawn under the character.
void paint_eye_ball(const PaintJob& job);
/// Coloured lenses of item n.
void paint_lens(const PaintJob& job);
/// Eye shadow of item n.
void paint_shadow(const PaintJob& job);
/// Lashes of item n.
void paint_lashes(const PaintJob& job);
/// Lips of item n.
void paint_lips(const PaintJob& job);
/// Blush of item n.
void paint_blush(const PaintJob& job);
/// The whole dressed character in one picture, for the home screen.
void paint_portrait(const PaintJob& job);

}  // namespace art
