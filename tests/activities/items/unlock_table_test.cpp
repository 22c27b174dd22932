// Every category of makeup and dress-up, through a locked tap and a watched video: the video
// unlocks that category and only that one.

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "state/look.h"
#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;

// Picks which support namespace drives a case. The makeup and dress-up tables are indexed
// separately, so a category number means nothing without it.
enum class Activity { makeup, dressup };

// One row of the table: how to reach a category, and the three places its state shows, namely the
// pending video flag, the stored key and the chosen look.
struct UnlockCase {
    const char* name;
    Activity activity;
    int category;  // in the activity's support table
    const char* key;
    // Points at the live global, so the test reads the value as it is after the tap and not as it
    // was when the table was built.
    std::atomic<int>* flag;
    LookPart part;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name and not
// the raw bytes of the struct.
void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

// Hair, earrings and necklace come up once per activity with the same LookPart but different keys
// and flags. The makeup hair case must therefore store "makeuphair" and leave "hair" alone.
const UnlockCase kCases[] = {
    {"makeup_lens", Activity::makeup, makeup_support::kLens, "makeuplens", &get_free_lens_video,
     LookPart::lens},
    {"makeup_hair", Activity::makeup, makeup_support::kHair, "makeuphair",
     &get_free_makeuphair_video, LookPart::hair},
    {"makeup_lashes", Activity::makeup, makeup_support::kLashes, "makeuplash", &get_free_lash_video,
     LookPart::lashes},
    {"makeup_eye_shadow", Activity::makeup, makeup_support::kShadow, "makeupshadow",
     &get_free_shadow_video, LookPart::eye_shadow},
    {"makeup_lips", Activity::makeup, makeup_support::kLips, "makeuplips", &get_free_lips_video,
     LookPart::lips},
    {"makeup_blush", Activity::makeup, makeup_support::kBlush, "makeupblush", &get_free_blush_video,
     LookPart::blush},
    {"makeup_earrings", Activity::makeup, makeup_support::kEarrings, "makeupearing",
     &get_free_makeupearing_video, LookPart::earrings},
    {"makeup_necklace", Activity::makeup, makeup_support::kNecklace, "makeupneckless",
     &get_free_makeupneckless_video, LookPart::necklace},
    {"dressup_hair", Activity::dressup, dressup_support::kHair, "hair", &get_free_hair_video,
     LookPart::hair},
    {"dressup_dress", Activity::dressup, dressup_support::kDress, "dress", &get_free_dress_video,
     LookPart::dress},
    {"dressup_earrings", Activity::dressup, dressup_support::kEarrings, "earing",
     &get_free_earing_video, LookPart::earrings},
    {"dressup_necklace", Activity::dressup, dressup_support::kNecklace, "neckless",
     &get_free_neckless_video, LookPart::necklace},
    {"dressup_shoes", Activity::dressup, dressup_support::kShoes, "shoes", &get_free_shoes_video,
     LookPart::shoes},
};

// Every stored unlock key, "braclate" among them.
const char* const kStoredKeys[] = {"makeuplens", "makeuplash",  "makeupshadow", "makeuphair",
                                   "makeuplips", "makeupblush", "makeupearing", "makeupneckless",
                                   "dress",      "hair",        "braclate",     "earing",
                                   "neckless",   "shoes"};

// Page 2 holds items 6 to 10, so 7 is its second slot; for the makeup lens that is next[1], at
// height 810.
constexpr int kLockedItem = 7;

// Opens the category's second page, where item 7 and its lock icon stand.
void open_second_page(GameHarness& game, const UnlockCase& c) {
    // Makeup's turn_next needs the category because the lens arrow is tapped at height 370 and the
    // others at 375.
    if (c.activity == Activity::makeup) {
        makeup_support::enter_makeup(game);
        makeup_support::open_category(game, c.category);
        makeup_support::turn_next(game, c.category);
    } else {
        dressup_support::enter_dressup(game);
        dressup_support::open_category(game, c.category);
        dressup_support::turn_next(game);
    }
}

// Taps by position, so page 2 of the category must already be open and its slides finished.
void tap_locked_item(GameHarness& game, const UnlockCase& c) {
    if (c.activity == Activity::makeup)
        makeup_support::tap_slot(game, c.category, kLockedItem);
    else
        dressup_support::tap_slot(game, c.category, kLockedItem);
}

const char* worn_pattern(const UnlockCase& c) {
    return c.activity == Activity::makeup ? makeup_support::kCategories[c.category].worn
                                          : dressup_support::kCategories[c.category].worn;
}

// Collects the keys that are true, in kStoredKeys order. Comparing the result with a one-element
// list checks both that the right key was stored and that no other was, "braclate" included,
// though no case unlocks it.
std::vector<std::string> stored_true(GameHarness& game) {
    std::vector<std::string> keys;
    for (const char* key : kStoredKeys) {
        if (game.stored_bool(key))
            keys.emplace_back(key);
    }
    return keys;
}

// Holds no state of its own; each case builds its harness in the test body.
class UnlockTable : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockTable, ALockedTapThenAVideoUnlocksThatCategoryAndNoOther) {
    const UnlockCase& c = GetParam();
    GameHarness game;
    open_second_page(game, c);
    // One icon for each of the items 6 to 10.
    EXPECT_EQ(item_nodes::visible_locks(game).size(), 5u);

    tap_locked_item(game, c);
    EXPECT_EQ(c.flag->load(), 1) << "the category's own flag is raised";
    EXPECT_EQ(chosen_item(c.part), kNothingChosen) << "a locked tap applies nothing";

    // The reward names no category, so the right key can only follow from what the locked tap left
    // behind.
    game.reward();
    EXPECT_EQ(stored_true(game), std::vector<std::string>{c.key});
    // The key is expected as soon as the reward returns, but the icons are checked only after a
    // frame has run.
    game.frames(1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty()) << "its lock icons are gone";

    // The panel was never closed, so the same slot is tapped again, and this time the item must
    // apply.
    tap_locked_item(game, c);
    EXPECT_EQ(chosen_item(c.part), kLockedItem);
    EXPECT_TRUE(scene_reader::only(game, item_picture(worn_pattern(c), kLockedItem)).has_value());
}

// GoogleTest allows only letters, digits and underscores in these suffixes and wants them unique.
// That is why the cases carry names such as "makeup_eye_shadow" and not the support table's "eye
// shadow".
INSTANTIATE_TEST_SUITE_P(EveryCategory, UnlockTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UnlockCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
