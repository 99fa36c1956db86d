#include "plotter/ports.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "plotter/plot_output.hpp"
#include "plotter/plotter.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::plotter {
namespace {

struct LineCase {
  const char* text;
  int32_t speed, data_bits;
  char parity;
  int32_t stop_bits;
};

TEST(SerialLineSetting, ReadsSpeedAndFraming) {
  const std::vector<LineCase> cases = {
      {"19200,8N1", 19200, 8, 'N', 1},   {"9600", 9600, 8, 'N', 1},
      {"2400,7e2", 2400, 7, 'E', 2},     {" 4800 , 8O1 ", 4800, 8, 'O', 1},
      {"115200,5n2", 115200, 5, 'N', 2}, {"110,7E1", 110, 7, 'E', 1},
  };
  for (const LineCase& c : cases) {
    SerialLine line;
    std::string why;
    ASSERT_TRUE(parse_serial_line(c.text, line, why)) << c.text << ": " << why;
    EXPECT_EQ(line.speed, c.speed) << c.text;
    EXPECT_EQ(line.data_bits, c.data_bits) << c.text;
    EXPECT_EQ(line.parity, c.parity) << c.text;
    EXPECT_EQ(line.stop_bits, c.stop_bits) << c.text;
  }
  EXPECT_EQ(serial_line_text(SerialLine{}), "9600,8N1");
  EXPECT_EQ(serial_line_text(SerialLine{2400, 7, 'E', 2}), "2400,7E2");
}

TEST(SerialLineSetting, RefusesWhatIsNotASettingAndKeepsTheLine) {
  for (const char* text :
       {"", "fast", "9601,8N1", "0", "-9600", "9600.0", "1920000000000", "19200,9N1", "19200,4N1",
        "19200,8X1", "19200,8N3", "19200,8N0", "19200,8N", "19200,", ",8N1", "19200,8N1,1",
        "19200 8N1", "19200,8 N1"}) {
    SerialLine line{2400, 7, 'E', 2};
    std::string why;
    EXPECT_FALSE(parse_serial_line(text, line, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_EQ(serial_line_text(line), "2400,7E2") << text;
  }
  SerialLine line;
  std::string why;
  parse_serial_line("9601,8N1", line, why);
  EXPECT_EQ(why,
            "THE SPEED \"9601\" IS NOT ONE OF 110 150 300 600 1200 2400 4800 9600 19200 "
            "38400 57600 115200");
}

// A pseudo-terminal standing in for the plotter on COM1: the program opens its slave through
// QUORVEX_COM1, the test is the plotter at the master side.
class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname(master) == nullptr || ::access(::ptsname(master), F_OK) != 0) {
      GTEST_SKIP() << "no pseudo-terminal to stand in for the plotter (is /dev/pts mounted?)";
    }
    slave = ::ptsname(master);
    // Opened before the program takes the port for itself (after that, only privileged programs
    // may open it), to read the line settings as another program sees them. The slave starts
    // with the settings of a fresh terminal (cooked, echo, 38400 baud): all must change.
    slave_fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(slave_fd, 0) << slave;
    ::setenv("QUORVEX_COM1", slave.c_str(), 1);
    ::unsetenv("QUORVEX_SERIAL");
  }
  void TearDown() override {
    units.close(50);
    units.close(51);
    ::unsetenv("QUORVEX_COM1");
    ::unsetenv("QUORVEX_SERIAL");
    if (slave_fd >= 0) ::close(slave_fd);
    if (master >= 0) ::close(master);
  }

  // The line settings of the slave.
  termios settings() {
    termios t{};
    EXPECT_EQ(::tcgetattr(slave_fd, &t), 0);
    return t;
  }

  // What the plotter has received within `wait_ms` milliseconds of the last byte.
  std::string received(int wait_ms = 200) {
    std::string bytes;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, wait_ms) == 1 && (p.revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, std::size_t(n));
    }
    return bytes;
  }

  int master = -1;
  std::string slave;
  int slave_fd = -1;
  io::ScriptedInput keyboard{"1\n"};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

TEST_F(SerialPortTest, ComOneIsSetUpAsAnHpPlotterExpectsAndGetsTheRecordsInOrder) {
  ASSERT_EQ(connect_plot_output(units, 50, "com1:"), 0);
  const termios t = settings();
  EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(::cfgetispeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), tcflag_t(IXON | IXOFF));
  EXPECT_EQ(t.c_cc[VSTART], 0x11);
  EXPECT_EQ(t.c_cc[VSTOP], 0x13);
  // Raw: no output processing (a "\n" stays a "\n"), no echo, no line editing, no signals, and
  // no input translation that would eat the plotter's replies.
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u);

  // The plotter layer's records, each at the plotter as soon as it is written (no flush).
  Plotter plotter{units};
  ASSERT_EQ(plotter.PLOTS(0, 0, 0, 50), 0);
  const std::string initialisation =
      ";\x1b.YIN;\x1b.I128;;17:\x1b.M250;;;013;010:\x1b.N25;19:\x1b.@;1:\x1b.Z\n";
  EXPECT_EQ(received(), initialisation);
  plotter.PLTPEN(3);
  EXPECT_EQ(received(), ";\x1b.YSP3;\x1b.Z\n");
  plotter.PLTMOV(0, 0, 3);
  plotter.PLTMOV(1, 2, 2);
  plotter.PLTFLS();
  EXPECT_EQ(received(), ";\x1b.YPU250,279;PD1266,2311;PU;\x1b.Z\n");
  for (int i = 0; i < 200; ++i) plotter.PLTMOV(float(i % 7), float(i % 5), 2 + i % 2);
  plotter.PLTMOV(0, 0, END_OF_PLOT);
  const std::string rest = received();
  EXPECT_FALSE(units.connected(50));
  // Every record framed, in order, ending with the carriage return of the last flush.
  ASSERT_GT(rest.size(), 1000u);
  EXPECT_EQ(rest.substr(0, 9), ";\x1b.YPD250");
  EXPECT_EQ(rest.substr(rest.size() - 5), "\x1b.Z\r\n");
}

