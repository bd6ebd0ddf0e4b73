#pragma once
// The save record: every piece of persistent game state except the few stored settings. Each record
// lists its fields once, in file order, in Visit; the JSON writer and reader both walk that list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

struct PlayerData {
    // The origin doubles as the sign of a first start: the restore puts such a player in the bed,
    // if there is one and no furniture is named.
    engine::Vec3 Position{0.0f, 0.0f, 0.0f};
    engine::Vec3 CameraPosition{-0.648f, 0.0f, -10.0f};
    std::int64_t Money = 0; // kept for the file's shape; nothing uses it
    // Names of scene objects, not pointers, since the objects are made anew with each scene. Empty
    // means the player was using nothing.
    std::string InteractingFurnitureName;
    std::vector<std::string> ArrivedFurnitureNames;

    template <class V> void Visit(V& v) {
        // The strings are the keys in the file. Changing one breaks the match with saves already
        // written, while the member's own name does not reach the file.
        v("Position", Position);
        v("CameraPosition", CameraPosition);
        v("Money", Money);
        v("InteractingFurnitureName", InteractingFurnitureName);
        v("ArrivedFurnitureNames", ArrivedFurnitureNames);
    }
    // Compares member by member, floats exactly, so a record holding NaN is not equal even to its
    // own copy.
    bool operator==(const PlayerData&) const = default;
};

struct PayAppData {
    // Empty until a wallet has been saved; the restore then leaves the wallet's own id in place.
    std::string WalletId;
    float GrandTotal = 0.0f;
    // Mirrors whether the payout's selection image is enabled; it has no other source in the
    // refresh.
    bool IsWalletLinked = false;

    template <class V> void Visit(V& v) {
        v("WalletId", WalletId);
        v("GrandTotal", GrandTotal);
        v("IsWalletLinked", IsWalletLinked);
    }
    bool operator==(const PayAppData&) const = default;
};

struct StatsData {
    // These names are shared with StatsManager through CopyTotals, so renaming one here means
    // renaming it there too.
    int TotalSubs = 0;
    int TotalViews = 0;
    int TotalVideos = 0;
    float TotalEarnings = 0.0f;

    template <class V> void Visit(V& v) {
        v("TotalSubs", TotalSubs);
        v("TotalViews", TotalViews);
        v("TotalVideos", TotalVideos);
        v("TotalEarnings", TotalEarnings);
    }
    bool operator==(const StatsData&) const = default;
};

struct MonetizationData {
    // From here to SponsorshipsEarnings the names match those in Monetization, because CopyStreams
    // copies them in both directions. The fields after that are moved one by one.
    int TotalAffiliateClicks = 0;
    float AffiliateRate = 0.0f;
    float AffiliateLinksEarnings = 0.0f;
    int AdsWatched = 0;
    float AdRpm = 0.0f;
    float AdRevenueEarnings = 0.0f;
    int MerchandiseItemsSold = 0;
    float MerchandiseProfitPerItem = 0.0f;
    float MerchandiseEarnings = 0.0f;
    int SponsorshipDealsCompleted = 0;
    float SponsorshipAvgPayout = 0.0f;
    float SponsorshipsEarnings = 0.0f;
    float CurrentVideoEarningMultiplier = 0.0f;
    int PostsThisDeal = 0;
    // Owned by Payout at run time, though stored with the monetization data.
    float PaidOutEarnings = 0.0f;
    // Stream order: ad revenue, affiliate links, sponsorships, merchandise.
    std::vector<int> LastTotals{0, 0, 0, 0};

    template <class V> void Visit(V& v) {
        v("TotalAffiliateClicks", TotalAffiliateClicks);
        v("AffiliateRate", AffiliateRate);
        v("AffiliateLinksEarnings", AffiliateLinksEarnings);
        v("AdsWatched", AdsWatched);
        v("AdRpm", AdRpm);
        v("AdRevenueEarnings", AdRevenueEarnings);
        v("MerchandiseItemsSold", MerchandiseItemsSold);
        v("MerchandiseProfitPerItem", MerchandiseProfitPerItem);
        v("MerchandiseEarnings", MerchandiseEarnings);
        v("SponsorshipDealsCompleted", SponsorshipDealsCompleted);
        v("SponsorshipAvgPayout", SponsorshipAvgPayout);
        v("SponsorshipsEarnings", SponsorshipsEarnings);
        v("CurrentVideoEarningMultiplier", CurrentVideoEarningMultiplier);
        v("PostsThisDeal", PostsThisDeal);
        v("PaidOutEarnings", PaidOutEarnings);
        // The length is not fixed by the type, so a file can bring more or fewer than four; the
        // restore applies the list only when the count fits.
        v("LastTotals", LastTotals);
    }
    bool operator==(const MonetizationData&) const = default;
};

struct ProfileData {
    std::string Name;
    // Stored without the label's prefix, which is added on load and cut off on save.
    std::string JoinedDate;

