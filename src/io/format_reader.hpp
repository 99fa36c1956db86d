// The format reader: walks a format text and hands out its descriptors in the order a write takes
// them, groups and repeat counts included, without building anything. parse_format collects
// them; format_record with a format text consumes them as they come, so a record written once
// per location costs no allocation for its format. Everything here is constexpr, so that the
// format texts of the program's own records are checked when it is compiled (FormatText).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvex::io {

// What an edit descriptor does.
enum class EditKind : unsigned char {
  integer,     // Iw, Iw.m
  fixed,       // Fw.d
  exponent,    // Ew.d and Ew.dEe, with the scale factor of a 1P before it
  text,        // Aw, or A: as long as the item
  skip,        // nX and TRn: n columns to the right
  tab,         // Tc: on at column c
  tab_left,    // TLn: n columns to the left
  literal,     // 'text' or "text", written as it stands
  new_record,  // /
  stop,        // : the record ends here when no items remain
};

// Whether a descriptor takes an output item (or gives an input field).
constexpr bool takes_item(EditKind kind) {
  return kind == EditKind::integer || kind == EditKind::fixed || kind == EditKind::exponent ||
         kind == EditKind::text;
}

// One descriptor as the reader hands it out; a literal is a view into the format text.
struct Edit {
  EditKind kind = EditKind::skip;
  int width = 0;
  int digits = 0;
  int scale = 0;
  int exponent_digits = 0;  // Ew.dEe; 0 for the usual two or three digits
  std::string_view literal;
  bool doubled_quotes = false;  // the literal holds '' (or "") for one quote
};

class FormatReader {
 public:
  constexpr explicit FormatReader(std::string_view format) : text_(format) {
    if (peek() == '(') {
      ++position_;
      enclosed_ = true;
    }
    reversion_ = position_;
  }

  // The next descriptor; false at the end of the format or on an error (see failed()).
  constexpr bool next(Edit& edit) {
    if (!step()) return false;
    if (repeat_ > 0) {
      --repeat_;
      edit = current_;
      return fits(edit);
    }
    for (;;) {
      char c = peek();
      if (c == ',') {
        ++position_;
        continue;
      }
      if (c == '\0') {
        // The text ran out: fine only for a bare list whose groups are all closed.
        if (enclosed_ || !groups_.empty()) failed_ = true;
        return false;
      }
      if (c == ')') {
        ++position_;
        if (groups_.empty()) {
          if (!enclosed_ || peek() != '\0') failed_ = true;
          position_ = text_.size();
          return false;
        }
        Group& group = groups_.back();
        if (group.remaining > 0) {
          if (!step()) return false;  // so 9999(9999(9999())) of empty groups ends too
          --group.remaining;
          position_ = group.body;
        } else {
          groups_.pop_back();
        }
        continue;
      }
      const int outcome = descriptor(edit);
      if (outcome < 0) {
        failed_ = true;
        return false;
      }
      if (outcome > 0) return fits(edit);
    }
  }

  constexpr bool failed() const { return failed_; }
  // True once after next() entered a group at the outer level for the first time.
  constexpr bool take_outer_group() {
    const bool entered = entered_outer_;
    entered_outer_ = false;
    return entered;
  }
  // Starts again at the last group of the outer level (with its repeat count), or at the
  // start of the format when it has none; the scale factor stays as it is.
  constexpr void revert() {
    position_ = reversion_;
    groups_.clear();
    repeat_ = 0;
    reverted_ = true;
  }

 private:
  struct Group {
    std::size_t body;  // just after its "("
    int remaining;     // repetitions still to come
  };

  // Counts a descriptor handed out or a group repeated. Repeat counts multiply: a format such
  // as 9999(9999(I1)) would run for ages. No record of ours takes more than a few hundred
  // descriptors.
  constexpr bool step() {
    if (++steps_ <= MAX_STEPS) return true;
    failed_ = true;
    return false;
  }

  // The widths of the fields add up to the columns of a record: 44488A98488 would ask for
  // fields of 4 GB in all. No record of ours is wider than a few hundred columns. A number of
  // width 0 (as wide as it needs) takes at least its decimals and the point.
  constexpr bool fits(const Edit& edit) {
    if (takes_item(edit.kind) || edit.kind == EditKind::skip || edit.kind == EditKind::literal) {
      const bool minimal =
          edit.width == 0 && (edit.kind == EditKind::fixed || edit.kind == EditKind::exponent);
      columns_ += minimal ? long(edit.digits) + 1 : edit.width;
      if (columns_ > MAX_COLUMNS) {
        failed_ = true;
        return false;
      }
    }
    return true;
  }

