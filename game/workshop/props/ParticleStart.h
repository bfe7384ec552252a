#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// Shows its effect two seconds after the scene starts.
class ParticleStart : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> particleobj;

  static void describe(engine::TypeDescriber<ParticleStart>& d) {
    d.field("particleobj", &ParticleStart::particleobj);
  }

 protected:
  void start() override { startRoutine(showLater()); }

 private:
  engine::Routine showLater();
};

}  // namespace workshop
