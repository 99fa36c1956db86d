/*
 * Writes the titles and hectares of contours and reads their numbers back. Writers and readers
 * share the label constants, so a changed label still matches in new files but no longer in files
 * written before.
 */
#include "records/contour_records.hpp"

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

constexpr std::string_view CONTOUR = "------- Contour =";
constexpr std::string_view SUBCONTOUR = "------------ subcontour =";
constexpr std::string_view CONTOUR_HECTARES = "(contour) Hectare-AREA =";
constexpr std::string_view TOTAL_HECTARES = "total contour Hectare-AREA =";

// The number after the "=" of a record whose text begins with `label`.
bool number_of(std::string_view text, std::string_view label, double& number) {
  // The label must open the text, which keeps the two titles apart: after seven dashes one has a
  // blank, the other a dash.
  if (text.substr(0, label.size()) != label) return false;
  // Each label ends in its only "=", so the first one found stands right before the number.
  number = comment_number(text, "=");
  return true;
}

}  // namespace

// The percent is written without decimals, so a fraction is not read back.
std::string contour_title(float percent) {
  return std::string(CONTOUR) + " " + io::format_fixed(percent, 4, 0) + "percent";
}

std::string subcontour_title(int32_t number) {
  return std::string(SUBCONTOUR) + " " + io::format_integer(number, 4);
}

std::string contour_hectares_record(double hectares) {
  // The "@ " goes in front because comment_text strips it again, leaving the label first as
  // number_of needs.
  return comment_record("@ " + std::string(CONTOUR_HECTARES) + io::format_fixed(hectares, 16, 6));
}

std::string total_hectares_record(double hectares) {
  return comment_record("@ " + std::string(TOTAL_HECTARES) + io::format_fixed(hectares, 16, 6));
}

bool read_contour(std::string_view text, double& percent) {
  return number_of(text, CONTOUR, percent);
}

bool read_subcontour(std::string_view text, double& number) {
  return number_of(text, SUBCONTOUR, number);
}

bool read_contour_hectares(std::string_view text, double& hectares) {
  return number_of(text, CONTOUR_HECTARES, hectares);
}

bool read_total_hectares(std::string_view text, double& hectares) {
  return number_of(text, TOTAL_HECTARES, hectares);
}

}  // namespace quorvex::records