  // The next character that is not a blank, upper-cased; '\0' at the end.
  constexpr char peek() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) {
      ++position_;
    }
    if (position_ >= text_.size()) return '\0';
    const char c = text_[position_];
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

  // An unsigned number (blanks inside mean nothing); false when none stands here or it is
  // absurdly large.
  constexpr bool number(int& value) {
    if (!is_digit(peek())) return false;
    const std::size_t end = text_.size();
    std::size_t at = position_;
    int result = 0;
    for (; at < end; ++at) {
      const char c = text_[at];
      if (is_digit(c)) {
        result = result * 10 + (c - '0');
        if (result > 100000) return false;
      } else if (c != ' ' && c != '\t') {
        break;
      }
    }
    position_ = at;
    value = result;
    return true;
  }

  // Reads one item of the list: 1 when it gave a descriptor, 0 when it only changed the
  // reader's state (a scale factor, a group opened), -1 on an error.
  constexpr int descriptor(Edit& edit) {
    const std::size_t start = position_;
    edit = Edit{};
    edit.scale = scale_;
    int count = 1;
    bool counted = false;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
      negative = peek() == '-';
      ++position_;
      if (!number(count) || peek() != 'P') return -1;
      counted = true;
    } else {
      counted = number(count);
    }
    const char kind = peek();
    if (kind == '\0') return -1;
    ++position_;
    switch (kind) {
      case 'P':
        if (!counted) return -1;
        scale_ = negative ? -count : count;
        return 0;
      case '(':
        if (counted && count == 0) return -1;
        if (groups_.empty() && !reverted_) {
          reversion_ = start;
          entered_outer_ = true;
        }
        groups_.push_back(Group{position_, count - 1});
        return 0;
      case '\'':
      case '"': {
        // A literal keeps its blanks and case.
        const std::size_t first = position_;
        for (;;) {
          if (position_ >= text_.size()) return -1;
          if (text_[position_++] != kind) continue;
          if (position_ < text_.size() && text_[position_] == kind) {
            ++position_;
            edit.doubled_quotes = true;
            continue;
          }
          break;
        }
        edit.kind = EditKind::literal;
        edit.literal = text_.substr(first, position_ - 1 - first);
        edit.width = int(edit.literal.size());
        break;
      }
      case 'X':
        edit.kind = EditKind::skip;
        edit.width = count;
        return 1;
      case '/':
        edit.kind = EditKind::new_record;
        break;
      case ':':
        edit.kind = EditKind::stop;
        return 1;
      case 'T':
        if (counted) return -1;
        if (peek() == 'L' || peek() == 'R') {
          edit.kind = peek() == 'L' ? EditKind::tab_left : EditKind::skip;
          ++position_;
          // As with T, a tab of no columns is no descriptor (TL0 would read in place but
          // write from column 1).
          return number(edit.width) && edit.width >= 1 ? 1 : -1;
        }
        edit.kind = EditKind::tab;
        return number(edit.width) && edit.width >= 1 ? 1 : -1;
      case 'B':  // BN, the rule we follow anyway
        if (counted || peek() != 'N') return -1;
        ++position_;
        return 0;
      case 'S':  // S and SS: no plus signs, as always
        if (counted) return -1;
        if (peek() == 'S') ++position_;
        return 0;
      case 'A':
        edit.kind = EditKind::text;
        if (is_digit(peek()) && (!number(edit.width) || edit.width == 0)) return -1;
        break;
      case 'I':
        edit.kind = EditKind::integer;
        edit.digits = 1;
        if (!number(edit.width)) return -1;
        if (peek() == '.') {
          ++position_;
          if (!number(edit.digits)) return -1;
        }
        break;
      // Dw.d, which prints a D exponent, is used by no record of ours and stays unknown.
      case 'F':
      case 'E':
        edit.kind = kind == 'F' ? EditKind::fixed : EditKind::exponent;
        if (!number(edit.width) || peek() != '.') return -1;
        ++position_;
        if (!number(edit.digits)) return -1;
        if (kind == 'E' && edit.width == 0) return -1;
        if (kind == 'E' && peek() == 'E') {
          ++position_;
          if (!number(edit.exponent_digits) || edit.exponent_digits == 0) return -1;
        }
        break;
      default:
        return -1;
    }
    if (counted && count == 0) return -1;
    if (count > 1) current_ = edit;
    repeat_ = count - 1;
    return 1;
  }

  static constexpr long MAX_STEPS = 100000;
  static constexpr long MAX_COLUMNS = 1 << 20;

  std::string_view text_;
  std::size_t position_ = 0;
  long steps_ = 0;
  long columns_ = 0;
  bool enclosed_ = false;
  bool failed_ = false;
  std::vector<Group> groups_;
  int scale_ = 0;
  Edit current_;
  int repeat_ = 0;
  std::size_t reversion_ = 0;
  bool entered_outer_ = false;
  bool reverted_ = false;
};

// True when the whole format text reads without an error.
constexpr bool format_is_valid(std::string_view format) {
  FormatReader reader(format);
  Edit edit;
  while (reader.next(edit)) {
  }
  return !reader.failed();
}

}  // namespace quorvex::io
