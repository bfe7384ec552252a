#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace render {

struct WindowSettings {
  int width = 540;  // a phone held upright
  int height = 960;
  bool visible = true;
  bool resizable = true;
  bool vsync = true;
  std::string title = "Woolwood";
};

// An SDL window with a current OpenGL 3.3 core context. Only one exists at a time.
class Window {
 public:
  // Null, with `error` set to one line, when SDL or the GL context cannot be set up.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // Size in pixels of the framebuffer (larger than the window's size on high-density screens).
  void drawableSize(int& width, int& height) const;
  void swap();
  // What the GL driver calls itself, for the log.
  std::string describeContext() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace render
