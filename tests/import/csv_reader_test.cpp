/*
 * Feeds CSV text held in memory to the reader one record at a time and compares the fields and
 * line numbers that come back. A helper drains the reader into a list and passes out the last
 * status, so that a test can tell an orderly end from a quote left open. Binary data is told from
 * text by a separate function.
 */
#include "import/csv_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex::importer {
namespace {

struct Record {
  std::vector<std::string> fields;
  int64_t line;
  bool operator==(const Record&) const = default;
};

// A record that arrives with open_quote is still appended before reading stops; end appends
// nothing.
std::vector<Record> records(const std::string& text, CsvReader::Status& last) {
  CsvReader reader(text);
  std::vector<Record> found;
  std::vector<std::string> fields;
  int64_t line = 0;
  for (;;) {
    last = reader.next(fields, line);
    if (last == CsvReader::Status::end) return found;
    found.push_back({fields, line});
    if (last == CsvReader::Status::open_quote) return found;
  }
}

TEST(CsvReader, QuotedFieldsLineEndsAndTheByteOrderMark) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Record> expected;
  };
  for (const Case& c : std::vector<Case>{
           {"LF", "a,b\n1,2\n", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
           {"CRLF, the last line without its end",
            "a,b\r\n1,2",
            {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
           {"a byte-order mark", "\xEF\xBB\xBFtimestamp,x\n", {{{"timestamp", "x"}, 1}}},
           {"commas and doubled quotes in quotes",
            "\"Luna, the fox\",\"say \"\"hi\"\"\",\"\"\r\n",
            {{{"Luna, the fox", "say \"hi\"", ""}, 1}}},
           {"a line end in quotes counts its line",
            "\"two\nlines\",x\r\nnext,y\n",
            {{{"two\nlines", "x"}, 1}, {{"next", "y"}, 3}}},
           {"empty fields and an empty line",
            "a,,\n\n,b\n",
            {{{"a", "", ""}, 1}, {{""}, 2}, {{"", "b"}, 3}}},
           {"a carriage return inside a field is kept", "a\rb,c\r\n", {{{"a\rb", "c"}, 1}}},
       }) {
    SCOPED_TRACE(c.name);
    CsvReader::Status last;
    EXPECT_EQ(records(c.text, last), c.expected);
    EXPECT_EQ(last, CsvReader::Status::end);
  }
}

TEST(CsvReader, AFileCutInsideAQuotedField) {
  CsvReader::Status last;
  const std::vector<Record> found = records("a,b\n1,\"Luna, the", last);
  EXPECT_EQ(last, CsvReader::Status::open_quote);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].line, 2);
}

TEST(CsvReader, BinaryDataIsNoCsv) {
  // The length 6 keeps the two zero bytes, where a plain C string would end before them.
  EXPECT_TRUE(looks_binary(std::string("PK\x03\x04\0\0", 6)));
  EXPECT_FALSE(looks_binary("timestamp,location-long\n"));
}

}  // namespace
}  // namespace quorvex::importer
