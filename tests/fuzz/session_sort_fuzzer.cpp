// Whole typed sessions at the SORT menu (the main menu's SORT is typed first),
// with the session's files in memory (session_harness.hpp says what must hold for every session).
#include <cstddef>
#include <cstdint>

#include "session_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvex::fuzz::keep_off_ports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quorvex::fuzz::run_session({reinterpret_cast<const char*>(data), size}, "\nSORT\n");
  return 0;
}
