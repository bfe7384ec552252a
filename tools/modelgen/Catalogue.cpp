/*
 * Builds a set of 3D models in code: each function registers its materials with a recipe, adds
 * boxes, prisms and spheres to the meshes of one or more nodes, and catalogue() gathers the
 * finished recipes into one list. Models of a single node go through single(), while people, the
 * tree, the sheep and the boulders add their nodes themselves. The material numbers given to the
 * solids come from the same recipe's material() calls, so those run first. A box is placed by its
 * centre and full size, a prism by the centre of its base, from which it grows along +Y. A Place
 * turns and moves the solids added while it is in scope.
 */
#include "tools/modelgen/Catalogue.h"

#include <functional>

#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using glm::vec3;
using namespace palette;
using Place = MeshBuilder::Place;

// Axes for the turns given to at(). A positive turn about X carries +Y towards +Z, and a negative
// turn about Z carries +Y towards +X. Prisms grow along +Y, so these turns are what lay wheels,
// rollers and the loom's cloth roll on their sides.
const vec3 kAlongX(1, 0, 0);
const vec3 kAlongY(0, 1, 0);
const vec3 kAlongZ(0, 0, 1);

// A model of one node that holds all its solids.
ModelRecipe single(const std::string& name, const std::string& nodeName,
                   const std::function<void(ModelRecipe&, MeshBuilder&)>& build) {
  ModelRecipe recipe;
  recipe.name = name;
  recipe.node(nodeName);
  MeshBuilder mesh;
  build(recipe, mesh);
  // The solids were gathered in a separate mesh, which replaces the node's own here. A build
  // function must therefore draw into the mesh it is handed, as anything it put into nodes[0].mesh
  // would be lost.
  recipe.nodes[0].mesh = mesh;
  return recipe;
}

// A disc standing upright, its face towards +Z, centred on `centre`.
void wheel(MeshBuilder& m, vec3 centre, float radius, float thickness, int sides, int material) {
  // The turn carries the prism's +Y axis to +Z, and starting it half a thickness back centres the
  // disc. With centre z 0 and thickness 0.04 it spans z -0.02 to 0.02. The Place ends with the
  // function, so the caller's next solids are unturned.
  Place p(m, at(centre, 90.0f, kAlongX));
  m.prism(vec3(0, -thickness * 0.5f, 0), radius, radius, thickness, sides, material);
}

// --- people -----------------------------------------------------------------------------------------

enum class Headwear { Hair, StrawHat, HardHat, Cap };

// Filled by position in catalogue(), so the order of the fields matters: the five colours share
// one type, and swapping two of them still compiles. The gear colour serves both the headwear and
// the apron. A headwear left out of the braces would become Hair, the first enumerator.
struct Outfit {
  std::string name;
  glm::vec4 shirt, trousers, skin, hair, gear;
  Headwear headwear;
  bool apron = false;
  bool vestStripes = false;
};

