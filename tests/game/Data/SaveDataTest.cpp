/*
 * Pins down the text form of a SaveData record from both sides: what SaveDataToText writes and
 * what SaveDataFromText accepts. One test compares the complete text of a default record, others
 * write a record, read it back and compare, and two tables feed hand-written texts to the reader.
 * The tables mark the line between tolerated and refused input: absent, null and unknown entries
 * still give a record, while a value of the wrong type or out of range gives none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/Data/SaveData.h"

namespace {

// Sets values in every top-level part of the record, so a part that is dropped on writing or
// reading makes the round trip unequal.
SaveData Populated() {
    SaveData s;
    s.Player.Position = {2.5f, -0.05f, 0.0f};
    s.Player.InteractingFurnitureName = "Desk";
    s.Player.ArrivedFurnitureNames = {"Lamp", "Window_1"};
    s.PayApp.WalletId = "abc9é@wloo";
    s.PayApp.GrandTotal = 1234.56f;
    s.PayApp.IsWalletLinked = true;
    s.Stats = {120, 5000, 7, 0.1f};
    s.Monetization.AdRpm = 1.0f;
    s.Monetization.LastTotals = {1, 2, 3, 4};
    // Quotes, a newline and a non-ASCII letter in one text: the first two must be escaped in JSON,
    // and the letter must come back with the same bytes.
    s.Profile = {"Näme \"quoted\"\n", "April 3, 2026"};
    // At this size neighbouring doubles are 128 apart, so 639000000000000001 kept as a double
    // would come back as 639000000000000000.
    s.PostButtons = {{0, 639000000000000001}, {7, 0}};
    s.ShopPurchases = {{"Decor", 3, true, 2}};
    s.HasSeenTutorial = true;
    s.VideoSession.IsActive = true;
    s.VideoSession.StartTimeUtcTicks = 638700000000000123;
    // Rounds to the smallest positive float. A writer with a fixed number of decimals would turn
    // it into 0 and the comparison would fail.
    s.VideoSession.ElapsedTime = 1e-45f;
    s.CreditedTransactions = {"GPA.1-2", "T9"};
    s.ClaimedRewards = {"InboxMessage_Claimed"};
    s.DailyRewardClaim = {3, 639000000000000000};
    return s;
}

TEST(SaveRecord, FreshRecordTextIsCompactInDeclarationOrder) {
    // The comparison is on the whole text, so adding, renaming or reordering a field fails here.
    // The numbers matter too: -0.648 has to appear in its short form, not with the extra digits
    // the float gains when widened to double, and a zero float is written as 0.0.
    const std::string text = SaveDataToText(SaveData{});
    EXPECT_EQ(
        text,
        R"({"Player":{"Position":{"x":0.0,"y":0.0,"z":0.0},"CameraPosition":{"x":-0.648,"y":0.0,"z":-10.0},"Money":0,)"
        R"("InteractingFurnitureName":"","ArrivedFurnitureNames":[]},"PayApp":{"WalletId":"","GrandTotal":0.0,)"
        R"("IsWalletLinked":false},"Stats":{"TotalSubs":0,"TotalViews":0,"TotalVideos":0,"TotalEarnings":0.0},)"
        R"("Monetization":{"TotalAffiliateClicks":0,"AffiliateRate":0.0,"AffiliateLinksEarnings":0.0,"AdsWatched":0,)"
        R"("AdRpm":0.0,"AdRevenueEarnings":0.0,"MerchandiseItemsSold":0,"MerchandiseProfitPerItem":0.0,)"
        R"("MerchandiseEarnings":0.0,"SponsorshipDealsCompleted":0,"SponsorshipAvgPayout":0.0,"SponsorshipsEarnings":0.0,)"
        R"("CurrentVideoEarningMultiplier":0.0,"PostsThisDeal":0,"PaidOutEarnings":0.0,"LastTotals":[0,0,0,0]},)"
        R"("Profile":{"Name":"","JoinedDate":""},"PostButtons":[],"ShopPurchases":[],"HasSeenTutorial":false,)"
        R"("VideoSession":{"IsActive":false,"ConfigIndex":0,"StartTimeUtcTicks":0,"StartingTotalSubs":0,)"
        R"("ElapsedTime":0.0,"DisplayedViews":0,"DisplayedSubs":0,"LiveAffiliateClicks":0,"LiveAdsWatched":0,)"
        R"("LiveMerchItemsSold":0,"PrevLiveViewers":0,"LastViewCount":0,"CommittedAffiliateClicks":0,)"
        R"("CommittedAdsWatched":0,"CommittedMerchItemsSold":0},"CreditedTransactions":[],"ClaimedRewards":[],)"
        R"("DailyRewardClaim":{"DayIdx":-1,"LastTicks":0}})");
    // The defaults that are not zero, such as DayIdx -1 and the camera at z -10, must survive the
    // reading as well.
    auto back = SaveDataFromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SaveData{});
}

TEST(SaveRecord, PopulatedRecordRoundTripsExactly) {
    const SaveData s = Populated();
    auto back = SaveDataFromText(SaveDataToText(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(SaveRecord, TickCountsNeverPassThroughADouble) {
    // 2^53 + 1 is the first whole number a double cannot hold: it would return as
    // 9007199254740992. The maximum would round up to 2^63, which no longer fits the type.
    for (std::int64_t ticks : {std::int64_t{0}, std::int64_t{1}, std::int64_t{640000000000000001},
                               (std::int64_t{1} << 53) + 1, std::numeric_limits<std::int64_t>::max()}) {
        SaveData s;
        // The same count goes into a list entry and into a plain member, so both ways of reading a
        // 64-bit number are covered.
        s.PostButtons = {{1, ticks}};
        s.VideoSession.StartTimeUtcTicks = ticks;
        auto back = SaveDataFromText(SaveDataToText(s));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PostButtons.at(0).CooldownEndTimeTicks, ticks);
        EXPECT_EQ(back->VideoSession.StartTimeUtcTicks, ticks);
    }
}

TEST(SaveRecord, ToleratedShapes) {
    struct Case {
        const char* text;
        std::function<bool(const SaveData&)> holds;
    };
    const Case cases[] = {
        {R"({"HasSeenTutorial":true})",
         [](const SaveData& s) {
             // Absent keys leave their defaults. The claim is compared with a default object
             // because its DayIdx starts at -1, not 0.
             return s.HasSeenTutorial && !s.VideoSession.IsActive && s.PostButtons.empty() &&
                    s.CreditedTransactions.empty() && s.ClaimedRewards.empty() &&
                    s.DailyRewardClaim == DailyRewardClaimData{};
         }},
        {R"({"Monetization":{"LastTotals":[]}})",
         [](const SaveData& s) { return s.Monetization.LastTotals.empty(); }},
        {R"({"Monetization":{"LastTotals":[1,2,3]}})",
         [](const SaveData& s) {
             // A list takes the length found in the text: the four default zeros are replaced, not
             // filled up, so three numbers give three entries.
             return s.Monetization.LastTotals == std::vector<int>{1, 2, 3};
         }},
        {R"({"Player":null,"PostButtons":null,"VideoSession":null})",
         [](const SaveData& s) { return s.Player == PlayerData{} && s.PostButtons.empty(); }},
        {R"({"Player":{"ArrivedFurnitureNames":[null,"Lamp"]},"ShopPurchases":[null]})",
         [](const SaveData& s) {
             // A null inside a list is skipped, not turned into an empty name or a blank purchase.
             return s.Player.ArrivedFurnitureNames == std::vector<std::string>{"Lamp"} &&
                    s.ShopPurchases.empty();
         }},
        {R"({"PayApp":{"WalletId":null}})", [](const SaveData& s) { return s.PayApp.WalletId.empty(); }},
        {R"({"Unknown":1,"Stats":{"TotalSubs":5,"Extra":"x"}})",
         [](const SaveData& s) { return s.Stats.TotalSubs == 5; }},
    };
    for (const Case& c : cases) {
        auto s = SaveDataFromText(c.text);
        ASSERT_TRUE(s) << c.text;
        EXPECT_TRUE(c.holds(*s)) << c.text;
    }
}

TEST(SaveRecord, TextsThatGiveNoRecord) {
    // One bad value anywhere refuses the whole text, so a caller never gets a half-filled record.
    // Numbers are not bent to fit: 1.5 is not cut to 1 for a whole-number field, 99999999999
    // exceeds the 2147483647 of a 32-bit int, 1e400 exceeds the largest double, and 1 does not
    // stand for true.
    const char* bad[] = {
        "",
        "   \n\t",
        "{",
        "[1,2]",
        "42",
        "null",
        "not json at all",
        R"({"Player":{"Position":{"x":1})",
        R"({"Player":"me"})",
        R"({"Stats":{"TotalSubs":"many"}})",
        R"({"Stats":{"TotalSubs":1.5}})",
        R"({"Stats":{"TotalSubs":99999999999}})",
        R"({"PostButtons":{"ConfigIndex":1}})",
        R"({"HasSeenTutorial":1})",
        R"({"Player":{"ArrivedFurnitureNames":[3]}})",
        R"({"Stats":{"TotalEarnings":1e400}})",
    };
    for (const char* text : bad)
        EXPECT_FALSE(SaveDataFromText(text)) << text;
}

} // namespace
