#pragma once
// Every sentence and label the pictures show, in the three languages.
#include "lang.hpp"

namespace artgen::txt {

extern const Words kGuide;
extern const Words kFirstQuery, kFirstYes, kFirstNo;
extern const Words kLastQuery, kLastYes, kLastNo;
extern const Words kRetryQuery, kRetryYes, kRetryNo;
extern const Words kTwoTaps;
extern const Words kReview, kReviewYes, kReviewNo, kReviewNever;
extern const Words kPromoTitle, kPromoBody, kPromoTap;
extern const Words kRewardTitle, kRewardBody, kRewardYes, kRewardNo, kRewardIcon;
extern const Words kEndingPer;
extern const Words kPrivacy;
extern const Words kBack, kChangeBook, kBookRound, kBookTall, kBookRare;
extern const Words kNow, kFinal, kComplete, kTurnSuffix, kProfile, kHowToMeet;
extern const Words kNo, kClass, kHeight, kWeight, kMetres, kKilos;

}  // namespace artgen::txt