// People share one rig: "Body" (torso, with "Head"), "LeftArm" and "RightArm" hanging from the
// shoulders, "LeftLeg" and "RightLeg" from the hips, all about 1.75 tall and facing +Z. The first
// four materials (Shirt, Trousers, Skin, Hair) are the ones scenes recolour.
ModelRecipe person(const Outfit& o) {
  // Arms and legs are root nodes placed from the ground, and the head alone is a child, of "Body".
  // Moving "Body" thus carries the head but leaves the limbs where they are. Solids are given
  // relative to their node's joint, so turning a limb's node swings it about the shoulder or hip.
  ModelRecipe recipe;
  recipe.name = o.name;
  // Each outfit registers the same eight materials in the same order, even those its headwear or
  // missing apron leaves undrawn. Making one of these calls conditional would shift the numbers of
  // the materials after it, and so differ from one person to the next.
  const int shirt = recipe.material("Shirt", o.shirt);
  const int trousers = recipe.material("Trousers", o.trousers);
  const int skin = recipe.material("Skin", o.skin);
  const int hair = recipe.material("Hair", o.hair);
  const int shoes = recipe.material("Shoes", kCharcoal);
  const int eyes = recipe.material("Eyes", kCharcoal);
  const int gear = recipe.material("Gear", o.gear);
  const int white = recipe.material("Trim", kWhite);

  {
    // The node reference is used up inside this block, before the next node() call, so nothing
    // here relies on it staying valid while the recipe's list of nodes grows. Keep to that order
    // when adding parts.
    NodeRecipe& body = recipe.node("Body", -1, vec3(0, 0.75f, 0));
    MeshBuilder& m = body.mesh;
    // With the node at 0.75, the shirt reaches from 0.75 to 1.35 above the ground. The Workshop
    // screenshot test looks for the player's red shirt 0.35 above "Body", so that height has to
    // stay shirt-coloured on the front.
    m.prism(vec3(0, 0.0f, 0), 0.27f, 0.24f, 0.6f, 8, shirt);
    // Spans 0.05 below the hip joint to 0.09 above it, covering the seam where the tops of the
    // separate leg nodes meet the shirt.
    m.box(vec3(0, 0.02f, 0), vec3(0.5f, 0.14f, 0.4f), trousers);  // belt line and hips
    m.prism(vec3(0, 0.58f, 0), 0.08f, 0.08f, 0.08f, 6, skin);     // neck
    if (o.apron) m.box(vec3(0, 0.22f, 0.245f), vec3(0.36f, 0.42f, 0.03f), gear);
    if (o.vestStripes) {
      // The torso narrows from radius 0.27 to 0.24, so it is about 0.51 wide at this stripe and
      // 0.495 at the next. The stripes, 0.57 and 0.53 wide, narrow with it and stay outside the
      // shirt.
      m.box(vec3(0, 0.3f, 0), vec3(0.57f, 0.05f, 0.5f), white);
      m.box(vec3(0, 0.45f, 0), vec3(0.53f, 0.05f, 0.47f), white);
    }
  }
  {
    // The offset is from "Body", which puts the head's centre at 0.75 + 0.86 = 1.61. The neck runs
    // from 1.33 to 1.41, overlapping both the torso's top at 1.35 and the head's underside at
    // 1.37, so no gap shows.
    NodeRecipe& head = recipe.node("Head", recipe.indexOf("Body"), vec3(0, 0.86f, 0));
    MeshBuilder& m = head.mesh;
    m.sphere(vec3(0), vec3(0.25f, 0.24f, 0.24f), 5, 8, skin);
    // The boxes reach from z 0.21 to 0.24 and the head's surface lies near 0.22 at this spot, so
    // the eyes are rooted in the head and still stand out from it. Changing the head's radii means
    // moving them too.
    m.box(vec3(-0.09f, 0.02f, 0.225f), vec3(0.05f, 0.08f, 0.03f), eyes);
    m.box(vec3(0.09f, 0.02f, 0.225f), vec3(0.05f, 0.08f, 0.03f), eyes);
    m.box(vec3(0, -0.04f, 0.245f), vec3(0.05f, 0.05f, 0.04f), skin);  // nose
    switch (o.headwear) {
      case Headwear::Hair:
        // Shifted back so that the face stays bare: the hair reaches z 0.22 in front, short of the
        // head's 0.24, but -0.29 behind, past the head's -0.24.
        m.sphere(vec3(0, 0.07f, -0.035f), vec3(0.265f, 0.215f, 0.255f), 4, 8, hair);
        break;
      case Headwear::StrawHat:
        m.sphere(vec3(0, 0.06f, -0.03f), vec3(0.26f, 0.2f, 0.25f), 4, 8, hair);
        m.prism(vec3(0, 0.13f, 0), 0.44f, 0.42f, 0.04f, 10, gear);
        m.prism(vec3(0, 0.16f, 0), 0.22f, 0.19f, 0.16f, 10, gear);
        // The band has to stay just wider than the crown it circles. At its top edge, 0.05 up, the
        // crown has narrowed to about 0.211 while the band is still 0.215.
        m.prism(vec3(0, 0.16f, 0), 0.225f, 0.215f, 0.05f, 10, shirt);  // hat band in the shirt's colour
        break;
      case Headwear::HardHat:
        // No hair is drawn under this hat or the cap: both shells are wider than the head and take
        // the place of the hair.
        m.sphere(vec3(0, 0.08f, 0), vec3(0.28f, 0.22f, 0.28f), 4, 8, gear);
        // The rim is set 0.04 forward, so it juts out 0.37 in front but 0.29 behind, which tells
        // the hat's front from its back.
        m.prism(vec3(0, 0.07f, 0.04f), 0.33f, 0.33f, 0.035f, 10, gear);
        break;
      case Headwear::Cap:
        m.sphere(vec3(0, 0.08f, -0.01f), vec3(0.265f, 0.2f, 0.26f), 4, 8, gear);
        m.box(vec3(0, 0.1f, 0.29f), vec3(0.3f, 0.03f, 0.2f), gear);  // the peak
        break;
    }
  }
  // Side -1 makes the "Left" part at negative x and side 1 the "Right" part at positive x. The
  // sleeve ends 0.45 below the shoulder and the hand begins at 0.42, so the two overlap.
  for (const float side : {-1.0f, 1.0f}) {
    NodeRecipe& arm = recipe.node(side < 0 ? "LeftArm" : "RightArm", -1, vec3(0.33f * side, 1.3f, 0));
    arm.mesh.box(vec3(0, -0.22f, 0), vec3(0.14f, 0.46f, 0.15f), shirt);
    arm.mesh.sphere(vec3(0, -0.5f, 0), vec3(0.08f), 3, 6, skin);
  }
  for (const float side : {-1.0f, 1.0f}) {
    NodeRecipe& leg = recipe.node(side < 0 ? "LeftLeg" : "RightLeg", -1, vec3(0.13f * side, 0.75f, 0));
    leg.mesh.box(vec3(0, -0.33f, 0), vec3(0.17f, 0.66f, 0.19f), trousers);
    // The shoe's underside is at -0.7 - 0.05 = -0.75, exactly the height of the hip node, so the
    // soles rest on the ground at 0. A change to the hip height or the leg length has to keep that
    // sum. The forward offset makes the toes point towards +Z.
    leg.mesh.box(vec3(0, -0.7f, 0.04f), vec3(0.19f, 0.1f, 0.29f), shoes);
  }
  return recipe;
}

// --- nature -----------------------------------------------------------------------------------------

// "Model" is the part the tree's animator grows, shakes and fells.
ModelRecipe tree() {
  ModelRecipe recipe;
  recipe.name = "Tree";
  const int bark = recipe.material("Bark", kBark);
  const int leaf = recipe.material("Leaf", kLeaf);
  const int leafLight = recipe.material("LeafLight", kLeafLight);
  const int leafDark = recipe.material("LeafDark", kLeafDark);
  // An empty root that becomes node 0, the parent index given to the trunk and the crown below, so
  // one transform on it moves the whole tree. It has to be added first for that index to hold.
  recipe.node("Model");
  NodeRecipe& trunk = recipe.node("Trunk", 0);
  trunk.mesh.prism(vec3(0), 0.24f, 0.13f, 1.6f, 7, bark);
  {
    // Leans a side branch towards +X. It starts inside the trunk at height 1.0 and ends near x
    // 0.34, height 1.34, where the foliage covers its tip.
    Place p(trunk.mesh, at(vec3(0.05f, 1.0f, 0), -40.0f, kAlongZ));
    trunk.mesh.prism(vec3(0), 0.07f, 0.04f, 0.45f, 5, bark);
  }
  NodeRecipe& crown = recipe.node("Crown", 0);
  // The largest ball spans heights 1.2 to 2.7 and so swallows the trunk's top at 1.6. The smaller
  // balls in lighter and darker green break up its outline.
  crown.mesh.sphere(vec3(0, 1.95f, 0), vec3(0.9f, 0.75f, 0.9f), 4, 7, leaf);
  crown.mesh.sphere(vec3(0.35f, 2.5f, 0.2f), vec3(0.55f), 3, 6, leafLight);
  crown.mesh.sphere(vec3(-0.45f, 1.75f, -0.25f), vec3(0.55f), 3, 6, leafDark);
  crown.mesh.sphere(vec3(0.3f, 1.6f, 0.45f), vec3(0.45f), 3, 6, leafLight);
  return recipe;
}

ModelRecipe stump() {
  return single("Stump", "Stump", [](ModelRecipe& s, MeshBuilder& m) {
    const int bark = s.material("Bark", kBark);
    const int wood = s.material("Wood", kWoodLight);
    m.prism(vec3(0), 0.26f, 0.22f, 0.3f, 7, bark);
    // The cut face is narrower than the bark's top, 0.19 against 0.22, which leaves a ring of bark
    // around the pale wood.
    m.prism(vec3(0, 0.3f, 0), 0.19f, 0.19f, 0.01f, 7, wood);
  });
}

