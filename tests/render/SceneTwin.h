#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace render::testing {

// A scene played here, headless, the way a --screenshot run of the program plays it before it draws:
// the same seed, save, input (a recording or the built-in player), screen size and fixed steps. So
// its camera tells where the drawn frame shows each object, and its objects tell what they are at
// that moment (which look a customer wears, how far a pad is paid).
class SceneTwin {
 public:
  struct Setup {
    explicit Setup(std::string sceneName, std::optional<std::uint64_t> gameSeed = std::nullopt)
        : scene(std::move(sceneName)), seed(gameSeed) {}
    std::string scene;
    std::optional<std::uint64_t> seed;  // none: the generator's own first seed, as a run without --seed
    bool autoplay = false;
    std::filesystem::path replay;  // an input recording to play, or empty
    // What the run starts from; null for a fresh save. The program is given the same (see
    // programArguments), written into its save folder.
    std::shared_ptr<engine::PreferenceStore> save;
    int width = 540;
    int height = 960;
  };

  explicit SceneTwin(Setup setup);
  ~SceneTwin();
  SceneTwin(const SceneTwin&) = delete;
  SceneTwin& operator=(const SceneTwin&) = delete;

  // Plays on to the frame a screenshot at `seconds` draws (no further back than now).
  void playTo(double seconds);
  // Plays one more frame.
  void step();
  long frame() const { return frames_; }
  // The game time as a --at value that lands on this very frame.
  double at() const;

  engine::World& world() { return world_; }
  const engine::World& world() const { return world_; }
  const engine::Camera& camera() const;
  engine::Vec2 screenSize() const {
    return engine::Vec2(static_cast<float>(setup_.width), static_cast<float>(setup_.height));
  }
  // The PNG pixel (origin top-left) where the camera shows a world point.
  engine::Vec2 pixel(engine::Vec3 at) const;
  // The point is in front of the camera and inside the frame, `margin` pixels clear of its edges.
  bool inFrame(engine::Vec3 at, float margin = 0) const;
  // The world position of the object at `path`; the test fails at once when there is none.
  engine::Vec3 position(const std::string& path) const;

  // The program's flags for the same run: scene, seed, input and window size (the save folder and
  // the screenshot are the caller's).
  std::string programArguments() const;

 private:
  Setup setup_;
  woolwood::Options options_;
  engine::SceneLoader loader_;
  engine::World world_;
  long frames_ = 0;
};

}  // namespace render::testing
