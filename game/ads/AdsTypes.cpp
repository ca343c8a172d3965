/*
 * Describes the advert components to the type registry, so that data can create them by name, set
 * their fields and bind their operations. Each type is looked up first and registered only when
 * the registry lacks it, which makes a repeated call harmless to tables already there. The strings
 * are the names data has to use, and they repeat the members' spelling letter for letter; the
 * compiler checks the member pointers but not the strings, so a renamed member needs its string
 * and the data considered together.
 */
#include "game/ads/AdsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/TextureCodec.h"
#include "game/ads/AdShower.h"
#include "game/ads/BannerHandler.h"
#include "game/ads/DummyBanner.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/FreeTrialPanel.h"
#include "game/ads/MasterAdRewardPanel.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/NativeAdHandler.h"
#include "game/ads/NativeIconHandler.h"
#include "game/ads/OpenAppHandle.h"
#include "game/ads/RewardPopup.h"
#include "game/ads/RewardType.h"
#include "game/ads/RewardVideoHandler.h"
#include "game/ads/SampleWebView.h"
#include "game/ads/ScutiManager.h"
#include "game/ads/ScutiPanel.h"
#include "game/ads/StorefrontPage.h"

namespace game {

void RegisterAdsTypes(fr::TypeRegistry& reg) {
  // Enums are looked up by typeid, components by template argument. The pairs give the text for
  // each value, so a new enumerator has no name in data until it gets a pair here.
  if (!reg.FindEnum(typeid(RewardType)))
    reg.RegisterEnum<RewardType>("RewardType", {{"Time", RewardType::Time}, {"Coins", RewardType::Coins}});

  // The lookup guards the whole chain: if the type is already known, not one field or operation
  // below is added. A new entry therefore takes effect only when this call is the one that
  // registers the type.
  if (!reg.Find<SampleWebView>())
    reg.Register<SampleWebView>("SampleWebView")
        .Field("Url", &SampleWebView::Url)
        .Field("LeftMargin", &SampleWebView::LeftMargin)
        .Field("TopMargin", &SampleWebView::TopMargin)
        .Field("RightMargin", &SampleWebView::RightMargin)
        .Field("BottomMargin", &SampleWebView::BottomMargin)
        .Field("ViewPanel", &SampleWebView::ViewPanel)
        .Op("CustomLoad", &SampleWebView::CustomLoad)
        .Op("DestroyView", &SampleWebView::DestroyView);

  // The operation names include "OnCurencyExchanged" exactly as the method spells it; a binding
  // with any other spelling does not match this entry.
  if (!reg.Find<ScutiManager>())
    reg.Register<ScutiManager>("ScutiManager")
        .Field("GUid", &ScutiManager::GUid)
        .Op("OnStoreReady", &ScutiManager::OnStoreReady)
        .Op("OnScutiExit", &ScutiManager::OnScutiExit)
        .Op("OnCurencyExchanged", &ScutiManager::OnCurencyExchanged);

  // The text references and the coin numbers sit in one table, so data can give the numbers
  // starting values as well as wire up the labels.
  if (!reg.Find<ScutiPanel>())
    reg.Register<ScutiPanel>("ScutiPanel")
        .Field("GameCoinsText", &ScutiPanel::GameCoinsText)
        .Field("ScutiCoinsText", &ScutiPanel::ScutiCoinsText)
        .Field("RemainingGameCoinsText", &ScutiPanel::RemainingGameCoinsText)
        .Field("CoinsIncrementValue", &ScutiPanel::CoinsIncrementValue)
        .Field("CoinsCounter", &ScutiPanel::CoinsCounter)
        .Field("RemainingCoins", &ScutiPanel::RemainingCoins)
        .Op("BtnIncrement", &ScutiPanel::BtnIncrement)
        .Op("BtnDecrement", &ScutiPanel::BtnDecrement)
        .Op("BtnConvert", &ScutiPanel::BtnConvert);

  // These buttons are BtnMore, BtnLess and BtnExchange where ScutiPanel has BtnIncrement,
  // BtnDecrement and BtnConvert, so a binding moved from one component to the other must change
  // its operation name too.
  if (!reg.Find<StorefrontPage>())
    reg.Register<StorefrontPage>("StorefrontPage")
        .Field("Page", &StorefrontPage::Page)
        .Field("AmountText", &StorefrontPage::AmountText)
        .Field("StatusText", &StorefrontPage::StatusText)
        .Field("Step", &StorefrontPage::Step)
        .Field("Amount", &StorefrontPage::Amount)
        .Field("MaxAmount", &StorefrontPage::MaxAmount)
        .Op("BtnMore", &StorefrontPage::BtnMore)
        .Op("BtnLess", &StorefrontPage::BtnLess)
        .Op("BtnExchange", &StorefrontPage::BtnExchange)
        .Op("BtnClose", &StorefrontPage::BtnClose);

  // The advert unit ids are fields, so they come from data and not from this code. The method
  // initialize is also called directly by CreatePersistentObjects with the saved consent, true
  // only when the stored number is 1; renaming the string here would leave that call working and
  // affect only bindings by name. The field "_log" and the operation "Log" are separate entries.
  if (!reg.Find<MaxAdsManagerWrapper>())
    reg.Register<MaxAdsManagerWrapper>("MaxAdsManagerWrapper")
        .Field("SdkKey", &MaxAdsManagerWrapper::SdkKey)
        .Field("InterID", &MaxAdsManagerWrapper::InterID)
        .Field("RewardedID", &MaxAdsManagerWrapper::RewardedID)
        .Field("BannerID", &MaxAdsManagerWrapper::BannerID)
        .Field("RectBannerID", &MaxAdsManagerWrapper::RectBannerID)
        .Field("AppOpenID", &MaxAdsManagerWrapper::AppOpenID)
        .Field("TestDevices", &MaxAdsManagerWrapper::TestDevices)
        .Field("_log", &MaxAdsManagerWrapper::_log)
        .Field("InterEvent", &MaxAdsManagerWrapper::InterEvent)
        .Field("isRewarded", &MaxAdsManagerWrapper::isRewarded)
        .Field("InitSucceded", &MaxAdsManagerWrapper::InitSucceded)
        .Field("AdShown", &MaxAdsManagerWrapper::AdShown)
        .Op("initialize", &MaxAdsManagerWrapper::initialize)
        .Op("ShowInterstitial", &MaxAdsManagerWrapper::ShowInterstitial)
        .Op("IsRewardedVideoAvailable", &MaxAdsManagerWrapper::IsRewardedVideoAvailable)
        .Op("HideBanner", &MaxAdsManagerWrapper::HideBanner)
        .Op("HideRectBanner", &MaxAdsManagerWrapper::HideRectBanner)
        .Op("ShowAppOpen", &MaxAdsManagerWrapper::ShowAppOpen)
        .Op("isDealayCompleteForInterAds", &MaxAdsManagerWrapper::isDealayCompleteForInterAds)
        .Op("isDealayCompleteForAds", &MaxAdsManagerWrapper::isDealayCompleteForAds)
        .Op("setTimeForInterAds", &MaxAdsManagerWrapper::setTimeForInterAds)
        .Op("setTime1ForAds", &MaxAdsManagerWrapper::setTime1ForAds)
        .Op("Log", &MaxAdsManagerWrapper::Log);

  // The banner and interstitial methods are reached in two ways: AdShower calls them in C++
  // through the static Instance, and data binds them by these names. A change to one of their
  // signatures touches both. Instance itself is not in the table, so data cannot set it.
  if (!reg.Find<MasterAdsWrapper>())
    reg.Register<MasterAdsWrapper>("MasterAdsWrapper")
        .Field("NoRewardedNotifierPanel", &MasterAdsWrapper::NoRewardedNotifierPanel)
        .Field("BannerBar", &MasterAdsWrapper::BannerBar)
        .Op("ShowInterstitial", &MasterAdsWrapper::ShowInterstitial)
        .Op("ShowBanner", &MasterAdsWrapper::ShowBanner)
        .Op("HideBanner", &MasterAdsWrapper::HideBanner)
        .Op("ShowRectBanner", &MasterAdsWrapper::ShowRectBanner)
        .Op("HideRectBanner", &MasterAdsWrapper::HideRectBanner)
        .Op("ShowRewardedInterStitialHandler", &MasterAdsWrapper::ShowRewardedInterStitialHandler)
        .Op("ShowAppOpen", &MasterAdsWrapper::ShowAppOpen)
        .Op("FirebaseLogEvent", &MasterAdsWrapper::FirebaseLogEvent)
        .Op("ShowPanel", &MasterAdsWrapper::ShowPanel)
        .Op("HidePanel", &MasterAdsWrapper::HidePanel);

  if (!reg.Find<MasterAdRewardPanel>())
    reg.Register<MasterAdRewardPanel>("MasterAdRewardPanel")
        .Field("NoThanksButton", &MasterAdRewardPanel::NoThanksButton)
        .Field("Timer", &MasterAdRewardPanel::Timer)
        .Field("i", &MasterAdRewardPanel::i)
        .Op("GetReward", &MasterAdRewardPanel::GetReward)
        .Op("NoThanks", &MasterAdRewardPanel::NoThanks);

  // Here "RewardType" names the member of this component; the enum of the same name is registered
  // separately at the top, and the two entries do not replace each other.
  if (!reg.Find<RewardVideoHandler>())
    reg.Register<RewardVideoHandler>("RewardVideoHandler")
        .Field("RewardType", &RewardVideoHandler::RewardType)
        .Field("RewardCoins", &RewardVideoHandler::RewardCoins)
        .Op("PlayRewardedVideo", &RewardVideoHandler::PlayRewardedVideo);

  // GetFreeTrial is the single operation; the images, textures, material and index are plain
  // fields for data to fill in.
  if (!reg.Find<FreeTrialPanel>())
    reg.Register<FreeTrialPanel>("FreeTrialPanel")
        .Field("TruckImage", &FreeTrialPanel::TruckImage)
        .Field("TruckSprites", &FreeTrialPanel::TruckSprites)
        .Field("TruckIndex", &FreeTrialPanel::TruckIndex)
        .Field("RoboTruckMaterial", &FreeTrialPanel::RoboTruckMaterial)
        .Field("TruckTextures", &FreeTrialPanel::TruckTextures)
        .Op("GetFreeTrial", &FreeTrialPanel::GetFreeTrial);

  // All four flags default to false, so a panel whose data sets none of them requests no advert.
  // With only ShowRectBanner set, the panel asks for the rectangle banner after the delay and
  // hides it on closing. The delay is a compile-time constant and has no field, so data cannot
  // change it. The flag is spelled "ShowIntestitial", unlike the facade's operation
  // "ShowInterstitial". There are no operations, because enabling and disabling the component
  // drives it.
  if (!reg.Find<AdShower>())
    reg.Register<AdShower>("AdShower")
        .Field("ShowBanner", &AdShower::ShowBanner)
        .Field("ShowRectBanner", &AdShower::ShowRectBanner)
        .Field("ShowIntestitial", &AdShower::ShowIntestitial)
        .Field("HideBanner", &AdShower::HideBanner);

  if (!reg.Find<RewardPopup>())
    reg.Register<RewardPopup>("RewardPopup")
        .Field("PopupPanel", &RewardPopup::PopupPanel)
        .Field("Description", &RewardPopup::Description)
        .Op("ShowPopup", &RewardPopup::ShowPopup)
        .Op("HidePopup", &RewardPopup::HidePopup)
        .Op("PerformSecondaryAction", &RewardPopup::PerformSecondaryAction);

  // Has no fields: data can place the component and bind LogEvent, but has nothing to set on it.
  if (!reg.Find<FireBaseInitialization>())
    reg.Register<FireBaseInitialization>("FireBaseInitialization")
        .Op("LogEvent", &FireBaseInitialization::LogEvent);

  // The name alone is enough for a type that exposes nothing to data. A field added to one of
  // these classes stays out of reach of data until it gets a Field entry here.
  if (!reg.Find<BannerHandler>()) reg.Register<BannerHandler>("BannerHandler");
  if (!reg.Find<DummyBanner>()) reg.Register<DummyBanner>("DummyBanner");
  if (!reg.Find<OpenAppHandle>()) reg.Register<OpenAppHandle>("OpenAppHandle").Op("AdHandle", &OpenAppHandle::AdHandle);
  if (!reg.Find<NativeIconHandler>())
    reg.Register<NativeIconHandler>("NativeIconHandler")
        .Field("NativeIcons", &NativeIconHandler::NativeIcons)
        .Op("EnableAdIcons", &NativeIconHandler::EnableAdIcons);
  // The reverse of FireBaseInitialization: fields but no operations, so data can fill in and refer
  // to its members but cannot call a method of it by name.
  if (!reg.Find<NativeAdHandler>())
    reg.Register<NativeAdHandler>("NativeAdHandler")
        .Field("NativeAdUnitId", &NativeAdHandler::NativeAdUnitId)
        .Field("AdIconTexture", &NativeAdHandler::AdIconTexture)
        .Field("AdHeadline", &NativeAdHandler::AdHeadline)
        .Field("AdDescription", &NativeAdHandler::AdDescription)
        .Field("AdLoaded", &NativeAdHandler::AdLoaded)
        .Field("AdLoading", &NativeAdHandler::AdLoading)
        .Field("AdFilled", &NativeAdHandler::AdFilled);
}

}  // namespace game
