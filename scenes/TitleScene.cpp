/*
 * Puts together the whole title scene in one call. The game manager, the ad manager, the sound
 * players and the event system come first, each on an object outside the canvas. Then come three
 * full-screen panels under one canvas: main, options and loading, the last two switched off once
 * built. StartScene is created last because it takes pointers to the panels and controls made
 * before it; no button gets a click handler here.
 */
#include "scenes/TitleScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/GameManager.h"
#include "game/Monetization/AdManager.h"
#include "game/Saving/SaveSteps.h"
#include "game/UI/RewardClaims.h"
#include "game/UI/StartScene.h"
#include "scenes/VolumeRow.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"
#include "scenes/audio/GeneratedSounds.h"

namespace scenes {

namespace {

using namespace engine;

// With a null picture the object gets no Image. BuildTitleScene fetches the main panel's Image
// without a check, so that panel must be given one.
SceneObject* FullScreen(World& w, const char* name, SceneObject* parent, const char* picture) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Stretch();
    if (picture) o->AddComponent<Image>()->sprite = ArtLibrary::Get(picture);
    return o;
}

// Colours every text cream; callers that want another colour set it on the returned label, as the
// button caption and the loading thought do.
Label* Text(World& w, const char* name, SceneObject* parent, const std::string& text, float size, Vec2 anchor,
            Vec2 position, Vec2 box, TextAlign align = TextAlign::Center, bool bold = false) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, position, box);
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = align;
    label->color = palette::TitleCream;
    label->raycastTarget = false;
    return label;
}

// Takes no offset: the anchor alone places the button, as a fraction of the parent. {0.5, 0.3} is
// halfway across and 30% of the way up, so the spot keeps its proportion when the parent changes
// size.
Button* MakeButton(World& w, const char* name, SceneObject* parent, const char* caption, Color face,
                   Vec2 anchor, Vec2 size) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, {0, 0}, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = ArtLibrary::Get("button");
    image->sliced = true;
    image->color = face;
    auto* button = o->AddComponent<Button>();
    // The caption's size is 48% of the button's height, so Play at 130 high gets 62.4 and Options
    // at 100 high gets 48.
    Label* label =
        Text(w, "Caption", o, caption, size.y * 0.48f, {0.5f, 0.5f}, {0, 0}, size, TextAlign::Center, true);
    label->color = palette::TitleInk;
    label->Owner().GetOrAddComponent<RectTransform>()->Stretch();
    return button;
}

// Each player has its own AudioSource on the same object, added before the AudioPlayer so that it
// is already there. The music source gets a looping clip at once, while the effects source starts
// without one.
void BuildSoundPlayers(World& w) {
    SceneObject* music = w.CreateObject("MusicPlayer");
    auto* musicSource = music->AddComponent<AudioSource>();
    musicSource->clip = GeneratedSounds::BackgroundLoop();
    musicSource->loop = true;
    music->AddComponent<AudioPlayer>()->volumeType = Audio::VolumeType::Music;

    SceneObject* sfx = w.CreateObject("SfxPlayer");
    sfx->AddComponent<AudioSource>();
    sfx->AddComponent<AudioPlayer>()->volumeType = Audio::VolumeType::SFX;
}

} // namespace

