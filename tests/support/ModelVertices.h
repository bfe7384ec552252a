#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/view/Camera.h"
#include "engine/view/ModelLook.h"

namespace testsupport {

// Every drawn vertex of the model a look shows, where the model's parts stand now, in world space.
template <class Visit>
void forEachModelVertex(const engine::ModelLook& look, Visit visit) {
  const engine::Model* model = look.resolvedModel();
  if (!model) {
    ADD_FAILURE() << look.gameObject().name() << " shows no model";
    return;
  }
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    const engine::Transform* part = look.part(i);
    const int mesh = model->nodes[i].mesh;
    if (!part || mesh < 0) continue;
    const glm::mat4& toWorld = part->localToWorld();
    for (const engine::Model::Vertex& v : model->meshes[static_cast<std::size_t>(mesh)].vertices)
      visit(engine::Vec3(toWorld * glm::vec4(v.position, 1.0f)));
  }
}

// The model look an object shows: its own, or else its "Look" child's.
inline const engine::ModelLook* modelLookOf(const engine::GameObject& object) {
  if (const auto* own = object.getComponent<engine::ModelLook>()) return own;
  for (const engine::Transform* child : object.transform().children())
    if (child->gameObject().name() == "Look") return child->gameObject().getComponent<engine::ModelLook>();
  return nullptr;
}

struct Span {
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  void include(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

// How high an object's model reaches, bottom and top.
inline Span heightOf(const engine::GameObject& object) {
  Span span;
  const engine::ModelLook* look = modelLookOf(object);
  if (!look) {
    ADD_FAILURE() << object.name() << " has no model look";
    return span;
  }
  forEachModelVertex(*look, [&](engine::Vec3 p) { span.include(p.y); });
  return span;
}

// The rows of a frame of `screen` pixels that an object's model covers (0 at the top).
inline Span rowsOf(const engine::GameObject& object, const engine::Camera& camera, engine::Vec2 screen) {
  Span span;
  const engine::ModelLook* look = modelLookOf(object);
  if (!look) {
    ADD_FAILURE() << object.name() << " has no model look";
    return span;
  }
  forEachModelVertex(*look, [&](engine::Vec3 p) { span.include(camera.worldToScreenPoint(p, screen).y); });
  return span;
}

// The direction of the longest side an object's model shows from above, on the ground plane.
inline engine::Vec3 longSideSeenFromAbove(const engine::GameObject& object) {
  const engine::ModelLook* look = modelLookOf(object);
  if (!look || !look->resolvedModel()) {
    ADD_FAILURE() << object.name() << " shows no model";
    return engine::Vec3(0);
  }
  const engine::Vec3 size = look->resolvedModel()->size();
  const engine::Quat turn = look->transform().rotation();
  engine::Vec3 longest(0);
  for (int k = 0; k < 3; ++k) {
    engine::Vec3 axis(0);
    axis[k] = size[k];
    engine::Vec3 flat = turn * axis;
    flat.y = 0;
    if (glm::length(flat) > glm::length(longest)) longest = flat;
  }
  return glm::length(longest) < 1e-5f ? longest : glm::normalize(longest);
}

// The angle between the long sides of two objects' models seen from above, in degrees (0..90).
inline float turnBetween(const engine::GameObject& a, const engine::GameObject& b) {
  const float cosine = std::abs(glm::dot(longSideSeenFromAbove(a), longSideSeenFromAbove(b)));
  return glm::degrees(std::acos(std::clamp(cosine, 0.0f, 1.0f)));
}

}  // namespace testsupport
