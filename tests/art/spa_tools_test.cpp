// The spa tools are painted with their working end where the game carries the tip marker (or
// sends the steam from), so a child who puts the painted end on the face finishes the step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "activities/spa/spa_tables.h"
#include "art/asset_names.h"

namespace {

struct ToolPicture {
    int step;
    const char* file;
};

// The picture each step drags.
constexpr ToolPicture kToolPictures[] = {
    {1, "Applier.png"},
    {2, "Shower.png"},
    {3, "Eye Dark Part Remover.png"},
    {4, "Twizzer_use 2.png"},
    {5, "Pimple Remover_Use.png"},
    {6, "Pimple Dot remover.png"},
    {7, "Cream 2 Applier.png"},
    {8, "Shower.png"},
    {11, "Stemer.png"},
};

stage::Vec2 painted_tip(const std::string& file) {
    for (const art::ManifestEntry& entry : art::pack_manifest().entries) {
        if (entry.pattern != file)
            continue;
        const std::string tip = entry.param("tip");
        const size_t comma = tip.find(',');
        if (comma == std::string::npos)
            break;
        return {std::strtof(tip.c_str(), nullptr), std::strtof(tip.c_str() + comma + 1, nullptr)};
    }
    ADD_FAILURE() << file << " has no painted tip";
    return {};
}

TEST(SpaTools, WorkingEndIsPaintedWhereTheGameCarriesTheTip) {
    for (const ToolPicture& t : kToolPictures) {
        const spa::StepRow& row = spa::kSteps[t.step - 1];
        // The steamer has no tip marker: its working end is where the steam comes out.
        const stage::Vec2 carried = row.tip != spa::kNoSlot ? row.tip_offset : row.spray_offset;
        EXPECT_EQ(painted_tip(t.file), carried) << "step " << t.step << ", " << t.file;
    }
}

}  // namespace
