// SPDX-License-Identifier: GPL-3.0-or-later
// The files the charts are written to: formats from the extension, PNGs that
// repeat byte for byte and show each satellite's colour, and failures that
// leave no file behind.
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "chart_test_files.hpp"
#include "kov3/chart/chart_pictures.hpp"
#include "synthetic_month.hpp"

namespace vantrel::chart::testing {
namespace {

// The satellites' colours as the pictures promise them ("colour.I=" of the
// SVG description), as RGB24 pixels.
constexpr std::uint32_t satellitePixels[chartSatelliteCount] = {0xd95f02, 0x1b9e77, 0x7570b3,
                                                                0xe7298a};

// Tallies that readPng takes from the decoded pixels. All stay zero when the file cannot be
// decoded, so the callers' size checks fail as well.
struct PngFacts {
    int width = 0;
    int height = 0;
    long nonWhite = 0;
    std::array<long, chartSatelliteCount> satellitePixelCount{};
};

// Decodes the file with Cairo and counts its pixels in one pass over the rows.
PngFacts readPng(const std::filesystem::path& file) {
    // Cairo hands back an error surface rather than null on failure, so the status is what tells,
    // and destroying the surface is right in both cases.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    PngFacts facts;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        ADD_FAILURE() << file << " is not a PNG";
        return facts;
    }
    facts.width = cairo_image_surface_get_width(surface.get());
    facts.height = cairo_image_surface_get_height(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int row = 0; row < facts.height; ++row) {
        // The stride counts bytes and may exceed four times the width, so it is added to the byte
        // pointer before the cast to pixels.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int column = 0; column < facts.width; ++column) {
            // The top byte is alpha or unused, so it is masked off before comparing: 0xffd95f02
            // counts as 0xd95f02.
            std::uint32_t rgb = pixels[column] & 0xffffff;
            facts.nonWhite += rgb != 0xffffff;
            for (int k = 0; k < chartSatelliteCount; ++k) {
                // Only exact matches count; edge pixels blended with their surroundings by
                // antialiasing do not.
                facts.satellitePixelCount[k] += rgb == satellitePixels[k];
            }
        }
    }
    return facts;
}

// The month is built once and shared by the suite's tests, which only read it, while each test
// gets a directory of its own. The two writers share one signature so that a table of cases can
// point at either.
class ChartFiles : public ::testing::Test {
  public:
    static void SetUpTestSuite() { month_ = new MonthData(syntheticMonth(10)); }
    static void TearDownTestSuite() { delete month_; }
    void writeMonth(const std::filesystem::path& file) {
        writeMonthChart(*month_, Orientation::direct, file);
    }
    void writeView(const std::filesystem::path& file) {
        // Index of day 10, 13:50 on the 10-minute grid: 9 * 24 + 13 = 229 hours, times 6 samples
        // is 1374, plus 5 for the 50 minutes gives 1379. Another step in SetUpTestSuite would make
        // this a different instant.
        writeInstantView(month_->samples[1379], month_->stretch, "Day 10, 13:50 UT",
                         Orientation::inverted, file);
    }

  protected:
    static MonthData* month_;
    TemporaryDirectory directory_;
};
MonthData* ChartFiles::month_ = nullptr;

// Each picture twice as PNG: the same bytes, at least 800 pixels each way,
// mostly drawn on, and every satellite's colour in solid pixels.
TEST_F(ChartFiles, PngsRepeatAndShowEverySatellite) {
    struct Case {
        const char* name;
        void (ChartFiles::*write)(const std::filesystem::path&);
        int width;
        int height;
    };
    const Case cases[] = {{"month", &ChartFiles::writeMonth, 1000, 1658},
                          {"view", &ChartFiles::writeView, 1000, 820}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path first = directory_.path() / (std::string(c.name) + "-1.png");
        // The upper-case extension also checks that case does not matter in choosing the format.
        std::filesystem::path second = directory_.path() / (std::string(c.name) + "-2.PNG");
        (this->*c.write)(first);
        (this->*c.write)(second);
        EXPECT_EQ(readFile(first), readFile(second));
        PngFacts facts = readPng(first);
        EXPECT_EQ(facts.width, c.width);
        EXPECT_EQ(facts.height, c.height);
        EXPECT_GE(std::min(facts.width, facts.height), 800);
        // At least a twentieth of the page must be drawn on: more than 82900 pixels of the 1000 by
        // 1658 month, 41000 of the 1000 by 820 view.
        EXPECT_GT(facts.nonWhite, facts.width * facts.height / 20) << "a blank page";
        for (int k = 0; k < chartSatelliteCount; ++k) {
            // A satellite 10 pixels across has some 50 pixels of solid colour.
            EXPECT_GE(facts.satellitePixelCount[k], 50) << "satellite " << k + 1;
        }
    }
}

