// Sessions that name the same few files, under other spellings, as plot outputs, plot inputs, HOME
// inputs and results and SORT outputs, in any order (session_harness.hpp says what must hold for
// every session; above all, no file loses bytes it had unless a run wrote it whole). Each byte of
// a fuzz input picks a step, and the bytes after it the files and spellings the step names; the
// steps are typed at the plot menu, which the session leaves and enters again for HOME and SORT.
// COM1 stands for k.res, one of the session's files, so a port may be a plain file too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "session_harness.hpp"

namespace {

const char* const NAMES[] = {"fox.loc", "k.res", "b1.dat", "raw.dat", "line.lin", "new.plt"};

const char* const FOX =
    "@ TEN FIXES OF A RED FOX\n LOCATIONS ANIMAL  12\n TYPE     A\n    10\n"
    "    10.000      10.000\n    12.000      11.000\n    11.000      14.000\n"
    "    15.000      12.000\n    14.000      16.000\n    30.000      30.000\n"
    "    31.000      33.000\n    28.000      31.000\n    20.000      20.000\n"
    "    50.000      40.000\n";
const char* const LINES = "LINE ONE\nSECOND TITLE\n3\n1 1\n2 3\n4 2\n";
const char* const OBSERVATIONS =
    "A 12 ST0001 1435 275  5 12 88   0    0 B\n"
    "A7   ST0001  800 180  5 12 88\n"
    "a  1 ST0002  800 270  5 12 88\n";

// The bytes of a fuzz input, taken one at a time (0 once they are used up).
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A file of the session under one of its spellings: as it stands, in capitals, behind "./",
// with its first letter a capital.
std::string spelled(Bytes& bytes) {
  std::string name = NAMES[bytes.next() % std::size(NAMES)];
  switch (bytes.next() % 4) {
    case 1:
      for (char& c : name) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      break;
    case 2:
      name = "./" + name;
      break;
    case 3:
      name[0] = char(name[0] - 'a' + 'A');
      break;
    default:
      break;
  }
  return name;
}

std::string typed_steps(Bytes& bytes) {
  // The title screen, the plot menu and the plotter question of its first visit.
  std::vector<std::string> lines = {"", "p", "4"};
  auto add = [&lines](std::initializer_list<std::string> more) { lines.insert(lines.end(), more); };
  for (int step = 0; step < 24 && bytes.more(); ++step) {
    switch (bytes.next() % 12) {
      case 0:
        add({"ou " + spelled(bytes), "3"});
        break;
      case 1:
        add({"ou " + spelled(bytes), "1"});
        break;
      case 2:
        add({"i " + spelled(bytes)});
        break;
      case 3:
        add({"autoscale;plotl", ""});
        break;
      case 4:
        add({"sc 1;xm 8;ym 6;plotl", ""});
        break;
      case 5:
        add({"ax", ""});
        break;
      case 6:
        add({"plots", ""});
        break;
      case 7:
        add({"ou screen", "4"});
        break;
      case 8: {
        const std::string input = spelled(bytes), output = spelled(bytes);
        add({"r", "h", bytes.next() % 2 ? "append yes" : "append no",
             "in " + input + ";out " + output + ";harm", "", "10", "d", "50", "80", "95", "", "",
             "", "", "return", "p"});
        break;
      }
      case 9: {
        const std::string input = spelled(bytes), output = spelled(bytes);
        add({"r", "h", "in " + input + ";out " + output + ";conv", "", "", "return", "p"});
        break;
      }
      case 10: {
        const std::string input = spelled(bytes), output = spelled(bytes);
        add({"r", "so", input, output, "", "p"});
        break;
      }
      default:
        // COM1 is set to one of the session's files: a port that is a plain file.
        add({bytes.next() % 2 ? "ou nul" : "ou com1:", "3"});
        break;
    }
  }
  add({"r", "q"});
  std::string typed;
  for (const std::string& line : lines) typed += line + "\n";
  return typed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvex::fuzz::keep_off_ports();
  setenv("QUORVEX_COM1", "k.res", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  std::string session = typed_steps(bytes);
  const std::pair<const char*, const char*> files[] = {{"fox.loc", FOX},
                                                       {"k.res", "@ RESULTS OF AN EARLIER RUN\n"},
                                                       {"b1.dat", FOX},
                                                       {"raw.dat", OBSERVATIONS},
                                                       {"line.lin", LINES}};
  for (const auto& [name, bytes_of] : files) {
    session += "@@@ file: " + std::string(name) + " @@@\n" + bytes_of;
  }
  quorvex::fuzz::run_session(session, "");
  return 0;
}
