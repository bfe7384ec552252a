#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "game/Generic/GenericSingletonClass.h"

namespace Generic {

// A frame-rate label: every updateInterval seconds of game time it shows the mean rate of the
// frames since, as "60.00 FPS". Each frame counts time scale / frame time, so a slowed game still
// reads its real rate.
class HUDFPS : public GenericSingletonClass<HUDFPS> {
 public:
  float updateInterval = 0.5f;
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
  std::string text;
  engine::Ref<engine::UiText> textViw;
  float fps = 0.0f;

  float ReturnCurrentFPS() const { return fps; }

  static void describe(engine::TypeDescriber<HUDFPS>& d);

 protected:
  void update() override;
};

}  // namespace Generic
