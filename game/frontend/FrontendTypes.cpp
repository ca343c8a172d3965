#include "game/frontend/FrontendTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/CurrencySeperate.h"
#include "game/frontend/DummySplashLoading.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LowMemory.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MemoryBasedObject.h"
#include "game/frontend/RateUsScript.h"
#include "game/frontend/ScreenLinks.h"
#include "game/frontend/ShowPlayerPrefValues.h"
#include "game/frontend/SplashScreen.h"

namespace game {

void RegisterFrontendTypes(fr::TypeRegistry& reg) {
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

  if (!reg.Find<DummySplashLoading>())
    reg.Register<DummySplashLoading>("DummySplashLoading")
        .Field("LoadingText", &DummySplashLoading::LoadingText)
        .Field("RepeatRate", &DummySplashLoading::RepeatRate)
        .Field("Texts", &DummySplashLoading::Texts)
        .Field("Index", &DummySplashLoading::Index)
        .Op("ShowLoadingTexts", &DummySplashLoading::ShowLoadingTexts);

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
        .Op("OnScutiExit", &MainMenu::OnScutiExit);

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

  if (!reg.Find<CurrencySeperate>())
    reg.Register<CurrencySeperate>("CurrencySeperate")
        .Field("inputString", &CurrencySeperate::inputString)
        .Field("currencyEarned", &CurrencySeperate::currencyEarned)
        .Field("StringText", &CurrencySeperate::StringText)
        .Field("CurrencyText", &CurrencySeperate::CurrencyText)
        .Op("BtnSeperate", &CurrencySeperate::BtnSeperate);

  if (!reg.Find<ScreenLinks>())
    reg.Register<ScreenLinks>("ScreenLinks")
        .Op("OpenScene", &ScreenLinks::OpenScene)
        .Op("LoadDirectly", &ScreenLinks::LoadDirectly)
        .Op("PlayCareerLevel", &ScreenLinks::PlayCareerLevel);

  if (!reg.Find<RateUsScript>())
    reg.Register<RateUsScript>("RateUsScript")
        .Field("rateUs", &RateUsScript::rateUs)
        .Field("star", &RateUsScript::star)
        .Op("FillStar", &RateUsScript::FillStar)
        .Op("CloseRateUs", &RateUsScript::CloseRateUs)
        .Op("NoThanks", &RateUsScript::NoThanks)
        .Op("RateUsNativePanel", &RateUsScript::RateUsNativePanel);
}

}  // namespace game
