#include "plot/symbol_plot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "line_fixture.hpp"
#include "plot/symbol_cells.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"

namespace quorvex::plot {
namespace {

constexpr int32_t DATUNIT = 9;
constexpr int32_t NMAX = 2001;
constexpr float OFF = -1.0f;

// Every symbol asked for, with the number of pacing waits the console had shown by then.
struct Drawn {
  float x, y, h;
  std::string text;
  float angle;
  int32_t nchar;
  std::size_t waits;
};

std::size_t count_waits(const std::string& text) {
  std::size_t n = 0;
  for (auto at = text.find("PRESS RETURN"); at != std::string::npos;
       at = text.find("PRESS RETURN", at + 1)) {
    ++n;
  }
  return n;
}

class Recorder : public SymbolDrawer {
 public:
  explicit Recorder(const io::CapturedOutput& console) : console_(console) {}
  void SYMBOL(float X, float Y, float H, std::string_view TEXT, float ANGLE,
              int32_t NCHAR) override {
    calls.push_back({X, Y, H, std::string(TEXT), ANGLE, NCHAR, count_waits(console_.text())});
  }
  std::vector<Drawn> calls;

 private:
  const io::CapturedOutput& console_;
};

using Points = std::vector<std::pair<float, float>>;

std::string segment(const Points& points) {
  std::string text = "T1\nT2\n" + std::to_string(points.size()) + "\n";
  for (auto [px, py] : points) text += std::to_string(px) + " " + std::to_string(py) + "\n";
  return text;
}

class SymbolPlotTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    block.SETPRM("SCALE 1 XMAX 8 YMAX 6", 0);
  }
  // Runs PLTPTS on the segment file `text` with symbol "  3" of height 0.08 at ANGLE 10.
  int plot(const std::string& text, float ROTATE, int32_t MAXPTS, int32_t DELAY = 0,
           bool SCREEN = false, int32_t SCAN = 0, float HEIGHT = 0.08f, int32_t IDEBUG = 0) {
    folder.write("points.loc", text);
    EXPECT_EQ(units.open(DATUNIT, folder.path("points.loc"), io::OpenMode::in_place), 0);
    recorder.calls.clear();
    SymbolPlotRequest asked = request(work.storage(), ROTATE, MAXPTS);
    asked.HEIGHT = HEIGHT;
    asked.ANGLE = 10.0f;
    asked.DELAY = DELAY;
    asked.SCAN = SCAN;
    asked.SCREEN = SCREEN;
    const int status = run(asked, IDEBUG);
    units.close(DATUNIT);
    return status;
  }
  // Symbol "  3" of height 0.08 at ANGLE 0 with comments shown, the work array WORK.
  SymbolPlotRequest request(std::span<float> WORK, float ROTATE, int32_t MAXPTS) {
    return {.DATUNIT = DATUNIT,
            .points = {x, y},
            .WORK = WORK,
            .SYMTXT = "  3",
            .HEIGHT = 0.08f,
            .ROTATE = ROTATE,
            .MAXPTS = MAXPTS,
            .COMMENTS = true};
  }
  int run(const SymbolPlotRequest& asked, int32_t IDEBUG = 0) {
    PlotCounts counts;
    const int status =
        PLTPTS({units, IDEBUG, io::SCREEN}, devices, reader, recorder, asked, counts);
    IERR = counts.IERR;
    NPTS = counts.NPTS;
    return status;
  }
  std::vector<float> angles() const {
    std::vector<float> result;
    for (const Drawn& d : recorder.calls) result.push_back(d.angle);
    return result;
  }

  screen::Screen picture;
  Lettering lettering{units, block, plotter};
  PlotDevices devices{plotter, block, dashes, clip, picture, lettering};
  records::SegmentReader reader;
  Recorder recorder{screen};
  records::PointTable work;
  std::vector<float> x = std::vector<float>(NMAX), y = std::vector<float>(NMAX);
  int32_t IERR = 0, NPTS = 0;
};

// ROTATE 45 and MAXPTS 8: five visits of one location are five symbols at the centre of its
// cell, turned by 45 degrees each; nine visits are seven symbols. The second plot starts with
// an empty dictionary, so its counts do not carry on from the first.
TEST_F(SymbolPlotTest, RepeatedLocationsMakeAStar) {
  ASSERT_EQ(plot(segment(Points(5, {1.01f, 2.03f})), 45.0f, 8), 0);
  EXPECT_EQ(angles(), (std::vector<float>{0, 45, 90, 135, 180}));
  for (const Drawn& d : recorder.calls) {
    EXPECT_FLOAT_EQ(d.x, 1.0f);   // column 12, centre 12 * 0.08 + 0.04
    EXPECT_FLOAT_EQ(d.y, 2.04f);  // row 25
    EXPECT_EQ(d.h, 0.08f);
    EXPECT_EQ(d.text, "  3");
    EXPECT_EQ(d.nchar, -1);
  }
  EXPECT_TRUE(CellDictionary(units, work.storage()).exhausted());

  ASSERT_EQ(plot(segment(Points(9, {1.01f, 2.03f})), 45.0f, 8), 0);
  EXPECT_EQ(angles(), (std::vector<float>{0, 45, 90, 135, 180, 225, 270}));
  EXPECT_EQ(NPTS, 9);
  EXPECT_LT(IERR, 0);
}

