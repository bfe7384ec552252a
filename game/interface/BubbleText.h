#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/view/WorldLabel.h"

namespace Generic {

// A picture a bubble shows while an object the game switches on and off is on: the workshop's
// customers show what they want by switching one of their goods' markers on.
struct BubbleIcon {
  engine::Ref<engine::GameObject> whileActive;
  std::string icon;  // a whole sprite name, "icon/table"

  static void describe(engine::RecordDescriber<BubbleIcon>& d);
};

// Shows what the game writes into world labels in this object's screen bubble, so that speech and
// customers' wishes read at phone size: `iconFrom`'s text names the bubble's picture (after
// `iconPrefix`), the texts of `textFrom` joined by spaces are its words. The labels stay where the
// game writes them; their objects are kept switched off, so that only the bubble shows them.
// Without a picture named by `iconFrom`, the first of `iconsWhile` whose object is on gives it.
class BubbleText : public engine::Behaviour {
 public:
  engine::Ref<engine::ScreenBubble> bubble;
  engine::Ref<engine::WorldLabel> iconFrom;
  std::vector<engine::Ref<engine::WorldLabel>> textFrom;
  std::string iconPrefix = "icon/";
  std::vector<BubbleIcon> iconsWhile;

  // Brings the bubble's icon and text up to the labels' now (done every frame after the game's
  // updates); a bubble that already reads them is left as it is.
  void Refresh();

  static void describe(engine::TypeDescriber<BubbleText>& d);

 protected:
  // Also on switching on, so a bubble shown with its words already written never shows old ones.
  void onEnable() override { Refresh(); }
  void lateUpdate() override { Refresh(); }

 private:
  void writePicture(std::string& icon) const;
  // Whether `shown` is the labels' texts joined by spaces.
  bool textReads(std::string_view shown) const;
};

}  // namespace Generic
