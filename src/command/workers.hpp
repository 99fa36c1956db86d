// Workers: threads kept for the whole run that share out the parts of one piece of work (the
// harmonic-mean grid pass), so a piece of work wakes threads that wait instead of starting new
// ones. The threads are started at the first piece of work that wants them, each new thread
// starting the next, so the calling thread goes to work at once; they stop with the object.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvex::command {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  // Wakes the waiting threads to stop and joins them.
  ~Workers();

  // Runs work(part) once for every part = 0..parts - 1, shared out one part at a time to the
  // calling thread and up to `helpers` other threads (fewer when the system gives no more, or
  // while they are still starting), and returns when every part is done. Parts may run in any
  // order and at the same time, so each must write only its own results.
  void run(int32_t parts, int32_t helpers, const std::function<void(int32_t)>& work);

  // The threads started so far.
  int32_t threads();

 private:
  // Starts one more thread if fewer than wanted_ are there (mutex_ held).
  void start_thread();
  // What each thread does: start the next thread, then wait for parts and work them.
  void serve(int32_t index);
  // Works parts of the current piece of work until none is left; the lock is held on entry and
  // on return.
  void take_parts(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  // Guarded by mutex_: the current piece of work, its next part and the parts done.
  const std::function<void(int32_t)>* work_ = nullptr;
  int32_t parts_ = 0, next_part_ = 0, parts_done_ = 0;
  int32_t wanted_ = 0;  // helpers that join the current piece of work (by index)
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace quorvex::command
