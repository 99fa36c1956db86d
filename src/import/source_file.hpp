// The bytes of an input file, read through the file seam, gzip-compressed ones (".gz", or any
// file that starts with gzip's magic bytes) inflated with zlib, every member of a file that was
// compressed in pieces one after another.
#pragma once

#include <cstddef>
#include <string>

#include "io/file_system.hpp"

namespace quorvex::importer {

// The most bytes an input may hold once inflated: a bound, so that a small file made to inflate
// without end cannot take the machine's memory.
constexpr std::size_t INPUT_LIMIT = std::size_t(4) << 30;

// Reads `name` into `text`. Returns 0, or 1 with "NAME: why" in `error`.
int read_source(io::FileSystem& system, const std::string& name, std::string& text,
                std::string& error);

// Inflates gzip `bytes` into `text`. Returns true, or false with the reason in `error`.
bool inflate_gzip(const std::string& bytes, std::string& text, std::string& error,
                  std::size_t limit = INPUT_LIMIT);

}  // namespace quorvex::importer
