// The temporaries of the run that exist now, so that a signal that ends the program removes
// them and leaves no hidden ".NAME.XXXXXX" file behind.
//   remember_temporary   a temporary was made (PosixFileSystem::create_temporary)
//   forget_temporary     it was renamed over its target or removed
//   remove_temporaries   removes every temporary remembered; safe inside a signal handler
//   remove_temporaries_on_ending_signals
//                        INT, QUIT, HUP and TERM (those not ignored) remove them, then end the
//                        program as they would have
//   TemporariesGuard     holds the ending signals back while a temporary is made and
//                        remembered, so that none is made and not yet known
//
// The table is the one piece of state of the program that lives outside the Run: a signal
// handler can reach nothing else. It holds MOST_TEMPORARIES names; a temporary past that many
// is not remembered (an ending signal then leaves it, as it did before).
#pragma once

#include <csignal>
#include <cstddef>
#include <string>

namespace quorvex::io {

constexpr std::size_t MOST_TEMPORARIES = 64;

void remember_temporary(const std::string& path);
void forget_temporary(const std::string& path);
void remove_temporaries();
void remove_temporaries_on_ending_signals();

class TemporariesGuard {
 public:
  TemporariesGuard();
  ~TemporariesGuard();
  TemporariesGuard(const TemporariesGuard&) = delete;
  TemporariesGuard& operator=(const TemporariesGuard&) = delete;

 private:
  sigset_t before_;
};

}  // namespace quorvex::io
