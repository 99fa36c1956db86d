// The location files of an import: one per animal (or per animal and period with --split),
// named by the output pattern, each with comment records that say what was imported, the false
// origin and the animal's identifier, then its fixes as location records.
//
// safe_file_name: an identifier made fit for a file name.
// period_name: the day, ISO week or month of a local date as a file name part.
// build_location_files: the names and records of every file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/fix_table.hpp"
#include "import/options.hpp"
#include "import/time_zone.hpp"
#include "records/location_file.hpp"
#include "records/origin_record.hpp"

namespace quorvex::importer {

// The most locations that the home range menu reads from one file.
using records::HOME_RANGE_LOCATIONS;
// The most points that a segment's count can announce to the segment reader.
using records::SEGMENT_POINTS;

struct LocationFile {
  std::string name;
  std::string text;
  int32_t animal = 0;
  int64_t fixes = 0;
};

// What the files document about the whole import.
struct ImportInfo {
  std::vector<std::string> inputs;
  records::Origin origin;  // the system in origin.crs
  std::string crs_note;    // "UTM ZONE 33N" when the zone was chosen from the data
  const TimeZone* zone = nullptr;
};

std::string safe_file_name(const std::string& id);

// "2024-03-31", "2024-W13" or "2024-03".
std::string period_name(Split split, const LocalTime& time);

// Builds the files from the arranged fixes and their projected coordinates (x, y, before the
// origin is taken off). Returns 0, or 1 with the reason in `error`: two animals whose files
// would share a name, or a coordinate too large for its column.
int build_location_files(const FixTable& table, const std::vector<double>& x,
                         const std::vector<double>& y, const Options& options,
                         const ImportInfo& info, std::vector<LocationFile>& files,
                         std::string& error);

}  // namespace quorvex::importer
