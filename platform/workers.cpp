/*
 * Runs `work` once for each worker index, the calling thread taking index 0 and every other index
 * a Thread of its own. Each worker's exception is caught into its own slot of `errors`, and the
 * slots are checked in index order only after every thread has been joined.
 */
#include "platform/workers.h"

#include <exception>
#include <optional>
#include <vector>

#include "platform/threads.h"

namespace sondral {

void RunWorkers(std::size_t count, const std::function<void(std::size_t worker)>& work,
                const std::function<void()>& onFailure) {
  if (count == 0) return;
  std::vector<std::exception_ptr> errors(count);
  const auto guarded = [&](std::size_t worker) {
    try {
      work(worker);
    } catch (...) {
      errors[worker] = std::current_exception();
      if (onFailure) onFailure();
    }
  };
  {
    std::vector<Thread> helpers;  // joined when the block ends
    helpers.reserve(count - 1);
    for (std::size_t worker = 1; worker < count; ++worker) {
      std::optional<Thread> helper = Thread::Start([&guarded, worker] { guarded(worker); });
      if (!helper) break;
      helpers.push_back(std::move(*helper));
    }
    // The caller works alongside the helpers; leaving the block destroys them, and each Thread's
    // destructor waits for its thread to end.
    guarded(0);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace sondral