// "Body" bobs and shivers; "Wool" shrinks to a tuft when shorn, showing the pink skin beneath.
ModelRecipe sheep() {
  ModelRecipe recipe;
  recipe.name = "Sheep";
  const int face = recipe.material("Face", kSheepFace);
  const int skin = recipe.material("Skin", kShornSkin);
  const int wool = recipe.material("Wool", kWool);
  const int eye = recipe.material("Eyes", kWhite);
  NodeRecipe& body = recipe.node("Body");
  MeshBuilder& m = body.mesh;
  for (const float x : {-0.2f, 0.2f})
    for (const float z : {-0.3f, 0.3f}) m.box(vec3(x, 0.2f, z), vec3(0.11f, 0.42f, 0.11f), face);
  // The shorn body, there from the start but enclosed by the fleece, which is larger in each
  // direction: 0.46, 0.36 and 0.58 against 0.34, 0.27 and 0.48. The legs reach up to 0.41, past
  // this body's underside at 0.35.
  m.sphere(vec3(0, 0.62f, 0), vec3(0.34f, 0.27f, 0.48f), 4, 8, skin);
  m.sphere(vec3(0, 0.82f, 0.62f), vec3(0.16f, 0.19f, 0.22f), 4, 6, face);
  m.box(vec3(-0.17f, 0.9f, 0.55f), vec3(0.14f, 0.05f, 0.08f), face);  // ears
  m.box(vec3(0.17f, 0.9f, 0.55f), vec3(0.14f, 0.05f, 0.08f), face);
  m.box(vec3(-0.08f, 0.86f, 0.8f), vec3(0.05f, 0.05f, 0.03f), eye);
  m.box(vec3(0.08f, 0.86f, 0.8f), vec3(0.05f, 0.05f, 0.03f), eye);
  // A root node of its own, so it can be scaled without touching the body. Its origin lies at
  // 0.65, inside the body, so scaling it down draws the wool in towards the body and not down to
  // the ground.
  NodeRecipe& fleece = recipe.node("Wool", -1, vec3(0, 0.65f, 0));
  MeshBuilder& w = fleece.mesh;
  w.sphere(vec3(0), vec3(0.46f, 0.36f, 0.58f), 4, 8, wool);
  const vec3 puffs[] = {{0.3f, 0.2f, 0.3f},   {-0.3f, 0.2f, 0.3f}, {0.3f, 0.2f, -0.3f},
                        {-0.3f, 0.2f, -0.3f}, {0, 0.32f, 0},       {0, 0.22f, 0.45f}};
  for (const vec3& p : puffs) w.sphere(p, vec3(0.22f), 3, 6, wool);
  return recipe;
}

// A boulder the animator shakes and breaks ("Model"), with ore or cut blocks showing.
ModelRecipe boulder(const std::string& name, glm::vec4 rock, glm::vec4 vein, glm::vec4 sparkle) {
  ModelRecipe recipe;
  recipe.name = name;
  const int stone = recipe.material("Stone", rock);
  const int ore = recipe.material("Ore", vein);
  const int glint = recipe.material("Glint", sparkle);
  // As with the tree, an empty root at index 0 carries the part that is drawn. Its origin is on
  // the ground, so a scale applied to it keeps the boulder standing there.
  recipe.node("Model");
  NodeRecipe& n = recipe.node("Boulder", 0);
  // The underside dips to 0.5 - 0.55 = -0.05, slightly into the ground, so the rounded stone does
  // not appear to balance on a point.
  n.mesh.sphere(vec3(0, 0.5f, 0), vec3(0.68f, 0.55f, 0.6f), 3, 7, stone);
  n.mesh.sphere(vec3(0.4f, 0.3f, 0.35f), vec3(0.35f, 0.3f, 0.32f), 3, 5, stone);
  {
    Place p(n.mesh, at(vec3(0.3f, 0.95f, 0.15f), 25.0f, vec3(1, 0, 1)));
    n.mesh.box(vec3(0), vec3(0.34f, 0.3f, 0.3f), ore);
  }
  {
    Place p(n.mesh, at(vec3(-0.35f, 0.75f, 0.35f), -30.0f, vec3(0, 1, 1)));
    n.mesh.box(vec3(0), vec3(0.26f, 0.22f, 0.22f), ore);
  }
  n.mesh.box(vec3(0.1f, 0.6f, 0.6f), vec3(0.1f, 0.1f, 0.06f), glint);
  n.mesh.box(vec3(-0.5f, 0.55f, -0.2f), vec3(0.08f, 0.08f, 0.08f), glint);
  return recipe;
}

// --- machines (origin on the ground; "Body" is what the machine's animator shakes) -------------------

ModelRecipe sawBench() {
  return single("SawBench", "Frame", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int dark = s.material("WoodDark", kWoodDark);
    const int blade = s.material("Blade", kIron);
    const int motor = s.material("Motor", kRed);
    const int plank = s.material("Plank", kWoodLight);
    m.box(vec3(0, 0.75f, 0), vec3(1.4f, 0.12f, 0.9f), wood);
    for (const float x : {-0.6f, 0.6f})
      for (const float z : {-0.35f, 0.35f}) m.box(vec3(x, 0.35f, z), vec3(0.1f, 0.7f, 0.1f), dark);
    m.box(vec3(0, 0.25f, 0), vec3(1.2f, 0.06f, 0.7f), dark);
    m.box(vec3(0, 0.5f, 0), vec3(0.45f, 0.3f, 0.4f), motor);
    // The blade spans heights 0.56 to 1.16 and so passes through the top, which lies between 0.69
    // and 0.81. Its lower edge ends inside the motor below, and the guard crosses near its upper
    // edge.
    wheel(m, vec3(-0.15f, 0.86f, 0), 0.3f, 0.04f, 12, blade);
    m.box(vec3(-0.15f, 1.1f, 0), vec3(0.5f, 0.08f, 0.1f), motor);  // the blade's guard
    // Rests on the top at 0.81, and its end at x 0.075 runs into the blade, which reaches x 0.15,
    // as if half cut. The screenshot test looks for bare wood on the bench at x 0.35, z -0.25,
    // which the plank leaves free by ending at z -0.05.
    m.box(vec3(0.35f, 0.84f, 0.1f), vec3(0.55f, 0.06f, 0.3f), plank);
  });
}

