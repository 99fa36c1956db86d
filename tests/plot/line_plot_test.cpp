#include "plot/line_plot.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "line_fixture.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"

namespace quorvex::plot {
namespace {

constexpr int32_t DATUNIT = 9;
constexpr int32_t NMAX = 2001;

class LinePlotTest : public LineTest {
 protected:
  // Runs PLTLIN on the segment file `text`.
  void plot(const std::string& text, bool on_screen, int32_t SCAN = 0, bool COMMENTS = true) {
    folder.write("line.lin", text);
    ASSERT_EQ(units.open(DATUNIT, folder.path("line.lin"), io::OpenMode::in_place), 0);
    const PlotCounts counts = PLTLIN({units, 0, io::SCREEN}, devices, reader,
                                     {.DATUNIT = DATUNIT,
                                      .points = {x, y},
                                      .COMMENTS = COMMENTS,
                                      .SCAN = SCAN,
                                      .SCREEN = on_screen});
    IERR = counts.IERR;
    NPTS = counts.NPTS;
    units.close(DATUNIT);
  }

  screen::Screen picture;
  Lettering lettering{units, block, plotter};
  PlotDevices devices{plotter, block, dashes, clip, picture, lettering};
  records::SegmentReader reader;
  std::vector<float> x = std::vector<float>(NMAX), y = std::vector<float>(NMAX);
  int32_t IERR = 0, NPTS = 0;
};

std::string segment(const std::vector<std::pair<float, float>>& points) {
  std::string text = "T1\nT2\n" + std::to_string(points.size()) + "\n";
  for (auto [px, py] : points) text += std::to_string(px) + " " + std::to_string(py) + "\n";
  return text;
}

// A segment longer than the buffers comes in three batches that join into one line: the
// picture is the polyline through all 5000 points, and the repeated points are counted.
TEST_F(LinePlotTest, LongSegmentOnTheScreenIsOneLine) {
  std::vector<std::pair<float, float>> points;
  std::vector<float> all_x, all_y;
  for (int i = 0; i < 5000; ++i) {
    const float px = float((i * 37) % 640) / 80.0f, py = float((i * 11) % 190) / 32.0f;
    points.emplace_back(px, py);
    all_x.push_back(px);
    all_y.push_back(py);
  }
  block.SETPRM("SCALE 1 XMAX 8 YMAX 6 COLOR 5", 0);
  picture.GRAFON();
  plot(segment(points), true);
  EXPECT_EQ(NPTS, 5002);
  EXPECT_LT(IERR, 0);

  screen::Screen expected;
  expected.GRAFON();
  expected.SCRPLN(all_x.data(), all_y.data(), 5000, {0, 0, 1}, 1);
  const PictureComparison shown = compare_pictures(picture, expected);
  EXPECT_EQ(shown.differing, 0);
  EXPECT_GT(shown.lit, 1000);
  // Nothing went to the plotter but the pen that COLOR selected.
  EXPECT_EQ(drawn(), "SP5;");
}

// Comments are shown with their control characters made visible; with SCAN 1 their parameter
// words take effect for the segments after them (pen 3 selected, two offset copies), with SCAN
// 0 they are only shown.
TEST_F(LinePlotTest, CommentsAndScan) {
  const std::string file = "@ COLOR 3 mult 2 \x1b[2J\n" + segment({{1, 1}, {2, 1}});
  block.SETPRM("SCALE 1 XMAX 8 YMAX 6 NSYSCL 0", 0);
  plot(file, false, 0);
  EXPECT_NE(screen.text().find("@ COLOR 3 mult 2 ^[[2J"), std::string::npos);
  EXPECT_EQ(block.values().COLOR, 1);
  EXPECT_EQ(NPTS, 2);

  screen.clear();
  plot(file, false, 1, false);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(block.values().COLOR, 3);
  EXPECT_EQ(block.values().MULT, 2);
  const std::string hpgl = drawn();
  // The first plot once, then pen 3 and four copies 0.01 inch around the line (the buffer is
  // sent once 54 characters wait, so a new PD starts after the third copy's first point).
  EXPECT_EQ(hpgl,
            "PU1016,1016;PD1016,1016,2032,1016;PU;SP3;"
            "PU1016,1026;PD1016,1026,2032,1026;PU1026,1016;PD1026,1016;PD2042,1016;"
            "PU1005,1016;PD1005,1016,2021,1016;PU1016,1005;PD1016,1005,2032,1005;PU;");
}

// A record that is not a number ends the plot with the reader's code.
TEST_F(LinePlotTest, ReadErrorIsReported) {
  block.SETPRM("SCALE 1 XMAX 8 YMAX 6", 0);
  plot("T1\nT2\n2\n1 1\nx y\n", false);
  EXPECT_GT(IERR, 0);
  EXPECT_EQ(NPTS, 0);
  EXPECT_NE(screen.text().find("(PLTLIN) -- ERROR CODE FROM ROUTINE GETSEG ="), std::string::npos);
}

// A kernel home range result (tests/kernel/dens.res: isopleths with holes and islands): every
// ring is drawn as the closed line its segment holds, the comment records in between skipped.
TEST_F(LinePlotTest, KernelResultDrawsEveryRing) {
  std::ifstream in(std::string(QUORVEX_TEST_DATA) + "/../kernel/dens.res");
  std::vector<std::vector<float>> ring_x, ring_y;
  std::string record, text;
  while (std::getline(in, record)) {
    text += record + "\n";
    if (record[0] == '@') continue;
    std::string title2, count;
    std::getline(in, title2);
    std::getline(in, count);
    text += title2 + "\n" + count + "\n";
    ring_x.emplace_back();
    ring_y.emplace_back();
    for (int i = std::stoi(count); i > 0; --i) {
      std::getline(in, record);
      text += record + "\n";
      ring_x.back().push_back(std::stof(record.substr(0, 14)));
      ring_y.back().push_back(std::stof(record.substr(14)));
    }
  }
  ASSERT_EQ(ring_x.size(), 6u);
  block.SETPRM("OX 1300 OY 1300 SCALE 300 XMAX 8 YMAX 6", 0);
  picture.GRAFON();
  plot(text, true);
  EXPECT_LT(IERR, 0);

  screen::Screen expected;
  expected.GRAFON();
  int32_t points = 0;
  for (std::size_t k = 0; k < ring_x.size(); ++k) {
    expected.SCRPLN(ring_x[k].data(), ring_y[k].data(), int16_t(ring_x[k].size()),
                    {1300, 1300, 300}, 1);
    points += int32_t(ring_x[k].size());
  }
  EXPECT_EQ(NPTS, points);
  const PictureComparison shown = compare_pictures(picture, expected);
  EXPECT_EQ(shown.differing, 0);
  EXPECT_GT(shown.lit, 500);
}

}  // namespace
}  // namespace quorvex::plot
