/*
 * Reads an input completely into memory and hands back plain text, whether or not it was
 * compressed. read_source decides by the first bytes, not by the name, and passes gzip data to
 * inflate_gzip. Size limits apply during both reading and unpacking, so neither has to finish
 * before an oversized input is refused.
 */
#include "import/source_file.hpp"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "io/status.hpp"

namespace quorvex::importer {

// On false, `text` may hold what was unpacked before the failure, so it counts only on true.
bool inflate_gzip(const std::string& bytes, std::string& text, std::string& error,
                  std::size_t limit) {
  text.clear();
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "zlib cannot start";
    return false;
  }
  std::size_t fed = 0;  // bytes handed to zlib so far
  char buffer[1 << 16];
  for (;;) {
    if (stream.avail_in == 0 && fed < bytes.size()) {
      // avail_in is narrower than size_t on common 64-bit systems, so the input is handed over in
      // pieces of at most 1 GiB.
      const std::size_t chunk = std::min<std::size_t>(bytes.size() - fed, 1u << 30);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
      stream.avail_in = uInt(chunk);
      fed += chunk;
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    text.append(buffer, sizeof buffer - stream.avail_out);
    // Checked after each buffer, so the text passes the limit by at most 64 KiB.
    if (text.size() > limit) {
      error = "more than " + std::to_string(limit >> 20) + " MiB once uncompressed";
      break;
    }
    // zlib may stop before the end of what it was fed; the rest in avail_in is not yet used.
    const std::size_t consumed = fed - stream.avail_in;
    if (status == Z_STREAM_END) {
      // Another member may follow (a file compressed in pieces and joined); zeros that some
      // tools add after the last member are no member.
      if (consumed == bytes.size() ||
          bytes.find_first_not_of('\0', consumed) == std::string::npos) {
        inflateEnd(&stream);
        return true;
      }
      // The reset keeps the input position, so the next member starts where this one ended and its
      // text is appended.
      if (inflateReset(&stream) != Z_OK) {
        error = "the compressed data is damaged";
        break;
      }
      continue;
    }
    // Z_BUF_ERROR only says that no progress was possible; it means a cut file just when no input
    // is left.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && fed == bytes.size()) {
      error = "the compressed data is cut short";
      break;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      error = std::string("the compressed data is damaged") +
              (stream.msg ? std::string(" (") + stream.msg + ")" : std::string());
      break;
    }
  }
  inflateEnd(&stream);
  return false;
}

int read_source(io::FileSystem& system, const std::string& name, std::string& text,
                std::string& error) {
  auto fail = [&](const std::string& why) {
    error = name + ": " + why;
    return 1;
  };
  io::FileInfo info;
  if (int status = system.info(name, info); status != 0) return fail(io::status_message(status));
  std::unique_ptr<io::File> file;
  if (int status = system.open(name, io::Access::read, file); status != 0)
    return fail(io::status_message(status));
  std::string bytes;
  // The size only saves regrowing; the loop reads until it gets 0 bytes, so pipes and growing
  // files work too.
  if (info.regular && info.size > 0) bytes.reserve(std::size_t(info.size));
  char buffer[1 << 16];
  for (std::size_t got = 0;;) {
    if (int status = file->read(buffer, sizeof buffer, got); status != 0)
      return fail(io::status_message(status));
    if (got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > INPUT_LIMIT) return fail("larger than the import takes");
  }
  file->close();
  // Gzip data starts with the bytes 1f 8b; the length test keeps shorter inputs from being
  // indexed.
  if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0x1f && uint8_t(bytes[1]) == 0x8b) {
    std::string why;
    if (!inflate_gzip(bytes, text, why)) return fail(why);
    return 0;
  }
  text = std::move(bytes);
  return 0;
}

}  // namespace quorvex::importer
