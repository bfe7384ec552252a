/*
 * Builds a small playable world in code: the constructor creates the objects, adds their
 * components and sets the references between them by hand. The other methods work on that same
 * world, adding items, boxes and workers, moving the player, advancing time and reading back the
 * sounds and haptics it recorded. The constructor runs no frame itself, so a test can finish its
 * setup before calling step or stepSeconds.
 */
#include "tests/game/support/GameSite.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/view/MeshLook.h"

namespace Generic::test {

namespace {
// The ids skip 5, so an entry's position is not its id: id 6 sits at index 5.
std::vector<NotificationDataClass> notificationTexts() {
  return {{0, "Need more money"},  {1, "Machine is full"}, {2, "Hands are full"},
          {3, "Can't carry more"}, {4, "Area is locked"},  {6, "Shop is locked"}};
}
}  // namespace

GameSite::GameSite() {
  // The fresh store must be current before the flag is written, or the flag would land in
  // whichever store was current before.
  engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
  // The site is played after the first-run introduction, which would otherwise hold the character.
  engine::PreferenceStore::current().setInt("initTutorial", 1);

  engine::GameObject& audioObject = world.createObject("Audio");
  soundTable = audioObject.addComponent<SoundData>();
  // Collecting and spending share the clip "coin", so sounds() cannot tell one from the other.
  soundTable->AudioDatas = {{AudioData::EAudio::SFX_notifiactionAlert, "pop"},
                            {AudioData::EAudio::SFX_cashCollection, "coin"},
                            {AudioData::EAudio::SFX_cashSpend, "coin"}};
  audio = audioObject.addComponent<AudioManager>();
  audio->m_AudioDataSO = soundTable;

  engine::GameObject& walletObject = world.createObject("Wallet");
  walletLabel = walletObject.addComponent<engine::UiText>();
  wallet = walletObject.addComponent<CurrencyController>();
  wallet->currencyText = walletLabel;
  wallet->UpdateCurrencyUI(wallet->Currency());

  playerObject = &world.createObject("Player");
  playerObject->setTag("mainCharacter");
  playerObject->addComponent<engine::CharacterMover>();
  engine::GameObject& anchorObject = world.createObject("StackAnchor", &playerObject->transform());
  anchorObject.transform().setLocalPosition({0, 1.2f, -0.4f});
  anchor = &anchorObject.transform();
  bubble = &world.createObject("SpeechBubble", &playerObject->transform());
  bubbleLabel = bubble->addComponent<engine::WorldLabel>();
  engine::GameObject& cash = world.createObject("CashPoint", &playerObject->transform());
  cash.transform().setLocalPosition({0, 1, 0});
  cashPoint = &cash.transform();

  auto* animator = playerObject->addComponent<engine::Animator>();
  animator->setController("Character");
  player = playerObject->addComponent<MainCharacterCotroller>();
  player->anim = animator;
  player->speechBubbleObject = bubble;
  player->text = bubbleLabel;
  player->currency_enterPos = cashPoint;
  // Called once speechBubbleObject is set, so that tests start with the bubble hidden.
  player->DisableSpeechBuble();
  stack = playerObject->addComponent<StackController>();
  stack->parentTrans = anchor;
  stack->y_value = kSlot;
  stack->maxLimit = 5;
  player->stackController = stack;

  // The manager comes last because it is handed the player and the notification handler built
  // before it.
  managerObject = &world.createObject("GameManager");
  notifications = managerObject->addComponent<NotificationHandler>();
  notifications->notifyList = notificationTexts();
  manager = managerObject->addComponent<GameManager>();
  manager->player_main = player;
  manager->notificationHandler = notifications;
}

// Each call appends an entry without looking for an earlier one, so asking twice for a kind lists
// it twice.
engine::GameObject& GameSite::addItemTemplate(Holding_item kind) {
  engine::GameObject& item = world.createTemplate(std::string("Item_") + std::string(enumName(kind)));
  item.addComponent<engine::MeshLook>();
  manager->holdingItemList.push_back({kind, &item});
  return item;
}

engine::GameObject& GameSite::addTriggerBox(const std::string& name, engine::Vec3 position,
                                            engine::Vec3 size) {
  engine::GameObject& object = world.createObject(name);
  object.transform().setPosition(position);
  auto* box = object.addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return object;
}

// The worker and its stack point at each other, and both links are set here. Unlike the player's
// stack, this one keeps its default parentTrans and y_value.
Worker& GameSite::addWorker(engine::Vec3 position, int maxLimit) {
  engine::GameObject& object = world.createObject("Worker");
  object.setTag("Worker");
  object.transform().setPosition(position);
  object.addComponent<engine::CharacterMover>();
  Worker& worker = *object.addComponent<Worker>();
  StackController& workerStack = *object.addComponent<StackController>();
  workerStack.maxLimit = maxLimit;
  workerStack.character = &worker;
  worker.stackController = &workerStack;
  worker.workerState = WorkerState::working;
  return worker;
}

void GameSite::step(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) world.step(frameSeconds);
}

void GameSite::stepSeconds(double seconds, double frameSeconds) {
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
  // extra frame. Time is rounded up to whole frames: 0.03 s at 1/60 runs two. frameSeconds must be
  // above zero for the loop to end.
  const double end = world.time().time() + seconds - 1e-9;
  while (world.time().time() < end) world.step(frameSeconds);
}

// Sets the transform directly rather than through the CharacterMover, so nothing solid on the way
// holds the player back.
void GameSite::placePlayer(engine::Vec3 position) { playerObject->transform().setPosition(position); }

// Returns a copy of the whole history and clears nothing, so a second call repeats the earlier
// clips.
std::vector<std::string> GameSite::sounds() {
  std::vector<std::string> clips;
  for (const auto& play : engine::AudioMixer::of(world).plays()) clips.push_back(play.clip);
  return clips;
}

std::vector<engine::HapticKind> GameSite::haptics() {
  std::vector<engine::HapticKind> kinds;
  for (const auto& record : engine::Haptics::of(world).records()) kinds.push_back(record.kind);
  return kinds;
}

}  // namespace Generic::test
