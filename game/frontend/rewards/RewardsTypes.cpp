/*
 * Describes the reward components to the type registry by name: fields as member pointers,
 * callable operations as method pointers, and one computed view. Each type has its own guarded
 * block, so the function can run again on the same registry without registering a type twice. The
 * names are plain strings the compiler does not compare with the members, so renaming a member
 * leaves its registered name unchanged until the string is edited too.
 */
#include "game/frontend/rewards/RewardsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/frontend/rewards/DailyRewardUI.h"
#include "game/frontend/rewards/DailyRewards.h"
#include "game/frontend/rewards/DailyRewardsInterface.h"
#include "game/frontend/rewards/TimeBasedReward.h"

namespace game {

void RegisterRewardsTypes(fr::TypeRegistry& reg) {
  // The guard covers one chained expression without braces. Further entries belong inside the
  // chain, before the semicolon; a separate statement after it would run even when the type is
  // already registered. RemainingTime is a view computed by a lambda that narrows the value to
  // float, so it is offered for reading rather than as a member pointer.
  if (!reg.Find<TimeBasedReward>())
    reg.Register<TimeBasedReward>("TimeBasedReward")
        .Field("Rewards", &TimeBasedReward::Rewards)
        .Field("TimerText", &TimeBasedReward::TimerText)
        .Field("DescriptionText", &TimeBasedReward::DescriptionText)
        .Field("RewardVideoButton", &TimeBasedReward::RewardVideoButton)
        .Field("ClaimRewardButton", &TimeBasedReward::ClaimRewardButton)
        .Field("RewardPanel", &TimeBasedReward::RewardPanel)
        .Field("BGPanel", &TimeBasedReward::BGPanel)
        .Field("GiftButton", &TimeBasedReward::GiftButton)
        .Field("Stopwatch", &TimeBasedReward::Stopwatch)
        .Field("RewardImg", &TimeBasedReward::RewardImg)
        .Field("TimerOn", &TimeBasedReward::TimerOn)
        .View("RemainingTime", [](const TimeBasedReward& t) { return static_cast<float>(t.RemainingTime); })
        .Op("BtnClaimReward", &TimeBasedReward::BtnClaimReward)
        .Op("BtnClaimRewardNow", &TimeBasedReward::BtnClaimRewardNow)
        .Op("EnableRewardPanel", &TimeBasedReward::EnableRewardPanel)
        .Op("HideRewardPanel", &TimeBasedReward::HideRewardPanel)
        .Op("DailyMissionTimer", &TimeBasedReward::DailyMissionTimer);

  // Reward is a plain struct, not a component, hence the separate lookup by typeid and
  // RegisterStruct. It comes ahead of DailyRewards, whose rewards are made of it.
  if (!reg.FindStruct(typeid(Reward)))
    reg.RegisterStruct<Reward>("Reward")
        .Field("unit", &Reward::unit)
        .Field("reward", &Reward::reward)
        .Field("sprite", &Reward::sprite);

  // Clock settings and run-time results such as isErrorConnect and isInitialized share this table
  // with the calendar's own fields. The times now and lastRewardTime are not listed, so they
  // cannot be reached by name through it.
  if (!reg.Find<DailyRewards>())
    reg.Register<DailyRewards>("DailyRewards")
        .Field("isSingleton", &DailyRewards::isSingleton)
        .Field("worldClockUrl", &DailyRewards::worldClockUrl)
        .Field("worldClockFMT", &DailyRewards::worldClockFMT)
        .Field("useWorldClockApi", &DailyRewards::useWorldClockApi)
        .Field("errorMessage", &DailyRewards::errorMessage)
        .Field("isErrorConnect", &DailyRewards::isErrorConnect)
        .Field("maxRetries", &DailyRewards::maxRetries)
        .Field("connectrionRetries", &DailyRewards::connectrionRetries)
        .Field("isInitialized", &DailyRewards::isInitialized)
        .Field("rewards", &DailyRewards::rewards)
        .Field("availableReward", &DailyRewards::availableReward)
        .Field("lastReward", &DailyRewards::lastReward)
        .Field("keepOpen", &DailyRewards::keepOpen)
        .Op("CheckRewards", &DailyRewards::CheckRewards)
        .Op("ClaimPrize", &DailyRewards::ClaimPrize)
        .Op("Reset", &DailyRewards::Reset);

  // For the cards of the panel, day is overwritten by BuildCards and state by UpdateUI, so values
  // set on the template do not last. The reward that BuildCards also assigns has no entry.
  if (!reg.Find<DailyRewardUI>())
    reg.Register<DailyRewardUI>("DailyRewardUI")
        .Field("showRewardName", &DailyRewardUI::showRewardName)
        .Field("textDay", &DailyRewardUI::textDay)
        .Field("textReward", &DailyRewardUI::textReward)
        .Field("imageRewardBackground", &DailyRewardUI::imageRewardBackground)
        .Field("imageReward", &DailyRewardUI::imageReward)
        .Field("ClaimSprite", &DailyRewardUI::ClaimSprite)
        .Field("UnclaimedSprite", &DailyRewardUI::UnclaimedSprite)
        .Field("LowerPart", &DailyRewardUI::LowerPart)
        .Field("Glow", &DailyRewardUI::Glow)
        .Field("day", &DailyRewardUI::day)
        .Field("state", &DailyRewardUI::state);

  // The card list dailyRewardsUI is left out because BuildCards fills it at run time. OnStart
  // already binds ClaimButtonEvent, DoubleRewardButtonEvent, CloseRewardMessage and ClosePanel to
  // their buttons; binding the same operation to the same button by name as well would run it
  // twice per click. OnClaimPrize is the one operation in this block that takes an argument, the
  // day.
  if (!reg.Find<DailyRewardsInterface>())
    reg.Register<DailyRewardsInterface>("DailyRewardsInterface")
        .Field("MainRewardsPanel", &DailyRewardsInterface::MainRewardsPanel)
        .Field("dailyRewardPrefab", &DailyRewardsInterface::dailyRewardPrefab)
        .Field("DailyRewardObjects", &DailyRewardsInterface::DailyRewardObjects)
        .Field("panelDebug", &DailyRewardsInterface::panelDebug)
        .Field("isDebug", &DailyRewardsInterface::isDebug)
        .Field("panelReward", &DailyRewardsInterface::panelReward)
        .Field("textReward", &DailyRewardsInterface::textReward)
        .Field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward)
        .Field("buttonClaim", &DailyRewardsInterface::buttonClaim)
        .Field("DoubleRewardButton", &DailyRewardsInterface::DoubleRewardButton)
        .Field("buttonClose", &DailyRewardsInterface::buttonClose)
        .Field("textTimeDue", &DailyRewardsInterface::textTimeDue)
        .Field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup)
        .Field("scrollRect", &DailyRewardsInterface::scrollRect)
        .Field("imageReward", &DailyRewardsInterface::imageReward)
        .Field("readyToClaim", &DailyRewardsInterface::readyToClaim)
        .Field("RewardMultiplier", &DailyRewardsInterface::RewardMultiplier)
        .Op("ClaimButtonEvent", &DailyRewardsInterface::ClaimButtonEvent)
        .Op("DoubleRewardButtonEvent", &DailyRewardsInterface::DoubleRewardButtonEvent)
        .Op("DoubleRewardEvent", &DailyRewardsInterface::DoubleRewardEvent)
        .Op("CloseRewardMessage", &DailyRewardsInterface::CloseRewardMessage)
        .Op("ClosePanel", &DailyRewardsInterface::ClosePanel)
        .Op("setcanvasfalse", &DailyRewardsInterface::setcanvasfalse)
        .Op("OnResetClick", &DailyRewardsInterface::OnResetClick)
        .Op("OnAdvanceDayClick", &DailyRewardsInterface::OnAdvanceDayClick)
        .Op("OnAdvanceHourClick", &DailyRewardsInterface::OnAdvanceHourClick)
        .Op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize);
}

}  // namespace game
