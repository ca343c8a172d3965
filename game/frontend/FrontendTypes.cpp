/*
 * Describes the front-end components to the type registry: each gets a string name, with chosen
 * members as fields and chosen methods as ops. The strings are separate from the C++ identifiers,
 * so renaming a member in code leaves its registered name alone, while changing a string changes
 * the name that the registry knows. Every block first asks whether the type is present, which lets
 * the function run again on the same registry without registering a type twice. The blocks do not
 * call each other; two of them register a nested enum ahead of its component.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/TextureCodec.h"
#include "game/frontend/BundlesRetriever.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/CharacterSpawn.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/CurrencySeperate.h"
#include "game/frontend/DragRotate.h"
#include "game/frontend/DummySplashLoading.h"
#include "game/frontend/InstantiateBundle.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LevelStateHandler.h"
#include "game/frontend/LevelsLocksHandler.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LowMemory.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MemoryBasedObject.h"
#include "game/frontend/RateUsScript.h"
#include "game/frontend/ScreenDrag.h"
#include "game/frontend/ScreenLinks.h"
#include "game/frontend/ShowPlayerPrefValues.h"
#include "game/frontend/SplashScreen.h"
#include "game/frontend/settings/OpenSettingsScreen.h"
#include "game/frontend/settings/SettingsScreen.h"

namespace game {

void RegisterFrontendTypes(fr::TypeRegistry& reg) {
  // Find looks the type up by its C++ type, not by the string, so a SplashScreen registered
  // earlier keeps its own table and this whole chain is skipped. The chain is one statement: a
  // field or op added after its semicolon would no longer be covered by the if.
  if (!reg.Find<SplashScreen>())
    reg.Register<SplashScreen>("SplashScreen")
        .Field("TestAllLevels", &SplashScreen::TestAllLevels)
        .Field("TestAllModes", &SplashScreen::TestAllModes)
        .Field("UserConsentPanel", &SplashScreen::UserConsentPanel)
        .Field("SplashPanel", &SplashScreen::SplashPanel)
        .Op("Ok", &SplashScreen::Ok)
        .Op("No", &SplashScreen::No)
        .Op("PrivacyPolicy", &SplashScreen::PrivacyPolicy)
        .Op("FBEvent", &SplashScreen::FBEvent);

  // Index and RepeatRate can be given values here that the component has to cope with:
  // ShowLoadingTexts clamps Index into the list, so 7 with three texts shows the third, and
  // OnStart raises a RepeatRate of 0 to 0.001 s.
  if (!reg.Find<DummySplashLoading>())
    reg.Register<DummySplashLoading>("DummySplashLoading")
        .Field("LoadingText", &DummySplashLoading::LoadingText)
        .Field("RepeatRate", &DummySplashLoading::RepeatRate)
        .Field("Texts", &DummySplashLoading::Texts)
        .Field("Index", &DummySplashLoading::Index)
        .Op("ShowLoadingTexts", &DummySplashLoading::ShowLoadingTexts);

  // Fields only: the registry gets no op for this type, so nothing can call it by name through
  // this table.
  if (!reg.Find<Loading>())
    reg.Register<Loading>("Loading")
        .Field("LoadingText", &Loading::LoadingText)
        .Field("LoadingSlider", &Loading::LoadingSlider);

  if (!reg.Find<LowMemory>()) reg.Register<LowMemory>("LowMemory");

  if (!reg.Find<MemoryBasedObject>())
    reg.Register<MemoryBasedObject>("MemoryBasedObject")
        .Field("MinimumRAM", &MemoryBasedObject::MinimumRAM)
        .Field("ObjectsToHandle", &MemoryBasedObject::ObjectsToHandle)
        .Op("HandleMemory", &MemoryBasedObject::HandleMemory);

  // The strings repeat the method names letter for letter, including GiveDumnmySupplies and
  // OnCurencyExchanged, so whatever names these ops must use the same spelling.
  if (!reg.Find<MainMenu>())
    reg.Register<MainMenu>("MainMenu")
        .Field("NumberOfFreeCharacters", &MainMenu::NumberOfFreeCharacters)
        .Field("SuppliesPlayerPrefKeys", &MainMenu::SuppliesPlayerPrefKeys)
        .Field("AmountofFreeSupplies", &MainMenu::AmountofFreeSupplies)
        .Field("GUid", &MainMenu::GUid)
        .Op("Btn_Play", &MainMenu::Btn_Play)
        .Op("Btn_Me", &MainMenu::Btn_Me)
        .Op("Btn_Quit", &MainMenu::Btn_Quit)
        .Op("Btn_MoreFun", &MainMenu::Btn_MoreFun)
        .Op("Btn_PrivacyPolicy", &MainMenu::Btn_PrivacyPolicy)
        .Op("Btn_RateUs", &MainMenu::Btn_RateUs)
        .Op("OpenOVIQGame", &MainMenu::OpenOVIQGame)
        .Op("ShowPanel", &MainMenu::ShowPanel)
        .Op("HidePanel", &MainMenu::HidePanel)
        .Op("SetUserConsent", &MainMenu::SetUserConsent)
        .Op("OpenScene", &MainMenu::OpenScene)
        .Op("GiveDumnmySupplies", &MainMenu::GiveDumnmySupplies)
        .Op("OnCurencyExchanged", &MainMenu::OnCurencyExchanged)
        .Op("OnStoreReady", &MainMenu::OnStoreReady)
        .Op("OnScutiExit", &MainMenu::OnScutiExit)
        .Op("BtnOpenStore", &MainMenu::BtnOpenStore);

  // Only the per-object settings are listed. Instance is static and inFlight_ is private running
  // state, so neither can be filled in through this table; AnimateCoins is the op that starts a
  // payout.
  if (!reg.Find<CoinsEffect>())
    reg.Register<CoinsEffect>("CoinsEffect")
        .Field("CoinsLayer", &CoinsEffect::CoinsLayer)
        .Field("CoinTemplate", &CoinsEffect::CoinTemplate)
        .Field("CoinsDestination", &CoinsEffect::CoinsDestination)
        .Field("Reward", &CoinsEffect::Reward)
        .Op("AnimateCoins", &CoinsEffect::AnimateCoins);

  if (!reg.Find<ShowPlayerPrefValues>())
    reg.Register<ShowPlayerPrefValues>("ShowPlayerPrefValues")
        .Field("PlayerPrefKey", &ShowPlayerPrefValues::PlayerPrefKey)
        .Op("UpdateCoinsText", &ShowPlayerPrefValues::UpdateCoinsText);

  // inputString is the input and currencyEarned the result: BtnSeperate overwrites currencyEarned
  // when it finds an amount and leaves it as it was otherwise, so a value filled in through the
  // field lasts until the first successful read.
  if (!reg.Find<CurrencySeperate>())
    reg.Register<CurrencySeperate>("CurrencySeperate")
        .Field("inputString", &CurrencySeperate::inputString)
        .Field("currencyEarned", &CurrencySeperate::currencyEarned)
        .Field("StringText", &CurrencySeperate::StringText)
        .Field("CurrencyText", &CurrencySeperate::CurrencyText)
        .Op("BtnSeperate", &CurrencySeperate::BtnSeperate);

  // No fields: these three ops are all that this table tells the registry of the type.
  if (!reg.Find<ScreenLinks>())
    reg.Register<ScreenLinks>("ScreenLinks")
        .Op("OpenScene", &ScreenLinks::OpenScene)
        .Op("LoadDirectly", &ScreenLinks::LoadDirectly)
        .Op("PlayCareerLevel", &ScreenLinks::PlayCareerLevel);

  if (!reg.Find<SettingsScreen>())
    reg.Register<SettingsScreen>("SettingsScreen")
        .Op("Open", &SettingsScreen::Open)
        .Op("Close", &SettingsScreen::Close)
        .Op("ShowOptions", &SettingsScreen::ShowOptions)
        .Op("ShowControls", &SettingsScreen::ShowControls)
        .Op("ResetControls", &SettingsScreen::ResetControls);
  // The op name Open is used by SettingsScreen too; each is attached to its own type's chain, so
  // the two do not meet.
  if (!reg.Find<OpenSettingsScreen>()) reg.Register<OpenSettingsScreen>("OpenSettingsScreen").Op("Open", &OpenSettingsScreen::Open);
  if (!reg.Find<RateUsScript>())
    reg.Register<RateUsScript>("RateUsScript")
        .Field("rateUs", &RateUsScript::rateUs)
        .Field("star", &RateUsScript::star)
        .Op("FillStar", &RateUsScript::FillStar)
        .Op("CloseRateUs", &RateUsScript::CloseRateUs)
        .Op("NoThanks", &RateUsScript::NoThanks)
        .Op("RateUsNativePanel", &RateUsScript::RateUsNativePanel);
  // Several of these fields change the control flow. UseAssetBundle turns on the pack check for
  // modes other than 1, LevelsInScene limits the startable levels per mode and switches that limit
  // off when empty, and EnableLevelLoading decides whether a card choice goes on to start the
  // game. LevelsPanel refers to a LevelsLocksHandler, whose own registration comes further down.
  if (!reg.Find<LevelSelection>())
    reg.Register<LevelSelection>("LevelSelection")
        .Field("UseAssetBundle", &LevelSelection::UseAssetBundle)
        .Field("ModePanel", &LevelSelection::ModePanel)
        .Field("LevelSelectionPanel", &LevelSelection::LevelSelectionPanel)
        .Field("LevelLockPanel", &LevelSelection::LevelLockPanel)
        .Field("Mode2LockObject", &LevelSelection::Mode2LockObject)
        .Field("Mode3LockObject", &LevelSelection::Mode3LockObject)
        .Field("ModeLockText", &LevelSelection::ModeLockText)
        .Field("Mode2Button", &LevelSelection::Mode2Button)
        .Field("Mode3Button", &LevelSelection::Mode3Button)
        .Field("LevelsPanel", &LevelSelection::LevelsPanel)
        .Field("LetterPause", &LevelSelection::LetterPause)
        .Field("Mode2UnlockPoster", &LevelSelection::Mode2UnlockPoster)
        .Field("ModeTitle", &LevelSelection::ModeTitle)
        .Field("Content", &LevelSelection::Content)
        .Field("EnableLevelLoading", &LevelSelection::EnableLevelLoading)
        .Field("LevelsInScene", &LevelSelection::LevelsInScene)
        .Op("SelectMode", &LevelSelection::SelectMode)
        .Op("LoadSelectedMode", &LevelSelection::LoadSelectedMode)
        .Op("ResetLevelsContentPos", &LevelSelection::ResetLevelsContentPos)
        .Op("SelectLevel", &LevelSelection::SelectLevel)
        .Op("ShowLockDescription", &LevelSelection::ShowLockDescription)
        .Op("BackToMode", &LevelSelection::BackToMode)
        .Op("BtnBack", &LevelSelection::BtnBack)
        .Op("StartGame", &LevelSelection::StartGame)
        .Op("ShowLockedLevelPanel", &LevelSelection::ShowLockedLevelPanel)
        .Op("HideLockedLevelPanel", &LevelSelection::HideLockedLevelPanel)
        .Op("ShowPanel", &LevelSelection::ShowPanel)
        .Op("HidePanel", &LevelSelection::HidePanel)
        .Op("Btn_MoreFun", &LevelSelection::Btn_MoreFun)
        .Op("ModeLockHandler", &LevelSelection::ModeLockHandler)
        .Op("OpenPreSelectedMode", &LevelSelection::OpenPreSelectedMode)
        .Op("ScrollLevels", &LevelSelection::ScrollLevels);

  // LevelSelection reads LevelButtons, LevelsDescriptions and LevelsCards with the same zero-based
  // level index, so entry 3 of each list has to belong to level 4. ModeWiseLevelIcons is indexed
  // by the mode minus 1. The length of LevelsCards also caps the saved level that is restored.
  if (!reg.Find<LevelsLocksHandler>())
    reg.Register<LevelsLocksHandler>("LevelsLocksHandler")
        .Field("Locks", &LevelsLocksHandler::Locks)
        .Field("LevelButtons", &LevelsLocksHandler::LevelButtons)
        .Field("WatchVideoButtons", &LevelsLocksHandler::WatchVideoButtons)
        .Field("ModeWiseLevelIcons", &LevelsLocksHandler::ModeWiseLevelIcons)
        .Field("ModeWiseVideoIcons", &LevelsLocksHandler::ModeWiseVideoIcons)
        .Field("LevelsDescriptions", &LevelsLocksHandler::LevelsDescriptions)
        .Field("LevelsCards", &LevelsLocksHandler::LevelsCards)
        .Field("UnlockedLevels", &LevelsLocksHandler::UnlockedLevels)
        .Field("VideoLevelNumber", &LevelsLocksHandler::VideoLevelNumber)
        .Field("LevelToUnlock", &LevelsLocksHandler::LevelToUnlock)
        .Op("UnlockLevel", &LevelsLocksHandler::UnlockLevel)
        .Op("RewardedUnlockLevel", &LevelsLocksHandler::RewardedUnlockLevel);

  // The enum has no check of its own; it shares the guard of the component, so this block
  // registers both or neither.
  if (!reg.Find<LevelStateHandler>()) {
    // The table pairs each name with its enumerator, so a new enumerator needs an entry here
    // before the registry has a name for it.
    reg.RegisterEnum<LevelStateHandler::GameStateHandler>(
        "GameStateHandler", {{"LevelComplete", LevelStateHandler::GameStateHandler::LevelComplete},
                             {"LevelFail", LevelStateHandler::GameStateHandler::LevelFail}});
    reg.Register<LevelStateHandler>("LevelStateHandler").Field("ActionToPerform", &LevelStateHandler::ActionToPerform);
  }

  // DownloadReources is cast to a member pointer without parameters to pick that overload: the
  // address of an overloaded method has no single type, so Op could not deduce it from the bare
  // name. The other two ops need no cast.
  if (!reg.Find<BundlesRetriever>())
    reg.Register<BundlesRetriever>("BundlesRetriever")
        .Field("ErrorText", &BundlesRetriever::ErrorText)
        .Field("DownloadProgressText", &BundlesRetriever::DownloadProgressText)
        .Field("DownloadProgressBar", &BundlesRetriever::DownloadProgressBar)
        .Field("ErrorObject", &BundlesRetriever::ErrorObject)
        .Field("DownloadButton", &BundlesRetriever::DownloadButton)
        .Op("DownloadReources", static_cast<void (BundlesRetriever::*)()>(&BundlesRetriever::DownloadReources))
        .Op("ShowError", &BundlesRetriever::ShowError)
        .Op("ClosePanel", &BundlesRetriever::ClosePanel);

  if (!reg.Find<InstantiateBundle>()) {
    // Object decides what is created, since InstantiateBundle passes its numeric value to
    // GetAsset. Mode2Bundle is sent as 0 and RoboModeBundle as 1, so renumbering the enumerators
    // changes the asset asked for even if these names stay the same.
    reg.RegisterEnum<InstantiateBundle::BundleObject>(
        "BundleObject", {{"Mode2Bundle", InstantiateBundle::BundleObject::Mode2Bundle},
                         {"RoboModeBundle", InstantiateBundle::BundleObject::RoboModeBundle}});
    // Object is a setting and Model a result: Place stores the created object in it and leaves it
    // untouched when GetAsset returns null.
    reg.Register<InstantiateBundle>("InstantiateBundle")
        .Field("Object", &InstantiateBundle::Object)
        .Field("Model", &InstantiateBundle::Model);
  }

  // Strings such as btnNext and GetFreeCoins keep the mixed case of the methods. btnNext and
  // btnNextCharacter are separate ops, so a shortened name would reach another method.
  if (!reg.Find<CharacterSelection>())
    reg.Register<CharacterSelection>("CharacterSelection")
        .Field("LowCoinsPanel", &CharacterSelection::LowCoinsPanel)
        .Field("PurchaeCharacterPopUp", &CharacterSelection::PurchaeCharacterPopUp)
        .Field("BuyButton", &CharacterSelection::BuyButton)
        .Field("SelectButton", &CharacterSelection::SelectButton)
        .Field("FreeTrialButton", &CharacterSelection::FreeTrialButton)
        .Field("CharacterLockObject", &CharacterSelection::CharacterLockObject)
        .Field("PriceBox", &CharacterSelection::PriceBox)
        .Field("CoinsPriceText", &CharacterSelection::CoinsPriceText)
        .Field("RewardCoins", &CharacterSelection::RewardCoins)
        .Field("CharacterIndex", &CharacterSelection::CharacterIndex)
        .Field("ConfettiFX", &CharacterSelection::ConfettiFX)
        .Field("Timeline", &CharacterSelection::Timeline)
        .Field("CharacterModelsParent", &CharacterSelection::CharacterModelsParent)
        .Field("CharacterCoinsPrice", &CharacterSelection::CharacterCoinsPrice)
        .Field("PreviousCharacterButton", &CharacterSelection::PreviousCharacterButton)
        .Field("NextCharacterButton", &CharacterSelection::NextCharacterButton)
        .Field("NextCharacterIndicator", &CharacterSelection::NextCharacterIndicator)
        .Field("BuyButtonIndicator", &CharacterSelection::BuyButtonIndicator)
        .Field("BackButton", &CharacterSelection::BackButton)
        .Field("SettingsButton", &CharacterSelection::SettingsButton)
        .Field("RoboTruckMaterial", &CharacterSelection::RoboTruckMaterial)
        .Field("TruckTextures", &CharacterSelection::TruckTextures)
        .Op("btnNextCharacter", &CharacterSelection::btnNextCharacter)
        .Op("btnPreviousCharacter", &CharacterSelection::btnPreviousCharacter)
        .Op("btnShowCharacter", &CharacterSelection::btnShowCharacter)
        .Op("btnPurchaseCharacter", &CharacterSelection::btnPurchaseCharacter)
        .Op("btnSelectCharacter", &CharacterSelection::btnSelectCharacter)
        .Op("btnNext", &CharacterSelection::btnNext)
        .Op("btnBack", &CharacterSelection::btnBack)
        .Op("WatchRewardedVideo", &CharacterSelection::WatchRewardedVideo)
        .Op("GetFreeTrial", &CharacterSelection::GetFreeTrial)
        .Op("ShowPanel", &CharacterSelection::ShowPanel)
        .Op("HidePanel", &CharacterSelection::HidePanel)
        .Op("DisplayCharacters", &CharacterSelection::DisplayCharacters)
        .Op("ShowPurchaseTutorial", &CharacterSelection::ShowPurchaseTutorial)
        .Op("DisableTutorial", &CharacterSelection::DisableTutorial)
        .Op("GetFreeCoins", &CharacterSelection::GetFreeCoins)
        .Op("TrialReward", &CharacterSelection::TrialReward);

  // Unlike DragRotate, this type has its axis and its target as fields, so both can be set per
  // object; DragRotate turns about its own up vector and looks up its target at each move.
  if (!reg.Find<ScreenDrag>())
    reg.Register<ScreenDrag>("ScreenDrag")
        .Field("RotationAxis", &ScreenDrag::RotationAxis)
        .Field("rotationSpeed", &ScreenDrag::rotationSpeed)
        .Field("ObjectToRotate", &ScreenDrag::ObjectToRotate)
        .Field("CurrentDragPosition", &ScreenDrag::CurrentDragPosition)
        .Field("LastDragPosition", &ScreenDrag::LastDragPosition)
        .Field("DragDirection", &ScreenDrag::DragDirection)
        .Op("ResetObject", &ScreenDrag::ResetObject);

  // The three drag members are declared in DragListener, so these pointers have the type of a
  // DragListener member although they are written through DragRotate, and Field has to accept a
  // base-class member. There are no ops because the drag surface's notifications drive the
  // component.
  if (!reg.Find<DragRotate>())
    reg.Register<DragRotate>("DragRotate")
        .Field("rotationSpeed", &DragRotate::rotationSpeed)
        .Field("CurrentDragPosition", &DragRotate::CurrentDragPosition)
        .Field("LastDragPosition", &DragRotate::LastDragPosition)
        .Field("DragDirection", &DragRotate::DragDirection);

  if (!reg.Find<CharacterSpawn>())
    reg.Register<CharacterSpawn>("CharacterSpawn")
        .Field("UseSportsCar", &CharacterSpawn::UseSportsCar)
        .Field("target", &CharacterSpawn::target)
        .Field("lineR", &CharacterSpawn::lineR)
        .Field("heightOffset", &CharacterSpawn::heightOffset)
        .Field("line_renderer_length", &CharacterSpawn::line_renderer_length)
        .Op("ShowNavigation", &CharacterSpawn::ShowNavigation)
        .Op("HideNavigation", &CharacterSpawn::HideNavigation);
}

}  // namespace game
