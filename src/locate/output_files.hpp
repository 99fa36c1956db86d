// What quorvex-locate writes: the location file (the house's layout, method "MAXIMUM
// LIKELIHOOD", with a comment record that says where kappa came from), the segment file of the
// confidence ellipses (records/ellipse_file.hpp: one closed ring a fix, its figures in the
// segment's two titles) and the table of the fixes as CSV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locate/locate_run.hpp"

namespace quorvex::locate {

// Points on each ring before the first is repeated to close it.
constexpr int RING_POINTS = 72;

// The names the files document: the observation file and the file being written.
struct FileNames {
  std::string input;
  std::string output;
};

// The comment record that tells where kappa came from.
std::string kappa_record(const LocateSettings& settings);

// The location file's records. `unfit` receives the number of location records with a value too
// large for its field.
std::vector<std::string> location_file(const LocateSettings& settings, const LocateResult& result,
                                       const FileNames& names, int32_t& unfit);

// The ellipse file's records: comment records, then a segment of RING_POINTS + 1 points for
// each fix that has an ellipse. `unfit` as above, counting ellipses.
std::vector<std::string> ellipse_file(const LocateSettings& settings, const LocateResult& result,
                                      const FileNames& names, int32_t& unfit);

// The table: a header and a row for each fix; the ellipse's columns are empty for a fix without.
std::string fix_table(const LocateResult& result);

}  // namespace quorvex::locate
