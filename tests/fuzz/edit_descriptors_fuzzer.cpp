// The format parser on any text, and the editors on what it parses. The input's first line is
// a format, the rest a record read with it. What must hold:
//   - every I, F, E and A editor fills exactly its field, whatever the value (asterisks when
//     it does not fit);
//   - a record read with the format and written back with it reads again, and writing that
//     gives the same record: the record a procedure writes is the record it reads back.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "io/edit.hpp"
#include "session_harness.hpp"

using namespace quorvex;

namespace {

// Values that stress the editors, and one taken from the input's own bytes.
std::vector<double> numbers(std::string_view bytes) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1e-300,
                                1e300,
                                -1e300,
                                123.45,
                                2.5e10,
                                -1e-5,
                                std::numeric_limits<double>::infinity(),
                                std::nan("")};
  double own = 0;
  std::memcpy(&own, bytes.data(), std::min(bytes.size(), sizeof own));
  values.push_back(own);
  return values;
}

void check_width(const std::string& field, int width, const char* editor) {
  if (width > 0 && int(field.size()) != width) {
    fuzz::violated(std::string(editor) + " wrote " + std::to_string(field.size()) +
                   " characters into a field of " + std::to_string(width));
  }
}

std::vector<io::FormatItem> items_of(const std::vector<io::FieldValue>& values) {
  std::vector<io::FormatItem> items;
  for (const io::FieldValue& value : values) {
    if (value.kind == io::EditKind::integer) {
      items.emplace_back(value.integer);
    } else if (value.kind == io::EditKind::text) {
      items.emplace_back(std::string_view(value.text));
    } else {
      items.emplace_back(value.number);
    }
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string_view format = input.substr(0, end);
  const std::string_view record = end == std::string_view::npos ? "" : input.substr(end + 1);

  const io::Format edits = io::parse_format(format);
  const std::vector<double> values = numbers(record);
  for (const io::EditDescriptor& edit : edits) {
    if (edit.width > 1000) continue;  // legal, but the editors are the same on smaller fields
    switch (edit.kind) {
      case io::EditKind::integer:
        for (double v : values) {
          if (std::isfinite(v) && std::fabs(v) < 9e18) {
            check_width(io::format_integer(int64_t(v), edit.width), edit.width, "Iw");
          }
        }
        check_width(io::format_integer(std::numeric_limits<int64_t>::min(), edit.width), edit.width,
                    "Iw");
        break;
      case io::EditKind::fixed:
        for (double v : values) {
          check_width(io::format_fixed(v, edit.width, edit.digits), edit.width, "Fw.d");
        }
        break;
      case io::EditKind::exponent:
        for (double v : values) {
          check_width(io::format_exponent(v, edit.width, edit.digits, edit.scale), edit.width,
                      "Ew.d");
        }
        break;
      case io::EditKind::text:
        check_width(io::format_text(record, edit.width), edit.width, "Aw");
        break;
      default:
        break;
    }
  }

  // The round trip, on records of one line, for formats of fixed columns in order. An A
  // without a width takes the rest of the record it reads, so what is written after it is read
  // into it; a number of width 0 (I0, F0.d) is written as wide as it needs and reads as an
  // empty field; a tab back over columns already written lets a field overwrite another.
  if (record.size() > 4096 || record.find('\n') != std::string_view::npos) return 0;
  bool rest_taken = false;
  long column = 0, furthest = 0;
  for (const io::EditDescriptor& edit : edits) {
    if (rest_taken) return 0;
    if (edit.width == 0 &&
        (edit.kind == io::EditKind::integer || edit.kind == io::EditKind::fixed ||
         edit.kind == io::EditKind::exponent))
      return 0;
    if (edit.kind == io::EditKind::text && edit.width == 0) rest_taken = true;
    if (edit.kind == io::EditKind::tab) {
      column = edit.width - 1;
    } else if (edit.kind == io::EditKind::tab_left) {
      column -= edit.width;
    } else {
      column += edit.width;
    }
    if (column < furthest) return 0;
    furthest = column;
  }
  std::vector<io::FieldValue> first;
  if (io::read_record(record, edits, first) != 0) return 0;
  const std::string written = io::format_record(edits, items_of(first));
  // A "/" writes the records after it on lines of their own, which are not this record.
  if (written.find('\n') != std::string::npos) return 0;
  std::vector<io::FieldValue> second;
  if (io::read_record(written, edits, second) != 0) {
    // Only a number that did not fit its field (asterisks) may fail to read back.
    if (written.find('*') == std::string::npos) {
      fuzz::violated("the record written from a record read does not read back: [" + written + "]");
    }
    return 0;
  }
  const std::string again = io::format_record(edits, items_of(second));
  if (again != written) {
    fuzz::violated("writing a record read back changed it: [" + written + "] then [" + again + "]");
  }
  return 0;
}
