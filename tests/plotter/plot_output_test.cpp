#include "plotter/plot_output.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quorvex::plotter {
namespace {

// Sets an environment variable for one test and takes it away again (unset when `value` is
// null).
class Environment {
 public:
  Environment(const char* name, const char* value) : name_(name) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
  ~Environment() { ::unsetenv(name_); }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* name_;
};

struct NameCase {
  const char* name;
  PlotDevice device;
  const char* path;
};

TEST(PlotDeviceName, IsLookedAtBlindToCaseWithAnOptionalColon) {
  const std::vector<NameCase> cases = {
      {"com1", PlotDevice::serial, "/dev/ttyS0"},
      {"COM1:", PlotDevice::serial, "/dev/ttyS0"},
      {"aux", PlotDevice::serial, "/dev/ttyS0"},
      {"Aux:", PlotDevice::serial, "/dev/ttyS0"},
      {"com2", PlotDevice::serial, "/dev/ttyS1"},
      {"Com4", PlotDevice::serial, "/dev/ttyS3"},
      {"COM3:   ", PlotDevice::serial, "/dev/ttyS2"},
      {"lpt1", PlotDevice::parallel, "/dev/lp0"},
      {"lpt2", PlotDevice::parallel, "/dev/lp1"},
      {"LPT3:", PlotDevice::parallel, "/dev/lp2"},
      {"prn", PlotDevice::parallel, "/dev/lp0"},
      {"nul", PlotDevice::null, "/dev/null"},
      {"NUL:", PlotDevice::null, "/dev/null"},
      {"con", PlotDevice::console, "CON"},
      {"Con:", PlotDevice::console, "CON"},
      // Files: device names with more to them, ports DOS did not have, two colons, paths.
      {"com1.plt", PlotDevice::file, "com1.plt"},
      {"COM5", PlotDevice::file, "COM5"},
      {"COM0", PlotDevice::file, "COM0"},
      {"COM", PlotDevice::file, "COM"},
      {"LPT4", PlotDevice::file, "LPT4"},
      {"COM1::", PlotDevice::file, "COM1::"},
      {"plots/com1", PlotDevice::file, "plots/com1"},
      {"CONSOLE", PlotDevice::file, "CONSOLE"},
      {"PLOT.HGL", PlotDevice::file, "PLOT.HGL"},
      {"", PlotDevice::file, ""},
  };
  for (const char* variable : {"QUORVEX_COM1", "QUORVEX_COM2", "QUORVEX_COM3", "QUORVEX_COM4",
                               "QUORVEX_LPT1", "QUORVEX_LPT2", "QUORVEX_LPT3"}) {
    ::unsetenv(variable);
  }
  for (const NameCase& c : cases) {
    std::string path;
    EXPECT_EQ(plot_device(c.name, path), c.device) << c.name;
    EXPECT_EQ(path, c.path) << c.name;
  }
}

TEST(PlotDeviceName, PortsTakeTheirPathFromTheEnvironment) {
  Environment com1("QUORVEX_COM1", "/dev/ttyUSB0");
  Environment com2("QUORVEX_COM2", "");  // empty: the machine's own port
  Environment lpt1("QUORVEX_LPT1", "/dev/usb/lp0");
  std::string path;
  EXPECT_EQ(plot_device("AUX:", path), PlotDevice::serial);
  EXPECT_EQ(path, "/dev/ttyUSB0");
  EXPECT_EQ(plot_device("com1", path), PlotDevice::serial);
  EXPECT_EQ(path, "/dev/ttyUSB0");
  EXPECT_EQ(plot_device("com2", path), PlotDevice::serial);
  EXPECT_EQ(path, "/dev/ttyS1");
  EXPECT_EQ(plot_device("PRN", path), PlotDevice::parallel);
  EXPECT_EQ(path, "/dev/usb/lp0");
  // A file named like a port is still a file.
  EXPECT_EQ(plot_device("com1.plt", path), PlotDevice::file);
  EXPECT_EQ(path, "com1.plt");
}

// A unit table on a scratch folder, with the keyboard and screen captured.
struct Desk {
  explicit Desk(std::string typed = "") : keyboard(std::move(typed)) {}
  support::ScratchFolder folder;
  io::ScriptedInput keyboard;
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

TEST(PlotOutput, AFileReceivesExactlyTheRecordsOfItsCompletePlots) {
  Desk desk;
  desk.folder.write("com1.plt", "an old plot\n");
  // Records that no complete plot followed: the old file stays as it was.
  ASSERT_EQ(connect_plot_output(desk.units, 50, desk.folder.path("com1.plt")), 0);
  EXPECT_EQ(desk.units.write(50, ";\x1b.YIN;\x1b.Z"), 0);
  EXPECT_EQ(desk.units.close(50), 0);
  EXPECT_EQ(desk.folder.read("com1.plt"), "an old plot\n");

  ASSERT_EQ(connect_plot_output(desk.units, 50, desk.folder.path("com1.plt")), 0);
  EXPECT_EQ(desk.units.write(50, ";\x1b.YIN;\x1b.Z"), 0);
  EXPECT_EQ(desk.units.write(50, ";\x1b.YPU;\x1b.Z\r"), 0);
  EXPECT_EQ(desk.units.commit(50), 0);
  EXPECT_EQ(desk.folder.read("com1.plt"), ";\x1b.YIN;\x1b.Z\n;\x1b.YPU;\x1b.Z\r\n");
  // A second plot goes on after the first; closing before it is complete keeps the first.
  EXPECT_EQ(desk.units.write(50, ";\x1b.YSP2;\x1b.Z"), 0);
  EXPECT_EQ(desk.units.close(50), 0);
  EXPECT_EQ(desk.folder.read("com1.plt"), ";\x1b.YIN;\x1b.Z\n;\x1b.YPU;\x1b.Z\r\n");
  EXPECT_EQ(desk.folder.names(), std::vector<std::string>{"com1.plt"});
  EXPECT_EQ(desk.screen.text(), "");
}

TEST(PlotOutput, NamesThatCannotBeOpenedGiveTheSystemsErrorAndCreateNothing) {
  Desk desk;
  Environment com3("QUORVEX_COM3", desk.folder.path("ttyUSB7").c_str());
  Environment lpt2("QUORVEX_LPT2", desk.folder.path("lp9").c_str());
  // The unit held an output before: a failed connection leaves it unconnected, as FILEC does.
  ASSERT_EQ(connect_plot_output(desk.units, 50, "NUL"), 0);
  EXPECT_EQ(connect_plot_output(desk.units, 50, "COM3:"), ENOENT);
  EXPECT_FALSE(desk.units.connected(50));
  EXPECT_EQ(connect_plot_output(desk.units, 50, "lpt2"), ENOENT);
  EXPECT_EQ(connect_plot_output(desk.units, 50, desk.folder.path("missing/plot.hgl")), ENOENT);
  EXPECT_EQ(connect_plot_output(desk.units, 50, desk.folder.path("")), EISDIR);
  EXPECT_FALSE(desk.units.connected(50));
  // A port that is not there is never made as a file.
  EXPECT_TRUE(desk.folder.names().empty());
}

TEST(PlotOutput, NulTakesEverythingAndKeepsNothing) {
  Desk desk;
  ASSERT_EQ(connect_plot_output(desk.units, 50, "nul:"), 0);
  EXPECT_EQ(desk.units.path(50), "/dev/null");
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(desk.units.write(50, ";\x1b.YPD1,2;\x1b.Z"), 0);
  EXPECT_EQ(desk.units.endfile(50), 0);
  EXPECT_EQ(desk.units.close(50), 0);
}

TEST(PlotOutput, ConShowsEachRecordOnTheConsoleAndReadsTheKeyboard) {
  Desk desk("\ntyped ahead\n");
  desk.console.write_record(" (PLOTS) -- ENTER THE NUMBER OF YOUR SELECTION ");
  ASSERT_EQ(connect_plot_output(desk.units, 50, "CON"), 0);
  EXPECT_EQ(desk.units.write(50, ";\x1b.YSP1;\x1b.Z"), 0);
  // On the screen at once, in its place among the menu's lines, ESC shown and not obeyed.
  EXPECT_EQ(desk.screen.text(), "(PLOTS) -- ENTER THE NUMBER OF YOUR SELECTION \n;^[.YSP1;^[.Z");
  EXPECT_EQ(desk.units.write(50, ";\x1b.YPU;\x1b.Z\r"), 0);
  EXPECT_EQ(desk.screen.text(),
            "(PLOTS) -- ENTER THE NUMBER OF YOUR SELECTION \n;^[.YSP1;^[.Z\n;^[.YPU;^[.Z^M");
  // Reading CON takes one typed line at a time from the console: the next line stays the menu's.
  std::string reply;
  ASSERT_EQ(desk.units.read(50, reply), 0);
  EXPECT_EQ(reply, std::string(80, ' '));
  std::string next;
  ASSERT_EQ(desk.console.read(next), 0);
  EXPECT_EQ(next.substr(0, 11), "typed ahead");
  EXPECT_EQ(desk.units.read(50, reply), io::END_OF_FILE);
  EXPECT_EQ(desk.units.close(50), 0);
  EXPECT_TRUE(desk.folder.names().empty());
}

TEST(PlotOutput, ABadSerialSettingIsRefusedWithAMessage) {
  Desk desk;
  Environment com1("QUORVEX_COM1", "/dev/null");
  Environment serial("QUORVEX_SERIAL", "19200,9N1");
  EXPECT_EQ(connect_plot_output(desk.units, 50, "COM1"), EINVAL);
  EXPECT_FALSE(desk.units.connected(50));
  EXPECT_EQ(desk.screen.text(),
            "QUORVEX_SERIAL=19200,9N1 IS NOT A SERIAL LINE SETTING: THE FRAMING \"9N1\" IS NOT "
            "DATA BITS 5-8, PARITY N, E OR O AND STOP BITS 1 OR 2 (AS IN 8N1).\n"
            "SET IT AS SPEED,FRAMING (FOR EXAMPLE 9600,8N1) OR LEAVE IT UNSET.");
  // Files and the other devices do not look at the serial setting.
  EXPECT_EQ(connect_plot_output(desk.units, 50, "NUL"), 0);
}

}  // namespace
}  // namespace quorvex::plotter
