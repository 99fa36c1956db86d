// The records of a harmonic-mean contour in a home range result file: the contour's title and
// each sub-area's title (a comment record, then the title of the sub-area's segment), the
// hectares of each sub-area and of the whole contour. The harmonic mean estimator writes them;
// quorvex-export reads them back as the fields of the contour's polygons.
//
// contour_title, subcontour_title, contour_hectares_record, total_hectares_record: the writers.
// read_contour, read_subcontour, read_contour_hectares, read_total_hectares: the number of such
// a record from its text (records::comment_text), false for any other record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::records {

// "------- Contour =  50percent" for the contour of `percent`.
std::string contour_title(float percent);
// "------------ subcontour =    2" for sub-area `number`.
std::string subcontour_title(int32_t number);
// "@ (contour) Hectare-AREA =" and the hectares of one sub-area.
std::string contour_hectares_record(double hectares);
// "@ total contour Hectare-AREA =" and the hectares of the contour's sub-areas together.
std::string total_hectares_record(double hectares);

bool read_contour(std::string_view text, double& percent);
bool read_subcontour(std::string_view text, double& number);
bool read_contour_hectares(std::string_view text, double& hectares);
bool read_total_hectares(std::string_view text, double& hectares);

}  // namespace quorvex::records
