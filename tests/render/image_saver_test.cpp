/*
 * Saves images through a background saver and checks the files, the log lines and the reports that
 * come back. Apart from the last test, which relies on the destructor, the tests queue work and
 * then collect results with poll() or wait_all(), while the fixture's observer fills reports_.
 * Reports arrive inside those two calls, on the calling thread, so the fixture needs no lock. A
 * pending() of 0 means the writing is over, not that it was reported.
 */
#include "stage/render/image_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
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

    // The observer captures this, which holds because each saver is a local of the test body and
    // dies before the fixture. Attach it before poll() or wait_all(), or their reports go
    // unrecorded.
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
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), test_assets::solid_image(5, 4, {1, 2, 3, 4}).data());
}

// Pixels read three bands at a time, as a GPU image is; empty when `lost`.
class BandsOfThree : public stage::PixelReading {
  public:
    BandsOfThree(Image pixels, int& reads, bool lost = false)
        : pixels_(std::move(pixels)), reads_(reads), lost_(lost) {}
    // Counts first, then tests: calls 1 and 2 return false and call 3 returns true, so three bands
    // complete the picture.
    bool read_more() override { return ++reads_ % 3 == 0; }
    Image take() override { return lost_ ? Image() : std::move(pixels_); }

  private:
    Image pixels_;
    int& reads_;
    bool lost_;
};

// An image read over several frames is saved once it is read: nothing is read in the frame
// that asks for it, one band at each poll after that; what cannot be read is a failed save.
TEST_F(ImageSaverTest, AnImageStillBeingReadIsSavedOnceItIsReadABandAPoll) {
    stage::ImageSaver saver;
    observe(saver);
    const std::string path = folder_.path("read.png"), lost = folder_.path("lost.png");
    const Image pixels = test_assets::solid_image(4, 3, {9, 8, 7, 255});
    int reads = 0, lost_reads = 0;
    saver.save_when_read(std::make_unique<BandsOfThree>(pixels, reads), path);
    saver.save_when_read(std::make_unique<BandsOfThree>(pixels, lost_reads, true), lost);
    EXPECT_EQ(saver.pending(), 2);
    saver.poll();
    EXPECT_EQ(reads, 0);
    // Poll 1 read nothing, so polls 2 and 3 take one band each and the count stands at 2, one band
    // short of a file.
    saver.poll();
    saver.poll();
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(lost_reads, 0) << "one image is read at a time";
    EXPECT_FALSE(std::filesystem::exists(path));
    saver.poll();
    EXPECT_EQ(reads, 3);
    // Also carries the second reader, untouched until now, through all its bands.
    saver.wait_all();
    EXPECT_EQ(saver.pending(), 0);
    using Report = std::pair<std::string, bool>;
    // The two results may come in either order; sorting puts lost.png before read.png, as both
    // share a folder.
    std::sort(reports_.begin(), reports_.end());
    EXPECT_EQ(reports_, (std::vector<Report>{{lost, false}, {path, true}}));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), pixels.data());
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
    EXPECT_GE(log_.count(path), 1);
}

TEST_F(ImageSaverTest, NothingIsReportedBeforePoll) {
    stage::ImageSaver saver;
    observe(saver);
    saver.save_async(test_assets::solid_image(2, 2, {1, 1, 1, 1}), folder_.path("a.png"));
    // Waits without calling poll(), so the save is finished while its report is still held back.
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
    // Large enough to keep the saver occupied while the next three saves queue up behind it.
    saver.save_async(test_assets::solid_image(768, 1024, {9, 9, 9, 255}), busy);
    for (std::uint8_t shade : {10, 20, 30})
        saver.save_async(test_assets::solid_image(4, 4, {shade, 0, 0, 255}), photo);
    saver.wait_all();
    using Report = std::pair<std::string, bool>;
    // Four saves were queued but two reports come: shades 10 and 20 are dropped without a report
    // of their own.
    EXPECT_EQ(reports_, (std::vector<Report>{{busy, true}, {photo, true}}));
    const std::optional<Image> loaded = Image::load(photo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), test_assets::solid_image(4, 4, {30, 0, 0, 255}).data());
}

TEST_F(ImageSaverTest, QueuedSavesAreFinishedWhenTheSaverGoes) {
    const std::string path = folder_.path("last.png");
    {
        // The inner block destroys the saver without poll() or wait_all(), so the file is there
        // afterwards only if the destructor finishes the queue.
        stage::ImageSaver saver;
        saver.save_async(test_assets::solid_image(2, 2, {1, 1, 1, 1}), path);
    }
    EXPECT_TRUE(Image::load(path));
}

}  // namespace
