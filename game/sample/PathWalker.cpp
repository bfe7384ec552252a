/*
 * Gives the agent on its own object one destination in start(), then checks the remaining distance
 * each frame. The destination is not refreshed, so a target that moves later is not followed. Once
 * set, arrived stops further checks, so arrival is logged once.
 */
#include "game/sample/PathWalker.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"

namespace Generic {

namespace {
std::string describePoint(engine::Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}
std::string describeSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}
}  // namespace

void PathWalker::start() {
  auto* agent = gameObject().getComponent<engine::NavAgent>();
  if (!agent || !target) return;
  agent->setDestination(target->position());
  engine::Log::info("'" + gameObject().name() + "' sets off from " + describePoint(transform().position()) +
                    " towards " + describePoint(target->position()) + ", " +
                    std::to_string(static_cast<int>(agent->remainingDistance())) + " m along its path");
}

void PathWalker::update() {
  auto* agent = gameObject().getComponent<engine::NavAgent>();
  // Without a path the remaining distance cannot be taken as a sign of arrival.
  if (arrived || !agent || !agent->hasPath()) return;
  // The limit itself is still on the way: with 0.15, a distance of 0.15 keeps walking and 0.14
  // arrives.
  if (agent->remainingDistance() >= arrivalDistance) return;
  arrived = true;
  // The time is the world's clock reading, not the length of the walk.
  engine::Log::info("'" + gameObject().name() + "' arrived at " + describePoint(transform().position()) +
                    " after " + describeSeconds(world().time().time()));
}

WOOLWOOD_COMPONENT(PathWalker)

}  // namespace Generic
