/*
 * Makes the empty Init callable by name and registers the component.
 */
#include "game/staff/Cashier.h"

namespace Generic {

void Cashier::describe(engine::TypeDescriber<Cashier>& d) { d.method("Init", &Cashier::Init); }

WOOLWOOD_COMPONENT(Cashier)

}  // namespace Generic
