#pragma once

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneLoader.h"

namespace Generic::test {

// A save of a player who has bought everything in the game scene: every room, sub-room and shelf
// open, every staff purchase made, the first-run introduction and the tutorial behind them. The keys
// are read from the scene's own records, so the save follows the scene; they are written into
// `save`. False, with `error` set, when the scene cannot be read or lacks its manager's records.
// The scene is read on a scratch store; the process-wide store is a fresh in-memory one afterwards.
bool writeFullSiteSave(engine::SceneLoader& loader, engine::PreferenceStore& save, std::string& error);

}  // namespace Generic::test
