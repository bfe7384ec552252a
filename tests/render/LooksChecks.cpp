/*
 * Compares a rendered picture with a SceneTwin standing at the same moment: the twin supplies the
 * expected places and colours, and the image is only sampled there. peopleInFrame turns model
 * looks into chest positions, shirt colours and window sizes, customersStandingClear drops those
 * that are crowded or covered by interface, and the last check counts shirt-coloured pixels in
 * what remains. The coin check takes its colours from the interface draw list instead. The picture
 * and the twin must have the same size, because positions from one index pixels of the other.
 */
#include "tests/render/LooksChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"
#include "engine/view/ModelLook.h"
#include "render/InterfaceDrawList.h"

namespace render::testing {

namespace {

// What the interface draws at the twin's moment, in the engine's screen pixels (origin bottom-left).
std::vector<InterfaceItem> interfaceItems(const SceneTwin& twin) {
  InterfaceDrawList list;
  list.collect(twin.world(), twin.screenSize());
  return list.items();
}

// The square of pixels round a person's chest, and how many of them show a colour, lit or in shade.
int radiusOf(const Person& person) { return static_cast<int>(person.reach); }
// The radius is the reach cut to a whole number, so a reach of 10.7 gives a 21 by 21 window, 441
// pixels.
int windowPixels(const Person& person) { return (2 * radiusOf(person) + 1) * (2 * radiusOf(person) + 1); }
int pixelsOfColour(const Image& image, const Person& person, const Rgb& colour) {
  int count = 0;
  for (int dy = -radiusOf(person); dy <= radiusOf(person); ++dy)
    for (int dx = -radiusOf(person); dx <= radiusOf(person); ++dx) {
      const std::optional<Rgb> c =
          pixelAt(image, person.chest.x + static_cast<float>(dx), person.chest.y + static_cast<float>(dy));
      // Hue is compared rather than the full colour so that shading does not matter, and the
      // brightness floor drops dark pixels, whose hue says little. Places where pixelAt has no
      // value add nothing here, yet windowPixels still counts them.
      count += c && brightness(*c) > 90 && hueDistance(*c, colour) < 0.05f;
    }
  return count;
}

// What the interface draws over the world at the twin's moment (panels, labels, the bubbles over
// people and pads), in picture rows and columns. Words are taken at a fixed width a letter.
std::vector<PictureBox> interfaceBoxes(const SceneTwin& twin) {
  std::vector<PictureBox> boxes;
  for (const InterfaceItem& item : interfaceItems(twin)) {
    // Items with an alpha of 0.1 or less hide too little to count as cover.
    if (const auto* image = std::get_if<InterfaceImage>(&item); image && image->color.a > 0.1f)
      boxes.push_back(pictureBox(image->full, static_cast<int>(twin.screenSize().y)));
    if (const auto* text = std::get_if<InterfaceText>(&item); text && text->color.a > 0.1f)
      boxes.push_back(pictureBox(text->rect, static_cast<int>(twin.screenSize().y)));
  }
  return boxes;
}

// A person whose chest no one else's stands near in the picture (one nearer the camera would hide
// it), and no interface covers.
bool standsClear(const Person& person, const std::vector<Person>& people,
                 const std::vector<PictureBox>& interface) {
  const float r = person.reach;
  const bool covered = std::any_of(interface.begin(), interface.end(), [&](const PictureBox& box) {
    return person.chest.x + r > box.left && person.chest.x - r < box.right && person.chest.y + r > box.top &&
           person.chest.y - r < box.bottom;
  });
  // The list includes the person themselves, so they are skipped by their look. The distance
  // scales with this person's own reach: at a reach of 10, another chest less than 60 pixels away
  // rules them out.
  return !covered && std::none_of(people.begin(), people.end(), [&](const Person& other) {
    return other.look != person.look && glm::distance(other.chest, person.chest) < 6 * r;
  });
}

}  // namespace

// No ground, model or label has the clear colour.
void expectNoSkyInTopThird(const Image& image, const SceneTwin& twin) {
  const Rgb sky = toRgb(twin.camera().clearColor);
  int skyPixels = 0, samples = 0;
  // Every eighth pixel both ways is enough: a 360x640 picture gives 27 rows of 45, 1215 samples.
  // The bounds stay inside the image, which is why the result of pixelAt is dereferenced
  // unchecked.
  for (int y = 0; y < image.height / 3; y += 8)
    for (int x = 0; x < image.width; x += 8, ++samples)
      skyPixels += closeTo(*pixelAt(image, static_cast<float>(x), static_cast<float>(y)), sky, 12);
  EXPECT_EQ(skyPixels, 0) << "of " << samples << " samples in the top third show the sky " << sky;
}

void expectWalletCoin(const Image& image, const SceneTwin& twin, const std::string& coinPath) {
  const engine::GameObject* coin = twin.world().find(coinPath);
  ASSERT_NE(coin, nullptr);
  const engine::Rect rect = coin->getComponent<engine::UiRect>()->screenRect();
  // The colours the interface draws inside the coin's rectangle: a plain image's own, or the shapes
  // of a picture sprite.
  std::vector<Rgb> colours;
  // Items are matched by place, not by owner: whatever lies wholly within the rectangle counts,
  // with a pixel of slack on each side for rounding.
  for (const InterfaceItem& item : interfaceItems(twin))
    if (const auto* drawn = std::get_if<InterfaceImage>(&item);
        drawn && drawn->full.min.x >= rect.min.x - 1 && drawn->full.min.y >= rect.min.y - 1 &&
        drawn->full.max.x <= rect.max.x + 1 && drawn->full.max.y <= rect.max.y + 1)
      colours.push_back(toRgb(drawn->color));
  ASSERT_FALSE(colours.empty()) << "the interface draws the coin";
  const auto isCoin = [&](const Rgb& c) {
    return std::any_of(colours.begin(), colours.end(),
                       [&](const Rgb& colour) { return closeTo(c, colour, 30); });
  };
  const PictureBox box = pictureBox(rect, image.height);
  const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2, radius = box.width() / 2;
  int disc = 0, discCoin = 0, corners = 0, cornersCoin = 0;
  for (float y = box.top + 0.5f; y < box.bottom; ++y)
    for (float x = box.left + 0.5f; x < box.right; ++x) {
      // Distance from the centre in units of the half width: 1 is the rim and about 1.41 the
      // square's corner. Pixels between 0.75 and 1.15 are left out, since blending at the rim
      // mixes coin and background.
      const float d = std::hypot(x - cx, y - cy) / radius;
      const std::optional<Rgb> c = pixelAt(image, x, y);
      if (!c) continue;
      if (d < 0.75f) {
        ++disc;
        discCoin += isCoin(*c);
      } else if (d > 1.15f) {
        ++corners;
        cornersCoin += isCoin(*c);
      }
    }
  // For a square box, 300 pixels within 0.75 of the radius means a coin about 26 pixels across or
  // more. Pixels outside the picture were skipped, so a coin laid out off screen fails here.
  EXPECT_GT(disc, 300) << "a coin of some size where it is laid out";
  EXPECT_GT(discCoin, disc * 0.9) << "coin-coloured pixels in the coin's round";
  EXPECT_LT(cornersCoin, corners * 0.1) << "coin-coloured pixels in the corners of its square";
}

std::vector<Person> peopleInFrame(const SceneTwin& twin) {
  std::vector<Person> people;
  for (const engine::ModelLook* look : twin.world().findObjectsOfType<engine::ModelLook>()) {
    const engine::Model* model = look->resolvedModel();
    // The Shirt material and Body node are what make a look a person. A negative index means
    // absent, and must be ruled out before the cast to an unsigned index below.
    if (!model || model->findMaterial("Shirt") < 0 || model->findNode("Body") < 0) continue;
    const engine::Transform* body = look->part(static_cast<std::size_t>(model->findNode("Body")));
    if (!body) continue;
    const engine::Vec3 chest = body->position() + engine::Vec3(0, 0.3f, 0);
    if (!twin.inFrame(chest, 20)) continue;
    // The height on screen of 0.2 world units at the chest's depth, so the window shrinks with
    // distance and stays on the body.
    const float reach = std::abs(twin.pixel(chest + engine::Vec3(0, 0.2f, 0)).y - twin.pixel(chest).y);
    // The entry points into the twin's world and holds pixels of this moment, so the list must be
    // gathered again after the twin steps.
    people.push_back({&look->gameObject(), drawnColour(*look, "Shirt"), twin.pixel(chest), reach});
  }
  return people;
}

std::vector<Person> customersStandingClear(const SceneTwin& twin, const std::vector<Person>& people,
                                           const CustomerTest& isCustomer) {
  const std::vector<PictureBox> interface = interfaceBoxes(twin);
  std::vector<Person> customers;
  // Each customer is measured against everyone in `people`, so a worker or the player standing
  // close rules them out too.
  std::copy_if(people.begin(), people.end(), std::back_inserter(customers), [&](const Person& person) {
    return isCustomer(*person.look) && standsClear(person, people, interface);
  });
  return customers;
}

void expectPlayerAndCustomersInTheirOwnColours(const Image& image, const SceneTwin& twin,
                                               const engine::GameObject& player,
                                               const CustomerTest& isCustomer, int customersAtLeast) {
  const std::vector<Person> people = peopleInFrame(twin);
  const auto found =
      std::find_if(people.begin(), people.end(), [&](const Person& p) { return p.look == &player; });
  // Stops the test before the iterator is dereferenced.
  ASSERT_TRUE(found != people.end()) << "the player is in the frame";
  const Person& playerSeen = *found;
  const int playerShirt = pixelsOfColour(image, playerSeen, playerSeen.shirt);
  // More than an eighth of the window is asked for: with 441 pixels, at least 56. The player does
  // not go through standsClear, so the chosen moment has to show their chest uncovered.
  EXPECT_GT(playerShirt, windowPixels(playerSeen) / 8) << "the player's shirt " << playerSeen.shirt;
  int customers = 0;
  for (const Person& person : customersStandingClear(twin, people, isCustomer)) {
    ++customers;
    SCOPED_TRACE("a customer at " + std::to_string(person.chest.x) + "," + std::to_string(person.chest.y));
    const int own = pixelsOfColour(image, person, person.shirt);
    EXPECT_GT(own, windowPixels(person) / 8) << "the customer's shirt " << person.shirt;
    // The limit is relative to what was found: with 90 pixels of their own shirt, fewer than 30
    // may match the player's. Shirts of nearly the same hue would match each other's pixels and
    // fail.
    EXPECT_LT(pixelsOfColour(image, person, playerSeen.shirt), own / 3)
        << "the player's shirt on the customer";
    EXPECT_LT(pixelsOfColour(image, playerSeen, person.shirt), playerShirt / 3)
        << "the customer's on the player";
  }
  // Without a minimum, a frame with no customer standing clear would pass with nothing compared.
  EXPECT_GE(customers, customersAtLeast) << "customers standing clear in the frame";
}

}  // namespace render::testing
