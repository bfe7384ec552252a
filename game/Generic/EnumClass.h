#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

// The enumerations shared by the whole main layer of the game.
//
// Values are fixed: several are saved as integers or written to animators' integer parameters
// (take them with enumValue()). Member names are fixed too, odd spellings included: the names of
// Room_name, Sub_Room_name, Holding_item and EmployeeType are parts of preference keys, and scene
// files name members as text. Renaming a member loses whatever was saved under it.
//
// They are scoped enumerations with a 32-bit signed base: several share member names (none, idle,
// walking_holding), and the scoping keeps EmployeeType::Worker apart from the Worker component.
namespace Generic {

// Holder of the shared enumerations; it has no state or behaviour of its own.
struct EnumClass {
  EnumClass() = delete;

  // What a character carries, a stack holds, a machine takes or gives, a shop section holds and a
  // customer wants. Every member other than none and Box is an ordinary item kind.
  enum class Holding_item : std::int32_t {
    none = 0,  // nothing carried; never displayed
    tree_log = 1,
    furniture_table = 2,
    furniture_chair = 3,
    weapon_Axe = 4,
    wool = 5,
    cloth_tshirt = 6,
    weapon_sheepShader = 7,
    wool_container = 8,
    cloth_socks = 9,
    metal_pipe = 10,
    stone_idol = 11,
    stone_tiles = 12,
    Box = 13,  // the packed purchase a customer carries away after paying
    weapon_metal = 14,
    weapon_stone = 15,
    metal_container = 16,
    stone_container = 17,
    metal_nails = 18,
    leavesPile = 19,
  };

  enum class Room_name : std::int32_t {
    treeArea = 0,
    sheepArea = 1,
    metalArea = 2,
    stoneArea = 3,
  };

  enum class Sub_Room_name : std::int32_t {
    Sub_tree_1 = 0,
    Sub_tree_2 = 1,
    Sub_sheep_1 = 2,
    Sub_sheep_2 = 3,
    Sub_metal_1 = 4,
    Sub_metal_2 = 5,
    Sub_Stone_1 = 6,
    Sub_Stone_2 = 7,
  };

  // State of a character's hands.
  enum class Player_stat : std::int32_t {
    normal = 0,   // hands empty
    holding = 1,  // carrying; animations switch to their carrying variants
  };

  // Values of the player character's animator integer "anim_val".
  enum class AnimationType_MainCharacter : std::int32_t {
    idle = 0,
    Walking = 1,
    idle_holding = 2,
    walking_holding = 3,
    cutting_tree = 4,
    sheep_Shreding = 5,
    rock_hit = 6,
  };

  // Values of a customer's animator integer "anim_val".
  enum class AnimationType_customer : std::int32_t {
    idle = 0,
    walking = 1,
    idle_holding = 2,
    walking_holding = 3,
  };

  // A customer's progress through a visit.
  enum class CustomerStatus : std::int32_t {
    WalkingInToStore = 0,  // from the spawn point to a point near the wanted goods
    WaitingForItem = 1,    // waiting for goods, or standing in the cash counter's queue
    ToCashCounter = 2,     // carrying the goods to the cash counter
    Exit = 3,              // leaving; removed on arrival
  };

  // Kind of a machine trigger volume.
  enum class TriggerType : std::int32_t {
    input = 0,   // raw items are handed to the machine
    output = 1,  // finished goods are taken out
  };

  // Animation of a sub-room's produce (tree, sheep, ore).
  enum class treeAmin_state : std::int32_t {
    Grow = 0,
    Shake = 1,
    Fall = 2,
    wool_grow = 3,
    wool_cut = 4,
    none = 5,  // leaves the produce's animator untouched
    metal_grow = 6,
  };

  // How a notification is shown.
  enum class notificationType : std::int32_t {
    speechBubble = 0,  // text in the player character's speech bubble
    onAir = 1,         // no bubble, only the alert sound
  };

  // Kind of hired staff; the member name is part of the staff count key.
  enum class EmployeeType : std::int32_t {
    Chashier = 0,
    Worker = 1,
  };

  enum class WorkerState : std::int32_t {
    none = 0,     // not yet assigned
    vacant = 1,   // free to take a new task
    working = 2,  // busy with a task
  };
};

// Short spellings for game code; EnumClass::Room_name and Room_name are the same type.
using Holding_item = EnumClass::Holding_item;
using Room_name = EnumClass::Room_name;
using Sub_Room_name = EnumClass::Sub_Room_name;
using Player_stat = EnumClass::Player_stat;
using AnimationType_MainCharacter = EnumClass::AnimationType_MainCharacter;
using AnimationType_customer = EnumClass::AnimationType_customer;
using CustomerStatus = EnumClass::CustomerStatus;
using TriggerType = EnumClass::TriggerType;
using treeAmin_state = EnumClass::treeAmin_state;
using notificationType = EnumClass::notificationType;
using EmployeeType = EnumClass::EmployeeType;
using WorkerState = EnumClass::WorkerState;

// Name conversions, so game code can write enumName(room) and enumFromName<Room_name>(text).
using engine::enumFromName;
using engine::enumFromNameOrThrow;
using engine::enumFromValue;
using engine::enumMembers;
using engine::enumName;
using engine::enumValue;

}  // namespace Generic

