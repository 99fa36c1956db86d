// share_out: runs a job over numbered pieces on several threads. The pieces are handed out one
// at a time, so uneven pieces (the rows of a triangle of pairs) keep every thread busy; what a
// piece computes must not depend on which thread runs it, so results come out the same on any
// number of threads.
#pragma once

#include <cstdint>
#include <functional>

namespace quorvex::kernel {

// The threads to use when none are asked for: the machine's cores.
int32_t default_threads();

// Calls job(piece) for piece = 0 .. pieces - 1 on up to `threads` threads (the calling thread
// is one of them) and returns when every piece is done. Falls back to the calling thread alone
// when no other thread can be started.
void share_out(int64_t pieces, int32_t threads, const std::function<void(int64_t)>& job);

}  // namespace quorvex::kernel
