/*
 * Pays the starter cash when the player walks into the box and sets off what follows: the next
 * shop pad, the flying notes and the tutorial step. The saved flag is the record of the payment,
 * read both when the box is enabled and on each entry.
 */
#include "game/sales/CashBoxTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/HapticKind.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/audio/AudioManager.h"
#include "game/sales/CurrencyController.h"
#include "game/startup/GameManager.h"

namespace Generic {

bool CashBoxTrigger::IsCollected() { return Playerprefs_wrapper::GetBool(kCollectedKey, false); }

void CashBoxTrigger::onEnable() {
  if (IsCollected()) gameObject().setActive(false);
}

void CashBoxTrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("mainCharacter") || IsCollected()) return;
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
  GameManager* manager = GameManager::Instance();
  if (manager && manager->shopUnlockController) manager->shopUnlockController->EnableNextUnlockObject();
  if (CurrencyController* wallet = CurrencyController::Instance())
    wallet->AddMoney(IdleCurrency(kStarterCash), {{kCollectedKey, Playerprefs_wrapper::boolToInt(true)}});
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySFX(AudioData::EAudio::SFX_cashCollection, engine::HapticKind::Success);
  // The notes are only for show: the whole amount was added above in one sum, so an empty entry in
  // the list changes nothing in the wallet.
  for (engine::Ref<CashMove>& note : cashList)
    if (note) note->CashMoveEnable();
  if (manager && manager->TutorialController) manager->TutorialController->OnCashBoxCollected();
}

void CashBoxTrigger::describe(engine::TypeDescriber<CashBoxTrigger>& d) {
  d.field("cashList", &CashBoxTrigger::cashList);
}

WOOLWOOD_COMPONENT(CashBoxTrigger)

}  // namespace Generic
