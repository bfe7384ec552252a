#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/Image.h"
#include "tests/render/FramePixels.h"
#include "tests/render/SceneTwin.h"

namespace engine {
class GameObject;
}

namespace render::testing {

// Checks of a drawn frame against the same scene played alongside (SceneTwin), shared by the game's
// and the workshop's screenshot tests. Each adds test failures naming what is wrong.

// No sample of the top third of the frame shows the camera's clear colour (the sky, drawn unlit).
void expectNoSkyInTopThird(const Image& image, const SceneTwin& twin);

// The wallet's coin where the interface lays it out: its colours (its images' and their children's)
// fill the round of its square, and its square's corners show what is behind.
void expectWalletCoin(const Image& image, const SceneTwin& twin, const std::string& coinPath);

// A person is a model look with a shirt: the player, customers, workers, cashiers.
struct Person {
  const engine::GameObject* look = nullptr;
  Rgb shirt;           // as the look draws it
  engine::Vec2 chest;  // in the picture
  float reach = 0;     // pixels from the chest that are still the body
};

std::vector<Person> peopleInFrame(const SceneTwin& twin);

// Whether a person's look is a customer's.
using CustomerTest = std::function<bool(const engine::GameObject& look)>;

// Customers in the frame whose chests no one else stands near (one nearer the camera would hide
// them) and no interface (panels, labels, bubbles) covers.
std::vector<Person> customersStandingClear(const SceneTwin& twin, const std::vector<Person>& people,
                                           const CustomerTest& isCustomer);

// The player shows their shirt at their chest, and each customer standing clear shows theirs, and
// neither shows the other's there: a customer never looks like the player. At least
// `customersAtLeast` customers are checked.
void expectPlayerAndCustomersInTheirOwnColours(const Image& image, const SceneTwin& twin,
                                               const engine::GameObject& player,
                                               const CustomerTest& isCustomer, int customersAtLeast);

}  // namespace render::testing
