/*
 * Builds the video app's Payout and Profile pages as trees of rectangles, images, labels and
 * buttons, and wires them to the Payout and Profile components. Each page function adds the
 * component to the page object first, then hands it to helpers that create one section each and
 * store what they made in its fields. Nothing here binds a click handler; the buttons are only
 * created, and the components reach their parts through those fields. Sheets that cover a page
 * (the wallet list, the rename panel, the inbox) are filled while active and switched off at the
 * end. The Profile page also reads the sponsorship threshold from Monetization, so that component
 * should exist before the page is built.
 */
#include "scenes/VidnookChannel.h"

#include <string>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/Payout.h"
#include "game/PC/VidnookApp/Profile.h"
#include "scenes/VidnookLayout.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using namespace vidnooklayout;

// Inset from the page's edges in layout units. A row with it on both sides of a 1552 wide page is
// 1472 wide.
constexpr float Margin = 40.0f;

// A captioned button of a fixed size at an anchor point of the parent.
engine::Button* AddTextButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                              const std::string& caption, Vec2 anchor, Vec2 position, Vec2 size,
                              Color color) {
    engine::SceneObject* o = AddRect(w, parent, name);
    RectOf(o)->Place(anchor, position, size);
    engine::Image* face = AddImage(o, "button", color);
    // AddImage and AddLabel both switch raycasts off, so the face must switch them on again to be
    // clickable. The caption stays off and lets a click fall through to the face.
    face->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    engine::Label* text = AddLabel(w, o, "Caption", caption, 40, palette::TextMain, true, TextAlign::Center);
    RectOf(text->Owner())->Stretch();
    return button;
}

// A one-line label inside a clipping box, so a long name or id from the save is cut at the box's edge
// instead of running over its neighbours. The caller places the box (the label's parent).
engine::Label* AddClippedLabel(engine::World& w, engine::SceneObject* parent, const std::string& name,
                               float size, Color color, bool bold) {
    // The label keeps the given name and the box gets the suffix: "ProfileNameText" sits inside
    // "ProfileNameTextClip". Look either up by the right one.
    engine::SceneObject* clip = AddRect(w, parent, name + "Clip");
    clip->AddComponent<engine::RectMask>();
    engine::Label* label = AddLabel(w, clip, name, "", size, color, bold);
    RectOf(label->Owner())->Stretch();
    // Without this a long text would break into a second line instead of running sideways into the
    // mask.
    label->wrap = false;
    return label;
}

// A sheet over the whole page that takes every click, so the page below cannot be used while it shows.
engine::SceneObject* AddOverlay(engine::World& w, engine::SceneObject* page, const std::string& name,
                                const std::string& title) {
    // The sheet is returned active. The caller fills it and then deactivates it, or it would cover
    // the page from the start.
    engine::SceneObject* o = AddRect(w, page, name);
    RectOf(o)->Stretch();
    AddImage(o, "vid_info_panel")->raycastTarget = true;
    engine::Label* heading =
        AddLabel(w, o, name + "Title", title, 56, palette::TextMain, true, TextAlign::Center);
    PlaceRow(&heading->Owner(), Margin, 50, 80, Margin);
    return o;
}

// Makes the earnings card and fills the payout's value label and bar. It spans 130 to 460 from the
// page's top, just below the title, which ends at 116.
void BuildPayoutCard(engine::World& w, engine::SceneObject* page, Payout& payout) {
    engine::SceneObject* card = AddRect(w, page, "PayoutCard");
    PlaceRow(card, Margin, 130, 330, Margin);
    AddImage(card, "vid_card");
    engine::SceneObject* icon = AddRect(w, card, "Icon");
    PlaceTopLeft(icon, CardPadding + 8, 40, 136, 136);
    AddImage(icon, "vid_icon_earnings");
    engine::Label* caption =
        AddLabel(w, card, "Caption", "Available to withdraw (\u00D0)", 38, palette::TextDim);
    // The icon starts at 36 and is 136 wide, so it ends at 172; 204 leaves a gap of 32. The
    // caption and the value share this left edge, so move both if the icon's size changes.
    PlaceRow(&caption->Owner(), 204, 44, 52, CardPadding);
    engine::Label* value = AddLabel(w, card, "WithdrawLimitValue", "0/10000", 84, palette::TextMain, true);
    PlaceRow(&value->Owner(), 204, 100, 100, CardPadding);
    payout.withdrawLimitValue = value;
    // AddFillBar returns the fill, not the track, with a fill amount of 0, so the bar starts
    // empty.
    payout.withdrawBar = AddFillBar(w, card, CardPadding + 8, 250, CardPadding + 8, palette::EarningsGreen);
}

