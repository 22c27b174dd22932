/*
 * Draws one dress as layered Cairo paths around a body figure, with y growing upwards. The item's
 * style picks a row of kCuts, which sets the neckline, sleeves and skirt, while trimmings switches
 * on the style number itself. The shape helpers build a path that fabric or solid then fills and
 * outlines; neckline and hem_edge continue a path their callers have begun. draw_dress paints from
 * back to front: wings, skirt, bodice, arms, sleeves, trimmings. dress_extent answers from the
 * same table without drawing.
 */
#include <cmath>

#include "art/generator/face_parts.h"
#include "art/generator/shapes.h"
#include "art/generator/wear_parts.h"

namespace art {
namespace {

// straps, off_shoulder and sweetheart end the bodice below the shoulders, and trimmings draws the
// straps later. wrap has the same curve as round and gets its crossed look from lines in
// trimmings.
enum class Neck { round, straps, square, off_shoulder, sweetheart, wrap };
enum class Sleeves { none, puff, short_tee, long_puff, kimono, wings };
// aline, tiers and petals share the default side curve of skirt_shape; the hem and the lines
// across the skirt tell them apart.
enum class Skirt { aline, tutu, straight, bell, trousers, mermaid, tiers, petals };

// Each cut: its neckline, sleeves and skirt, where its hem falls above the ankle and how wide
// it stands there. Cuts 6 to 10 are the grand ones a child watches a video for.
struct DressCut {
    Neck neck;
    Sleeves sleeves;
    Skirt skirt;
    double hem_above_ankle;
    // Measured from the centre line to one side, so 92 gives a hem 184 wide.
    double half;
};

// A row's index is the style, 0 to 9, so the sixth cut is style 5. trimmings has a case for each
// index: reordering or inserting rows means renumbering its cases.
constexpr DressCut kCuts[] = {
    {Neck::straps, Sleeves::none, Skirt::aline, 176, 92},          // sundress
    {Neck::square, Sleeves::short_tee, Skirt::aline, 196, 84},     // pinafore over a tee
    {Neck::round, Sleeves::none, Skirt::tutu, 300, 132},           // ballet tutu
    {Neck::round, Sleeves::puff, Skirt::straight, 160, 74},        // smock with a collar
    {Neck::round, Sleeves::puff, Skirt::trousers, 8, 46},          // jumpsuit
    {Neck::off_shoulder, Sleeves::puff, Skirt::bell, 6, 150},      // ball gown
    {Neck::wrap, Sleeves::kimono, Skirt::straight, 18, 74},        // kimono wrap
    {Neck::sweetheart, Sleeves::long_puff, Skirt::tiers, 8, 136},  // princess dress
    {Neck::sweetheart, Sleeves::none, Skirt::mermaid, 4, 112},     // mermaid gown
    {Neck::straps, Sleeves::wings, Skirt::petals, 120, 110},       // fairy dress
};

// How far the dress stands off the body at the sides: the photo places it 3 points off
// the place dress-up does, and the body must not show beside it.
constexpr double kEase = 7;
// The arms drawn again over a dress are this much wider, so the body's own arms, 3 points off
// in the photo, stay hidden under them.
constexpr double kArmCover = 3.5;

Rgba line_of(const ItemLook& look) {
    return shade(look.colour, -0.4);
}

bool strapless(Neck n) {
    return n == Neck::straps || n == Neck::off_shoulder || n == Neck::sweetheart;
}

// The bodice's top edge from the left of the picture to the right.
void neckline(cairo_t* cr, const Figure& f, Neck neck) {
    // Needs an open path that has come up the bodice's left side, and leaves it at the right end
    // of the neck edge, from where bodice goes on down the other side.
    const double cx = f.center_x, sy = f.shoulder_y, sh = f.shoulder_half + kEase;
    switch (neck) {
        case Neck::straps:
            cairo_line_to(cr, cx - sh + 10, sy - 40);
            cairo_curve_to(cr, cx - 20, sy - 32, cx + 20, sy - 32, cx + sh - 10, sy - 40);
            break;
        case Neck::off_shoulder:
            cairo_line_to(cr, cx - sh, sy - 20);
            cairo_curve_to(cr, cx - 24, sy - 34, cx + 24, sy - 34, cx + sh, sy - 20);
            break;
        case Neck::sweetheart:
            cairo_line_to(cr, cx - sh + 10, sy - 38);
            cairo_curve_to(cr, cx - 26, sy - 20, cx - 6, sy - 26, cx, sy - 40);
            cairo_curve_to(cr, cx + 6, sy - 26, cx + 26, sy - 20, cx + sh - 10, sy - 38);
            break;
        case Neck::square:
            cairo_line_to(cr, cx - 24, sy - 2);
            cairo_line_to(cr, cx - 24, sy - 28);
            cairo_line_to(cr, cx + 24, sy - 28);
            cairo_line_to(cr, cx + 24, sy - 2);
            break;
        case Neck::wrap:
        case Neck::round:
            cairo_line_to(cr, cx - 20, sy - 2);
            // A curve whose two control points share a height goes three quarters of the way to
            // them, so the neck is lowest at sy - 14, which is 12 below its ends.
            cairo_curve_to(cr, cx - 12, sy - 18, cx + 12, sy - 18, cx + 20, sy - 2);
            break;
    }
}

void bodice(cairo_t* cr, const Figure& f, Neck neck) {
    const double cx = f.center_x, sy = f.shoulder_y, sh = f.shoulder_half + kEase;
    const double waist = f.waist_half + kEase;
    const bool bare = strapless(neck);
    // The left side goes up, the neckline crosses over, and the right side comes down with the
    // same points mirrored and in reverse order. A change to one side needs the matching change on
    // the other.
    if (bare) {
        cairo_move_to(cr, cx - waist, f.waist_y);
        cairo_curve_to(cr, cx - waist, f.waist_y + 30, cx - sh + 6, sy - 70, cx - sh + 8, sy - 40);
    } else {
        cairo_move_to(cr, cx - waist, f.waist_y);
        cairo_curve_to(cr, cx - waist, f.waist_y + 20, cx - waist - 2, f.waist_y + 40, cx - sh + 8,
                       sy - 44);
        cairo_curve_to(cr, cx - sh, sy - 36, cx - sh - 2, sy - 14, cx - sh + 8, sy - 4);
    }
    neckline(cr, f, neck);
    if (bare) {
        cairo_curve_to(cr, cx + sh - 6, sy - 70, cx + waist, f.waist_y + 30, cx + waist, f.waist_y);
    } else {
        cairo_line_to(cr, cx + sh - 8, sy - 4);
        cairo_curve_to(cr, cx + sh + 2, sy - 14, cx + sh, sy - 36, cx + sh - 8, sy - 44);
        cairo_curve_to(cr, cx + waist + 2, f.waist_y + 40, cx + waist, f.waist_y + 20, cx + waist,
                       f.waist_y);
    }
    // Closes along the waist, on the line and at the width the skirt starts from, so the two
    // pieces meet.
    cairo_close_path(cr);
}

// The hem from the right of the picture to the left, in scallops, ruffles or petals.
void hem_edge(cairo_t* cr, double cx, double half, double hem, Skirt skirt) {
    const int count = skirt == Skirt::petals ? 6 : skirt == Skirt::bell ? 12 : 8;
    // The pieces share the full width of the hem: the ball gown's 300 over 12 gives 25 each, the
    // fairy dress's 220 over 6 about 36.7.
    const double step = 2 * half / count;
    // Each turn starts where the last one ended, and the final x1 is cx - half, where skirt_shape
    // takes up the left side.
    for (int k = 0; k < count; ++k) {
        const double x0 = cx + half - k * step, x1 = x0 - step;
        if (skirt == Skirt::petals) {
            // A petal is two curves that meet at a tip 40 below the hem.
            cairo_curve_to(cr, x0, hem - 10, x1 + step * 0.6, hem - 34, x1 + step * 0.5, hem - 40);
            cairo_curve_to(cr, x1 + step * 0.4, hem - 34, x1, hem - 10, x1, hem);
        } else if (skirt == Skirt::straight || skirt == Skirt::trousers) {
            cairo_line_to(cr, x1, hem);
        } else {
            const double depth = skirt == Skirt::tutu ? 14 : 10;
            // The curve dips three quarters of depth: 10.5 for the tutu, 7.5 for the others.
            cairo_curve_to(cr, x0 - 4, hem - depth, x1 + 4, hem - depth, x1, hem);
        }
    }
}

// The skirt from the waist down, drawn over the bodice's lower edge.
void skirt_shape(cairo_t* cr, const Figure& f, const DressCut& cut, double hem) {
    const double cx = f.center_x, waist = f.waist_half + kEase, hip = f.hip_half + kEase;
    const double half = cut.half, wy = f.waist_y;
    const double knee = f.knee_y + 20;
    cairo_move_to(cr, cx - waist, wy);
    cairo_line_to(cr, cx + waist, wy);
    // This switch draws the right side downwards, hem_edge runs to the left, and the second switch
    // climbs the left side with the points mirrored. A new skirt with its own sides needs a case
    // in both; with a case in neither it gets the default curve.
    switch (cut.skirt) {
        case Skirt::tutu:
            cairo_curve_to(cr, cx + half * 0.7, wy + 10, cx + half, wy - 40, cx + half, hem + 20);
            break;
        case Skirt::bell:
            cairo_curve_to(cr, cx + hip + 30, wy - 20, cx + half, hem + 260, cx + half, hem);
            break;
        case Skirt::mermaid:
            // The skirt narrows to 40 a little above the knee, and a second curve then flares it
            // to its full half width at the hem.
            cairo_curve_to(cr, cx + hip + 4, f.hip_y + 10, cx + hip + 2, f.hip_y - 60, cx + 40,
                           knee);
            cairo_curve_to(cr, cx + 42, knee - 70, cx + half, hem + 40, cx + half, hem);
            break;
        case Skirt::straight:
            cairo_curve_to(cr, cx + hip + 2, f.hip_y, cx + half, hem + 120, cx + half, hem);
            break;
        case Skirt::trousers:
            cairo_curve_to(cr, cx + hip + 2, f.hip_y, cx + half + 2, f.crotch_y - 40, cx + half,
                           hem);
            // The trousers trace both legs here and return early, as nothing is left for hem_edge
            // or the second switch. With a half width of 46 each leg is 42 wide at the hem, and
            // the gap between them narrows from 8 there to 4 at the crotch.
            cairo_line_to(cr, cx + 4, hem);
            cairo_line_to(cr, cx + 2, f.crotch_y - 14);
            cairo_line_to(cr, cx - 2, f.crotch_y - 14);
            cairo_line_to(cr, cx - 4, hem);
            cairo_line_to(cr, cx - half, hem);
            cairo_curve_to(cr, cx - half - 2, f.crotch_y - 40, cx - hip - 2, f.hip_y, cx - waist,
                           wy);
            cairo_close_path(cr);
            return;
        default:
            cairo_curve_to(cr, cx + waist + (half - waist) * 0.3, wy - 40, cx + half,
                           hem + (wy - hem) * 0.3, cx + half, hem);
            break;
    }
    hem_edge(cr, cx, half, hem, cut.skirt);
    switch (cut.skirt) {
        case Skirt::tutu:
            cairo_curve_to(cr, cx - half, wy - 40, cx - half * 0.7, wy + 10, cx - waist, wy);
            break;
        case Skirt::bell:
            cairo_curve_to(cr, cx - half, hem + 260, cx - hip - 30, wy - 20, cx - waist, wy);
            break;
        case Skirt::mermaid:
            cairo_curve_to(cr, cx - half, hem + 40, cx - 42, knee - 70, cx - 40, knee);
            cairo_curve_to(cr, cx - hip - 2, f.hip_y - 60, cx - hip - 4, f.hip_y + 10, cx - waist,
                           wy);
            break;
        case Skirt::straight:
            cairo_curve_to(cr, cx - half, hem + 120, cx - hip - 2, f.hip_y, cx - waist, wy);
            break;
        default:
            cairo_curve_to(cr, cx - half, hem + (wy - hem) * 0.3, cx - waist - (half - waist) * 0.3,
                           wy - 40, cx - waist, wy);
            break;
    }
    cairo_close_path(cr);
}

void fabric(cairo_t* cr, const ItemLook& look) {
    // Expects a finished path. The fill goes first because the outline is centred on the edge, and
    // a later fill would cover its inner half.
    fill_item(cr, look, 18);
    stroke(cr, line_of(look), 2.5);
}

void solid(cairo_t* cr, Rgba face, Rgba line, double width) {
    fill(cr, face);
    stroke(cr, line, width);
}

// Lines across the skirt: the tiers of the princess dress, the tulle of the tutu.
void skirt_lines(cairo_t* cr, const Figure& f, const DressCut& cut, double hem,
                 const ItemLook& look) {
    const double cx = f.center_x;
    if (cut.skirt == Skirt::tiers || cut.skirt == Skirt::bell) {
        for (const double t : {0.36, 0.68}) {
            const double y = f.waist_y + (hem - f.waist_y) * t;
            // The row widens with t to follow the skirt. At 0.36 the ball gown's reaches 150 *
            // 0.5732, about 86, to each side, and the princess dress's 136 * 0.68, about 92.5.
            const double w =
                cut.half * (cut.skirt == Skirt::bell ? 0.35 + 0.62 * t : 0.5 + 0.5 * t);
            cairo_move_to(cr, cx - w, y);
            for (int k = 0; k < 8; ++k) {
                // Eight scallops of w / 4 each span the whole row, 2 * w.
                const double x0 = cx - w + k * w / 4, x1 = x0 + w / 4;
                cairo_curve_to(cr, x0 + 4, y - 12, x1 - 4, y - 12, x1, y);
            }
            stroke(cr, line_of(look), 2.5);
        }
    } else if (cut.skirt == Skirt::tutu) {
        for (int k = -4; k <= 4; ++k) {
            cairo_move_to(cr, cx + k * 6, f.waist_y - 6);
            // Dividing by 4.6 and not by 4 keeps the outermost line, k = 4, at about 115, inside
            // the tutu's half width of 132.
            cairo_line_to(cr, cx + k * cut.half / 4.6, hem + 10);
        }
        stroke(cr, with_alpha(look.accent, 0.9), 2);
    } else if (cut.skirt == Skirt::mermaid) {
        for (int k = 0; k < 3; ++k) {
            // The rows go down in steps of 50 from just above the knee, with half widths of 40, 64
            // and 88 as the tail flares.
            const double y = f.knee_y + 10 - k * 50, w = 40 + k * 24;
            cairo_move_to(cr, cx - w, y - 20);
            cairo_curve_to(cr, cx - w * 0.5, y, cx + w * 0.5, y, cx + w, y - 20);
        }
        stroke(cr, with_alpha(look.accent, 0.95), 3);
    }
}

void wings(cairo_t* cr, const Figure& f, const ItemLook& look) {
    const double cx = f.center_x, y = f.shoulder_y - 40;
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, cx + s * 66, y + 18, 40, 52);
        ellipse(cr, cx + s * 58, y - 56, 28, 36);
        // Both ellipses of a wing are filled as one path, so the see-through colour is laid only
        // once where they overlap.
        fill(cr, with_alpha(mix(look.accent, parse_colour("#ffffff"), 0.4), 0.8));
        stroke(cr, with_alpha(look.colour, 0.9), 2.5);
    }
}

