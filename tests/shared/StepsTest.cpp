#include "shared/Steps.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

struct OwnFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A step that fails ends alone: the caller learns of it and goes on, and a
// handler is told of that failure and of no other.
TEST(TryStep, AFailedStepEndsAloneAndTheCallerGoesOn) {
    int ran = 0;
    std::string told;
    EXPECT_TRUE(tryStep([&] { ++ran; }));
    EXPECT_FALSE(tryStep([&] {
        ++ran;
        throw std::runtime_error("first");
    }));
    EXPECT_FALSE(tryStep([] { throw std::runtime_error("second"); }, [&](const std::exception& e) { told = e.what(); }));
    EXPECT_TRUE(tryStep([&] { ++ran; }, [&] { told = "wrongly"; }));
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(told, "second");
}

// Only the kind of failure asked for is passed over; any other still ends
// the sequence, untouched by the handler.
TEST(TryStep, OnlyTheFailureAskedForIsPassedOver) {
    int told = 0;
    EXPECT_FALSE(tryStep<OwnFailure>([] { throw OwnFailure("own"); }, [&](const OwnFailure&) { ++told; }));
    EXPECT_THROW(tryStep<OwnFailure>([] { throw std::logic_error("other"); }, [&] { ++told; }), std::logic_error);
    EXPECT_EQ(told, 1);
}

} // namespace
