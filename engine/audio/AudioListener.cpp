/*
 * Applies the component macro to AudioListener, which has no fields to describe.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

WOOLWOOD_COMPONENT(AudioListener)

}  // namespace engine