// Sleeves over the arms the dress has drawn again.
void sleeves(cairo_t* cr, const Figure& f, Sleeves kind, const ItemLook& look) {
    const double cx = f.center_x, sy = f.shoulder_y, sh = f.shoulder_half + kEase;
    const Rgba tee = parse_colour("#ffffff"), tee_line = parse_colour("#c9b8d8");
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left one. Multiplying the x offsets by s lets one set of numbers serve
        // both arms.
        const double s = side == 0 ? -1 : 1;
        const Point elbow = f.elbows[side], wrist = f.hands[side];
        switch (kind) {
            case Sleeves::puff:
                ellipse(cr, cx + s * (sh - 8), sy - 16, 17, 16);
                fabric(cr, look);
                break;
            case Sleeves::short_tee:  // a soft cap sleeve, round over the shoulder
                cairo_move_to(cr, cx + s * (sh - 18), sy - 4);
                cairo_curve_to(cr, cx + s * (sh - 4), sy + 4, cx + s * (sh + 12), sy - 8,
                               cx + s * (sh + 12), sy - 30);
                cairo_curve_to(cr, cx + s * (sh + 13), sy - 40, cx + s * (sh + 6), sy - 50,
                               cx + s * (sh - 2), sy - 50);
                cairo_curve_to(cr, cx + s * (sh - 8), sy - 44, cx + s * (sh - 10), sy - 40,
                               cx + s * (sh - 12), sy - 38);
                cairo_close_path(cr);
                solid(cr, tee, tee_line, 2);
                break;
            case Sleeves::long_puff:  // full to the wrist, with a frilled cuff
                // The path is built again for each pass because a stroke uses it up. The wide line
                // goes first, and the 30 wide one over it leaves an outline of 2 on each side.
                for (const bool outline : {true, false}) {
                    cairo_move_to(cr, cx + s * (sh - 12), sy - 20);
                    cairo_curve_to(cr, elbow.x + s * 2, elbow.y + 40, elbow.x + s * 4, elbow.y - 30,
                                   wrist.x, wrist.y + 10);
                    stroke(cr, outline ? line_of(look) : look.accent, outline ? 34 : 30);
                }
                ellipse(cr, wrist.x, wrist.y + 6, 15, 6);
                solid(cr, mix(look.accent, parse_colour("#ffffff"), 0.5), line_of(look), 2);
                // The shoulder puff comes last so that it covers the upper end of the sleeve line.
                ellipse(cr, cx + s * (sh - 6), sy - 18, 22, 20);
                fabric(cr, look);
                break;
            case Sleeves::kimono:
                cairo_move_to(cr, cx + s * (sh - 14), sy - 2);
                cairo_line_to(cr, elbow.x + s * 14, elbow.y - 4);
                cairo_line_to(cr, elbow.x + s * 12, elbow.y - 58);
                cairo_curve_to(cr, elbow.x, elbow.y - 64, elbow.x - s * 10, elbow.y - 50,
                               elbow.x - s * 12, elbow.y - 24);
                cairo_line_to(cr, cx + s * (f.waist_half + 4), sy - 60);
                cairo_close_path(cr);
                fabric(cr, look);
                break;
            case Sleeves::none:
            // Nothing to do here: draw_dress paints the wings before the skirt so that they lie
            // behind the dress.
            case Sleeves::wings:
                break;
        }
    }
}