ModelRecipe loom() {
  return single("Loom", "Frame", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int cloth = s.material("Cloth", kTeal);
    const int thread = s.material("Thread", kWhite);
    const int stripe = s.material("Stripe", kYellow);
    for (const float x : {-0.62f, 0.62f}) {
      m.box(vec3(x, 0.65f, -0.3f), vec3(0.1f, 1.3f, 0.1f), wood);
      m.box(vec3(x, 0.35f, 0.35f), vec3(0.1f, 0.7f, 0.1f), wood);
      m.box(vec3(x, 0.15f, 0.02f), vec3(0.1f, 0.08f, 0.75f), wood);
    }
    m.box(vec3(0, 1.28f, -0.3f), vec3(1.34f, 0.1f, 0.12f), wood);
    m.box(vec3(0, 0.68f, 0.35f), vec3(1.34f, 0.08f, 0.12f), wood);
    {
      // The warp running from the top beam down to the cloth roll.
      Place p(m, at(vec3(0, 0.98f, 0.02f), 48.0f, kAlongX));
      // Nine threads from x -0.48 to 0.48. In this tilted frame +Z points forwards and down, so
      // their ends land near height 1.30 at the back beam and 0.66 at the front one. Moving either
      // beam means working out the angle and length again.
      for (int i = 0; i < 9; ++i) m.box(vec3(-0.48f + 0.12f * i, 0, 0), vec3(0.025f, 0.02f, 0.85f), thread);
      // Covers just the lower half of the warp, as cloth already woven. The heights are layered:
      // cloth top at -0.002, stripe at 0.002, threads at 0.01, so no two of these surfaces
      // coincide and flicker.
      m.box(vec3(0, -0.012f, 0.2f), vec3(1.1f, 0.02f, 0.45f), cloth);
      m.box(vec3(0, -0.008f, 0.2f), vec3(1.1f, 0.02f, 0.06f), stripe);
    }
    {
      // Turned by -90 degrees about Z, the prism grows towards +X: from x -0.56 over its length of
      // 1.12 to x 0.56, centred between the posts.
      Place p(m, at(vec3(-0.56f, 0.72f, 0.45f), -90.0f, kAlongZ));
      m.prism(vec3(0), 0.11f, 0.11f, 1.12f, 8, cloth);
    }
  });
}

ModelRecipe forge() {
  return single("Forge", "Frame", [](ModelRecipe& s, MeshBuilder& m) {
    const int stone = s.material("Stone", kStoneDark);
    const int slab = s.material("Slab", kStone);
    const int fire = s.material("Fire", kFire, 1.0f);
    const int coal = s.material("Coal", kCharcoal);
    const int iron = s.material("Iron", kIronDark);
    m.box(vec3(0, 0.35f, 0), vec3(1.2f, 0.7f, 0.9f), stone);
    m.box(vec3(0, 0.73f, 0), vec3(1.3f, 0.1f, 1.0f), slab);
    m.box(vec3(0, 0.8f, 0.1f), vec3(0.62f, 0.06f, 0.5f), fire);
    m.box(vec3(-0.15f, 0.84f, 0.05f), vec3(0.14f, 0.06f, 0.12f), coal);
    m.box(vec3(0.16f, 0.84f, 0.2f), vec3(0.12f, 0.05f, 0.1f), coal);
    // The stone's front face is at z 0.45 and this panel reaches 0.462. Flush with the stone, the
    // two surfaces would fight for the same pixels.
    m.box(vec3(0, 0.36f, 0.452f), vec3(0.5f, 0.28f, 0.02f), fire);  // the glowing mouth
    m.prism(vec3(0.3f, 0.78f, -0.28f), 0.24f, 0.17f, 1.25f, 6, stone);
    m.box(vec3(-0.45f, 0.92f, -0.25f), vec3(0.28f, 0.18f, 0.16f), iron);  // an anvil on the slab
    m.box(vec3(-0.45f, 1.03f, -0.25f), vec3(0.38f, 0.06f, 0.2f), iron);
  });
}

ModelRecipe stoneCutter() {
  return single("StoneCutter", "Frame", [](ModelRecipe& s, MeshBuilder& m) {
    const int base = s.material("Base", kIronDark);
    const int plate = s.material("Plate", kIron);
    const int blade = s.material("Blade", kWhite);
    const int warn = s.material("Warning", kYellow);
    const int stone = s.material("Stone", kStone);
    m.box(vec3(0, 0.3f, 0), vec3(1.3f, 0.6f, 0.9f), base);
    // Slightly larger than the base, 1.31 by 0.91 against 1.3 by 0.9, so this one box shows as a
    // yellow band on all four sides.
    m.box(vec3(0, 0.5f, 0), vec3(1.31f, 0.07f, 0.91f), warn);
    m.box(vec3(0, 0.63f, 0), vec3(1.35f, 0.06f, 0.95f), plate);
    wheel(m, vec3(0.15f, 0.9f, 0), 0.42f, 0.05f, 14, blade);
    // The hub shares the blade's centre but is thicker, 0.08 against 0.05, so it stands out 0.015
    // on both faces.
    wheel(m, vec3(0.15f, 0.9f, 0), 0.1f, 0.08f, 8, base);
    m.box(vec3(0.15f, 1.36f, 0), vec3(0.2f, 0.12f, 0.14f), warn);
    // Sits on the plate at 0.66. Its right side at x -0.2 overlaps the blade, which reaches x
    // -0.27, so the stone looks partly cut.
    m.box(vec3(-0.4f, 0.81f, 0), vec3(0.4f, 0.3f, 0.4f), stone);
  });
}

// A log mill: a log rides the rollers of a wooden bed into a red cutting head.
ModelRecipe logMachine() {
  return single("LogMachine", "Frame", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int dark = s.material("WoodDark", kWoodDark);
    const int roller = s.material("Roller", kIron);
    const int head = s.material("Head", kRed);
    const int blade = s.material("Blade", kWhite);
    const int stripe = s.material("Warning", kYellow);
    m.box(vec3(0, 0.62f, 0), vec3(1.0f, 0.1f, 0.7f), wood);
    for (const float x : {-0.42f, 0.42f})
      for (const float z : {-0.28f, 0.28f}) m.box(vec3(x, 0.29f, z), vec3(0.1f, 0.58f, 0.1f), dark);
    m.box(vec3(0, 0.2f, 0), vec3(0.9f, 0.06f, 0.6f), dark);
    for (const float x : {-0.3f, 0.0f, 0.3f}) {
      // The turn lays the roller along Z, and it grows forwards from here, so starting at z -0.25
      // with a length of 0.5 centres it on the bed. Its upper side, at 0.75, stands 0.08 above the
      // wood.
      Place p(m, at(vec3(x, 0.7f, -0.25f), 90.0f, kAlongX));
      m.prism(vec3(0), 0.05f, 0.05f, 0.5f, 8, roller);
    }
    m.box(vec3(0.32f, 0.95f, 0), vec3(0.34f, 0.5f, 0.74f), head);
    m.box(vec3(0.32f, 1.21f, 0), vec3(0.36f, 0.05f, 0.76f), stripe);
    // The head begins at x 0.15 and the blade reaches back to x -0.06, so about half of it shows
    // on the side where the log comes in.
    wheel(m, vec3(0.14f, 0.86f, 0), 0.2f, 0.03f, 12, blade);
  });
}

