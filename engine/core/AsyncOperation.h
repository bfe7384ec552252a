#pragma once

namespace engine {

// Progress of an asynchronous scene load. Progress never decreases and reaches 1 when done;
// the new scene becomes the active one by itself as soon as it is loaded.
struct AsyncOperation {
  float progress = 0.0f;
  bool done = false;
};

}  // namespace engine