// Without ROTATE every point keeps its own place and ANGLE, and MAXPTS only matters at 0.
// HEIGHT 0 with ROTATE on leaves the points where they are, unturned, each counted 0.
TEST_F(SymbolPlotTest, UnrotatedSymbols) {
  const std::string file = segment({{1.01f, 2.03f}, {1.01f, 2.03f}, {3.5f, 0.25f}});
  struct Case {
    float rotate, height;
    int32_t maxpts;
    std::size_t drawn;
    float angle;
  };
  for (const Case& c : {Case{OFF, 0.08f, 8, 3, 10}, Case{OFF, 0.08f, 1, 3, 10},
                        Case{OFF, 0.08f, 0, 0, 10}, Case{45, 0.0f, 1, 3, 0}}) {
    ASSERT_EQ(plot(file, c.rotate, c.maxpts, 0, false, 0, c.height), 0);
    ASSERT_EQ(recorder.calls.size(), c.drawn) << c.maxpts;
    for (std::size_t i = 0; i < c.drawn; ++i) {
      EXPECT_EQ(recorder.calls[i].x, i < 2 ? 1.01f : 3.5f);
      EXPECT_EQ(recorder.calls[i].y, i < 2 ? 2.03f : 0.25f);
      EXPECT_EQ(recorder.calls[i].angle, c.angle);
    }
  }
}

// The symbol's place: stretched after the shear, and, with a window, only inside 0..XMAX by
// 0..YMAX (its edges included); points outside are skipped, not moved to the edge, and points
// whose X is SPLIT are skipped also without a window.
TEST_F(SymbolPlotTest, PositionWindowAndSplit) {
  block.SETPRM("OX 1 OY 1 SCALE 2 SIZEX 2 SKEWX 0.5 SPLIT 99", 0);
  // (9, 5): U 4, V 2, PX (4 + 0.5 * 2) * 2 = 10 (PLTXY would give 9), PY 2.
  ASSERT_EQ(plot(segment({{9, 5}, {1, 1}, {99, 3}, {0.8f, 1}, {3, 0.8f}, {3, 13.2f}, {4.5f, 13}}),
                 OFF, 8),
            0);
  ASSERT_EQ(recorder.calls.size(), 1u);  // only (1, 1) at the origin is inside 8 x 6
  EXPECT_EQ(recorder.calls[0].x, 0.0f);
  EXPECT_EQ(recorder.calls[0].y, 0.0f);

  block.SETPRM("XMAX 16", 0);  // (4.5, 13): U 1.75, V 6, PX (1.75 + 3) * 2 = 9.5, PY 6
  ASSERT_EQ(plot(segment({{9, 5}, {1, 1}, {99, 3}, {4.5f, 13}}), OFF, 8), 0);
  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(recorder.calls[0].x, 10.0f);
  EXPECT_EQ(recorder.calls[0].y, 2.0f);
  EXPECT_EQ(recorder.calls[2].x, 9.5f);
  EXPECT_EQ(recorder.calls[2].y, 6.0f);

  block.SETPRM("XMAX 0", 0);
  ASSERT_EQ(plot(segment({{9, 5}, {99, 3}, {-500, -500}}), OFF, 8), 0);
  EXPECT_EQ(recorder.calls.size(), 2u);
}

// The symbol's plotter inches are worked in 64 bits and rounded once. SCALE 100, SKEWX 0.2 and
// SIZEY 1.5, the location (355.8, 158.5): U = 3.5579999 (from the REAL 355.799988), V = 1.585,
// PX = U + 0.2 V = 3.87499988, whose REAL is 3.875 (plotter unit 3937; worked in REALs step by
// step it is 3.8749998, unit 3936), PY = 1.5 V = 2.3775.
TEST_F(SymbolPlotTest, PositionWorkedOutIn64Bits) {
  block.SETPRM("SCALE 100 SKEWX 0.2 SIZEY 1.5", 0);
  ASSERT_EQ(plot(segment({{355.8f, 158.5f}}), OFF, 8), 0);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].x, 3.875f);
  EXPECT_EQ(recorder.calls[0].y, 2.3775f);
}

