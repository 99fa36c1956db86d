// What the program reads from its command line and environment: the options (with
// QUORVEX_SCREEN and QUORVEX_SNAPSHOTS), QUORVEX_SERIAL's line setting and the names a plot
// output may be given. The input is words separated by NUL bytes; the first two stand for the
// two environment variables. What must hold: a refused command line gives one line saying why
// and exit status 2; an accepted one keeps every plain word as a file name, in order; a serial
// line setting that is read gives its text back; a plot output name that is no device is a file
// of exactly that name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/plot_output.hpp"
#include "plotter/ports.hpp"
#include "program/options.hpp"
#include "session_harness.hpp"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (;;) {
    const std::size_t end = input.find('\0');
    words.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  const std::string screen = words.size() > 1 ? words[0] : "";
  const std::string snapshots = words.size() > 1 ? words[1] : "";
  const std::vector<std::string> line(words.begin() + (words.size() > 1 ? 2 : 0), words.end());

  program::OptionVariables variables{words.size() > 1 ? screen.c_str() : nullptr,
                                     words.size() > 1 ? snapshots.c_str() : nullptr};
  program::Options options;
  std::string message;
  const int status = program::parse_options(line, variables, options, message);
  if (status == 2) {
    if (message.empty() || message.find('\n') != std::string::npos) {
      fuzz::violated("a refused command line without its one line of reason");
    }
  } else if (status != 0) {
    fuzz::violated("parse_options gave a status other than 0 and 2");
  } else {
    // Every file name is a plain word of the line, in the line's order.
    std::size_t at = 0;
    for (const std::string& name : options.file_names) {
      while (at < line.size() && line[at] != name) ++at;
      if (at == line.size()) fuzz::violated("a file name that is not a word of the command line");
      ++at;
    }
  }

  for (const std::string& word : words) {
    plotter::SerialLine serial;
    std::string why;
    if (plotter::parse_serial_line(word, serial, why)) {
      plotter::SerialLine again;
      if (!plotter::parse_serial_line(plotter::serial_line_text(serial), again, why) ||
          plotter::serial_line_text(again) != plotter::serial_line_text(serial)) {
        fuzz::violated("a serial line setting does not read back from its text");
      }
    } else if (why.empty()) {
      fuzz::violated("a refused serial line setting without a reason");
    }
    std::string path;
    if (plotter::plot_device(word, path) == plotter::PlotDevice::file && path != word) {
      fuzz::violated("a plot output file under another name than the one given");
    }
  }
  return 0;
}
