/*
 * Exercises saving images on a background thread while results are delivered on the thread that
 * asks for them. The fixture's observer collects path and outcome pairs, which the tests compare
 * once wait_all() or poll() has handed them over. Finishing a save and reporting it are separate
 * steps, so the pending count can reach zero while nothing has been reported yet. Log lines and
 * reloaded files confirm what really reached the disk.
 */
#include "stage/render/image_saver.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/asset_folder.h"

namespace {

using stage::Image;

class ImageSaverTest : public ::testing::Test {
  protected:
    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
    std::vector<std::pair<std::string, bool>> reports_;
    std::thread::id report_thread_;

    // The observer captures this fixture, so the saver must not outlive it; each test keeps its
    // saver as a local. Only the thread of the latest report is remembered.
    void observe(stage::ImageSaver& saver) {
        saver.set_observer([this](const std::string& path, bool ok) {
            reports_.emplace_back(path, ok);
            report_thread_ = std::this_thread::get_id();
        });
    }
};

TEST_F(ImageSaverTest, SavesInTheBackgroundAndReportsOnTheCallingThread) {
    stage::ImageSaver saver;
    observe(saver);
    const std::string first = folder_.path("one.png"), second = folder_.path("two.png");
    saver.save_async(test_assets::solid_image(3, 3, {10, 20, 30, 40}), first);
    saver.save_async(test_assets::solid_image(5, 4, {1, 2, 3, 4}), second);
    saver.wait_all();

    EXPECT_EQ(saver.pending(), 0);
    using Report = std::pair<std::string, bool>;
    EXPECT_EQ(reports_, (std::vector<Report>{{first, true}, {second, true}}));
    EXPECT_EQ(report_thread_, std::this_thread::get_id());
    EXPECT_EQ(log_.count("saved " + first), 1);
    EXPECT_EQ(log_.count("saved " + second), 1);
    const std::optional<Image> loaded = Image::load(second);
    // Fatal check, because dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), test_assets::solid_image(5, 4, {1, 2, 3, 4}).data());
}

TEST_F(ImageSaverTest, FailureIsReportedWithItsPath) {
    stage::ImageSaver saver;
    observe(saver);
    const std::string path = folder_.path("missing-folder/photo.png");
    saver.save_async(test_assets::solid_image(2, 2, {1, 1, 1, 1}), path);
    saver.wait_all();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(reports_[0].second);
    EXPECT_EQ(log_.count("saved " + path), 0);
    // At least one line must name the path; its wording and the number of such lines are left
    // open.
    EXPECT_GE(log_.count(path), 1);
}

TEST_F(ImageSaverTest, NothingIsReportedBeforePoll) {
    stage::ImageSaver saver;
    observe(saver);
    saver.save_async(test_assets::solid_image(2, 2, {1, 1, 1, 1}), folder_.path("a.png"));
    // Spins without calling poll(), so that the save finishes while its report is still held back.
    while (saver.pending() > 0)
        std::this_thread::yield();
    EXPECT_TRUE(reports_.empty());
    saver.poll();
    EXPECT_EQ(reports_.size(), 1u);
    saver.poll();
    EXPECT_EQ(reports_.size(), 1u);
}

// While a large save runs, three photos of one file wait: only the newest is written.
TEST_F(ImageSaverTest, OfWaitingSavesToOneFileOnlyTheNewestIsWritten) {
    stage::ImageSaver saver;
    observe(saver);
    const std::string busy = folder_.path("busy.png"), photo = folder_.path("photo.png");
    // The large image keeps the saver occupied while the three small ones queue up. Shades 10 and
    // 20 are replaced by 30 and get no report of their own, hence two reports for four calls.
    saver.save_async(test_assets::solid_image(768, 1024, {9, 9, 9, 255}), busy);
    for (std::uint8_t shade : {10, 20, 30})
        saver.save_async(test_assets::solid_image(4, 4, {shade, 0, 0, 255}), photo);
    saver.wait_all();
    using Report = std::pair<std::string, bool>;
    EXPECT_EQ(reports_, (std::vector<Report>{{busy, true}, {photo, true}}));
    const std::optional<Image> loaded = Image::load(photo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), test_assets::solid_image(4, 4, {30, 0, 0, 255}).data());
}

TEST_F(ImageSaverTest, QueuedSavesAreFinishedWhenTheSaverGoes) {
    const std::string path = folder_.path("last.png");
    {
        // No wait_all() here: leaving the block destroys the saver, and the file must exist by
        // then.
        stage::ImageSaver saver;
        saver.save_async(test_assets::solid_image(2, 2, {1, 1, 1, 1}), path);
    }
    EXPECT_TRUE(Image::load(path));
}

}  // namespace
