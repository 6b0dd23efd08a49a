/*
 * Names the possible outcomes of a request for a rewarded ad.
 */
#pragma once

enum class RewardAdStatus {
  NoInternet,
  ShowVideoReward,
  ShowInterstitialReward,
  NoVideoNoInterstitialReward
};
