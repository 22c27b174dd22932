// The items of each category as pictures: ten different things, worn where they belong, and
// the padlock that stands on the locked ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/catalog.h"
#include "tests/art/placed.h"

namespace {

using art_test::Picture;
using art_test::Placed;
using art_test::PlacedPicture;
using stage::Vec2;

/// Where a picture shows, one flag a pixel, row by row.
std::vector<bool> outline(const Picture& p) {
    std::vector<bool> shown(static_cast<size_t>(p.width() * p.height()));
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            shown[static_cast<size_t>(y * p.width() + x)] = p.alpha(x, y) > 128;
        }
    }
    return shown;
}

/// The share of the pixels shown by either outline that only one of them shows.
float outline_difference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either > 0 ? static_cast<float>(one) / either : 0;
}

// A child who watches a video for item 8 gets a thing of its own, not item 3 in another
// print: the worn pictures of a category differ pairwise in where they show, not only in
// colour. (Lips and lenses keep one shape, as the lips and eyes they sit on do.)
TEST(Items, TenItemsOfACategoryDifferInOutline) {
    constexpr const char* kWorn[] = {
        "Dress %d_Use.png",      "Hair-%d_Use.png",       "makeupHair %d_Use.png",
        "Shoe %d_use.png",       "Earing %d_Use.png",     "Earing-%d_Use.png",
        "Neckless %d_Use.png",   "Neckless-%d_Use.png",   "Eye Lash %d_Use.png",
        "Eye Shadow %d_Use.png", "Eye-Shadow-%d_Use.png", "Blusher %d_Use.png",
    };
    for (const char* pattern : kWorn) {
        std::vector<std::vector<bool>> outlines;
        for (int n = 1; n <= 10; ++n) {
            outlines.push_back(outline(art_test::load_picture(art::expand_name(pattern, n))));
        }
        for (int a = 0; a < 10; ++a) {
            for (int b = a + 1; b < 10; ++b) {
                EXPECT_GE(outline_difference(outlines[a], outlines[b]), 0.05f)
                    << pattern << ": items " << a + 1 << " and " << b + 1 << " have one outline";
            }
        }
    }
}

// Every shoe holds its foot: no foot shows under a sole or beside a shoe, and from the leg
// down through the shoe there is no gap of background.
TEST(Items, EveryShoeHoldsTheFootWithNoGapUnderTheLeg) {
    const PlacedPicture body({"dress_Character.png", {384, 520}});
    constexpr float kAboveAnkle = 185, kAnkle = 176, kFloor = 100;
    for (int n = 1; n <= 10; ++n) {
        const std::string name = art::expand_name("Shoe %d_use.png", n);
        const PlacedPicture shoe({name, {462.870026f, 138.613297f}});
        const auto on = [](const PlacedPicture& p, float x, float y) {
            return p.alpha_at({x, y}) > 128;
        };
        int legs = 0;
        for (float x = 330; x <= 470; x += 1) {
            float shoe_bottom = 1e9f;
            for (float y = kAboveAnkle; y >= kFloor; y -= 0.5f) {
                shoe_bottom = on(shoe, x, y) ? y : shoe_bottom;
            }
            const bool has_shoe = shoe_bottom < 1e9f;
            for (float y = has_shoe ? shoe_bottom : kAnkle - 6; y >= kFloor; y -= 0.5f) {
                EXPECT_FALSE(on(body, x, y) && !on(shoe, x, y))
                    << name << ": the foot shows outside the shoe at (" << x << ", " << y << ")";
            }
            // A column inside a leg, not at its slanting edge.
            if (!on(body, x, kAboveAnkle) || !on(body, x, kAnkle)) {
                continue;
            }
            legs += 1;
            float y = kAboveAnkle;
            while (y > kFloor && (on(body, x, y) || on(shoe, x, y))) {
                y -= 0.5f;
            }
            EXPECT_LT(y, shoe_bottom) << name << ": a gap under the leg at (" << x << ", " << y
                                      << "), above the shoe's sole at " << shoe_bottom;
        }
        EXPECT_GT(legs, 20) << "no legs above the shoes";
    }
}