// Makes one button that carries the parts of two looks: a plain text for no wallet, and a logo
// with an id for a linked one. Both sprites are fetched here and stored, so the face can be
// swapped without asking the art library again.
void BuildLinkButton(engine::World& w, engine::SceneObject* page, Payout& payout) {
    engine::Button* link = AddTextButton(w, page, "PayoutLinkWalletButton", "", {0.5f, 0}, {-260, 70},
                                         {480, 110}, Color::White());
    engine::SceneObject* o = &link->Owner();
    auto* face = o->GetComponent<engine::Image>();
    face->sprite = ArtLibrary::Get("vid_wallet_unlinked");
    // AddImage chose slicing from the "button" sprite. The sprite has just been replaced, so
    // slicing is set by hand for the wallet art.
    face->sliced = true;
    payout.defaultWalletSprite = face->sprite;
    payout.linkedWalletSprite = ArtLibrary::Get("vid_wallet_linked");
    // Search for the caption before the id label is added below. At this point it is the only
    // label under the button, so the result cannot be the wrong one.
    engine::Label* plain = o->GetComponentInChildren<engine::Label>();
    plain->text = "Link a wallet";
    plain->Owner().SetName("PayoutLinkText");
    payout.defaultButtonText = plain;
    engine::SceneObject* logo = AddRect(w, o, "PayoutWalletLogo");
    PlaceTopLeft(logo, 24, 23, 64, 64);
    AddImage(logo, "walloo_logo");
    payout.walletLogo = logo;
    engine::Label* id = AddClippedLabel(w, o, "PayoutLinkedWalletId", 32, palette::TextMain, true);
    // The logo covers 24 to 88, so a left inset of 104 keeps the id 16 clear of it. The clip box
    // is what gets placed; the label only stretches inside it.
    RectOf(id->Owner().Parent())->Stretch(104, 0, 20, 0);
    payout.linkedWalletIdText = id;
    payout.linkWalletButton = link;
}

// Makes the wallet sheet with a single entry, since the payout has fields for one wallet only. The
// entry and the "no wallet" notice are separate objects, so one can take the other's place; here
// the entry starts active and the notice inactive.
void BuildPayoutWalletList(engine::World& w, engine::SceneObject* page, Payout& payout) {
    engine::SceneObject* list = AddOverlay(w, page, "PayoutWalletList", "Your wallets");
    engine::SceneObject* entry = AddRect(w, list, "PayoutWalletEntry");
    RectOf(entry)->Place({0.5f, 1}, {0, -190}, {1000, 130});
    engine::Image* face = AddImage(entry, "button", {0.22f, 0.22f, 0.30f, 1});
    face->raycastTarget = true;
    // This button has no field of its own. It is reached through the entry object, stored below as
    // walletIdDetailPanel, so it must stay on that object.
    entry->AddComponent<engine::Button>()->targetGraphic = face;
    // The payout writes the wallet id into the entry's first label.
    engine::Label* id = AddLabel(w, entry, "PayoutWalletId", "", 52, palette::TextMain, true);
    RectOf(id->Owner())->Place({0, 0.5f}, {48, 0}, {800, 100});
    engine::SceneObject* markObject = AddRect(w, entry, "PayoutLinkMark");
    RectOf(markObject)->Place({1, 0.5f}, {-40, 0}, {84, 84});
    engine::Image* mark = AddImage(markObject, "walloo_selected");
    // The image component is disabled, not its object. To show the mark, enable the component
    // again; activating the object changes nothing.
    mark->SetEnabled(false);
    payout.selectionImage = mark;
    payout.walletIdDetailPanel = entry;
    engine::Label* hint = AddLabel(w, list, "PayoutWalletHint", "Tap your wallet to link or unlink it", 36,
                                   palette::TextDim, false, TextAlign::Center);
    PlaceRow(&hint->Owner(), Margin, 350, 60, Margin);
    payout.walletListHint = &hint->Owner();
    // Said in the entry's place until the player has made a wallet.
    engine::Label* none =
        AddLabel(w, list, "PayoutNoWallet",
                 "No wallet yet. Open the Walloo app on the computer's desktop to make one, "
                 "then come back here to link it.",
                 40, palette::TextMain, false, TextAlign::Center);
    PlaceRow(&none->Owner(), Margin + 60, 160, 200, Margin + 60);
    none->Owner().SetActive(false);
    payout.noWalletPanel = &none->Owner();
    payout.backButton = AddTextButton(w, list, "PayoutWalletBackButton", "Back", {0.5f, 0}, {0, 60},
                                      {360, 100}, palette::ButtonGrey);
    payout.walletListPanel = list;
    // The sheet takes clicks over the whole page, so it has to start inactive for the buttons
    // below to work.
    list->SetActive(false);
}

} // namespace

