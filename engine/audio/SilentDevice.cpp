/*
 * Counts submitted frames without reading samples; zero or negative counts change nothing.
 */
#include "engine/audio/SilentDevice.h"

namespace fr {

void SilentDevice::Submit(const float* /*stereo*/, int frames) {
  if (frames > 0) framesPlayed_ += frames;
}

}  // namespace fr