// A necklace lies the same on both sides of the neck: its picture matches its mirror image
// about the middle of where it shows.
TEST(Items, NecklacesAreSymmetric) {
    for (const char* pattern : {"Neckless %d_Use.png", "Neckless-%d_Use.png"}) {
        for (int n = 1; n <= 10; ++n) {
            const std::string name = art::expand_name(pattern, n);
            const Picture p = art_test::load_picture(name);
            int x0 = p.width(), x1 = -1;
            for (int y = 0; y < p.height(); ++y) {
                for (int x = 0; x < p.width(); ++x) {
                    if (p.alpha(x, y) > 128) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                    }
                }
            }
            ASSERT_GE(x1, x0) << name;
            // The middle falls between pixels: a point's mirror may be one pixel off.
            const auto mirrored = [&](int x, int y) {
                const int m = x0 + x1 - x;
                return p.alpha(m - 1, y) > 128 || p.alpha(m, y) > 128 || p.alpha(m + 1, y) > 128;
            };
            int shown = 0, unmatched = 0;
            for (int y = 0; y < p.height(); ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (p.alpha(x, y) > 128) {
                        shown += 1;
                        unmatched += !mirrored(x, y);
                    }
                }
            }
            EXPECT_LE(unmatched, shown * 0.04f)
                << name << ": " << unmatched << " of " << shown << " points have no mirror";
        }
    }
}

// The padlock is a badge at the lock picture's corner: the middle of the picture, where the
// locked item's thumbnail is, stays clear, and the badge is big enough to see.
TEST(Items, TheLockLeavesTheThumbnailInSight) {
    const Picture lock = art_test::load_picture("Level_lock.png");
    ASSERT_GT(lock.width(), 0);
    const int cx = lock.width() / 2, cy = lock.height() / 2, r = lock.width() * 15 / 100;
    int covered = 0, shown = 0;
    for (int y = 0; y < lock.height(); ++y) {
        for (int x = 0; x < lock.width(); ++x) {
            const bool centre = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            covered += centre && lock.alpha(x, y) > 16;
            shown += lock.alpha(x, y) > 128;
        }
    }
    EXPECT_EQ(covered, 0) << "the lock covers the middle of what it locks";
    EXPECT_GE(shown, lock.width() * lock.height() / 10) << "the padlock badge is too small";
    EXPECT_LE(shown, lock.width() * lock.height() / 2) << "the padlock hides the thumbnail";
}

// An earring is seen against any hair, the darkest too: its outer edge is light.
TEST(Items, EarringsHaveALightEdgeAgainstDarkHair) {
    for (const char* pattern : {"Earing %d_Use.png", "Earing-%d_Use.png"}) {
        for (int n = 1; n <= 10; ++n) {
            const std::string name = art::expand_name(pattern, n);
            const Picture p = art_test::load_picture(name);
            ASSERT_TRUE(p.surface) << name;
            int edge = 0, light = 0;
            const auto clear = [&](int x, int y) { return p.alpha(x, y) < 64; };
            for (int y = 2; y + 2 < p.height(); ++y) {
                for (int x = 2; x + 2 < p.width(); ++x) {
                    // A shown pixel two pixels from a clear one.
                    if (p.alpha(x, y) < 128 || !(clear(x - 2, y) || clear(x + 2, y) ||
                                                 clear(x, y - 2) || clear(x, y + 2))) {
                        continue;
                    }
                    edge += 1;
                    const int grey =
                        std::min({p.channel(x, y, 0), p.channel(x, y, 1), p.channel(x, y, 2)});
                    light += grey > 180;
                }
            }
            ASSERT_GT(edge, 0) << name;
            EXPECT_GE(light, edge * 9 / 10) << name << ": a dark edge is lost against dark hair";
        }
    }
}

}  // namespace