// A belt that carries the saw's tables to the pick-up end: rollers under a dark band on a frame.
ModelRecipe conveyor() {
  return single("Conveyor", "Belt", [](ModelRecipe& s, MeshBuilder& m) {
    const int frame = s.material("Frame", kIronDark);
    const int band = s.material("Band", kCharcoal);
    const int roller = s.material("Roller", kIron);
    const int stripe = s.material("Warning", kYellow);
    m.box(vec3(0, 0.45f, 0), vec3(1.8f, 0.04f, 0.5f), band);
    for (const float z : {-0.28f, 0.28f}) {
      m.box(vec3(0, 0.42f, z), vec3(1.84f, 0.12f, 0.06f), frame);
      m.box(vec3(0, 0.49f, z), vec3(1.84f, 0.02f, 0.065f), stripe);
    }
    for (const float x : {-0.8f, 0.8f})
      for (const float z : {-0.24f, 0.24f}) m.box(vec3(x, 0.18f, z), vec3(0.08f, 0.36f, 0.08f), frame);
    for (const float x : {-0.9f, 0.9f}) {
      // The band ends at x 0.9 and -0.9, right over the axes of these rollers, so their outer
      // halves round off the belt's square ends.
      Place p(m, at(vec3(x, 0.43f, -0.25f), 90.0f, kAlongX));
      m.prism(vec3(0), 0.05f, 0.05f, 0.5f, 8, roller);
    }
  });
}

// --- the site's furniture -------------------------------------------------------------------------

ModelRecipe shelf() {
  return single("Shelf", "Stall", [](ModelRecipe& s, MeshBuilder& m) {
    const int top = s.material("Top", kWoodLight);
    const int wood = s.material("Wood", kWood);
    const int dark = s.material("WoodDark", kWoodDark);
    const int trim = s.material("Trim", kYellow);
    m.box(vec3(0, 0.75f, 0), vec3(1.8f, 0.1f, 1.4f), top);
    // The rims rise 0.05 above the top and run along the two long sides; the ends towards +X and
    // -X have none.
    m.box(vec3(0, 0.82f, 0.68f), vec3(1.8f, 0.06f, 0.04f), dark);  // rims keep the goods on
    m.box(vec3(0, 0.82f, -0.68f), vec3(1.8f, 0.06f, 0.04f), dark);
    m.box(vec3(0, 0.45f, 0.66f), vec3(1.7f, 0.5f, 0.05f), wood);
    m.box(vec3(0, 0.45f, -0.66f), vec3(1.7f, 0.5f, 0.05f), wood);
    m.box(vec3(0, 0.58f, 0.69f), vec3(1.72f, 0.08f, 0.02f), trim);
    for (const float x : {-0.85f, 0.85f})
      for (const float z : {-0.65f, 0.65f}) m.box(vec3(x, 0.35f, z), vec3(0.1f, 0.7f, 0.1f), dark);
  });
}

ModelRecipe counter() {
  return single("Counter", "Desk", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int top = s.material("Top", kWoodLight);
    const int panel = s.material("Panel", kWoodDark);
    const int till = s.material("Till", kCharcoal);
    const int screen = s.material("Screen", kTeal, 0.5f);
    const int drawer = s.material("Drawer", kGold);
    m.box(vec3(0, 0.45f, 0), vec3(3.0f, 0.9f, 1.0f), wood);
    m.box(vec3(0, 0.95f, 0), vec3(3.1f, 0.1f, 1.1f), top);
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
      m.box(vec3(x, 0.45f, 0.505f), vec3(0.8f, 0.6f, 0.02f), panel);
      m.box(vec3(x, 0.45f, -0.505f), vec3(0.8f, 0.6f, 0.02f), panel);
    }
    m.box(vec3(-1.05f, 1.13f, 0), vec3(0.5f, 0.26f, 0.42f), till);
    m.box(vec3(-1.05f, 1.04f, 0.25f), vec3(0.46f, 0.08f, 0.12f), drawer);
    {
      // A negative turn about X tips the +Z face upwards, so the screen looks up at someone
      // standing on that side. The glowing pane is placed in the same tilted frame, 0.007 in front
      // of its housing.
      Place p(m, at(vec3(-1.05f, 1.38f, -0.05f), -20.0f, kAlongX));
      m.box(vec3(0), vec3(0.34f, 0.2f, 0.05f), till);
      m.box(vec3(0, 0, 0.027f), vec3(0.28f, 0.14f, 0.01f), screen);
    }
  });
}

ModelRecipe cashTable() {
  return single("CashTable", "Table", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWoodDark);
    const int felt = s.material("Felt", kCash);
    const int gold = s.material("Gold", kGold);
    m.box(vec3(0, 0.45f, 0), vec3(0.95f, 0.08f, 0.95f), wood);
    // Its upper side is at 0.501, barely above the wood at 0.49. The gold piece starts at 0.5,
    // just inside the felt, and keeps to one corner so the middle stays free.
    m.box(vec3(0, 0.495f, 0), vec3(0.85f, 0.012f, 0.85f), felt);
    for (const float x : {-0.4f, 0.4f})
      for (const float z : {-0.4f, 0.4f}) m.box(vec3(x, 0.2f, z), vec3(0.08f, 0.42f, 0.08f), wood);
    m.prism(vec3(-0.3f, 0.5f, -0.3f), 0.09f, 0.09f, 0.06f, 10, gold);
  });
}

ModelRecipe serveMat() {
  return single("ServeMat", "Mat", [](ModelRecipe& s, MeshBuilder& m) {
    const int mat = s.material("Mat", kTeal);
    const int edge = s.material("Edge", kWhite);
    m.box(vec3(0, 0.015f, 0), vec3(1.3f, 0.03f, 1.1f), mat);
    m.box(vec3(0, 0.02f, 0.5f), vec3(1.3f, 0.03f, 0.08f), edge);
    m.box(vec3(0, 0.02f, -0.5f), vec3(1.3f, 0.03f, 0.08f), edge);
    m.box(vec3(0.6f, 0.02f, 0), vec3(0.08f, 0.03f, 1.1f), edge);
    m.box(vec3(-0.6f, 0.02f, 0), vec3(0.08f, 0.03f, 1.1f), edge);
    for (const float x : {-0.14f, 0.14f}) {  // two footprints: stand here
      // The longer sole lies towards +Z and the shorter heel behind it, so the prints face +Z.
      // They top out at 0.04, above the mat at 0.03 and its edge at 0.035.
      m.box(vec3(x, 0.035f, 0.05f), vec3(0.14f, 0.01f, 0.26f), edge);
      m.box(vec3(x, 0.035f, -0.16f), vec3(0.12f, 0.01f, 0.1f), edge);
    }
  });
}

