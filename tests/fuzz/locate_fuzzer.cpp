// quorvex-locate on any bytes as an observation file, in memory. The first byte picks the
// options (kappa from a bearing sd or from the residuals, the grouping, the largest area, the
// time within a group). What must hold: the program ends with 0 or 1 and never writes a number
// that is not one; when it ends with 0, the location file's count is its number of location
// records and every ellipse is a closed ring of 73 points; when it ends with 1 it names why and
// leaves no output behind.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "locate/program.hpp"
#include "session_harness.hpp"
#include "support/memory_file_system.hpp"

using namespace quorvex;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool holds_no_number_that_is_not_one(const std::string& text) {
  for (const char* word : {"nan", "NaN", "inf", "Inf"})
    if (text.find(word) != std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  io::MemoryFileSystem disk(1 << 24);
  disk.put("OBS.DAT", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::vector<std::string> words = {"--animal", "0,1,2,3",    "--type",  "A,B",     "--output",
                                    "LOC.DAT",  "--ellipses", "ELL.DAT", "--table", "FIX.CSV"};
  if (pick & 1) words.insert(words.end(), {"--bearing-sd", pick & 2 ? "0.01" : "5"});
  if (pick & 4) words.insert(words.end(), {"--group", "first"});
  if (pick & 8) words.insert(words.end(), {"--max-area", "0.5"});
  if (pick & 16) words.insert(words.end(), {"--minutes", "100000"});
  if (pick & 32) words.insert(words.end(), {"--confidence", "0.999999"});
  words.push_back("OBS.DAT");

  std::ostringstream out, err;
  const int status = locate::locate_program(words, disk, out, err);
  std::string loc, ell, table;
  const bool made = disk.get("LOC.DAT", loc);
  disk.get("ELL.DAT", ell);
  disk.get("FIX.CSV", table);
  if (disk.temporaries() != 0) fuzz::violated("a temporary left behind");
  if (status == 1) {
    if (err.str().find("quorvex-locate: ") == std::string::npos)
      fuzz::violated("a refusal without a reason");
    if (made) fuzz::violated("a refused run left a location file");
    return 0;
  }
  if (status != 0) fuzz::violated("exit status " + std::to_string(status));
  if (!made) fuzz::violated("no location file");
  for (const std::string* text : {&loc, &ell, &table})
    if (!holds_no_number_that_is_not_one(*text)) fuzz::violated("a NaN or infinity in a file");

  const std::vector<std::string> records = lines_of(loc);
  if (records.size() < 15) fuzz::violated("a location file without its header");
  const std::size_t count = std::stoul(records[14]);
  if (records.size() != 15 + count) fuzz::violated("the count is not the number of locations");
  const std::vector<std::string> ellipses = lines_of(ell);
  for (std::size_t k = 8; k < ellipses.size(); k += 3 + 73) {
    if (k + 3 + 73 > ellipses.size() || ellipses[k + 2] != "    73" ||
        ellipses[k + 3] != ellipses[k + 3 + 72])
      fuzz::violated("an ellipse that is not a closed ring of 73 points");
  }
  return 0;
}
