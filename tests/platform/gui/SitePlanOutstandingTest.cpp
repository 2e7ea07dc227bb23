// Which answers of the site-plan program are taken: only while a request of their kind waits,
// only from the window that request went to, and one per request.
#include <gtest/gtest.h>

#include "platform/gui/X11SitePlanLink.h"

namespace {

constexpr platform::SitePlanMessages kMessages{1, 2, 3, 4};  // get angle, angle ready, get point, point ready

TEST(SitePlanOutstanding, AnAnswerIsTakenOnceFromTheWindowAskedWhileItsKindWaits) {
  platform::SitePlanOutstanding waiting(kMessages);
  EXPECT_FALSE(waiting.Answered(2, 0x40));  // nothing asked
  waiting.Asked(1, 0x40);
  EXPECT_TRUE(waiting.Waiting(1));
  EXPECT_FALSE(waiting.Waiting(3));
  EXPECT_FALSE(waiting.Answered(4, 0x40));  // a point, while an angle waits
  EXPECT_FALSE(waiting.Answered(2, 0x41));  // another window
  EXPECT_FALSE(waiting.Answered(2, 0));
  EXPECT_TRUE(waiting.Answered(2, 0x40));
  EXPECT_FALSE(waiting.Answered(2, 0x40));  // the request is over
  EXPECT_FALSE(waiting.Waiting(1));
  // Both kinds at once, each from its window; a second request of a kind replaces the first.
  waiting.Asked(1, 0x40);
  waiting.Asked(3, 0x40);
  waiting.Asked(3, 0x50);
  EXPECT_FALSE(waiting.Answered(4, 0x40));
  EXPECT_TRUE(waiting.Answered(4, 0x50));
  EXPECT_TRUE(waiting.Answered(2, 0x40));
}

}  // namespace