ModelRecipe bin() {
  return single("Bin", "Can", [](ModelRecipe& s, MeshBuilder& m) {
    const int body = s.material("Body", kTeal);
    const int lid = s.material("Lid", kNavy);
    m.prism(vec3(0), 0.38f, 0.44f, 0.82f, 10, body);
    // Both hoops can share the same radii because the can is at most 0.44 wide, at its very top,
    // and narrower at these heights.
    for (const float y : {0.25f, 0.55f}) m.prism(vec3(0, y, 0), 0.44f, 0.45f, 0.04f, 10, lid);
    m.prism(vec3(0, 0.82f, 0), 0.48f, 0.46f, 0.08f, 10, lid);
    m.box(vec3(0, 0.94f, 0), vec3(0.3f, 0.06f, 0.08f), lid);
  });
}

ModelRecipe cashBox() {
  return single("CashBox", "Chest", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWoodDark);
    const int band = s.material("Band", kGold);
    m.box(vec3(0, 0.12f, 0), vec3(0.9f, 0.24f, 0.9f), wood);
    m.box(vec3(0, 0.12f, 0.455f), vec3(0.2f, 0.2f, 0.02f), band);
    // One box per strap is enough: being 0.01 taller and deeper than the chest, it shows as a band
    // around the top, front and back while its inside stays hidden.
    for (const float x : {-0.35f, 0.35f}) m.box(vec3(x, 0.12f, 0), vec3(0.06f, 0.25f, 0.91f), band);
  });
}

ModelRecipe fence() {
  return single("FenceSegment", "Fence", [](ModelRecipe& s, MeshBuilder& m) {
    const int post = s.material("Post", kWoodDark);
    const int rail = s.material("Rail", kWoodLight);
    for (const float z : {-0.45f, 0.45f}) m.box(vec3(0, 0.35f, z), vec3(0.12f, 0.7f, 0.12f), post);
    // The rails run exactly 1.0 along Z, so segments set one unit apart join without a gap, their
    // end posts overlapping.
    for (const float y : {0.25f, 0.52f}) m.box(vec3(0, y, 0), vec3(0.06f, 0.1f, 1.0f), rail);
  });
}

// The workshop's cash desk: a short counter with the till on a wing at its end, clear of the top
// where the customers' bundles pile up.
ModelRecipe shopCounter() {
  return single("ShopCounter", "Desk", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int top = s.material("Top", kWoodLight);
    const int panel = s.material("Panel", kWoodDark);
    const int till = s.material("Till", kCharcoal);
    const int screen = s.material("Screen", kTeal, 0.5f);
    const int drawer = s.material("Drawer", kGold);
    m.box(vec3(0, 0.45f, 0), vec3(1.4f, 0.9f, 0.8f), wood);
    m.box(vec3(0, 0.95f, 0), vec3(1.5f, 0.1f, 0.9f), top);
    for (const float x : {-0.35f, 0.35f}) m.box(vec3(x, 0.45f, 0.405f), vec3(0.55f, 0.6f, 0.02f), panel);
    // Reaches from x -1.2 to -0.7, where it meets the side of the desk. Its own top lies at 0.9, a
    // step of 0.1 below the desk's, and the till's heights are counted from there.
    m.box(vec3(-0.95f, 0.4f, 0), vec3(0.5f, 0.8f, 0.6f), panel);  // the till's wing
    m.box(vec3(-0.95f, 0.85f, 0), vec3(0.56f, 0.1f, 0.66f), top);
    m.box(vec3(-0.95f, 1.03f, 0), vec3(0.42f, 0.26f, 0.4f), till);
    m.box(vec3(-0.95f, 0.94f, 0.24f), vec3(0.38f, 0.08f, 0.12f), drawer);
    {
      Place p(m, at(vec3(-0.95f, 1.28f, -0.05f), -20.0f, kAlongX));
      m.box(vec3(0), vec3(0.3f, 0.18f, 0.05f), till);
      m.box(vec3(0, 0, 0.027f), vec3(0.24f, 0.12f, 0.01f), screen);
    }
  });
}

// A stone plinth for a showpiece, its top at 0.5.
ModelRecipe plinth() {
  return single("Plinth", "Plinth", [](ModelRecipe& s, MeshBuilder& m) {
    const int stone = s.material("Stone", kStone);
    const int dark = s.material("StoneDark", kStoneDark);
    const int gold = s.material("Gold", kGold);
    m.box(vec3(0, 0.05f, 0), vec3(0.6f, 0.1f, 0.6f), dark);
    m.box(vec3(0, 0.27f, 0), vec3(0.46f, 0.34f, 0.46f), stone);
    // Ends at 0.46 + 0.04 = 0.5, the height promised above, so a thicker slab would need a lower
    // centre.
    m.box(vec3(0, 0.46f, 0), vec3(0.56f, 0.08f, 0.56f), dark);
    m.box(vec3(0, 0.3f, 0.232f), vec3(0.2f, 0.08f, 0.01f), gold);
  });
}

// --- goods (centred on their origin, in the footprint their stacks expect) ----------------------------

ModelRecipe log() {
  return single("Log", "Log", [](ModelRecipe& s, MeshBuilder& m) {
    const int bark = s.material("Bark", kBark);
    const int wood = s.material("Wood", kWoodLight);
    // The log stands along Y here, from -0.35 to 0.35; laying it flat is left to whoever places
    // it. The pale discs at both ends are narrower than the bark, which leaves a rim.
    m.prism(vec3(0, -0.35f, 0), 0.11f, 0.11f, 0.7f, 7, bark);
    m.prism(vec3(0, 0.35f, 0), 0.09f, 0.09f, 0.008f, 7, wood);
    m.prism(vec3(0, -0.358f, 0), 0.09f, 0.09f, 0.008f, 7, wood);
  });
}

ModelRecipe woolBall() {
  return single("Wool", "Wool", [](ModelRecipe& s, MeshBuilder& m) {
    const int wool = s.material("Wool", kWool);
    m.sphere(vec3(0), vec3(0.2f, 0.14f, 0.2f), 4, 7, wool);
    m.sphere(vec3(0.12f, 0.02f, 0.08f), vec3(0.11f), 3, 6, wool);
    m.sphere(vec3(-0.12f, 0.03f, -0.06f), vec3(0.12f), 3, 6, wool);
    m.sphere(vec3(0.0f, 0.05f, -0.13f), vec3(0.1f), 3, 6, wool);
  });
}

