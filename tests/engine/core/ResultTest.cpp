// A Result carries either what was read or why the input is bad, and never lets the caller read a
// value that is not there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Result.h"

using namespace engine;

namespace {

// Digits follow each other in the character set, so '7' - '0' gives 7. Value and failure both
// convert to the return type.
Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') return Fail(std::string("not a digit: '") + c + "'");
    return c - '0';
}

Result<void> CheckEven(int n) {
    // Comparing with zero also catches negative odd numbers, whose remainder is -1.
    if (n % 2 != 0) return Fail("odd");
    return {};
}

TEST(Result, CarriesTheValueOrTheReason) {
    Result<int> good = ParseDigit('7');
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 7);
    EXPECT_EQ(good.Error(), "");
    EXPECT_EQ(good.ValueOr(-1), 7);

    Result<int> bad = ParseDigit('x');
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.Error(), "not a digit: 'x'");
    EXPECT_EQ(bad.ValueOr(-1), -1);

    EXPECT_TRUE(CheckEven(4));
    EXPECT_EQ(CheckEven(3).Error(), "odd");
    // An empty error text therefore doesn't prove success; Ok() has to be asked.
    EXPECT_FALSE(Result<void>(Fail("")).Ok()) << "a failure without words is still a failure";
}

TEST(Result, MovesValuesThatCannotBeCopied) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    // The result has to be moved first, so that Value() can hand over the pointer instead of
    // copying it.
    std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, ReadingTheValueOfAFailureStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Result<std::string> bad = Fail("missing key \"Name\"");
    // The message repeats the reason of the failure, so the cause is seen where the value was
    // misused.
    EXPECT_DEATH((void)bad->size(), "read the value of a failed Result: missing key \"Name\"");
}

} // namespace