void BuildTitleScene(World& w) {
    // The game manager lives here so the save is read while the room is on its way.
    auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
    // These are assigned after AddComponent has returned, so code that runs while the manager is
    // being added cannot count on them.
    gm->restoreSteps = SaveSteps::BuildRestoreSteps();
    gm->refreshBlocks = SaveSteps::BuildRefreshBlocks();
    gm->onRecordLoaded = RewardClaims::WriteBackToSettings;
    // Kept alive like the game manager; the title scene is built once a run, so there is never a second.
    auto* ads = w.CreateObject("AdManager")->AddComponent<AdManager>();
    // A stored setting takes precedence over the built-in id, which is passed along as the
    // fallback.
    ads->androidGameId =
        SettingsStore::GetString(AdManager::AndroidGameIdKey, AdManager::DefaultAndroidGameId);
    ads->iosGameId = SettingsStore::GetString(AdManager::IPhoneGameIdKey, AdManager::DefaultIPhoneGameId);
    // Kept as an integer: zero or no stored value means off, any other number means on.
    ads->testMode = SettingsStore::GetInt(AdManager::TestModeKey, 0) != 0;
    BuildSoundPlayers(w);
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();

    SceneObject* canvas = w.CreateObject("TitleCanvas");
    canvas->AddComponent<Canvas>();
    canvas->GetOrAddComponent<RectTransform>();

    // Main panel: logo, name, play and options.
    SceneObject* main = FullScreen(w, "MainPanel", canvas, "title_background");
    // The background covers the whole screen, so it is kept from taking the pointer; the buttons
    // on it have images of their own.
    main->GetComponent<Image>()->raycastTarget = false;
    SceneObject* logo = w.CreateObject("Logo", main);
    logo->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 250}, {240, 240});
    auto* logoImage = logo->AddComponent<Image>();
    logoImage->sprite = ArtLibrary::Get("title_logo");
    logoImage->raycastTarget = false;
    Text(w, "TitleText", main, "Flatcast", 160, {0.5f, 0.5f}, {0, 30}, {1400, 220}, TextAlign::Center, true);
    Button* play = MakeButton(w, "PlayButton", main, "Play", palette::Gold, {0.5f, 0.3f}, {420, 130});
    Button* options =
        MakeButton(w, "OptionsButton", main, "Options", palette::Lilac, {0.5f, 0.16f}, {360, 100});

    // Options: the two volume sliders on a card, and back.
    SceneObject* optionsPanel = FullScreen(w, "OptionsPanel", canvas, "title_background");
    SceneObject* card = w.CreateObject("OptionsCard", optionsPanel);
    card->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {1000, 640});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->sprite = ArtLibrary::Get("panel");
    cardImage->sliced = true;
    cardImage->color = palette::TitleCard;
    Text(w, "OptionsTitle", card, "Options", 84, {0.5f, 0.5f}, {0, 220}, {800, 120}, TextAlign::Center, true);
    const VolumeRowLook look{52, palette::TitleCream, palette::Gold};
    // The two rows use the same volume types as the two sound players built above. They share one
    // look and sit 130 apart, at 70 and -60 from the card's centre.
    AddVolumeRow(w, card, "MusicSlider", "Music", Audio::VolumeType::Music, 70, look);
    AddVolumeRow(w, card, "SfxSlider", "Sounds", Audio::VolumeType::SFX, -60, look);
    Button* back = MakeButton(w, "BackButton", card, "Back", palette::Lilac, {0.5f, 0.12f}, {320, 100});
    // Switched off only after its children are in place. The object still exists, so the pointer
    // handed to StartScene below remains usable for showing it.
    optionsPanel->SetActive(false);

    // Loading screen: opaque, over everything.
    SceneObject* loading = FullScreen(w, "LoadingScreen", canvas, "loading_background");
    Label* thought =
        Text(w, "ThoughtText", loading, "", 68, {0.5f, 0.5f}, {0, 90}, {1500, 320}, TextAlign::Center);
    thought->color = {0.96f, 0.92f, 1.0f, 1};
    // The bar and the word "Loading" share the anchor {0.5, 0.28}, so they move together when the
    // screen's shape changes, with the word 80 lower. Change both anchors or neither.
    Slider* bar = MakeBarSlider(w, "LoadingProgressBar", loading, {0.5f, 0.28f}, {0, 0}, {900, 40},
                                palette::Gold, false);
    // Left-aligned from a fixed point, so the word stays put while the dots come and go.
    Label* loadingText =
        Text(w, "LoadingText", loading, "Loading", 48, {0.5f, 0.28f}, {60, -80}, {360, 70}, TextAlign::Left);
    loading->SetActive(false);

    // On an object of its own, outside the canvas, so switching a panel off does not switch this
    // component off with it. A new panel or button that it needs must be built above and assigned
    // here.
    auto* start = w.CreateObject("StartScene")->AddComponent<StartScene>();
    start->playButton = play;
    start->optionsButton = options;
    start->backButton = back;
    start->mainUIPanel = main;
    start->optionsPanel = optionsPanel;
    start->loadingScreen = loading;
    start->loadingProgressBar = bar;
    start->loadingText = loadingText;
    start->thoughtText = thought;
}

} // namespace scenes
