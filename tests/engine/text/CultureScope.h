#pragma once
// Tests switch the process culture; this puts the previous one back whatever the test did.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Culture.h"

namespace engine::test {

class CultureTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Culture::Current().Name(); }
    void TearDown() override { Culture::SetCurrent(previous); }

    static void Use(const std::string& name) { ASSERT_TRUE(Culture::SetCurrent(name)) << name; }

private:
    std::string previous;
};

} // namespace engine::test
