#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it: flips to false when the object is destroyed,
// so a handle held anywhere reads as "none" from then on.
struct LifeToken {
  bool alive = true;
};

// Common base of scene objects and components: anything a weak handle can point at.
class Object {
 public:
  Object() = default;
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void markDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace engine