TEST_F(ChartFiles, SvgAndPdfAreWhatTheirExtensionsSay) {
    for (const char* name : {"month.svg", "month.pdf", "view.SVG", "view.Pdf"}) {
        std::filesystem::path file = directory_.path() / name;
        if (std::string(name).starts_with("month")) {
            writeMonth(file);
        } else {
            writeView(file);
        }
        std::string bytes = readFile(file);
        // Only these two spellings count as SVG here; any other name added to the list is expected
        // to be a PDF.
        bool svg = file.extension() == ".svg" || file.extension() == ".SVG";
        EXPECT_TRUE(bytes.starts_with(svg ? "<?xml" : "%PDF-")) << name;
        // The description must be present in an SVG and absent from the raw bytes of a PDF, hence
        // the comparison of two truth values.
        EXPECT_EQ(svg, bytes.find("vantrel-chart; picture=") != std::string::npos) << name;
    }
}

// Nothing is left in the directory when the chart cannot be written: a name
// with no known extension, a directory that is not there, a name that is a
// directory. The message names the file.
TEST_F(ChartFiles, FailuresThrowNamingTheFileAndLeaveNothing) {
    std::filesystem::path directory = directory_.path();
    // A directory occupying the target name makes the final write fail although the extension is
    // good.
    std::filesystem::create_directory(directory / "taken.png");
    struct Case {
        std::filesystem::path file;
        bool badName;  // invalid_argument, else runtime_error
    };
    const Case cases[] = {{directory / "month.jpg", true},
                          {directory / "month", true},
                          {directory / "absent" / "month.png", false},
                          {directory / "taken.png", false}};
    for (const Case& c : cases) {
        for (bool view : {false, true}) {
            SCOPED_TRACE(c.file.string() + (view ? " view" : " month"));
            try {
                view ? writeView(c.file) : writeMonth(c.file);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& error) {
                EXPECT_TRUE(c.badName) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.file.string()), std::string::npos);
            } catch (const std::runtime_error& error) {
                EXPECT_FALSE(c.badName) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.file.string()), std::string::npos);
            }
        }
    }
    // Looked at once after all eight attempts, so a leftover of any of them shows, temporary files
    // and a created "absent" directory included.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"taken.png"});
    EXPECT_TRUE(std::filesystem::is_empty(directory / "taken.png"));
}

TEST_F(ChartFiles, AnOldFileIsReplacedWhole) {
    std::filesystem::path file = directory_.path() / "month.svg";
    {
        std::ofstream old(file);
        old << std::string(3000000, 'x');
    }
    writeMonth(file);
    std::string bytes = readFile(file);
    EXPECT_TRUE(bytes.starts_with("<?xml"));
    EXPECT_TRUE(bytes.ends_with("</svg>\n"));
    // Searches for 21 x's in a row, a run that would come from the old filler; single x's are
    // ordinary in SVG text.
    EXPECT_EQ(bytes.find('x' + std::string(20, 'x')), std::string::npos);
}

TEST(ChartOrientation, WordsAndSigns) {
    struct Case {
        const char* word;
        Orientation orientation;
        int right;
        int up;
    };
    const Case cases[] = {{"direct", Orientation::direct, +1, +1},
                          {"inverted", Orientation::inverted, -1, -1},
                          {"mirrored", Orientation::mirrored, -1, +1}};
    for (const Case& c : cases) {
        EXPECT_EQ(parseOrientation(c.word), c.orientation);
        EXPECT_EQ(orientationName(c.orientation), c.word);
        EXPECT_EQ(orientationSigns(c.orientation).right, c.right);
        EXPECT_EQ(orientationSigns(c.orientation).up, c.up);
    }
    // An empty word, a wrong case, a prefix and a trailing space are all refused: words must match
    // exactly. The message quotes the word, so even the empty one can be looked for, as ''.
    for (const char* word : {"", "Direct", "mirror", "inverted "}) {
        try {
            parseOrientation(word);
            ADD_FAILURE() << "accepted '" << word << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'" + std::string(word) + "'"),
                      std::string::npos);
        }
    }
}