TEST_F(SerialPortTest, TheSettingChangesSpeedAndFramingOrIsRefusedByThePort) {
  ::setenv("QUORVEX_SERIAL", "19200,8N2", 1);
  ASSERT_EQ(connect_plot_output(units, 50, "AUX"), 0);
  termios t = settings();
  EXPECT_EQ(::cfgetospeed(&t), speed_t(B19200));
  EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), tcflag_t(CS8 | CSTOPB));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
  // A pseudo-terminal always keeps 8 data bits without parity, as a port that has no such
  // framing would: the setting is read back, and a line other than the one asked for is refused
  // rather than used.
  // The refused setting leaves the port as it was found (19200 baud, two stop bits), not at the
  // speed of the refused one.
  const termios found = settings();
  for (const char* refused : {"2400,7E1", "9600,5N1", "110,6O2"}) {
    ::setenv("QUORVEX_SERIAL", refused, 1);
    EXPECT_EQ(connect_plot_output(units, 50, "COM1"), EINVAL) << refused;
    EXPECT_FALSE(units.connected(50));
    t = settings();
    EXPECT_EQ(::cfgetospeed(&t), ::cfgetospeed(&found)) << refused;
    EXPECT_EQ(t.c_cflag, found.c_cflag) << refused;
    EXPECT_EQ(t.c_iflag, found.c_iflag) << refused;
    EXPECT_EQ(t.c_lflag, found.c_lflag) << refused;
  }
  // And the port is not left for the program alone: another open of it works.
  const int again = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(again, 0);
  if (again >= 0) ::close(again);
}

TEST_F(SerialPortTest, XoffFromThePlotterHoldsTheProgramBackUntilXon) {
  ASSERT_EQ(connect_plot_output(units, 50, "COM1"), 0);
  ASSERT_EQ(units.write(50, "first"), 0);
  EXPECT_EQ(received(), "first\n");
  ASSERT_EQ(::write(master, "\x13", 1), 1);  // XOFF: the plotter's buffer is full
  received(50);
  std::atomic<bool> written{false};
  std::thread program([&] {
    EXPECT_EQ(units.write(50, "held"), 0);
    written = true;
  });
  EXPECT_EQ(received(300), "");
  EXPECT_FALSE(written);
  ASSERT_EQ(::write(master, "\x11", 1), 1);  // XON: go on
  EXPECT_EQ(received(), "held\n");
  for (int i = 0; i < 200 && !written; ++i) ::usleep(10000);
  EXPECT_TRUE(written);
  if (!written) {
    // Hang up the line, so the held write returns and the test ends.
    ::close(master);
    master = -1;
  }
  program.join();
}

TEST_F(SerialPortTest, APortIsTheProgramsAloneAndAMissingOneIsRefused) {
  ASSERT_EQ(connect_plot_output(units, 50, "COM1"), 0);
  EXPECT_EQ(connect_plot_output(units, 51, "COM1"), EBUSY);
  EXPECT_FALSE(units.connected(51));
  EXPECT_EQ(units.close(50), 0);
  EXPECT_EQ(connect_plot_output(units, 51, "COM1"), 0);

  ::setenv("QUORVEX_COM2", "/dev/quorvex-no-such-port", 1);
  EXPECT_EQ(connect_plot_output(units, 50, "COM2"), ENOENT);
  ::unsetenv("QUORVEX_COM2");
  EXPECT_FALSE(units.connected(50));
  EXPECT_NE(::access("/dev/quorvex-no-such-port", F_OK), 0);
}

TEST_F(SerialPortTest, AParallelPortGetsTheRecordsAsTheyAreWritten) {
  ::setenv("QUORVEX_LPT1", slave.c_str(), 1);
  ASSERT_EQ(connect_plot_output(units, 50, "PRN:"), 0);
  ::unsetenv("QUORVEX_LPT1");
  // The slave is still cooked (a parallel port has no line to set): output turns "\n" into
  // "\r\n" there, which shows the bytes were not held back.
  ASSERT_EQ(units.write(50, "IN;"), 0);
  EXPECT_EQ(received(), "IN;\r\n");
}

// A pipe as a port: one that nobody reads is refused at once as a parallel port, and as a serial
// port (which is its own reader) a write it takes nothing of for the wait fails, never hangs.
TEST(PortPipes, APipeThatNobodyReadsNeverHoldsTheProgram) {
  support::ScratchFolder folder;
  const std::string fifo = folder.path("plotter.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::unique_ptr<io::File> port;
  EXPECT_EQ(open_parallel_port(fifo, port, 100), ENXIO);
  ASSERT_EQ(open_serial_port(fifo, SerialLine{}, port, 100), 0);
  const std::string record(4096, 'P');
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000 && status == 0; ++i) status = port->write(record);
  EXPECT_EQ(status, io::DEVICE_STALLED);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(port->close(), 0);
}

}  // namespace
}  // namespace quorvex::plotter
