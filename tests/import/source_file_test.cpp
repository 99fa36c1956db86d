/*
 * Reads sources through a file system held in memory and checks that plain and gzip input give the
 * same text, and that bad input gives an error saying why. A helper compresses with zlib, so the
 * packed input and the expected text come from one string.
 */
#include "import/source_file.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "support/memory_file_system.hpp"

namespace quorvex::importer {
namespace {

// `text` compressed as one gzip member.
std::string gzip(const std::string& text) {
  z_stream stream{};
  // 16 + MAX_WBITS asks zlib for a gzip header and trailer.
  deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Room for the largest possible result lets the single deflate call finish the stream; the
  // string is then cut to the bytes produced.
  std::string out(deflateBound(&stream, uLong(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = uInt(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(SourceFile, PlainAndCompressedFilesGiveTheSameText) {
  std::string csv = "timestamp,location-long,location-lat\n";
  for (int i = 0; i < 5000; ++i) csv += "2024-03-31 00:00:00," + std::to_string(i) + ",47\n";
  io::MemoryFileSystem disk;
  disk.put("plain.csv", csv);
  disk.put("fixes.csv.gz", gzip(csv));
  // Two members one after the other, as `cat a.gz b.gz` makes, and zeros after them.
  disk.put("joined.gz", gzip(csv.substr(0, 1000)) + gzip(csv.substr(1000)) + std::string(8, '\0'));
  // joined.gz is split at byte 1000, in the middle of a row, so its members must be joined with
  // nothing between.
  for (const char* name : {"plain.csv", "fixes.csv.gz", "joined.gz"}) {
    SCOPED_TRACE(name);
    std::string text, error;
    ASSERT_EQ(read_source(disk, name, text, error), 0) << error;
    EXPECT_EQ(text, csv);
  }
}

TEST(SourceFile, DamagedOrMissingFilesNameTheFileAndWhy) {
  const std::string packed = gzip(std::string(100000, 'x'));
  std::string damaged = packed;
  // A gzip member ends in four bytes of CRC-32 and four of length, so size - 6 is the third byte
  // of the CRC.
  damaged[damaged.size() - 6] ^= 0x55;  // in the check sum of the uncompressed bytes
  io::MemoryFileSystem disk;
  disk.put("cut.gz", packed.substr(0, packed.size() / 2));
  disk.put("damaged.gz", damaged);
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : {Case{"cut.gz", "cut.gz: the compressed data is cut short"},
                        Case{"damaged.gz", "damaged.gz: the compressed data is damaged"},
                        Case{"missing.csv", "missing.csv: No such file or directory"}}) {
    SCOPED_TRACE(c.name);
    std::string text, error;
    EXPECT_EQ(read_source(disk, c.name, text, error), 1);
    EXPECT_EQ(error.substr(0, std::string(c.why).size()), c.why);
  }
  // A small file that inflates past the bound is refused, not followed.
  std::string text, error;
  // The 1 << 20 zeros pack into little but exceed the bound of 1 << 16, 65536 bytes.
  EXPECT_FALSE(inflate_gzip(gzip(std::string(1 << 20, '0')), text, error, 1 << 16));
  EXPECT_NE(error.find("once uncompressed"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::importer
