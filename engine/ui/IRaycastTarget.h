#pragma once

namespace engine {

// A component that makes its object's interface rectangle receive pointer hits (an image, a text
// label, the joystick's touch area). The pointer dispatcher hit-tests the rectangle of an object
// only while one of its active and enabled components says yes here.
class IRaycastTarget {
 public:
  virtual ~IRaycastTarget() = default;
  virtual bool isRaycastTarget() const = 0;
};

}  // namespace engine