ModelRecipe chair() {
  return single("Chair", "Chair", [](ModelRecipe& s, MeshBuilder& m) {
    const int seat = s.material("Seat", kWoodLight);
    const int wood = s.material("Wood", kWood);
    const int cushion = s.material("Cushion", kRed);
    m.box(vec3(0, -0.03f, 0.02f), vec3(0.36f, 0.05f, 0.34f), seat);
    m.box(vec3(0, 0.0f, 0.03f), vec3(0.28f, 0.025f, 0.26f), cushion);
    // The legs reach down to -0.15, as the table's do, so the two goods share a lowest level below
    // their origin.
    for (const float x : {-0.15f, 0.15f})
      for (const float z : {-0.13f, 0.17f}) m.box(vec3(x, -0.1f, z), vec3(0.05f, 0.1f, 0.05f), wood);
    m.box(vec3(0, 0.07f, -0.14f), vec3(0.36f, 0.16f, 0.05f), wood);
    for (const float x : {-0.15f, 0.15f}) m.box(vec3(x, 0.09f, -0.14f), vec3(0.05f, 0.2f, 0.06f), seat);
  });
}

ModelRecipe table() {
  return single("Table", "Table", [](ModelRecipe& s, MeshBuilder& m) {
    const int top = s.material("Top", kWoodLight);
    const int wood = s.material("Wood", kWood);
    m.box(vec3(0, 0.11f, 0), vec3(0.7f, 0.06f, 0.5f), top);
    for (const float x : {-0.29f, 0.29f})
      for (const float z : {-0.19f, 0.19f}) m.box(vec3(x, -0.03f, z), vec3(0.06f, 0.24f, 0.06f), wood);
  });
}

ModelRecipe socks() {
  return single("Socks", "Socks", [](ModelRecipe& s, MeshBuilder& m) {
    const int sock = s.material("Sock", kRed);
    const int stripe = s.material("Stripe", kWhite);
    for (const float x : {-0.1f, 0.1f}) {
      m.box(vec3(x, 0, -0.04f), vec3(0.12f, 0.08f, 0.2f), sock);
      m.box(vec3(x + 0.03f, 0, 0.1f), vec3(0.15f, 0.08f, 0.1f), sock);
      // The stripes are a few thousandths larger than the sock and raised by 0.001, so their
      // colour wins on the upper side, at 0.0435 against 0.04.
      m.box(vec3(x, 0.001f, -0.12f), vec3(0.125f, 0.085f, 0.04f), stripe);
      m.box(vec3(x + 0.03f, 0.001f, 0.13f), vec3(0.155f, 0.085f, 0.04f), stripe);
    }
  });
}

ModelRecipe tshirt() {
  return single("TShirt", "TShirt", [](ModelRecipe& s, MeshBuilder& m) {
    const int cloth = s.material("Cloth", kBlue);
    const int collar = s.material("Collar", kWhite);
    const int print = s.material("Print", kYellow);
    m.box(vec3(0, 0, 0), vec3(0.34f, 0.1f, 0.42f), cloth);
    for (const float x : {-0.2f, 0.2f}) m.box(vec3(x, 0, 0.13f), vec3(0.14f, 0.09f, 0.14f), cloth);
    // The shirt lies flat with its neck towards +Z. Collar and print are raised by 0.01, so they
    // show 0.0075 above the cloth while their undersides stay hidden within it.
    m.box(vec3(0, 0.01f, 0.19f), vec3(0.14f, 0.095f, 0.05f), collar);
    m.box(vec3(0, 0.01f, -0.02f), vec3(0.14f, 0.095f, 0.12f), print);
  });
}

ModelRecipe nails() {
  return single("Nails", "Nails", [](ModelRecipe& s, MeshBuilder& m) {
    const int tin = s.material("Tin", kIronDark);
    const int label = s.material("Label", kOrange);
    const int nail = s.material("Nail", kIron);
    m.box(vec3(0, -0.02f, 0), vec3(0.35f, 0.1f, 0.25f), tin);
    m.box(vec3(0, -0.02f, 0.126f), vec3(0.2f, 0.06f, 0.01f), label);
    // Lays out three columns by two rows: i % 3 picks x, and the whole-number division i / 3 picks
    // z. Nail 4, for one, lands at x 0, z 0.05.
    for (int i = 0; i < 6; ++i)
      m.prism(vec3(-0.1f + 0.1f * (i % 3), 0.03f, -0.05f + 0.1f * (i / 3)), 0.03f, 0.03f, 0.02f, 6, nail);
  });
}

ModelRecipe pipe() {
  return single("Pipe", "Pipe", [](ModelRecipe& s, MeshBuilder& m) {
    const int iron = s.material("Iron", kIron);
    const int flange = s.material("Flange", kIronDark);
    m.prism(vec3(0, -0.375f, 0), 0.065f, 0.065f, 0.75f, 8, iron);
    // The flanges lie within the pipe's length, from -0.375 to -0.325 here and 0.325 to 0.375 at
    // the other end, so the overall length stays 0.75.
    m.prism(vec3(0, -0.375f, 0), 0.09f, 0.09f, 0.05f, 8, flange);
    m.prism(vec3(0, 0.325f, 0), 0.09f, 0.09f, 0.05f, 8, flange);
  });
}

ModelRecipe idol() {
  return single("Idol", "Idol", [](ModelRecipe& s, MeshBuilder& m) {
    const int stone = s.material("Stone", kStone);
    const int dark = s.material("StoneDark", kStoneDark);
    const int gold = s.material("Gold", kGold);
    m.prism(vec3(0, -0.25f, 0), 0.15f, 0.14f, 0.08f, 8, dark);
    m.prism(vec3(0, -0.17f, 0), 0.11f, 0.08f, 0.28f, 8, stone);
    m.sphere(vec3(0, 0.16f, 0), vec3(0.09f), 3, 7, stone);
    m.prism(vec3(0, -0.02f, 0), 0.1f, 0.1f, 0.03f, 8, gold);
    m.box(vec3(0, 0.26f, 0), vec3(0.05f, 0.05f, 0.05f), gold);
  });
}