// What makes each cut itself: straps, a bib, a collar, a belt, an obi, sparkles.
void trimmings(cairo_t* cr, const Figure& f, int style, const ItemLook& look) {
    const double cx = f.center_x, sy = f.shoulder_y, wy = f.waist_y;
    const Rgba line = line_of(look);
    switch (style) {
        case 0:
        case 9:
            for (const double s : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + s * 16, sy - 34);
                cairo_line_to(cr, cx + s * (f.shoulder_half - 10), sy - 2);
                // The outline goes first, 7 wide, and the 4 wide strap over it leaves 1.5 showing
                // on each side.
                stroke(cr, line, 7);
                cairo_move_to(cr, cx + s * 16, sy - 34);
                cairo_line_to(cr, cx + s * (f.shoulder_half - 10), sy - 2);
                stroke(cr, look.colour, 4);
            }
            if (style == 0) {
                draw_bow(cr, {cx + 22, wy}, 12, look.accent, line);
            } else {
                for (int k = -2; k <= 2; ++k) {
                    motif(cr, Motif::flower, cx + k * 14, wy, 6);
                    // For k = -1 the remainder is -1 and not 0, so the colours still alternate on
                    // the left: accent at -2, 0 and 2, white at -1 and 1.
                    solid(cr, k % 2 == 0 ? look.accent : parse_colour("#ffffff"), line, 1.2);
                }
            }
            break;
        case 1:
            for (const double s : {-1.0, 1.0}) {
                // A rectangle starts at its left edge, so the right strap is moved back by its
                // width of 8. The straps then cover cx - 24 to cx - 16 and cx + 16 to cx + 24,
                // flush with the sides of the square neck.
                cairo_rectangle(cr, cx + s * 24 - (s < 0 ? 0 : 8), sy - 30, 8, 28);
                solid(cr, look.colour, line, 1.5);
                ellipse(cr, cx + s * 18, sy - 40, 3.5, 3.5);
                solid(cr, parse_colour("#ffffff"), line, 1);
            }
            rounded_rect(cr, cx - 22, wy - 150, 44, 34, 6);
            solid(cr, look.accent, line, 2);
            break;
        case 2:
            // The sash is as wide as the waist with its ease and covers the seam between bodice
            // and skirt.
            rounded_rect(cr, cx - f.waist_half - kEase, wy - 6, 2 * (f.waist_half + kEase), 12, 6);
            solid(cr, look.accent, line, 2);
            break;
        case 3:
            for (const double s : {-1.0, 1.0}) {
                cairo_move_to(cr, cx, sy - 12);
                cairo_curve_to(cr, cx + s * 8, sy - 34, cx + s * 26, sy - 30, cx + s * 24, sy - 6);
                cairo_close_path(cr);
                solid(cr, parse_colour("#ffffff"), line, 2);
            }
            rounded_rect(cr, cx + 14, wy - 100, 28, 26, 6);
            solid(cr, look.accent, line, 2);
            break;
        case 4:
            rounded_rect(cr, cx - f.waist_half - kEase, wy - 7, 2 * (f.waist_half + kEase), 14, 4);
            solid(cr, look.accent, line, 2);
            rounded_rect(cr, cx - 7, wy - 6, 14, 12, 2);
            solid(cr, parse_colour("#ffd84a"), parse_colour("#b07f0a"), 1.5);
            break;
        case 5:
        case 7:
            draw_bow(cr, {cx, wy + 2}, 16, look.accent, line);
            for (int k = 0; k < 14; ++k) {
                // Remainders scatter the stars without a random source, so the picture comes out
                // the same each time. For k = 1 on the ball gown, 37 % 23 - 11 = 3 gives cx + 33,
                // and 53 % 29 = 24 gives wy - 60 - 360 = wy - 420. No two of the 14 stars share an
                // x or a y.
                const double x = cx + ((k * 37) % 23 - 11) * (style == 5 ? 11 : 10);
                const double y = wy - 60 - ((k * 53) % 29) * 15;
                star(cr, x, y, 5, 2, 4);
            }
            fill(cr, parse_colour("#ffffff"));
            // The fill leaves its path in place for an outline, which the stars do not get;
            // without this the next shape drawn would take them in.
            cairo_new_path(cr);
            break;
        case 6:
            // The line from the left of the neck runs down across the chest to the right, while
            // the one from the right stops at sy - 40, so the left front seems to lie on top.
            cairo_move_to(cr, cx - 20, sy - 2);
            cairo_line_to(cr, cx + 18, wy + 30);
            cairo_move_to(cr, cx + 20, sy - 2);
            cairo_line_to(cr, cx + 4, sy - 40);
            stroke(cr, line, 3);
            rounded_rect(cr, cx - f.waist_half - kEase, wy - 14, 2 * (f.waist_half + kEase), 30, 4);
            solid(cr, look.accent, line, 2);
            draw_bow(cr, {cx + 30, wy}, 18, look.colour, line);
            break;
        case 8:
            for (int k = 0; k < 6; ++k) {
                ellipse(cr, cx - 25 + k * 10, sy - 34 - (k % 2) * 6, 3.5, 3.5);
            }
            solid(cr, parse_colour("#fff6ff"), line, 1);
            break;
        default:
            break;
    }
}

