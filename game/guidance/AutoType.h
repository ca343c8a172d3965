#pragma once
// AutoType: types the text of a text element out again, letter by letter, each time its object
// becomes active. The start button is hidden while it types; the 0.25 s start delay is game time,
// the pauses between letters are real time (typing goes on while the time scale is 0).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

class AutoType : public fr::Component {
 public:
  // Seconds of real time between letters.
  float LetterPause = 0.2f;
  // Shown when typing has finished (optional).
  fr::Ref<fr::GameObject> StartButton;
  // The text element; its text as designed is the message typed out.
  fr::Ref<fr::Text> TextComponent;
  // The message being typed; empty once typing has finished.
  std::string Message;

  // A typed line stays readable for at least this long per letter from its first letter; an
  // intro does not end before the lines typed in it have been up that long.
  static constexpr double kReadingSecondsPerLetter = 0.06;

  // Starts TypeText.
  void OnEnable() override;
  // Typing cut short (the object hidden mid-way) puts the whole message back into the text
  // element, so the next activation types all of it again.
  void OnDisable() override;
  // Hides StartButton, takes the text as Message and clears the text; after 0.25 s of game time
  // appends one character (a whole UTF-8 sequence) at a time with the instruction sound, letter
  // n due n × LetterPause seconds of real time after the first (a frame longer than the pause
  // appends every letter due in it); then clears Message and shows StartButton.
  fr::Sequence TypeText();

  // Real seconds this line still needs on screen (typing left, then reading time); 0 when it is
  // not shown or has been up long enough.
  double ReadingLeft() const;
  // The longest ReadingLeft of the active typed lines of the world.
  static double ReadingLeftIn(fr::World& world);

 private:
  double typingStarted_ = -1.0;
  int letters_ = 0;

  // Seconds of real time since the world started.
  double RealTime() const;
};

}  // namespace game
