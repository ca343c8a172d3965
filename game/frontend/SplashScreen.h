#pragma once
// The controller of the splash scene: records the first-run date, asks for advertising consent
// once (the answer is saved and later starts use it without asking), starts the advert mediation
// with that answer and runs the start-up sequence that hands over to "Loading" 15 s of game time
// after the answer (2 s: progression analytics, 10 s more: app-open advert, 3 s more: next scene).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class SplashScreen : public fr::Component {
 public:
  // Start-up opens ten levels in every mode.
  bool TestAllLevels = false;
  // Start-up opens modes 2 and 3.
  bool TestAllModes = false;
  // The consent panel (buttons Ok, No, privacy policy); shown only while no answer is saved.
  fr::Ref<fr::GameObject> UserConsentPanel;
  // The splash picture shown while the start-up sequence runs.
  fr::Ref<fr::GameObject> SplashPanel;

  // Records "D0AdDate" when absent, applies the test switches, keeps the screen awake, then
  // either shows the consent panel (no valid saved answer) or goes on with the saved answer.
  void OnStart() override;

  // Consent given: saved as 1, mediation initialised with true, "PrivacyPolicyAccepted" 3 s later.
  void Ok();
  // Consent refused: saved as 0, mediation initialised with false.
  void No();
  // Opens the privacy-policy page through the checked link opener.
  void PrivacyPolicy();
  // Sends the analytics event "PrivacyPolicyAccepted".
  void FBEvent();

  // The answer is known: consent panel hidden, splash shown, mediation initialised with `agree`
  // and LoadGame started; only the first call of a run has an effect.
  void BeginWithConsent(bool agree);
  // True once LoadGame has been started.
  bool loadStarted() const { return loadStarted_; }

 private:
  fr::Sequence LoadGame();
  void Answer(bool agree);
  bool loadStarted_ = false;
};

}  // namespace game
