/*
 * Holds sxisalpha to exactly 1 for 'a', not just nonzero.
 */
#include "input/charclass.h"

#include <gtest/gtest.h>

using namespace scrutext;

TEST(CharClass, Placeholder) { EXPECT_EQ(sxisalpha('a'), 1); }
