// The false origin of a location file whose X and Y are projected coordinates with a corner of
// the study area taken off, so that they fit the location record's columns and stay exact as
// REALs: "@ ORIGIN E 500000 N 5300000 EPSG:32633". The importer of GPS fixes writes it; the
// exporter adds the origin back, so exported locations land where they were taken.
//
// origin_record: the comment record.
// read_origin_record: the easting, northing and coordinate system of such a record.
#pragma once

#include <string>
#include <string_view>

namespace quorvex::records {

struct Origin {
  double east = 0;
  double north = 0;
  std::string crs;  // "EPSG:32633"
};

std::string origin_record(const Origin& origin);

// True when `record` is an origin record; `origin` then holds its values.
bool read_origin_record(std::string_view record, Origin& origin);

}  // namespace quorvex::records
