#include "records/ellipse_file.hpp"

#include <vector>

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

// The words of the first title; the numbers and the letter stand in the columns between them:
// " ELLIPSE ANIMAL   1 TYPE A DATE 881220 TIME  912 BEARINGS     3 ITERATIONS   7".
constexpr std::string_view ANIMAL_WORDS = " ELLIPSE ANIMAL";
constexpr const char* FIRST_TITLE = "(15X,I4,6X,A1,5X,I7,5X,I5,9X,I6,11X,I4)";
// X, Y, kappa, the semi-axes, the bearing of the major axis and the area.
constexpr const char* SECOND_TITLE = "(1X,F12.3,F13.3,E11.4,2F11.3,F6.1,F12.1)";

}  // namespace

std::array<std::string, 2> ellipse_titles(const EllipseFigures& f) {
  const std::string first = std::string(ANIMAL_WORDS) + io::format_integer(f.ANIMAL, 4) + " TYPE " +
                            std::string(1, f.TYPE) + " DATE" + io::format_integer(f.DATE, 7) +
                            " TIME" + io::format_integer(f.TIME, 5) + " BEARINGS" +
                            io::format_integer(f.bearings, 6) + " ITERATIONS" +
                            io::format_integer(f.iterations, 4);
  // Kappa spans many powers of ten: 1PE11.4, the rest fixed.
  const std::string second =
      " " + io::format_fixed(f.x, 12, 3) + io::format_fixed(f.y, 13, 3) +
      io::format_exponent(f.kappa, 11, 4, 1) + io::format_fixed(f.semi_major, 11, 3) +
      io::format_fixed(f.semi_minor, 11, 3) + io::format_fixed(f.bearing_major, 6, 1) +
      io::format_fixed(f.area, 12, 1);
  return {comment_record(first), comment_record(second)};
}

bool read_ellipse_titles(std::string_view title1, std::string_view title2,
                         EllipseFigures& figures) {
  if (title1.substr(0, ANIMAL_WORDS.size()) != ANIMAL_WORDS) return false;
  std::vector<io::FieldValue> first, second;
  if (io::read_record(title1, io::parse_format(FIRST_TITLE), first) != 0 || first.size() != 6 ||
      io::read_record(title2, io::parse_format(SECOND_TITLE), second) != 0 || second.size() != 7)
    return false;
  EllipseFigures f;
  f.ANIMAL = int16_t(first[0].integer);
  f.TYPE = first[1].text.empty() ? ' ' : first[1].text[0];
  f.DATE = int32_t(first[2].integer);
  f.TIME = int32_t(first[3].integer);
  f.bearings = int32_t(first[4].integer);
  f.iterations = int32_t(first[5].integer);
  f.x = second[0].number;
  f.y = second[1].number;
  f.kappa = second[2].number;
  f.semi_major = second[3].number;
  f.semi_minor = second[4].number;
  f.bearing_major = second[5].number;
  f.area = second[6].number;
  figures = f;
  return true;
}

}  // namespace quorvex::records
