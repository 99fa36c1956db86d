// Statuses of the record runtime, and the bound on a record's length.
//
// Every operation on a unit, a file or a file system returns one int: 0 good, negative at end of
// file, positive on an error. A positive status is the system's own error number (errno) where
// the system gave one, or one of the codes of our own below.
#pragma once

#include <cstddef>
#include <string>

namespace quorvex::io {

constexpr int END_OF_FILE = -1;
// A record that cannot be read as the numbers asked for.
constexpr int BAD_VALUE = 5010;
// A write to, or read from, a unit that is connected to nothing. (The same number as the
// system's EBADF, which the record runtime never passes on: a unit that may only be read
// answers a write with the reason its file could not be opened for writing instead.)
constexpr int NOT_CONNECTED = 9;
// A plot file that another output of the run writes, or has written, or that was put in place
// by something else since it was named: it is never written over.
constexpr int WRITTEN_BY_ANOTHER_OUTPUT = 5011;
constexpr int REPLACED_SINCE_NAMED = 5012;
// A device or pipe that took no byte for a whole DEVICE_WAIT_SECONDS.
constexpr int DEVICE_STALLED = 5013;
constexpr int DEVICE_WAIT_SECONDS = 60;

// The longest record kept, in bytes: a file line (or a keyboard line) longer than this is cut
// here and the rest of the line is skipped, so that no input, not even one without line ends
// such as /dev/zero, can make a record grow without bound. Every record of the program's files
// is 80 columns; a free-format record of a location file is far below this.
constexpr std::size_t RECORD_LIMIT = 4096;

// The text that explains a status, for messages that give "the file's name and the system's
// message": the system's own text for an errno (as strerror gives it, e.g. "No space left on
// device"), "end of file" for a negative status, "value is not a number" for BAD_VALUE,
// "unit is not connected" for NOT_CONNECTED, a sentence for each code of our own above and
// "no error" for 0.
std::string status_message(int status);

}  // namespace quorvex::io
