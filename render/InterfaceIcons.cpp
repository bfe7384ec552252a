/*
 * Holds small pictures as tables of coloured shapes in a unit square and turns a sprite name into
 * interface images laid over a given rectangle. A prefixed name is stripped, looked up in the
 * picture table, and its shapes are scaled into the largest centred square, tinted and appended in
 * table order. That order is the painting order, so in every table the back parts come first. A
 * portrait also carries a badge, which draws a second picture from the same table within a white
 * disc.
 */
#include "render/InterfaceIcons.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "render/InterfaceDrawList.h"

namespace render {

namespace {

// Box has square corners, Rounded gets a radius from its own shorter side, and both Ellipse and
// Badge are emitted as round images.
enum class Form { Box, Rounded, Ellipse, Badge };

// One shape of a picture in its unit square (x right, y up, 0..1). A Badge is a white disc in the
// given box with the picture named by `badge` inside it.
struct Shape {
  // The coordinates are opposite corners, lower left then upper right, as fractions of the
  // picture's side. For a Badge `rgb` is ignored, which is why the tables give it 0.
  Form form;
  float x0, y0, x1, y1;
  std::uint32_t rgb;
  std::string_view badge = {};
};

// Holds only views, so the name and the shape array must outlive it; the constant tables here last
// for the whole program.
struct Picture {
  std::string_view name;
  std::span<const Shape> shapes;
};

// The palette's colours (docs/palette.md).
constexpr std::uint32_t kBark = 0x7b4f2e, kWoodLight = 0xe0a96d, kWood = 0xc07f4a, kWoodDark = 0x8a5530;
// Colours are read by colorOf as red, green and blue bytes from the highest to the lowest; opacity
// comes from the tint.
constexpr std::uint32_t kWool = 0xf7f3ea, kWoolShade = 0xcfc6b4, kSheepFace = 0x3b3433;
constexpr std::uint32_t kStone = 0xb3aba0, kStoneDark = 0x857d74, kOre = 0x6b7c8f;
constexpr std::uint32_t kIron = 0x9aa6b2, kIronDark = 0x5d6670, kGold = 0xffc93c, kGoldDark = 0xe0a82e;
constexpr std::uint32_t kCardboard = 0xd6a868, kTape = 0xb8864a, kRed = 0xe0533d, kOrange = 0xf39a2e;
constexpr std::uint32_t kYellow = 0xf7d046, kBlue = 0x3d7fd1, kPurple = 0x8e63c9, kWhite = 0xfbf8f2;
constexpr std::uint32_t kCharcoal = 0x33302e, kSkin = 0xf4c99b, kHair = 0x5a3a22;
constexpr std::uint32_t kLeaf = 0x58b04a, kLeafLight = 0x8fd160;
// Portraits' backdrops, pale tints of each job's place: grove, pen, mine, quarry, shop.
constexpr std::uint32_t kMeadow = 0xd8efc4, kPaleStraw = 0xfff1c9, kPaleOre = 0xd5dde6, kPaleStone = 0xeae4da;
constexpr std::uint32_t kPalePurple = 0xf3e6f7;

// The seat comes last and overlaps the legs' tops (0.40 against 0.46) and the back's lower end,
// hiding the joints.
constexpr Shape kChair[] = {
    {Form::Rounded, 0.22f, 0.44f, 0.36f, 0.94f, kWood},
    {Form::Box, 0.24f, 0.06f, 0.33f, 0.46f, kWoodDark},
    {Form::Box, 0.67f, 0.06f, 0.76f, 0.46f, kWoodDark},
    {Form::Rounded, 0.20f, 0.40f, 0.80f, 0.54f, kWoodLight},
};
constexpr Shape kTable[] = {
    {Form::Box, 0.16f, 0.08f, 0.26f, 0.62f, kWood},
    {Form::Box, 0.74f, 0.08f, 0.84f, 0.62f, kWood},
    {Form::Rounded, 0.06f, 0.56f, 0.94f, 0.72f, kWoodLight},
};
// The body follows the sleeves to cover their inner ends, and the white ellipse is laid over it as
// the neck opening.
constexpr Shape kTShirt[] = {
    {Form::Rounded, 0.06f, 0.48f, 0.36f, 0.84f, kBlue},
    {Form::Rounded, 0.64f, 0.48f, 0.94f, 0.84f, kBlue},
    {Form::Rounded, 0.26f, 0.08f, 0.74f, 0.88f, kBlue},
    {Form::Ellipse, 0.39f, 0.76f, 0.61f, 0.94f, kWhite},
};
// Each sock is a leg, a foot and a white band. The second sock comes wholly after the first,
// because its leg covers the tip of the first one's foot between 0.46 and 0.56.
constexpr Shape kSocks[] = {
    {Form::Rounded, 0.14f, 0.36f, 0.38f, 0.92f, kRed}, {Form::Rounded, 0.14f, 0.14f, 0.56f, 0.42f, kRed},
    {Form::Box, 0.14f, 0.78f, 0.38f, 0.86f, kWhite},   {Form::Rounded, 0.46f, 0.30f, 0.70f, 0.86f, kRed},
    {Form::Rounded, 0.46f, 0.08f, 0.88f, 0.36f, kRed}, {Form::Box, 0.46f, 0.72f, 0.70f, 0.80f, kWhite},
};
constexpr Shape kNails[] = {
    {Form::Box, 0.20f, 0.10f, 0.28f, 0.80f, kIron},
    {Form::Box, 0.46f, 0.10f, 0.54f, 0.80f, kIron},
    {Form::Box, 0.72f, 0.10f, 0.80f, 0.80f, kIron},
    {Form::Rounded, 0.12f, 0.76f, 0.36f, 0.88f, kIronDark},
    {Form::Rounded, 0.38f, 0.76f, 0.62f, 0.88f, kIronDark},
    {Form::Rounded, 0.64f, 0.76f, 0.88f, 0.88f, kIronDark},
};
constexpr Shape kPipe[] = {
    {Form::Box, 0.10f, 0.38f, 0.90f, 0.62f, kIron},
    {Form::Rounded, 0.04f, 0.30f, 0.18f, 0.70f, kIronDark},
    {Form::Rounded, 0.82f, 0.30f, 0.96f, 0.70f, kIronDark},
};
// The tiles leave 0.06 between them, from 0.47 to 0.53, through which whatever was drawn before
// shows.
constexpr Shape kTiles[] = {
    {Form::Rounded, 0.08f, 0.08f, 0.47f, 0.47f, kStone},
    {Form::Rounded, 0.53f, 0.08f, 0.92f, 0.47f, kStoneDark},
    {Form::Rounded, 0.08f, 0.53f, 0.47f, 0.92f, kStoneDark},
    {Form::Rounded, 0.53f, 0.53f, 0.92f, 0.92f, kStone},
};
constexpr Shape kIdol[] = {
    {Form::Rounded, 0.22f, 0.04f, 0.78f, 0.20f, kStoneDark},
    {Form::Rounded, 0.30f, 0.18f, 0.70f, 0.62f, kStone},
    {Form::Ellipse, 0.32f, 0.54f, 0.68f, 0.92f, kStone},
    {Form::Ellipse, 0.40f, 0.70f, 0.47f, 0.78f, kCharcoal},
    {Form::Ellipse, 0.53f, 0.70f, 0.60f, 0.78f, kCharcoal},
};
constexpr Shape kLog[] = {
    {Form::Rounded, 0.06f, 0.30f, 0.80f, 0.70f, kBark},
    {Form::Ellipse, 0.64f, 0.28f, 0.94f, 0.72f, kWoodLight},
    {Form::Ellipse, 0.74f, 0.42f, 0.84f, 0.58f, kWood},
};
// The three shade discs share their centres with the three wool discs and are 0.04 larger in
// radius, leaving a rim. Each shade disc must precede each wool disc, or one ball's rim would cut
// across its neighbour.
constexpr Shape kWoolBall[] = {
    {Form::Ellipse, 0.06f, 0.14f, 0.58f, 0.66f, kWoolShade},
    {Form::Ellipse, 0.42f, 0.14f, 0.94f, 0.66f, kWoolShade},
    {Form::Ellipse, 0.24f, 0.40f, 0.76f, 0.92f, kWoolShade},
    {Form::Ellipse, 0.10f, 0.18f, 0.54f, 0.62f, kWool},
    {Form::Ellipse, 0.46f, 0.18f, 0.90f, 0.62f, kWool},
    {Form::Ellipse, 0.28f, 0.44f, 0.72f, 0.88f, kWool},
};
constexpr Shape kBox[] = {
    {Form::Rounded, 0.10f, 0.10f, 0.90f, 0.84f, kCardboard},
    {Form::Box, 0.44f, 0.10f, 0.56f, 0.84f, kTape},
};
// Three discs with one centre: the middle one shows only as a darker ring between radius 0.18 and
// 0.24.
constexpr Shape kCoin[] = {
    {Form::Ellipse, 0.08f, 0.08f, 0.92f, 0.92f, kGold},
    {Form::Ellipse, 0.26f, 0.26f, 0.74f, 0.74f, kGoldDark},
    {Form::Ellipse, 0.32f, 0.32f, 0.68f, 0.68f, kGold},
};
constexpr Shape kTree[] = {
    {Form::Box, 0.43f, 0.06f, 0.57f, 0.42f, kBark},
    {Form::Ellipse, 0.16f, 0.30f, 0.84f, 0.94f, kLeaf},
    {Form::Ellipse, 0.30f, 0.56f, 0.56f, 0.82f, kLeafLight},
};
// The legs go first so that the body hides their upper ends, and the head goes last, over the
// body's edge.
constexpr Shape kSheep[] = {
    {Form::Box, 0.24f, 0.08f, 0.32f, 0.40f, kSheepFace},
    {Form::Box, 0.58f, 0.08f, 0.66f, 0.40f, kSheepFace},
    {Form::Ellipse, 0.06f, 0.26f, 0.78f, 0.80f, kWoolShade},
    {Form::Ellipse, 0.09f, 0.29f, 0.75f, 0.77f, kWool},
    {Form::Ellipse, 0.66f, 0.46f, 0.94f, 0.78f, kSheepFace},
};
constexpr Shape kOreRock[] = {
    {Form::Ellipse, 0.06f, 0.08f, 0.94f, 0.80f, kStoneDark},
    {Form::Ellipse, 0.24f, 0.40f, 0.44f, 0.60f, kOre},
    {Form::Ellipse, 0.54f, 0.22f, 0.76f, 0.44f, kOre},
    {Form::Ellipse, 0.58f, 0.52f, 0.72f, 0.66f, kIron},
};
// The lighter slab overlaps the darker one from 0.52 to 0.66, so it reads as the lit top of a
// single block.
constexpr Shape kStoneBlock[] = {
    {Form::Rounded, 0.10f, 0.12f, 0.90f, 0.66f, kStoneDark},
    {Form::Rounded, 0.10f, 0.52f, 0.90f, 0.80f, kStone},
};
constexpr Shape kShop[] = {
    {Form::Box, 0.12f, 0.08f, 0.88f, 0.58f, kWoodLight}, {Form::Box, 0.38f, 0.08f, 0.62f, 0.40f, kWoodDark},
    {Form::Rounded, 0.06f, 0.56f, 0.94f, 0.82f, kRed},   {Form::Box, 0.28f, 0.56f, 0.42f, 0.82f, kWhite},
    {Form::Box, 0.58f, 0.56f, 0.72f, 0.82f, kWhite},
};
// The backdrop fills the whole unit square and so must come first. The badge is last and covers
// the lower right part of the figure. This portrait and the next three share one figure and differ
// only in backdrop and badge, so a change to the figure belongs in all four.
constexpr Shape kLumberjack[] = {
    {Form::Ellipse, 0.00f, 0.00f, 1.00f, 1.00f, kMeadow},
    {Form::Rounded, 0.24f, 0.10f, 0.76f, 0.42f, kOrange},
    {Form::Ellipse, 0.30f, 0.34f, 0.70f, 0.78f, kSkin},
    {Form::Ellipse, 0.40f, 0.52f, 0.46f, 0.60f, kCharcoal},
    {Form::Ellipse, 0.54f, 0.52f, 0.60f, 0.60f, kCharcoal},
    {Form::Rounded, 0.28f, 0.68f, 0.72f, 0.86f, kYellow},
    {Form::Badge, 0.56f, 0.0f, 1.0f, 0.44f, 0, "log"},
};
constexpr Shape kShepherd[] = {
    {Form::Ellipse, 0.00f, 0.00f, 1.00f, 1.00f, kPaleStraw},
    {Form::Rounded, 0.24f, 0.10f, 0.76f, 0.42f, kOrange},
    {Form::Ellipse, 0.30f, 0.34f, 0.70f, 0.78f, kSkin},
    {Form::Ellipse, 0.40f, 0.52f, 0.46f, 0.60f, kCharcoal},
    {Form::Ellipse, 0.54f, 0.52f, 0.60f, 0.60f, kCharcoal},
    {Form::Rounded, 0.28f, 0.68f, 0.72f, 0.86f, kYellow},
    {Form::Badge, 0.56f, 0.0f, 1.0f, 0.44f, 0, "wool"},
};
constexpr Shape kMiner[] = {
    {Form::Ellipse, 0.00f, 0.00f, 1.00f, 1.00f, kPaleOre},
    {Form::Rounded, 0.24f, 0.10f, 0.76f, 0.42f, kOrange},
    {Form::Ellipse, 0.30f, 0.34f, 0.70f, 0.78f, kSkin},
    {Form::Ellipse, 0.40f, 0.52f, 0.46f, 0.60f, kCharcoal},
    {Form::Ellipse, 0.54f, 0.52f, 0.60f, 0.60f, kCharcoal},
    {Form::Rounded, 0.28f, 0.68f, 0.72f, 0.86f, kYellow},
    {Form::Badge, 0.56f, 0.0f, 1.0f, 0.44f, 0, "ore"},
};
constexpr Shape kMason[] = {
    {Form::Ellipse, 0.00f, 0.00f, 1.00f, 1.00f, kPaleStone},
    {Form::Rounded, 0.24f, 0.10f, 0.76f, 0.42f, kOrange},
    {Form::Ellipse, 0.30f, 0.34f, 0.70f, 0.78f, kSkin},
    {Form::Ellipse, 0.40f, 0.52f, 0.46f, 0.60f, kCharcoal},
    {Form::Ellipse, 0.54f, 0.52f, 0.60f, 0.60f, kCharcoal},
    {Form::Rounded, 0.28f, 0.68f, 0.72f, 0.86f, kYellow},
    {Form::Badge, 0.56f, 0.0f, 1.0f, 0.44f, 0, "stone"},
};
// Has a figure of its own: the hair comes before the white band, which covers its upper part from
// 0.74 up.
constexpr Shape kCashier[] = {
    {Form::Ellipse, 0.00f, 0.00f, 1.00f, 1.00f, kPalePurple},
    {Form::Rounded, 0.24f, 0.10f, 0.76f, 0.42f, kPurple},
    {Form::Ellipse, 0.30f, 0.34f, 0.70f, 0.78f, kSkin},
    {Form::Rounded, 0.30f, 0.64f, 0.70f, 0.80f, kHair},
    {Form::Ellipse, 0.40f, 0.52f, 0.46f, 0.60f, kCharcoal},
    {Form::Ellipse, 0.54f, 0.52f, 0.60f, 0.60f, kCharcoal},
    {Form::Rounded, 0.30f, 0.74f, 0.70f, 0.86f, kWhite},
    {Form::Badge, 0.56f, 0.0f, 1.0f, 0.44f, 0, "coin"},
};

// Several names share a picture: the goods' wish names and their kinds' names alike.
constexpr std::array kPictures{
    Picture{"chair", kChair},
    Picture{"furniture_chair", kChair},
    Picture{"table", kTable},
    Picture{"furniture_table", kTable},
    Picture{"tshirt", kTShirt},
    Picture{"cloth_tshirt", kTShirt},
    Picture{"socks", kSocks},
    Picture{"cloth_socks", kSocks},
    Picture{"nails", kNails},
    Picture{"metal_nails", kNails},
    Picture{"pipe", kPipe},
    Picture{"metal_pipe", kPipe},
    Picture{"tiles", kTiles},
    Picture{"stone_tiles", kTiles},
    Picture{"idol", kIdol},
    Picture{"stone_idol", kIdol},
    Picture{"log", kLog},
    Picture{"tree_log", kLog},
    Picture{"wool", kWoolBall},
    Picture{"box", kBox},
    Picture{"coin", kCoin},
    Picture{"tree", kTree},
    Picture{"sheep", kSheep},
    Picture{"ore", kOreRock},
    Picture{"stone", kStoneBlock},
    Picture{"shop", kShop},
    Picture{"lumberjack", kLumberjack},
    Picture{"shepherd", kShepherd},
    Picture{"miner", kMiner},
    Picture{"mason", kMason},
    Picture{"cashier", kCashier},
};

// Compares whole names, case included, and takes the first match, so a duplicate further down the
// table would be unreachable. Names are given without the sprite prefix; badges use it directly in
// that form.
const Picture* find(std::string_view name) {
  for (const Picture& picture : kPictures)
    if (picture.name == name) return &picture;
  return nullptr;
}

engine::Color colorOf(std::uint32_t rgb, engine::Color tint) {
  // Shifts one byte down and maps 0..255 to 0..1: for 0xffc93c the channels are 255, 201 and 60,
  // or 1.0, about 0.79 and about 0.24.
  const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xffu) / 255.0f; };
  // The tint multiplies the colours, so white leaves them as they are, while alpha is the tint's
  // alone and fades the shapes together.
  return {channel(16) * tint.r, channel(8) * tint.g, channel(0) * tint.b, tint.a};
}