double hem_of(const Figure& f, int style) {
    return f.ankle_y + kCuts[style].hem_above_ankle;
}

}  // namespace

void draw_bow(cairo_t* cr, Point at, double size, Rgba face, Rgba line) {
    // Each loop is one curve that starts and ends at the bow's centre. Line widths scale with the
    // size: a bow of 16 gets an outline of 2.24.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, at.x, at.y);
        cairo_curve_to(cr, at.x + side * size, at.y + size * 0.9, at.x + side * size * 1.2,
                       at.y - size * 0.9, at.x, at.y);
    }
    solid(cr, face, line, size * 0.14);
    // The knot is drawn after the loops to cover the point where they meet.
    ellipse(cr, at.x, at.y, size * 0.24, size * 0.24);
    solid(cr, shade(face, -0.15), line, size * 0.1);
}

// The hem given back is the line the scallops hang from, not the lowest point drawn: the fairy
// dress's petals reach 40 below it. The half width is that of the skirt at the hem.
void dress_extent(const Figure& figure, int style, double& top, double& hem, double& half) {
    top = figure.shoulder_y + 4;
    hem = hem_of(figure, style);
    half = kCuts[style].half;
}

void draw_dress(cairo_t* cr, const Figure& f, const ItemLook& look) {
    const int style = look.style;
    // The style is a direct index into kCuts, so it must be from 0 to 9.
    const DressCut& cut = kCuts[style];
    const double hem = hem_of(f, style);
    if (cut.sleeves == Sleeves::wings) {
        wings(cr, f, look);
    }
    // The skirt is painted and its lines added before the bodice, so the bodice's outline at the
    // waist lies on top of the skirt's upper edge.
    skirt_shape(cr, f, cut, hem);
    fabric(cr, look);
    skirt_lines(cr, f, cut, hem, look);
    bodice(cr, f, cut.neck);
    fabric(cr, look);
    // The arms again over the skirt, so that the hands show whatever the skirt's width.
    for (int side = 0; side < 2; ++side) {
        draw_arm(cr, f, side, kArmCover);
    }
    // The sleeves must follow the arms, which would otherwise cover them, and the trimmings come
    // last because belts and bows lie over the finished dress.
    sleeves(cr, f, cut.sleeves, look);
    trimmings(cr, f, style, look);
}

}  // namespace art