// Adds the Payout component before any content, because the section helpers write straight into
// it. The returned page is active; only the wallet sheet inside it is closed.
engine::SceneObject* BuildPayoutPage(engine::World& w, engine::SceneObject* parent) {
    engine::SceneObject* page = AddPage(w, parent, "Payout");
    auto* payout = page->AddComponent<Payout>();
    engine::Label* title = AddLabel(w, page, "PayoutTitle", "Payout", 56, palette::TextMain, true);
    PlaceTopLeft(&title->Owner(), Margin, 36, 800, 80);
    BuildPayoutCard(w, page, *payout);

    engine::Label* feedback =
        AddLabel(w, page, "PayoutFeedback", "", 44, palette::LightTeal, true, TextAlign::Center);
    // Sits between the card and the buttons: the buttons end 180 above the page's foot and this
    // line starts at 230.
    RectOf(feedback->Owner())->Place({0.5f, 0}, {0, 230}, {1200, 64});
    payout->feedbackText = feedback;

    BuildLinkButton(w, page, *payout);
    // A bare holder of the button's exact size, so the withdraw part can be shown or hidden as a
    // whole. With centres at -260 and 260 and widths of 480, it stands 40 away from the link
    // button.
    engine::SceneObject* withdraw = AddRect(w, page, "WithdrawPanel");
    RectOf(withdraw)->Place({0.5f, 0}, {260, 70}, {480, 110});
    AddTextButton(w, withdraw, "WithdrawButton", "Withdraw", {0.5f, 0.5f}, {0, 0}, {480, 110},
                  palette::AccentBlue);
    payout->withdrawPanel = withdraw;

    // Built last so that its sheet lies over the card and the buttons made before it.
    BuildPayoutWalletList(w, page, *payout);
    return page;
}

namespace {

// Builds the field as a frame, an inset text area and two labels that share the same rectangle.
// The InputField is told which label is the typed text and which is the placeholder, so both must
// be assigned.
engine::InputField* AddNameInput(engine::World& w, engine::SceneObject* parent) {
    engine::SceneObject* o = AddRect(w, parent, "ProfileNameInput");
    RectOf(o)->Place({0.5f, 0.5f}, {0, 60}, {900, 110});
    AddImage(o, "button", Color::White())->raycastTarget = true;
    engine::SceneObject* area = AddRect(w, o, "TextArea");
    RectOf(area)->Stretch(32, 0, 32, 0);
    auto* field = o->AddComponent<engine::InputField>();
    engine::Label* text = AddLabel(w, area, "Text", "", 52, palette::FieldInk);
    RectOf(text->Owner())->Stretch();
    text->wrap = false;
    engine::Label* placeholder = AddLabel(w, area, "Placeholder", "Channel name", 52, palette::Placeholder);
    RectOf(placeholder->Owner())->Stretch();
    field->textComponent = text;
    field->placeholder = placeholder;
    // The limit does not replace the clipping in the header. On a 1552 wide page the name box
    // there is 936 wide, or 39 per letter for 24 letters at size 64, so wide letters may still be
    // cut.
    field->characterLimit = 24;
    return field;
}

// Makes the channel card and fills the name, date and edit button fields. The texts stop 300 from
// the card's right edge because the edit button takes the last 260: 220 for its width and 40 for
// its inset.
void BuildProfileHeader(engine::World& w, engine::SceneObject* page, Profile& profile) {
    engine::SceneObject* card = AddRect(w, page, "ProfileCard");
    PlaceRow(card, Margin, Margin, 280, Margin);
    AddImage(card, "vid_card");
    engine::SceneObject* avatar = AddRect(w, card, "Avatar");
    PlaceTopLeft(avatar, CardPadding + 12, 60, 160, 160);
    AddImage(avatar, "vid_icon_subs");
    engine::Label* name = AddClippedLabel(w, card, "ProfileNameText", 64, palette::TextMain, true);
    name->text = "My Channel";
    // Places the clip box. Placing the label itself would undo its stretch and leave the box where
    // it was.
    PlaceRow(name->Owner().Parent(), 236, 70, 90, 300);
    engine::Label* joined = AddLabel(w, card, "JoinedDateText", "Joined: ", 36, palette::TextDim);
    PlaceRow(&joined->Owner(), 236, 166, 50, 300);
    profile.profileNameText = name;
    profile.joinedDateText = joined;
    profile.editButton = AddTextButton(w, card, "ProfileEditButton", "Edit", {1, 0.5f},
                                       {-CardPadding - 12, 0}, {220, 96}, palette::AccentBlue);
}

// Makes the inbox button 50 below the profile card, which ends at 320, and its notification dot.
void BuildInboxButton(engine::World& w, engine::SceneObject* page, Profile& profile) {
    engine::Button* inbox = AddTextButton(w, page, "ProfileInboxButton", "Inbox", {0, 1}, {Margin, -370},
                                          {360, 110}, palette::ButtonGrey);
    // As a child of the button the dot follows it when it moves. Its image takes no raycasts, so a
    // tap on the dot still hits the button.
    engine::SceneObject* dot = AddRect(w, &inbox->Owner(), "ProfileInboxDot");
    RectOf(dot)->Place({1, 1}, {-14, -14}, {28, 28});
    AddImage(dot, "vid_round_button", {0.95f, 0.25f, 0.25f, 1});
    dot->SetActive(false);
    profile.inboxButton = inbox;
    profile.inboxNotificationDot = dot;
}

} // namespace