ModelRecipe tiles() {
  return single("Tiles", "Tiles", [](ModelRecipe& s, MeshBuilder& m) {
    const int light = s.material("Light", kStone);
    const int dark = s.material("Dark", kStoneDark);
    m.box(vec3(0, -0.03f, 0), vec3(0.55f, 0.035f, 0.55f), dark);
    m.box(vec3(0, 0.005f, 0), vec3(0.53f, 0.03f, 0.53f), light);
    // The product of x and z is positive where their signs agree, so one diagonal pair is light
    // and the other dark. Centres 0.27 apart and tiles 0.25 wide leave a gap of 0.02 through which
    // the light slab shows.
    for (const float x : {-0.135f, 0.135f})
      for (const float z : {-0.135f, 0.135f})
        m.box(vec3(x, 0.035f, z), vec3(0.25f, 0.03f, 0.25f), (x * z > 0) ? light : dark);
  });
}

ModelRecipe box() {
  return single("Box", "Box", [](ModelRecipe& s, MeshBuilder& m) {
    const int card = s.material("Card", kCardboard);
    const int tape = s.material("Tape", kTape);
    m.box(vec3(0), vec3(0.45f, 0.3f, 0.45f), card);
    // A single box through the whole carton: it sticks out a little at the top, bottom, front and
    // back, so it reads as a strip of tape wrapped around.
    m.box(vec3(0, 0.001f, 0), vec3(0.08f, 0.305f, 0.455f), tape);
  });
}

ModelRecipe oreCrate() {
  return single("OreCrate", "Crate", [](ModelRecipe& s, MeshBuilder& m) {
    const int wood = s.material("Wood", kWood);
    const int ore = s.material("Ore", kOre);
    const int dark = s.material("OreDark", kIronDark);
    m.box(vec3(0, -0.05f, 0), vec3(0.5f, 0.2f, 0.5f), wood);
    // The crate is solid, not hollow. The lumps are sunk into its top at 0.05, and their upper
    // parts alone make it look filled.
    m.sphere(vec3(-0.1f, 0.06f, -0.08f), vec3(0.14f, 0.1f, 0.13f), 2, 5, ore);
    m.sphere(vec3(0.12f, 0.07f, 0.05f), vec3(0.13f, 0.1f, 0.12f), 2, 5, dark);
    m.sphere(vec3(-0.05f, 0.06f, 0.14f), vec3(0.1f, 0.08f, 0.09f), 2, 5, ore);
  });
}

ModelRecipe stoneBlock() {
  return single("StoneBlock", "Block", [](ModelRecipe& s, MeshBuilder& m) {
    const int stone = s.material("Stone", kStone);
    const int dark = s.material("StoneDark", kStoneDark);
    m.box(vec3(0), vec3(0.46f, 0.28f, 0.46f), stone);
    // Buried in the corner except for 0.01 on the top and the two outer sides, so it looks like a
    // darker chip in the stone.
    m.box(vec3(0.17f, 0.1f, 0.17f), vec3(0.14f, 0.1f, 0.14f), dark);
    m.box(vec3(-0.1f, 0.0f, 0.232f), vec3(0.18f, 0.06f, 0.01f), dark);
  });
}

ModelRecipe woolBale() {
  return single("WoolBale", "Bale", [](ModelRecipe& s, MeshBuilder& m) {
    const int wool = s.material("Wool", kWool);
    const int twine = s.material("Twine", kTape);
    m.box(vec3(0), vec3(0.5f, 0.28f, 0.5f), wool);
    for (const float x : {-0.12f, 0.12f}) m.box(vec3(x, 0, 0), vec3(0.04f, 0.29f, 0.51f), twine);
  });
}

ModelRecipe leaves() {
  return single("Leaves", "Leaves", [](ModelRecipe& s, MeshBuilder& m) {
    const int leaf = s.material("Leaf", kLeaf);
    const int light = s.material("LeafLight", kLeafLight);
    m.sphere(vec3(0, -0.02f, 0), vec3(0.27f, 0.12f, 0.27f), 3, 7, leaf);
    m.sphere(vec3(0.1f, 0.05f, 0.05f), vec3(0.1f, 0.06f, 0.1f), 2, 5, light);
  });
}

ModelRecipe note() {
  return single("Note", "Note", [](ModelRecipe& s, MeshBuilder& m) {
    const int cash = s.material("Cash", kCash);
    const int light = s.material("Light", kCashLight);
    m.box(vec3(0), vec3(0.4f, 0.05f, 0.22f), cash);
    // Stands 0.002 above the note, enough to be seen, so stacked notes can still be spaced by the
    // note's own thickness of 0.05.
    m.box(vec3(0, 0.001f, 0), vec3(0.13f, 0.052f, 0.13f), light);
  });
}

}  // namespace

// Returns a fresh list, by value, of one recipe for each model. The functions above are local to
// this source, so a new model reaches callers only once it is added here. Recipes are known by the
// name given inside them, which can differ from the function's: woolBall() makes "Wool" and
// fence() makes "FenceSegment". The people and the two boulders come from shared functions and
// differ in name, colours and, for people, in headwear, apron and stripes.
std::vector<ModelRecipe> catalogue() {
  std::vector<ModelRecipe> all;
  all.push_back(person({"Player", kRed, kNavy, kSkin, kHairBrown, kStraw, Headwear::StrawHat}));
  all.push_back(
      person({"Worker", kOrange, kNavy, kSkin, kHairBrown, kYellow, Headwear::HardHat, false, true}));
  all.push_back(person({"Cashier", kPurple, kCharcoal, kSkin, kHairBrown, kWhite, Headwear::Cap, true}));
  all.push_back(person({"Customer", kBlue, kNavy, kSkin, kHairBrown, kWhite, Headwear::Hair}));
  all.push_back(tree());
  all.push_back(stump());
  all.push_back(sheep());
  all.push_back(boulder("OreRock", kStoneDark, kOre, kGold));
  all.push_back(boulder("StoneRock", kStone, kStoneDark, kWhite));
  all.push_back(sawBench());
  all.push_back(loom());
  all.push_back(forge());
  all.push_back(stoneCutter());
  all.push_back(logMachine());
  all.push_back(conveyor());
  all.push_back(shelf());
  all.push_back(counter());
  all.push_back(cashTable());
  all.push_back(serveMat());
  all.push_back(bin());
  all.push_back(cashBox());
  all.push_back(fence());
  all.push_back(shopCounter());
  all.push_back(plinth());
  all.push_back(log());
  all.push_back(woolBall());
  all.push_back(chair());
  all.push_back(table());
  all.push_back(socks());
  all.push_back(tshirt());
  all.push_back(nails());
  all.push_back(pipe());
  all.push_back(idol());
  all.push_back(tiles());
  all.push_back(box());
  all.push_back(oreCrate());
  all.push_back(stoneBlock());
  all.push_back(woolBale());
  all.push_back(leaves());
  all.push_back(note());
  return all;
}

}  // namespace modelgen
