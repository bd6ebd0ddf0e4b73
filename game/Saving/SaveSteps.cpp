// The restore steps and refresh blocks, in the order the load sequence and SaveEverything run them.
// Each owner of a part of the record adds its entry here, and only here.
#include "game/Saving/SaveSteps.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/CameraFollow.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/ShopApp/Shopping.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/Payout.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/Profile.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/WallooApp/PayApp.h"

namespace {

// Null means either that no world is current or that it holds no Monetization. The load and
// refresh functions skip their work in both cases, and the readiness test in BuildRestoreSteps
// treats both as not ready.
Monetization* FindMonetization() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<Monetization>() : nullptr;
}

Payout* FindPayout() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<Payout>() : nullptr;
}

Profile* FindProfile() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<Profile>() : nullptr;
}

// The shop restores its purchases at its start; one that started before the record came is restored here,
// or it would offer bought items again.
void RestoreShopPurchases(SaveData& save) {
    if (!engine::World::HasCurrent()) return;
    for (Shopping* shop : engine::World::Current().FindAll<Shopping>(true))
        if (shop->HasStarted()) shop->RestorePurchases(save);
}

// The channel's totals and the twelve stream fields have the same names in the record and in their owners,
// so one list serves the load and the save.
template <class To, class From> void CopyTotals(To& to, const From& from) {
    // The names must exist on both sides, because the template is used with the record as target
    // and as source. A total added here is loaded and saved at once.
    to.TotalSubs = from.TotalSubs;
    to.TotalViews = from.TotalViews;
    to.TotalVideos = from.TotalVideos;
    to.TotalEarnings = from.TotalEarnings;
}

// Covers only the plain fields. The video multiplier, the posts of the deal and the last totals go
// through setters and getters, so the load and refresh functions handle them separately.
template <class To, class From> void CopyStreams(To& to, const From& from) {
    to.TotalAffiliateClicks = from.TotalAffiliateClicks;
    to.AffiliateRate = from.AffiliateRate;
    to.AffiliateLinksEarnings = from.AffiliateLinksEarnings;
    to.AdsWatched = from.AdsWatched;
    to.AdRpm = from.AdRpm;
    to.AdRevenueEarnings = from.AdRevenueEarnings;
    to.MerchandiseItemsSold = from.MerchandiseItemsSold;
    to.MerchandiseProfitPerItem = from.MerchandiseProfitPerItem;
    to.MerchandiseEarnings = from.MerchandiseEarnings;
    to.SponsorshipDealsCompleted = from.SponsorshipDealsCompleted;
    to.SponsorshipAvgPayout = from.SponsorshipAvgPayout;
    to.SponsorshipsEarnings = from.SponsorshipsEarnings;
}

CameraFollow* FindCameraFollow() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<CameraFollow>() : nullptr;
}

// Puts the player into (or switches on) the furniture the record names. A name that matches no active
// object, or an object that is no furniture, is skipped.
void RestoreFurnitureInteraction(PlayerMovement& player, const std::string& name, bool setAsInteracting,
                                 bool alsoArrivedList) {
    // The object's name is the only link to the saved furniture, so renaming the object in the
    // scene breaks the match with existing records.
    engine::SceneObject* o = engine::World::Current().FindByName(name);
    if (!o || !o->ActiveInHierarchy()) return;
    IFurnitureInteraction* f = o->GetComponent<IFurnitureInteraction>();
    if (!f) return;
    // The player learns of the furniture before the furniture is told of the arrival, so
    // OnPlayerArrive can already find it registered.
    if (setAsInteracting) player.SetInteractingFurniture(f);
    if (alsoArrivedList) player.AddArrivedFurniture(f);
    f->OnPlayerArrive();
}

// Places the player first, then restores the furniture, and falls back to the bed only when the
// record names none. The camera comes last, after the player's final position is settled.
void LoadPlayerPosition(SaveData& save) {
    PlayerMovement* player = PlayerMovement::Instance.Get();
    if (!player) return;
    const PlayerData& d = save.Player;
    player->Owner().SetPosition(d.Position);
    // Counts names in the record, not furniture found. If a named object is gone, the player stays
    // at the saved position and the bed is not tried.
    const bool namedFurniture = !d.InteractingFurnitureName.empty() || !d.ArrivedFurnitureNames.empty();
    if (!d.InteractingFurnitureName.empty())
        RestoreFurnitureInteraction(*player, d.InteractingFurnitureName, true, false);
    for (const std::string& name : d.ArrivedFurnitureNames)
        RestoreFurnitureInteraction(*player, name, false, true);
    if (!namedFurniture) {
        // A first start, or a player saved standing at the bed, wakes up in it.
        IFurnitureInteraction* bed = GameManager::Instance ? GameManager::Instance->FindBed() : nullptr;
        // The limit is on the squared length, so this holds within about 0.00001 units of the
        // origin.
        const bool atOrigin = d.Position.SqrMagnitude() < 9.99999944e-11f;
        // Only x is compared with the bed. With the bed at 3.0, a saved x of 3.05 wakes the player
        // in it, while 3.2 goes to ExitInteraction.
        if (bed && (atOrigin || std::fabs(d.Position.x - bed->InteractionX()) < 0.1f)) {
            // Moves the player onto the bed before the arrival call, since the saved x may be
            // slightly off or at the origin.
            player->Owner().SetPosition({bed->InteractionX(), -0.05f, 0.0f});
            bed->OnPlayerArrive();
            player->SetInteractingFurniture(bed);
        } else {
            player->ExitInteraction();
        }
    }
    // Only x is taken from the record, although RefreshPlayerPosition stores the camera's whole
    // position.
    if (CameraFollow* camera = FindCameraFollow()) camera->RestoreSavedX(d.CameraPosition.x);
}

