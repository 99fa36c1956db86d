// The result file as the plot menu reads it: PLTLIN draws each ring of each isopleth as the
// closed line the file holds, and skips the comment records.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "io/edit.hpp"
#include "io/memory_file_system.hpp"
#include "kernel/kernel_run.hpp"
#include "plot/line_fixture.hpp"
#include "plot/line_plot.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {
namespace {

class KernelPlotTest : public LineTest {};

// Locations go through the estimate and its result text to a file that PLTLIN draws on one screen;
// the same rings, straight from memory, are drawn on a second, and the two must match.
TEST_F(KernelPlotTest, LinePlotDrawsEveryRing) {
  // Two dens, so the 50 % isopleth has two rings.
  std::mt19937 random(21);
  // The centres, 1000 and 1600 in x, lie ten standard deviations of 60 apart, which keeps the dens
  // separate at 50 %.
  std::normal_distribution<double> spread(0, 60);
  std::string file = " LOCATIONS\n TYPE\n   120\n";
  for (int i = 0; i < 120; ++i)
    file += io::format_fixed((i % 2 ? 1000 : 1600) + spread(random), 10, 3) +
            io::format_fixed(800 + spread(random), 12, 3) + "\n";
  io::MemoryFileSystem disk;
  disk.put("DENS.LOC", file);
  kernel::KernelOptions options;
  std::string why;
  ASSERT_EQ(kernel::parse_options({"DENS.LOC", "--levels", "50,95"}, options, why), 0);
  kernel::Estimate estimate;
  std::vector<std::string> notes;
  ASSERT_EQ(kernel::estimate_home_range(options, disk, estimate, notes, why), 0) << why;
  std::string text;
  ASSERT_EQ(kernel::result_records(estimate, text, why), 0);
  ASSERT_GE(estimate.levels[0].rings.size(), 2u);
  folder.write("dens.res", text);

  const kernel::Grid& g = estimate.grid;
  // The larger ratio fits the whole grid into 8 by 6: 1600 by 600 units give max(200, 100) = 200.
  const float scale = float(std::max(g.columns * g.cell / 8, g.rows * g.cell / 6));
  block.SETPRM("OX " + std::to_string(g.x0) + " OY " + std::to_string(g.y0) + " SCALE " +
                   std::to_string(scale) + " XMAX 8 YMAX 6",
               0);
  devices::Screen picture, expected;
  Lettering lettering{units, block, plotter};
  PlotDevices devices{plotter, block, dashes, clip, picture, lettering};
  records::SegmentReader reader;
  std::vector<float> x(2001), y(2001);
  int32_t IERR = 0, NPTS = 0;
  picture.GRAFON();
  ASSERT_EQ(units.open(9, folder.path("dens.res"), io::OpenMode::in_place), 0);
  PLTLIN(units, devices, reader, 0, 9, io::SCREEN, false, x.data(), y.data(), 2001, 0, 0, IERR,
         NPTS, true);
  units.close(9);
  EXPECT_LT(IERR, 0);

  expected.GRAFON();
  int32_t points = 0;
  for (const kernel::Level& level : estimate.levels) {
    for (const kernel::Ring& ring : level.rings) {
      // Origin and scale are read back from block, so both drawings use the same values even after
      // the rounding of to_string.
      expected.SCRPLN(ring.x.data(), ring.y.data(), int16_t(ring.x.size()), block.values().OX, block.values().OY,
                      8, 6, block.values().SCALE, 1);
      points += int32_t(ring.x.size());
    }
  }
  // The point total catches a lost ring or a comment record read as points, even where the
  // pictures would agree.
  EXPECT_EQ(NPTS, points);
  const PictureComparison shown = compare_pictures(picture, expected);
  EXPECT_EQ(shown.differing, 0);
  // Two blank screens would also show no difference, so enough lit points are required.
  EXPECT_GT(shown.lit, 200);
}

}  // namespace
}  // namespace quorvex::plot
