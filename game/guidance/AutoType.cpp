#include "game/guidance/AutoType.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"

namespace game {
namespace {

// Bytes of the UTF-8 character that starts at `lead` (1 for a stray continuation byte).
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void Show(const fr::Ref<fr::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

double AutoType::RealTime() const { return world().time().realtimeSinceStartup; }

double AutoType::ReadingLeft() const {
  if (!isActiveAndEnabled()) return 0.0;
  const double pause = std::max(0.0f, LetterPause);
  const double perLetter = std::max(pause, kReadingSecondsPerLetter);
  if (typingStarted_ < 0.0) {
    // Waiting for the first letter: all of it is still to come.
    int letters = 0;
    for (size_t i = 0; i < Message.size(); i += CharacterLength(static_cast<unsigned char>(Message[i]))) ++letters;
    return letters > 0 ? 0.25 + perLetter * letters : 0.0;
  }
  double left = typingStarted_ + kReadingSecondsPerLetter * letters_ - RealTime();
  if (!Message.empty()) left = std::max(left, typingStarted_ + pause * letters_ - RealTime());
  return std::max(0.0, left);
}

double AutoType::ReadingLeftIn(fr::World& world) {
  double left = 0.0;
  for (fr::GameObject* o : world.AllObjects(false))
    if (o->activeInHierarchy())
      for (AutoType* t : o->GetComponents<AutoType>()) left = std::max(left, t->ReadingLeft());
  return left;
}

void AutoType::OnEnable() { StartSequence(TypeText()); }

void AutoType::OnDisable() {
  StopAllSequences();
  typingStarted_ = -1.0;
  if (Message.empty() || !TextComponent) return;
  TextComponent->SetText(Message);
  Message.clear();
}

fr::Sequence AutoType::TypeText() {
  Show(StartButton, false);
  if (!TextComponent) {
    fr::Log::Error("AutoType TextComponent Not Assigned on " + gameObject().name + "!!!");
    Show(StartButton, true);
    co_return;
  }
  Message = TextComponent->text();
  TextComponent->SetText("");
  co_await fr::Wait(0.25);
  const std::string message = Message;
  // Letter n is due n × LetterPause seconds after the first, so the frames the waits round up to
  // do not add up over a long text; a slow frame types every letter that fell due in it.
  const double start = RealTime();
  const double pause = std::max(0.0f, LetterPause);
  typingStarted_ = start;
  letters_ = 0;
  for (size_t i = 0; i < message.size(); i += CharacterLength(static_cast<unsigned char>(message[i]))) ++letters_;
  int typed = 0;
  for (size_t i = 0; i < message.size();) {
    std::string letters;
    do {
      const size_t length = std::min(CharacterLength(static_cast<unsigned char>(message[i])), message.size() - i);
      letters += message.substr(i, length);
      i += length;
      ++typed;
    } while (i < message.size() && start + typed * pause <= RealTime());
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayInstructionSound();
    if (TextComponent) TextComponent->SetText(TextComponent->text() + letters);
    co_await fr::WaitRealtime(std::max(0.0, start + typed * pause - RealTime()));
  }
  Message.clear();
  Show(StartButton, true);
}

}  // namespace game
