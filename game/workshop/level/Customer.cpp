/*
 * Sends the shopper towards its point and turns its bubble to the camera every frame. The row that
 * holds the shopper sets point, so a change made there redirects the walk on the next update.
 */
#include "game/workshop/level/Customer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"

namespace workshop {

void Customer::start() {
  agent = gameObject().getComponent<engine::NavAgent>();
  if (engine::Camera* camera = engine::Camera::main(world())) mainCamera = &camera->transform();
}

void Customer::update() {
  // Without a point the agent gets no new destination, which is the case for a shopper beyond the
  // row's last place.
  if (currentState == States::desplay && point)
    if (engine::NavAgent* walker = agent.get()) walker->setDestination(point->position());
  if (ToughtBoble && mainCamera) ToughtBoble->lookAt(mainCamera->position());
}

void Customer::describe(engine::TypeDescriber<Customer>& d) {
  d.field("point", &Customer::point)
      .field("currentState", &Customer::currentState)
      .field("agent", &Customer::agent)
      .field("ToughtBoble", &Customer::ToughtBoble)
      .field("mainCamera", &Customer::mainCamera);
}

WOOLWOOD_COMPONENT(Customer)

}  // namespace workshop