// NSYSCL 5 with DELAY 1: the plotter waits before the 5th and 10th symbol inside the window
// is drawn (points outside are not counted), and once after the batch. NSYSCL 0 and -1 wait
// only after the batch.
TEST_F(SymbolPlotTest, PacingEveryNsysclSymbols) {
  Points points;
  for (int i = 0; i < 12; ++i) {
    points.push_back({0.5f + 0.5f * float(i), 1});
    if (i % 4 == 1) points.push_back({-1, 1});
  }
  start(std::string(10, '\n'));
  block.SETPRM("SCALE 1 XMAX 8 YMAX 6 NSYSCL 5", 0);
  ASSERT_EQ(plot(segment(points), 45.0f, 8, 1), 0);
  ASSERT_EQ(recorder.calls.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(recorder.calls[i].waits, (i + 1) / 5) << "symbol " << i + 1;
  }
  EXPECT_EQ(count_waits(screen.text()), 3u);

  for (const char* nsyscl : {"NSYSCL 0", "NSYSCL -1"}) {
    start(std::string(10, '\n'));
    block.SETPRM(nsyscl, 0);
    ASSERT_EQ(plot(segment(points), 45.0f, 8, 1), 0);
    EXPECT_EQ(recorder.calls.back().waits, 0u) << nsyscl;
    EXPECT_EQ(count_waits(screen.text()), 1u) << nsyscl;
  }
}

// A dictionary of three nodes: the fourth cell finds no free node, so the dictionary is
// emptied and the next visit of the first cell counts from zero again. An array too small
// for any dictionary ends the plot with the error, before any symbol.
TEST_F(SymbolPlotTest, DictionaryFillsUpAndIsEmptied) {
  std::vector<float> small(15);
  const Points points = {{1, 1}, {2, 1}, {3, 1}, {1, 1}, {1, 1}, {2, 1}};
  folder.write("points.loc", segment(points));
  ASSERT_EQ(units.open(DATUNIT, folder.path("points.loc"), io::OpenMode::in_place), 0);
  EXPECT_EQ(run(request(small, 45.0f, 8)), 0);
  units.close(DATUNIT);
  EXPECT_EQ(angles(), (std::vector<float>{0, 0, 0, 0, 45, 0}));
  EXPECT_TRUE(CellDictionary(units, small).exhausted());

  std::vector<float> tiny(6);
  recorder.calls.clear();
  ASSERT_EQ(units.open(DATUNIT, folder.path("points.loc"), io::OpenMode::in_place), 0);
  EXPECT_EQ(run(request(tiny, 45.0f, 8)), DICTIONARY_ERROR);
  units.close(DATUNIT);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_NE(screen.text().find("ROUTINE FMTDIC -- SIZE OF ARRAY TOO SMALL: 6"), std::string::npos);
}

// Comments are shown; with SCAN 1 their parameter words move the symbols after them. The
// debugging line of each symbol gives its place, text, angle and character count.
TEST_F(SymbolPlotTest, CommentsScanAndDebugging) {
  const std::string file = segment({{1, 1}}) + "@ SCALE 2\n" + segment({{1, 1}});
  ASSERT_EQ(plot(file, OFF, 8, 0, false, 1, 0.08f, io::SCREEN), 0);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[1].x, 0.5f);
  const std::string& shown = screen.text();
  EXPECT_NE(shown.find("\n@ SCALE 2"), std::string::npos);
  EXPECT_NE(shown.find("\n(PLTPTS) -- CALL SYMBOL      1.000     1.000   3 10.00 -1"),
            std::string::npos);
  EXPECT_NE(shown.find("\n(PLTPTS) -- CALL SYMBOL      0.500     0.500   3 10.00 -1"),
            std::string::npos);

  ASSERT_EQ(plot(file, OFF, 8, 0, false, 0), 0);
  EXPECT_EQ(recorder.calls[1].x, 0.5f);  // SCALE 2 stays from the run before
  ASSERT_EQ(plot("@ SCALE 1\n" + segment({{1, 1}}), OFF, 8, 0, false, 0), 0);
  EXPECT_EQ(recorder.calls[0].x, 0.5f);  // only shown
}

// On the screen every point is a dot in colour 1, as SCRPLT draws it; no symbol is drawn and
// nothing but the pen choice reaches the plotter.
TEST_F(SymbolPlotTest, OnTheScreenPointsAreDots) {
  block.SETPRM("COLOR 4", 0);
  const Points points = {{1, 1}, {1, 1}, {2.5f, 3}, {7.9f, 5.9f}};
  std::vector<float> px, py;
  for (auto [a, b] : points) px.push_back(a), py.push_back(b);
  picture.GRAFON();
  ASSERT_EQ(plot(segment(points), 45.0f, 8, 0, true), 0);
  EXPECT_TRUE(recorder.calls.empty());
  screen::Screen expected;
  expected.GRAFON();
  expected.SCRPLT(px.data(), py.data(), 4, {0, 0, 1}, 1);
  const PictureComparison shown = compare_pictures(picture, expected);
  EXPECT_EQ(shown.differing, 0);
  EXPECT_EQ(shown.lit, 3);
  EXPECT_EQ(drawn(), "SP4;");
}

}  // namespace
}  // namespace quorvex::plot