void RefreshPlayerPosition(SaveData& save) {
    PlayerMovement* player = PlayerMovement::Instance.Get();
    if (!player) return;
    PlayerData& d = save.Player;
    d.Position = player->Owner().Position();
    // Without a camera the record keeps the camera position it had.
    if (const CameraFollow* camera = FindCameraFollow()) d.CameraPosition = camera->Owner().Position();
    // Cleared first, so a player who has left the furniture is not put back into it by the next
    // load.
    d.InteractingFurnitureName.clear();
    if (IFurnitureInteraction* current = player->GetCurrentInteractingFurniture())
        d.InteractingFurnitureName = PlayerMovement::FurnitureRef(current).ObjectName();
    d.ArrivedFurnitureNames.clear();
    // Stores names because pointers mean nothing in a later run; RestoreFurnitureInteraction turns
    // them back into objects.
    for (const PlayerMovement::FurnitureRef& f : player->GetArrivedFurniture())
        d.ArrivedFurnitureNames.push_back(f.ObjectName());
}

void LoadPayAppData(SaveData& save) {
    PayApp* wallet = PayApp::Instance.Get();
    if (!wallet) return;
    // The id goes in before the balance because SetGrandTotalFromSave raises an event, and its
    // listeners can then already read the loaded id.
    if (!save.PayApp.WalletId.empty()) wallet->ApplyLoadedWalletId(save.PayApp.WalletId);
    wallet->SetGrandTotalFromSave(save.PayApp.GrandTotal);
    // The mark's enabled state is itself the linked flag: it is set here and read back in
    // RefreshPayAppData, with no separate variable between them here.
    if (Payout* payout = FindPayout(); payout && payout->selectionImage)
        payout->selectionImage->SetEnabled(save.PayApp.IsWalletLinked);
}

void LoadProfileData(SaveData& save) {
    Profile* profile = FindProfile();
    if (!profile) return;
    const ProfileData& d = save.Profile;
    // An empty saved name leaves the label with the text it already has.
    if (engine::Label* name = profile->profileNameText.Get(); name && !d.Name.empty()) name->text = d.Name;
    if (engine::Label* joined = profile->joinedDateText.Get(); joined && !d.JoinedDate.empty())
        joined->text = Profile::JoinedPrefix + d.JoinedDate;
}

void LoadStatsData(SaveData& save) {
    StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    CopyTotals(*stats, save.Stats);
    // This step stands before the monetization step, so the stream counters may still sum to 0.
    // UpdateUI then keeps the total earnings just copied from the record.
    stats->UpdateUI();
    if (Monetization* monetization = FindMonetization()) monetization->UpdateLockedPanels();
}

// Puts the counters, multiplier, deal posts, paid-out sum and last totals in place before the two
// update calls at the end, so earnings and panels are worked out from restored values, not from a
// mix of old and new.
void LoadMonetizationData(SaveData& save) {
    Monetization* m = FindMonetization();
    if (!m) return;
    const MonetizationData& d = save.Monetization;
    CopyStreams(*m, d);
    m->SetCurrentVideoEarningMultiplier(d.CurrentVideoEarningMultiplier);
    m->SetPostsThisDeal(d.PostsThisDeal);
    if (Payout* payout = FindPayout()) payout->SetPaidOutEarnings(d.PaidOutEarnings);
    // A list of any other length, such as an empty one, is ignored and Monetization keeps its own
    // last totals. The four indexes below are written out, so a change to StreamCount must be made
    // there too.
    if (d.LastTotals.size() == Monetization::StreamCount) {
        m->SetLastTotals({d.LastTotals[0], d.LastTotals[1], d.LastTotals[2], d.LastTotals[3]});
    }
    m->UpdateAllEarnings();
    m->UpdateLockedPanels();
}

void RefreshPayAppData(SaveData& save) {
    const PayApp* wallet = PayApp::Instance.Get();
    // With no wallet present the record keeps its earlier values instead of being blanked. The
    // profile, stats, monetization and player refreshes follow the same rule.
    if (!wallet) return;
    save.PayApp.WalletId = wallet->WalletId();
    save.PayApp.GrandTotal = wallet->GrandTotal();
    if (const Payout* payout = FindPayout(); payout && payout->selectionImage)
        save.PayApp.IsWalletLinked = payout->selectionImage->Enabled();
}

