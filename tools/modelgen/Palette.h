/*
 * Holds named colours as compile-time constants, each written as a 0xRRGGBB number and turned by
 * `hex` into the float vector that a material recipe takes. Being inline, they can be included
 * from many sources and still be one object each.
 */
#pragma once

#include <glm/vec4.hpp>

// The game's colours, as written down in docs/palette.md: warm, bright and few, so that every kind
// of thing keeps one family of colours wherever it shows.
namespace modelgen::palette {

// Masks out one byte per channel and divides it by 255, with no gamma curve: 0x86c35a gives 134,
// 195 and 90, or about 0.525, 0.765 and 0.353. Bits above the lowest 24 are ignored and alpha is
// always 1, so a see-through colour cannot be written this way.
constexpr glm::vec4 hex(unsigned rgb) {
  return glm::vec4(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                   static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                   1.0f);
}

// Nature
inline constexpr glm::vec4 kGrass = hex(0x86c35a);
inline constexpr glm::vec4 kGrassDark = hex(0x6fae48);
inline constexpr glm::vec4 kPath = hex(0xe8d2a0);
inline constexpr glm::vec4 kSoil = hex(0x9a6b43);
inline constexpr glm::vec4 kStraw = hex(0xecd27a);
inline constexpr glm::vec4 kLeaf = hex(0x58b04a);
// The dark and light variants are lower and higher than kLeaf in all three channels, so they read
// as shades of one green.
inline constexpr glm::vec4 kLeafDark = hex(0x3f8f3a);
inline constexpr glm::vec4 kLeafLight = hex(0x8fd160);
inline constexpr glm::vec4 kBark = hex(0x7b4f2e);
// Wood
inline constexpr glm::vec4 kWoodLight = hex(0xe0a96d);
inline constexpr glm::vec4 kWood = hex(0xc07f4a);
inline constexpr glm::vec4 kWoodDark = hex(0x8a5530);
// Wool and cloth
inline constexpr glm::vec4 kWool = hex(0xf7f3ea);
inline constexpr glm::vec4 kSheepFace = hex(0x3b3433);
inline constexpr glm::vec4 kShornSkin = hex(0xe8c9c0);
// Stone and metal
inline constexpr glm::vec4 kStone = hex(0xb3aba0);
inline constexpr glm::vec4 kStoneDark = hex(0x857d74);
inline constexpr glm::vec4 kOre = hex(0x6b7c8f);
inline constexpr glm::vec4 kIron = hex(0x9aa6b2);
inline constexpr glm::vec4 kIronDark = hex(0x5d6670);
// Only the colour; the glow is set separately, by a material's `emissive` share.
inline constexpr glm::vec4 kFire = hex(0xff8a2a);
// Money and packing
inline constexpr glm::vec4 kGold = hex(0xffc93c);
inline constexpr glm::vec4 kCash = hex(0x5cb85c);
inline constexpr glm::vec4 kCashLight = hex(0xa8e0a0);
inline constexpr glm::vec4 kCardboard = hex(0xd6a868);
inline constexpr glm::vec4 kTape = hex(0xb8864a);
// Accents (clothes, goods, signs)
inline constexpr glm::vec4 kRed = hex(0xe0533d);
inline constexpr glm::vec4 kOrange = hex(0xf39a2e);
inline constexpr glm::vec4 kYellow = hex(0xf7d046);
inline constexpr glm::vec4 kTeal = hex(0x2fb3a6);
inline constexpr glm::vec4 kBlue = hex(0x3d7fd1);
inline constexpr glm::vec4 kNavy = hex(0x34466b);
inline constexpr glm::vec4 kPurple = hex(0x8e63c9);
inline constexpr glm::vec4 kPink = hex(0xef7fa8);
// Slightly below full white and strongest in red, which keeps it warm.
inline constexpr glm::vec4 kWhite = hex(0xfbf8f2);
inline constexpr glm::vec4 kCharcoal = hex(0x33302e);
// People
inline constexpr glm::vec4 kSkin = hex(0xf4c99b);
inline constexpr glm::vec4 kHairBrown = hex(0x5a3a22);

}  // namespace modelgen::palette