// Builds the header and inbox button first, then the two sheets that cover them. Both sheets start
// inactive, and each has its own button for leaving it.
engine::SceneObject* BuildProfilePage(engine::World& w, engine::SceneObject* parent) {
    engine::SceneObject* page = AddPage(w, parent, "Profile");
    auto* profile = page->AddComponent<Profile>();
    BuildProfileHeader(w, page, *profile);
    BuildInboxButton(w, page, *profile);

    engine::SceneObject* edit = AddOverlay(w, page, "ProfileEditPanel", "Rename your channel");
    profile->nameInputField = AddNameInput(w, edit);
    profile->confirmButton = AddTextButton(w, edit, "ProfileConfirmButton", "Save", {0.5f, 0}, {210, 100},
                                           {360, 100}, palette::AccentBlue);
    profile->closeButton = AddTextButton(w, edit, "ProfileCloseButton", "Cancel", {0.5f, 0}, {-210, 100},
                                         {360, 100}, palette::ButtonGrey);
    profile->editPanel = edit;
    edit->SetActive(false);

    engine::SceneObject* inbox = AddOverlay(w, page, "ProfileInboxPanel", "Inbox");
    engine::Label* offer = AddLabel(w, inbox, "ProfileInboxOffer",
                                    "Brands want to sponsor your channel. Every 3 videos you post complete a "
                                    "deal, and completed deals raise the payout.",
                                    40, palette::TextMain, false, TextAlign::Center);
    PlaceRow(&offer->Owner(), 120, 200, 240, 120);
    profile->sponsorshipMessagePanel = &offer->Owner();
    // Until sponsorships unlock, the inbox says when brands will write.
    const Monetization* m = w.FindFirst<Monetization>(true);
    // Index 2 is the sponsorships stream. The size check guards the access: with no component, or
    // with only two thresholds, the text says 10000. The number is read once, so later changes to
    // unlockSubs do not reach this text.
    const int sponsorSubs = m && m->unlockSubs.size() > 2 ? m->unlockSubs[2] : 10000;
    engine::Label* empty =
        AddLabel(w, inbox, "ProfileInboxEmpty",
                 engine::Format("No messages yet. Brands write to channels with {0:N0} subscribers or more.",
                                {sponsorSubs}),
                 40, palette::TextDim, false, TextAlign::Center);
    // The same rectangle as the offer above. The two share one place, and each has its own field
    // so that one can show without the other.
    PlaceRow(&empty->Owner(), 120, 200, 240, 120);
    profile->emptyInboxText = &empty->Owner();
    profile->backButton = AddTextButton(w, inbox, "ProfileInboxBackButton", "Back", {0.5f, 0}, {0, 60},
                                        {360, 100}, palette::ButtonGrey);
    profile->inboxPanel = inbox;
    inbox->SetActive(false);
    return page;
}

} // namespace scenes
