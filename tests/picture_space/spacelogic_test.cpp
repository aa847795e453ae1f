#include "picture_space/spacelogic.h"
#include <gtest/gtest.h>
TEST(SpaceLogic, Placeholder) { EXPECT_EQ(picture_space::pageOf(16), 2); }
