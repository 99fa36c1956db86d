// ConsoleDevice: the console as an io::File for the plot output CON.
#include "plotter/console_device.hpp"

#include <algorithm>
#include <cerrno>
#include <string>

#include "io/control_characters.hpp"

namespace quorvex::plotter {

namespace {

class ConsoleDevice : public io::File {
 public:
  explicit ConsoleDevice(io::Console& console) : console_(console) {}

  int read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (typed_.empty()) {
      std::string line;
      const int status = console_.read(line);
      if (status < 0) return 0;
      if (status > 0) return status;
      typed_ = line + "\n";
    }
    got = std::min(size, typed_.size());
    std::copy_n(typed_.data(), got, buffer);
    typed_.erase(0, got);
    return 0;
  }

  int write(std::string_view bytes) override {
    for (;;) {
      const std::size_t end = bytes.find('\n');
      if (end == std::string_view::npos) break;
      written_.append(bytes.substr(0, end));
      console_.write_record(" " + io::visible_controls(written_));
      written_.clear();
      bytes.remove_prefix(end + 1);
    }
    written_.append(bytes);
    console_.flush();
    return 0;
  }

  int flush() override { return 0; }
  int seek(int64_t) override { return ESPIPE; }
  int truncate(int64_t) override { return EINVAL; }
  int sync() override { return 0; }
  int info(io::FileInfo& info) override {
    info = io::FileInfo{};
    return 0;
  }
  // A last piece without its line end is still shown.
  int close() override {
    if (!written_.empty()) console_.write_record(" " + io::visible_controls(written_));
    written_.clear();
    console_.flush();
    return 0;
  }

 private:
  io::Console& console_;
  std::string written_;  // the start of a line not yet ended
  std::string typed_;    // what is left of the last keyboard line
};

}  // namespace

std::unique_ptr<io::File> console_device(io::Console& console) {
  return std::make_unique<ConsoleDevice>(console);
}

}  // namespace quorvex::plotter