void RefreshProfileData(SaveData& save) {
    const Profile* profile = FindProfile();
    if (!profile) return;
    if (const engine::Label* name = profile->profileNameText.Get()) save.Profile.Name = name->text;
    if (const engine::Label* joined = profile->joinedDateText.Get()) {
        const std::string_view text = joined->text;
        const std::string_view prefix = Profile::JoinedPrefix;
        // Takes off the prefix that LoadProfileData puts back; otherwise each save and load would
        // add another "Joined: ". Text without the prefix is stored whole.
        save.Profile.JoinedDate = std::string(text.starts_with(prefix) ? text.substr(prefix.size()) : text);
    }
}

void RefreshStatsData(SaveData& save) {
    const StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    CopyTotals(save.Stats, *stats);
}

// The mirror of LoadMonetizationData: a value added to one needs its counterpart in the other, or
// it is lost between runs.
void RefreshMonetizationData(SaveData& save) {
    const Monetization* m = FindMonetization();
    if (!m) return;
    MonetizationData& d = save.Monetization;
    CopyStreams(d, *m);
    d.CurrentVideoEarningMultiplier = m->CurrentVideoEarningMultiplier();
    d.PostsThisDeal = m->PostsThisDeal();
    // The paid-out sum belongs to Payout, so without that object the stored sum stays.
    if (const Payout* payout = FindPayout()) d.PaidOutEarnings = payout->PaidOutEarnings();
    const auto totals = m->GetLastTotals();
    // Replaces the whole list, so nothing from an earlier save remains behind the new entries.
    d.LastTotals.assign(totals.begin(), totals.end());
}

// Of two buttons with the same row only the first gets the saved end; an entry without a button is dropped.
void RestorePostButtonCooldowns(SaveData& save) {
    for (const PostButtonData& entry : save.PostButtons) {
        // The row index ties an entry to its button, so the order of the saved entries has no
        // bearing on which button gets which end time.
        if (PostButton* button = PostButton::FindByConfigIndex(entry.ConfigIndex))
            button->SetCooldownEndTime(entry.CooldownEndTimeTicks);
    }
}

// Takes the record only to fit the step's signature; the panel is called without it. With no world
// or no panel the step does nothing.
void RestoreRunningVideo(SaveData&) {
    if (!engine::World::HasCurrent()) return;
    if (PostPanelController* panel = engine::World::Current().FindFirst<PostPanelController>())
        panel->RestoreOfflineSessionIfAny();
}

void RefreshPostButtons(SaveData& save) {
    // Rebuilt from the present buttons, so entries of buttons that are gone disappear and repeated
    // saves do not pile up duplicates.
    save.PostButtons.clear();
    for (const PostButton* button : PostButton::GetAllButtons())
        save.PostButtons.push_back({button->configIndex, button->GetCooldownEndTimeTicks()});
}

} // namespace

// Each entry holds a name, a readiness test and the function to run. The two steps with a null
// test look for their objects themselves and do nothing if there are none. Keep stats before
// monetization, whose final update then works with the channel totals already loaded.
std::vector<GameManager::RestoreStep> SaveSteps::BuildRestoreSteps() {
    return {
        {"LoadPlayerPositionWhenReady", [] { return static_cast<bool>(PlayerMovement::Instance); },
         LoadPlayerPosition},
        {"RestoreShopPurchases", nullptr, RestoreShopPurchases},
        {"LoadPayAppDataWhenReady", [] { return static_cast<bool>(PayApp::Instance); }, LoadPayAppData},
        {"LoadProfileDataWhenReady", [] { return FindProfile() != nullptr; }, LoadProfileData},
        {"LoadStatsDataWhenReady", [] { return static_cast<bool>(StatsManager::Instance); }, LoadStatsData},
        {"LoadMonetizationDataWhenReady", [] { return FindMonetization() != nullptr; }, LoadMonetizationData},
        {"RestorePostButtonCooldownsWhenReady", [] { return !PostButton::GetAllButtons().empty(); },
         RestorePostButtonCooldowns},
        // The running video goes last, whether or not its panel is there.
        {"RestoreOfflineSessionIfAny", nullptr, RestoreRunningVideo},
    };
}

// Each name repeats that of the restore step for the same part of the record, so change both
// together. The shop and the running video have restore steps but no block here.
std::vector<GameManager::RefreshBlock> SaveSteps::BuildRefreshBlocks() {
    return {
        {"LoadPlayerPositionWhenReady", RefreshPlayerPosition},
        {"LoadPayAppDataWhenReady", RefreshPayAppData},
        {"LoadProfileDataWhenReady", RefreshProfileData},
        {"LoadStatsDataWhenReady", RefreshStatsData},
        {"LoadMonetizationDataWhenReady", RefreshMonetizationData},
        {"RestorePostButtonCooldownsWhenReady", RefreshPostButtons},
    };
}