// The largest square centred in `box`: pictures keep their proportions in any rectangle.
engine::Rect squareIn(const engine::Rect& box) {
  const engine::Vec2 size = box.size();
  // A box from (0, 0) to (100, 60) gives a side of 60 and the square from (20, 0) to (80, 60).
  const float side = std::min(size.x, size.y);
  const engine::Vec2 half(side * 0.5f);
  return {box.center() - half, box.center() + half};
}

// Calls itself for a badge's inner picture. The pictures named by badges have no badge of their
// own, which ends the recursion after one level; a chain of badges leading back to itself would
// not end.
void appendPicture(const Picture& picture, const engine::Rect& box, engine::Color tint,
                   std::vector<InterfaceImage>& out) {
  const engine::Rect square = squareIn(box);
  const float side = square.size().x;
  for (const Shape& shape : picture.shapes) {
    // Both axes are scaled by the same side: on a square of side 100, a shape from 0.08 to 0.92
    // covers pixels 8 to 92 from the square's lower left corner.
    const engine::Rect area{square.min + engine::Vec2(shape.x0, shape.y0) * side,
                            square.min + engine::Vec2(shape.x1, shape.y1) * side};
    InterfaceImage image;
    // Both rectangles are equal and radialFill keeps its default of 1, so each shape is drawn
    // whole.
    image.full = image.shown = area;
    image.color = shape.form == Form::Badge ? colorOf(kWhite, tint) : colorOf(shape.rgb, tint);
    image.round = shape.form == Form::Ellipse || shape.form == Form::Badge;
    // Below the half that would give round ends: a shape of 88 by 16 pixels gets a radius of 4.8.
    if (shape.form == Form::Rounded) image.cornerRadius = std::min(area.size().x, area.size().y) * 0.3f;
    // The disc must be in the list before the inner picture is added, or it would hide it.
    out.push_back(image);
    if (shape.form != Form::Badge) continue;
    // A badge name missing from the table leaves just the white disc.
    if (const Picture* inner = find(shape.badge)) {
      // A disc 44 pixels across gets an inset of 7.04, leaving a square of 29.92. Its corners lie
      // about 21.2 from the centre, inside the radius of 22, so the inner picture stays within the
      // disc.
      const engine::Vec2 inset = area.size() * 0.16f;
      appendPicture(*inner, engine::Rect{area.min + inset, area.max - inset}, tint, out);
    }
  }
}

// Returns an empty view both for a sprite without the prefix and for the bare prefix, so callers
// need one test for either. The result points into `sprite` and lives no longer than its
// characters.
std::string_view nameOf(std::string_view sprite) {
  return sprite.starts_with(InterfaceIcons::kPrefix) ? sprite.substr(InterfaceIcons::kPrefix.size())
                                                     : std::string_view{};
}

}  // namespace

// Looks at the name alone; append can still refuse the same sprite when its box has no area.
bool InterfaceIcons::isIcon(std::string_view sprite) {
  const std::string_view name = nameOf(sprite);
  return !name.empty() && find(name) != nullptr;
}

bool InterfaceIcons::append(std::string_view sprite, const engine::Rect& box, engine::Color tint,
                            std::vector<InterfaceImage>& out) {
  const std::string_view name = nameOf(sprite);
  const Picture* picture = name.empty() ? nullptr : find(name);
  // Checked before anything is added, so on false `out` is untouched and the caller can fall back
  // to a plain image. On true the shapes are added after whatever `out` already held.
  if (!picture || box.size().x <= 0 || box.size().y <= 0) return false;
  appendPicture(*picture, box, tint, out);
  return true;
}

}  // namespace render
