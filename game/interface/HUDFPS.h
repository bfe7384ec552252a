#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "game/Generic/GenericSingletonClass.h"

namespace Generic {

// A frame-rate label: every updateInterval seconds of game time it measures the mean rate of the
// frames since, as "60.00 FPS". Each frame counts time scale / frame time, so a slowed game still
// reads its real rate. It is a developer's tool: the label shows the rate in debug builds, and F3
// shows or hides it in any build; otherwise the label stays empty.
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
  bool isShown() const { return shown_; }

  static void describe(engine::TypeDescriber<HUDFPS>& d);

 protected:
  void update() override;

 private:
#ifdef NDEBUG
  bool shown_ = false;
#else
  bool shown_ = true;
#endif
};

}  // namespace Generic
