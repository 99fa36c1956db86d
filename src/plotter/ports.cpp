// The serial and parallel ports: the line setting and its text, opening a port for the program
// alone, the termios set-up of a serial line, and PortFile, an io::File that writes straight to
// the port's descriptor. The only file of the program that includes <termios.h>.
#include "plotter/ports.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

#include "io/posix_file_system.hpp"

namespace quorvex::plotter {

namespace {

struct Speed {
  int32_t baud;
  speed_t code;
};

constexpr std::array<Speed, 12> SPEEDS = {{{110, B110},
                                           {150, B150},
                                           {300, B300},
                                           {600, B600},
                                           {1200, B1200},
                                           {2400, B2400},
                                           {4800, B4800},
                                           {9600, B9600},
                                           {19200, B19200},
                                           {38400, B38400},
                                           {57600, B57600},
                                           {115200, B115200}}};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A port without a buffer of our own: each write goes to the descriptor at once and, on a
// terminal, waits while the line is held by XOFF or its output queue is full, but no longer than
// `wait_ms` without a byte taken (io::DEVICE_STALLED then).
class PortFile : public io::File {
 public:
  PortFile(int fd, bool terminal, int wait_ms) : fd_(fd), terminal_(terminal), wait_ms_(wait_ms) {}
  ~PortFile() override { close(); }

  int read(char* buffer, std::size_t size, std::size_t& got) override {
    return io::read_descriptor(fd_, buffer, size, got);
  }

  int write(std::string_view bytes) override { return io::write_descriptor(fd_, bytes, wait_ms_); }

  int flush() override { return 0; }

  int seek(int64_t offset) override {
    return ::lseek(fd_, off_t(offset), SEEK_SET) < 0 ? errno : 0;
  }

  int truncate(int64_t length) override { return ::ftruncate(fd_, off_t(length)) != 0 ? errno : 0; }