    template <class V> void Visit(V& v) {
        v("Name", Name);
        v("JoinedDate", JoinedDate);
    }
    bool operator==(const ProfileData&) const = default;
};

struct ShopPurchaseData {
    std::string SectionName;
    int ItemIndex = 0;
    bool Purchased = false;
    int AdsWatched = 0;

    template <class V> void Visit(V& v) {
        v("SectionName", SectionName);
        v("ItemIndex", ItemIndex);
        v("Purchased", Purchased);
        v("AdsWatched", AdsWatched);
    }
    bool operator==(const ShopPurchaseData&) const = default;
};

struct PostButtonData {
    // The key by which the restore finds the button; an entry that matches none is passed over.
    int ConfigIndex = 0;
    std::int64_t CooldownEndTimeTicks = 0;

    template <class V> void Visit(V& v) {
        v("ConfigIndex", ConfigIndex);
        v("CooldownEndTimeTicks", CooldownEndTimeTicks);
    }
    bool operator==(const PostButtonData&) const = default;
};

// Restored in the last step of the load through the post panel. The regular refresh does not fill
// it, so a save writes whatever was last put here.
struct VideoSessionData {
    bool IsActive = false;
    int ConfigIndex = 0;
    std::int64_t StartTimeUtcTicks = 0;
    int StartingTotalSubs = 0;
    float ElapsedTime = 0.0f;
    int DisplayedViews = 0;
    int DisplayedSubs = 0;
    int LiveAffiliateClicks = 0;
    int LiveAdsWatched = 0;
    int LiveMerchItemsSold = 0;
    int PrevLiveViewers = 0;
    int LastViewCount = 0;
    int CommittedAffiliateClicks = 0; // kept for the file's shape; nothing uses them
    int CommittedAdsWatched = 0;
    int CommittedMerchItemsSold = 0;

    template <class V> void Visit(V& v) {
        v("IsActive", IsActive);
        v("ConfigIndex", ConfigIndex);
        v("StartTimeUtcTicks", StartTimeUtcTicks);
        v("StartingTotalSubs", StartingTotalSubs);
        v("ElapsedTime", ElapsedTime);
        v("DisplayedViews", DisplayedViews);
        v("DisplayedSubs", DisplayedSubs);
        v("LiveAffiliateClicks", LiveAffiliateClicks);
        v("LiveAdsWatched", LiveAdsWatched);
        v("LiveMerchItemsSold", LiveMerchItemsSold);
        v("PrevLiveViewers", PrevLiveViewers);
        v("LastViewCount", LastViewCount);
        v("CommittedAffiliateClicks", CommittedAffiliateClicks);
        v("CommittedAdsWatched", CommittedAdsWatched);
        v("CommittedMerchItemsSold", CommittedMerchItemsSold);
    }
    bool operator==(const VideoSessionData&) const = default;
};

// The daily reward's last claim, as the settings "DR_DayIdx" and "DR_LastTicks" hold it.
struct DailyRewardClaimData {
    int DayIdx = -1;
    std::int64_t LastTicks = 0; // midnight UTC of the claim's day; 0: none

    template <class V> void Visit(V& v) {
        v("DayIdx", DayIdx);
        v("LastTicks", LastTicks);
    }
    bool operator==(const DailyRewardClaimData&) const = default;
};

struct SaveData {
    PlayerData Player;
    PayAppData PayApp;
    StatsData Stats;
    MonetizationData Monetization;
    ProfileData Profile;
    std::vector<PostButtonData> PostButtons;
    std::vector<ShopPurchaseData> ShopPurchases;
    bool HasSeenTutorial = false;
    VideoSessionData VideoSession;
    // Credits that must never be paid twice travel in the same write as the balance they raised. A save from
    // before these fields reads them as empty.
    std::vector<std::string> CreditedTransactions; // store purchases credited, by transaction id
    std::vector<std::string> ClaimedRewards;       // settings keys of one-time rewards claimed
    DailyRewardClaimData DailyRewardClaim;

    template <class V> void Visit(V& v) {
        v("Player", Player);
        v("PayApp", PayApp);
        v("Stats", Stats);
        v("Monetization", Monetization);
        v("Profile", Profile);
        v("PostButtons", PostButtons);
        v("ShopPurchases", ShopPurchases);
        v("HasSeenTutorial", HasSeenTutorial);
        v("VideoSession", VideoSession);
        v("CreditedTransactions", CreditedTransactions);
        v("ClaimedRewards", ClaimedRewards);
        v("DailyRewardClaim", DailyRewardClaim);
    }
    bool operator==(const SaveData&) const = default;
};

// The file's text for a record, and back. Parsing gives no record for text that is empty, blank, not
// JSON, not an object, or holds a value of the wrong kind anywhere; a null sub-record or list reads as a
// new one.
std::string SaveDataToText(const SaveData& record);
std::optional<SaveData> SaveDataFromText(std::string_view text);
