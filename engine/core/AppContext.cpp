/*
 * Numbers service slots from 0 upwards, atomically, for all contexts alike.
 */
#include "engine/core/AppContext.h"

#include <atomic>

namespace fr {

size_t AppContext::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace fr
