#pragma once

#include "art/generator/painter.h"

namespace art {

/// The whole picture in one colour (colours: fill).
void paint_fill(const PaintJob& job);
/// A button with a glyph and a short word (colours: face, ink; glyph=, label=,
/// upside_label=1 to repeat the word upside down for buttons that turn over).
void paint_button(const PaintJob& job);
/// A panel or popup backing (colours: face, rim, ribbon; title=, decor=stars|scallops|none).
void paint_panel(const PaintJob& job);
/// A title in big outlined letters with a ribbon under it (colours: letters, outline,
/// ribbon; label= the big word; the ribbon shows `sub` or this number's entry of `labels`).
void paint_title(const PaintJob& job);
/// A language button: the language's own name in its own script (labels=, codes=).
void paint_language(const PaintJob& job);
/// A big picture tile with a glyph and a word (colours: top, bottom; glyph=, label=).
void paint_tile(const PaintJob& job);
/// A padlock.
void paint_lock(const PaintJob& job);
/// A five-pointed star (colours: fill, outline).
void paint_star(const PaintJob& job);
/// A soft white particle picture (shape=star|drop|puff|spark|heart).
void paint_particle_sprite(const PaintJob& job);
/// A phone with a transparent screen (hole=x,y,w,h in pixels).
void paint_phone_frame(const PaintJob& job);

}  // namespace art