  // On a serial line: waits until the plotter has taken every byte sent.
  int sync() override {
    if (terminal_) return ::tcdrain(fd_) != 0 ? errno : 0;
    struct stat status;
    if (::fstat(fd_, &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return 0;
    return ::fsync(fd_) != 0 ? errno : 0;
  }

  int info(io::FileInfo& info) override {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return errno;
    info = io::FileInfo{};
    info.device = uint64_t(status.st_dev);
    info.inode = uint64_t(status.st_ino);
    info.regular = S_ISREG(status.st_mode);
    info.size = int64_t(status.st_size);
    info.permissions = uint32_t(status.st_mode & 07777);
    return 0;
  }

  int close() override {
    if (fd_ < 0) return 0;
    // The exclusive mode belongs to the port, not to this descriptor: give it back, or the next
    // plot could not open the port while anything else holds it open.
    if (terminal_) ::ioctl(fd_, TIOCNXCL);
    const int closed = ::close(fd_) != 0 ? errno : 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
  bool terminal_;
  int wait_ms_;
};

// Opens `path` with `flags` (never O_CREAT: a port that is not there is ENOENT) and takes it for
// this program alone: an advisory lock that another program's open of the port meets as EBUSY,
// and on a terminal the exclusive mode, which refuses further opens by programs without
// privileges.
int open_port(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status;
  int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  if (error == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? EBUSY : errno;
  }
  if (error == 0 && ::isatty(fd) && ::ioctl(fd, TIOCEXCL) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    fd = -1;
  }
  return error;
}

// Raw output, `line`'s speed and framing, XON/XOFF both ways, no modem control and no hardware
// handshake; read back to make sure the port took the setting.
int set_line(int fd, const SerialLine& line) {
  speed_t speed = B0;
  for (const Speed& s : SPEEDS) {
    if (s.baud == line.speed) speed = s.code;
  }
  if (speed == B0) return EINVAL;
  const tcflag_t size = line.data_bits == 5   ? CS5
                        : line.data_bits == 6 ? CS6
                        : line.data_bits == 7 ? CS7
                                              : CS8;
  termios settings;
  if (::tcgetattr(fd, &settings) != 0) return errno;
  ::cfmakeraw(&settings);
  settings.c_iflag &= ~tcflag_t(IXANY | INPCK);
  settings.c_iflag |= IXON | IXOFF;
  settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  settings.c_cflag |= size | CLOCAL | CREAD;
  if (line.parity != 'N') settings.c_cflag |= PARENB;
  if (line.parity == 'O') settings.c_cflag |= PARODD;
  if (line.stop_bits == 2) settings.c_cflag |= CSTOPB;
  settings.c_cc[VSTART] = 0x11;  // XON (DC1)
  settings.c_cc[VSTOP] = 0x13;   // XOFF (DC3)
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::cfsetospeed(&settings, speed) != 0 || ::cfsetispeed(&settings, speed) != 0) return errno;
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) return errno;
  // tcsetattr succeeds when any part of the setting was taken: check the parts that matter.
  termios taken;
  if (::tcgetattr(fd, &taken) != 0) return errno;
  const tcflag_t framing = CSIZE | PARENB | PARODD | CSTOPB;
  if (::cfgetospeed(&taken) != speed || (taken.c_cflag & framing) != (settings.c_cflag & framing) ||
      (taken.c_iflag & (IXON | IXOFF)) != (IXON | IXOFF)) {
    return EINVAL;
  }
  ::tcflush(fd, TCIFLUSH);  // nothing the line held before is a reply to us
  return 0;
}

int not_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return errno;
  return 0;
}

}  // namespace

bool parse_serial_line(std::string_view text, SerialLine& line, std::string& why) {
  const std::size_t comma = text.find(',');
  const std::string_view speed_text = trimmed(text.substr(0, comma));
  const std::string_view framing =
      comma == std::string_view::npos ? std::string_view() : trimmed(text.substr(comma + 1));
  SerialLine parsed;
  parsed.speed = 0;
  if (all_digits(speed_text) && speed_text.size() <= 6) {
    int32_t baud = 0;
    for (char c : speed_text) baud = baud * 10 + (c - '0');
    for (const Speed& s : SPEEDS) {
      if (s.baud == baud) parsed.speed = baud;
    }
  }
  if (parsed.speed == 0) {
    why = "THE SPEED \"" + std::string(speed_text) +
          "\" IS NOT ONE OF 110 150 300 600 1200 2400 4800 9600 19200 38400 57600 115200";
    return false;
  }
  if (comma != std::string_view::npos) {
    const bool shaped = framing.size() == 3 && framing[0] >= '5' && framing[0] <= '8' &&
                        std::string_view("NEOneo").find(framing[1]) != std::string_view::npos &&
                        (framing[2] == '1' || framing[2] == '2');
    if (!shaped) {
      why = "THE FRAMING \"" + std::string(framing) +
            "\" IS NOT DATA BITS 5-8, PARITY N, E OR O AND STOP BITS 1 OR 2 (AS IN 8N1)";
      return false;
    }
    parsed.data_bits = framing[0] - '0';
    parsed.parity = char(std::toupper(static_cast<unsigned char>(framing[1])));
    parsed.stop_bits = framing[2] - '0';
  }
  line = parsed;
  return true;
}

std::string serial_line_text(const SerialLine& line) {
  return std::to_string(line.speed) + "," + std::to_string(line.data_bits) + line.parity +
         std::to_string(line.stop_bits);
}

int open_serial_port(const std::string& path, const SerialLine& line,
                     std::unique_ptr<io::File>& file, int wait_ms) {
  // Not blocking at the open: a serial port without carrier detect would wait for it there, and
  // a pipe without a reader for ever. The writes do not block either; they wait with a bound.
  int fd = -1;
  if (int status = open_port(path, O_RDWR | O_NONBLOCK, fd); status != 0) return status;
  const bool terminal = ::isatty(fd);
  termios found{};
  const bool kept = terminal && ::tcgetattr(fd, &found) == 0;
  const int status = terminal ? set_line(fd, line) : 0;
  if (status != 0) {
    // A setting the port refused: the port is left as it was found, not half set.
    if (kept) ::tcsetattr(fd, TCSANOW, &found);
    if (terminal) ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return status;
  }
  file = std::make_unique<PortFile>(fd, terminal, wait_ms);
  return 0;
}

int open_parallel_port(const std::string& path, std::unique_ptr<io::File>& file, int wait_ms) {
  // Opened without waiting first, so that a pipe without a reader is refused (ENXIO) at once.
  // A device is then opened again as it is meant to be, so that the printer port driver refuses
  // a printer that is off line or out of paper; its writes do not block but wait with a bound.
  int fd = -1;
  if (int status = open_port(path, O_WRONLY | O_NONBLOCK, fd); status != 0) return status;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISCHR(status.st_mode)) {
    ::close(fd);
    if (int error = open_port(path, O_WRONLY, fd); error != 0) return error;
    if (int error = not_blocking(fd); error != 0) {
      ::close(fd);
      return error;
    }
  }
  file = std::make_unique<PortFile>(fd, ::isatty(fd) != 0, wait_ms);
  return 0;
}

}  // namespace quorvex::plotter
