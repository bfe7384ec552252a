#pragma once

namespace engine {

class World;

// Adds every engine service to the world in the order the frame needs them: input before the
// pointer dispatcher, physics, navigation, tweens, animation and particles, audio and the platform
// pieces. Services found on first use would work too; adding them up front fixes their order and
// keeps the first use out of the middle of a frame.
void installStandardSystems(World& world);

}  // namespace engine