TEST(ChartSampling, MonthIsSampledFromFirstToLastInstantAtTheStep) {
    SyntheticSource source;
    std::vector<InstantSample> samples = sampleMonth(source, 28, 15);
    // Both ends are sampled, hence the extra one: 28 days of 96 quarter hours and the last instant
    // make 2689.
    ASSERT_EQ(samples.size(), 28u * 24u * 4u + 1u);
    EXPECT_EQ(samples.front().hours, 0.0);
    // Five steps of 15 minutes are 1.25 hours; quarter hours are exact in binary, so plain
    // equality holds.
    EXPECT_EQ(samples[5].hours, 1.25);
    EXPECT_EQ(samples.back().hours, 28.0 * 24.0);
    EXPECT_THROW(sampleMonth(source, 32, 10), std::invalid_argument);
    EXPECT_THROW(sampleMonth(source, 30, 0), std::invalid_argument);
    EXPECT_THROW(sampleMonth(source, 30, 61), std::invalid_argument);
}

// The instants each thread asked its source for.
struct SamplingTally {
    // Guards instants, which the sources of several threads update.
    std::mutex lock;
    std::map<std::thread::id, int> instants;
};

// Each object has its own synthetic source but counts into a shared tally, which must outlive it.
class TalliedSource : public SampleSource {
  public:
    explicit TalliedSource(SamplingTally& tally) : tally_(tally) {}
    void sampleAt(double hours, InstantSample& sample) override {
        synthetic_.sampleAt(hours, sample);
        // Taken only after the sampling, so that threads wait for each other just for the count.
        const std::lock_guard<std::mutex> hold(tally_.lock);
        ++tally_.instants[std::this_thread::get_id()];
    }

  private:
    SyntheticSource synthetic_;
    SamplingTally& tally_;
};

// The instants shared out over workers: each instant asked once, each worker on a thread
// of its own, and the samples those of one source.
TEST(ChartSampling, WorkersGiveTheSamplesOfOneSource) {
    SyntheticSource single;
    const std::vector<InstantSample> alone = sampleMonth(single, 28, 15);
    for (const int workers : {1, 2, 7}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        SamplingTally tally;
        // Serves the calling thread; the maker supplies sources for the further workers.
        TalliedSource first(tally);
        const SampleSourceMaker maker = [&]() -> std::unique_ptr<SampleSource> {
            return std::make_unique<TalliedSource>(tally);
        };
        const std::vector<InstantSample> shared = sampleMonth(first, maker, workers, 28, 15);
        ASSERT_EQ(shared.size(), alone.size());
        // A thread has an entry only once it has sampled, so a worker left without an instant
        // fails this.
        EXPECT_EQ(tally.instants.size(), std::min<std::size_t>(workers, alone.size()));
        long asked = 0;
        for (const auto& [thread, instants] : tally.instants) {
            asked += instants;
        }
        EXPECT_EQ(asked, static_cast<long>(alone.size()));
        // Indexing inserts a zero entry for a missing thread, so this must follow the check of the
        // map's size.
        EXPECT_GT(tally.instants[std::this_thread::get_id()], 0);
        for (std::size_t k = 0; k < alone.size(); ++k) {
            ASSERT_EQ(shared[k].hours, alone[k].hours) << k;
            for (int s = 0; s < chartSatelliteCount; ++s) {
                // Exact equality, since an instant's sample must not depend on which worker
                // computed it.
                ASSERT_EQ(shared[k].satellites[s].x, alone[k].satellites[s].x) << k;
                ASSERT_EQ(shared[k].satellites[s].occulted, alone[k].satellites[s].occulted) << k;
            }
        }
    }
}

// The first source works and only the maker throws, so the error must travel from setting up a
// further worker to the caller with its type kept.
TEST(ChartSampling, AWorkersFailureEndsTheSampling) {
    SyntheticSource first;
    const SampleSourceMaker failing = []() -> std::unique_ptr<SampleSource> {
        throw std::runtime_error("no source for this worker");
    };
    EXPECT_THROW(sampleMonth(first, failing, 3, 30, 10), std::runtime_error);
}

}  // namespace
}  // namespace vantrel::chart::testing