// The name tables. Each row spells its member by the member's own identifier (ENGINE_ENUM_ENTRY).
template <>
struct engine::EnumTraits<Generic::Holding_item> {
  using E = Generic::Holding_item;
  static constexpr std::string_view typeName = "Holding_item";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(none),
      ENGINE_ENUM_ENTRY(tree_log),
      ENGINE_ENUM_ENTRY(furniture_table),
      ENGINE_ENUM_ENTRY(furniture_chair),
      ENGINE_ENUM_ENTRY(weapon_Axe),
      ENGINE_ENUM_ENTRY(wool),
      ENGINE_ENUM_ENTRY(cloth_tshirt),
      ENGINE_ENUM_ENTRY(weapon_sheepShader),
      ENGINE_ENUM_ENTRY(wool_container),
      ENGINE_ENUM_ENTRY(cloth_socks),
      ENGINE_ENUM_ENTRY(metal_pipe),
      ENGINE_ENUM_ENTRY(stone_idol),
      ENGINE_ENUM_ENTRY(stone_tiles),
      ENGINE_ENUM_ENTRY(Box),
      ENGINE_ENUM_ENTRY(weapon_metal),
      ENGINE_ENUM_ENTRY(weapon_stone),
      ENGINE_ENUM_ENTRY(metal_container),
      ENGINE_ENUM_ENTRY(stone_container),
      ENGINE_ENUM_ENTRY(metal_nails),
      ENGINE_ENUM_ENTRY(leavesPile),
  };
};

template <>
struct engine::EnumTraits<Generic::Room_name> {
  using E = Generic::Room_name;
  static constexpr std::string_view typeName = "Room_name";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(treeArea),
      ENGINE_ENUM_ENTRY(sheepArea),
      ENGINE_ENUM_ENTRY(metalArea),
      ENGINE_ENUM_ENTRY(stoneArea),
  };
};

template <>
struct engine::EnumTraits<Generic::Sub_Room_name> {
  using E = Generic::Sub_Room_name;
  static constexpr std::string_view typeName = "Sub_Room_name";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(Sub_tree_1),  ENGINE_ENUM_ENTRY(Sub_tree_2),  ENGINE_ENUM_ENTRY(Sub_sheep_1),
      ENGINE_ENUM_ENTRY(Sub_sheep_2), ENGINE_ENUM_ENTRY(Sub_metal_1), ENGINE_ENUM_ENTRY(Sub_metal_2),
      ENGINE_ENUM_ENTRY(Sub_Stone_1), ENGINE_ENUM_ENTRY(Sub_Stone_2),
  };
};

template <>
struct engine::EnumTraits<Generic::Player_stat> {
  using E = Generic::Player_stat;
  static constexpr std::string_view typeName = "Player_stat";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(normal), ENGINE_ENUM_ENTRY(holding)};
};

template <>
struct engine::EnumTraits<Generic::AnimationType_MainCharacter> {
  using E = Generic::AnimationType_MainCharacter;
  static constexpr std::string_view typeName = "AnimationType_MainCharacter";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(idle),         ENGINE_ENUM_ENTRY(Walking),
      ENGINE_ENUM_ENTRY(idle_holding), ENGINE_ENUM_ENTRY(walking_holding),
      ENGINE_ENUM_ENTRY(cutting_tree), ENGINE_ENUM_ENTRY(sheep_Shreding),
      ENGINE_ENUM_ENTRY(rock_hit),
  };
};

template <>
struct engine::EnumTraits<Generic::AnimationType_customer> {
  using E = Generic::AnimationType_customer;
  static constexpr std::string_view typeName = "AnimationType_customer";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(idle),
      ENGINE_ENUM_ENTRY(walking),
      ENGINE_ENUM_ENTRY(idle_holding),
      ENGINE_ENUM_ENTRY(walking_holding),
  };
};

template <>
struct engine::EnumTraits<Generic::CustomerStatus> {
  using E = Generic::CustomerStatus;
  static constexpr std::string_view typeName = "CustomerStatus";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(WalkingInToStore),
      ENGINE_ENUM_ENTRY(WaitingForItem),
      ENGINE_ENUM_ENTRY(ToCashCounter),
      ENGINE_ENUM_ENTRY(Exit),
  };
};

template <>
struct engine::EnumTraits<Generic::TriggerType> {
  using E = Generic::TriggerType;
  static constexpr std::string_view typeName = "TriggerType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(input), ENGINE_ENUM_ENTRY(output)};
};

template <>
struct engine::EnumTraits<Generic::treeAmin_state> {
  using E = Generic::treeAmin_state;
  static constexpr std::string_view typeName = "treeAmin_state";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(Grow),       ENGINE_ENUM_ENTRY(Shake),    ENGINE_ENUM_ENTRY(Fall),
      ENGINE_ENUM_ENTRY(wool_grow),  ENGINE_ENUM_ENTRY(wool_cut), ENGINE_ENUM_ENTRY(none),
      ENGINE_ENUM_ENTRY(metal_grow),
  };
};

template <>
struct engine::EnumTraits<Generic::notificationType> {
  using E = Generic::notificationType;
  static constexpr std::string_view typeName = "notificationType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(speechBubble), ENGINE_ENUM_ENTRY(onAir)};
};

template <>
struct engine::EnumTraits<Generic::EmployeeType> {
  using E = Generic::EmployeeType;
  static constexpr std::string_view typeName = "EmployeeType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Chashier), ENGINE_ENUM_ENTRY(Worker)};
};

template <>
struct engine::EnumTraits<Generic::WorkerState> {
  using E = Generic::WorkerState;
  static constexpr std::string_view typeName = "WorkerState";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(none), ENGINE_ENUM_ENTRY(vacant),
                                      ENGINE_ENUM_ENTRY(working)};
};
