#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

using platform::RunTimeRandom;

// The draws from seed 4 that the grass tile and the ride base are made of,
// worked out by hand: seed := seed x 134775813 + 1 (mod 2^32), a draw below
// n is the upper 32 bits of seed x n.
TEST(RunTimeRandom, DrawsFromSeedFourFollowTheRunTimeGenerator)
{
    struct Draw {
        int n;
        int value;
        std::uint32_t seedAfter;
    };
    const Draw draws[] = {
        {100, 12, 539103253u},   {100, 35, 1503470698u}, {64, 14, 975724051u},
        {32, 15, 2078515808u},   {2147483647, 1863701999, 3727404001u},
        {1, 0, 1115840358u},     {7, 4, 2968286463u},
    };
    RunTimeRandom random;
    random.setSeed(4);
    for (const Draw& d : draws) {
        EXPECT_EQ(random.random(d.n), d.value) << d.n;
        EXPECT_EQ(random.seed(), d.seedAfter) << d.n;
    }
}

TEST(RunTimeRandom, ReseedingRepeatsTheSequence)
{
    RunTimeRandom a;
    RunTimeRandom b;
    a.setSeed(4);
    for (int i = 0; i < 1000; ++i)
        (void)a.random(20);
    a.setSeed(4);
    b.setSeed(4);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.random(20), b.random(20)) << i;
}
