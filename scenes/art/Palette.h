#pragma once
// The game's colours, named by what they are for. Two colours that look alike but serve different
// backgrounds keep two names, so changing one never shifts the other.
#include "engine/core/Vec.h"

namespace scenes::palette {

using engine::Color;

// Ink: text and outlines. Each ink belongs to the background it is read on.
inline constexpr Color DarkInk{0.16f, 0.17f, 0.22f, 1};
inline constexpr Color LightInk{0.95f, 0.96f, 0.99f, 1};
inline constexpr Color TitleInk{0.22f, 0.16f, 0.30f, 1};
inline constexpr Color FieldInk{0.10f, 0.10f, 0.14f, 1};
inline constexpr Color LiveInk{0.93f, 0.94f, 0.98f, 1};
inline constexpr Color OutlineInk{0.14f, 0.15f, 0.19f, 1};
inline constexpr Color NightInk{0.96f, 0.95f, 0.92f, 1};
inline constexpr Color ButtonInk{0.14f, 0.12f, 0.18f, 1};
// A hint in a white field still has to be read.
inline constexpr Color Placeholder{0.34f, 0.36f, 0.42f, 1};
inline constexpr Color CaptionInk{0.80f, 0.82f, 0.90f, 1};

// Muted text, one per background.
inline constexpr Color DeskMuted{0.65f, 0.67f, 0.76f, 1};
inline constexpr Color CardMuted{0.38f, 0.40f, 0.46f, 1};
inline constexpr Color ShopMuted{0.68f, 0.70f, 0.80f, 1};
inline constexpr Color LiveMuted{0.70f, 0.72f, 0.82f, 1};
inline constexpr Color WalletMuted{0.72f, 0.74f, 0.80f, 1};

// The video site's pages: their main and their dim text.
inline constexpr Color TextMain{0.96f, 0.96f, 0.99f, 1};
inline constexpr Color TextDim{0.68f, 0.67f, 0.78f, 1};

// Cards, panels and bars.
inline constexpr Color Card{0.97f, 0.96f, 0.93f, 1};
inline constexpr Color CardFace{0.20f, 0.19f, 0.27f, 1};
inline constexpr Color CardEdge{0.33f, 0.31f, 0.44f, 1};
inline constexpr Color TitleCard{0.26f, 0.22f, 0.40f, 0.96f};
inline constexpr Color TitleCream{0.99f, 0.96f, 0.90f, 1};
inline constexpr Color BarDark{0.07f, 0.07f, 0.10f, 0.94f};
inline constexpr Color MenuDark{0.12f, 0.12f, 0.17f, 1};
inline constexpr Color WindowDark{0.13f, 0.12f, 0.18f, 1};
inline constexpr Color TitleDark{0.09f, 0.09f, 0.13f, 1};
inline constexpr Color EntryIdle{0.20f, 0.20f, 0.27f, 1};
inline constexpr Color PanelDark{0.10f, 0.09f, 0.14f, 1};
inline constexpr Color ChatBack{0.16f, 0.15f, 0.22f, 1};
inline constexpr Color TabIdle{0.24f, 0.23f, 0.33f, 1};
inline constexpr Color ButtonGrey{0.32f, 0.30f, 0.42f, 1};
// Light enough for the buttons' dark captions.
inline constexpr Color AdFace{0.45f, 0.70f, 1.0f, 1};
inline constexpr Color Owned{0.45f, 0.85f, 0.50f, 1};
inline constexpr Color EarningsGreen{0.45f, 0.90f, 0.55f, 1};

// Accents and signals.
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color DimWhite{1, 1, 1, 0.35f};
inline constexpr Color Grey{0.45f, 0.47f, 0.55f, 1};
inline constexpr Color AccentBlue{0.20f, 0.42f, 0.85f, 1};
inline constexpr Color OverlayBlue{0.30f, 0.55f, 0.95f, 1};
inline constexpr Color OverlayGreen{0.22f, 0.66f, 0.40f, 1};
inline constexpr Color OverlayGold{0.96f, 0.70f, 0.16f, 1};
inline constexpr Color Amber{0.98f, 0.70f, 0.20f, 1};
inline constexpr Color Gold{0.98f, 0.78f, 0.26f, 1};
inline constexpr Color GoldDark{0.82f, 0.58f, 0.14f, 1};
inline constexpr Color CoinGold{0.98f, 0.78f, 0.22f, 1};
inline constexpr Color CoinGoldDark{0.78f, 0.55f, 0.10f, 1};
inline constexpr Color BadgeGold{0.98f, 0.74f, 0.18f, 1};
inline constexpr Color Red{0.90f, 0.22f, 0.24f, 1};
inline constexpr Color AlertRed{0.90f, 0.25f, 0.25f, 1};
inline constexpr Color BadgeRed{0.88f, 0.22f, 0.24f, 1};
inline constexpr Color CloseRed{0.78f, 0.20f, 0.22f, 1};
inline constexpr Color LiveRed{0.80f, 0.16f, 0.18f, 1};
inline constexpr Color Green{0.25f, 0.75f, 0.38f, 1};
inline constexpr Color SignalGreen{0.40f, 0.85f, 0.45f, 1};
inline constexpr Color BadgeGreen{0.20f, 0.72f, 0.36f, 1};
inline constexpr Color Teal{0.10f, 0.62f, 0.58f, 1};
inline constexpr Color LightTeal{0.36f, 0.86f, 0.80f, 1};
inline constexpr Color WalletTeal{0.05f, 0.48f, 0.45f, 1};
inline constexpr Color WalletTealDeep{0.05f, 0.33f, 0.40f, 1};
inline constexpr Color Lilac{0.80f, 0.74f, 0.95f, 1};
inline constexpr Color Coral{0.96f, 0.36f, 0.40f, 1};

// The video site's income streams: ads, affiliate links, sponsorships, merchandise.
inline constexpr Color StreamAds{0.92f, 0.30f, 0.32f, 1};
inline constexpr Color StreamAffiliate{0.28f, 0.58f, 0.95f, 1};
inline constexpr Color StreamSponsor{0.96f, 0.68f, 0.18f, 1};
inline constexpr Color StreamMerch{0.30f, 0.74f, 0.46f, 1};

// Window light by time of day.
inline constexpr Color LightNight{0.30f, 0.36f, 0.65f, 1};
inline constexpr Color LightSunrise{1, 0.70f, 0.45f, 1};
inline constexpr Color LightMorning{1, 0.93f, 0.80f, 1};
inline constexpr Color LightMidday{1, 1, 0.95f, 1};
inline constexpr Color LightGolden{1, 0.85f, 0.60f, 1};
inline constexpr Color LightSunset{1, 0.60f, 0.40f, 1};
inline constexpr Color LightDusk{0.45f, 0.42f, 0.70f, 1};

// Skies behind the live stream.
inline constexpr Color NightSky{0.05f, 0.06f, 0.12f, 1};
inline constexpr Color DuskSky{0.22f, 0.14f, 0.34f, 1};

// The room and its furniture.
inline constexpr Color Skin{0.96f, 0.80f, 0.66f, 1};
inline constexpr Color Hair{0.30f, 0.20f, 0.14f, 1};
inline constexpr Color Shirt{0.30f, 0.55f, 0.85f, 1};
inline constexpr Color Trousers{0.22f, 0.24f, 0.34f, 1};
inline constexpr Color Shoe{0.12f, 0.12f, 0.14f, 1};
inline constexpr Color Wood{0.58f, 0.40f, 0.25f, 1};
inline constexpr Color WoodDark{0.42f, 0.28f, 0.17f, 1};
inline constexpr Color Steel{0.86f, 0.89f, 0.92f, 1};
inline constexpr Color SteelDark{0.62f, 0.66f, 0.71f, 1};
inline constexpr Color ScreenLit{0.55f, 0.80f, 1.00f, 1};
inline constexpr Color ScreenDark{0.10f, 0.12f, 0.16f, 1};
inline constexpr Color PictureFrame{0.95f, 0.95f, 0.92f, 1};
inline constexpr Color Leaf{0.30f, 0.62f, 0.34f, 1};
inline constexpr Color LeafDark{0.20f, 0.46f, 0.26f, 1};
inline constexpr Color Terracotta{0.80f, 0.45f, 0.30f, 1};
inline constexpr Color Fabric{0.78f, 0.34f, 0.36f, 1};
inline constexpr Color FabricDark{0.60f, 0.24f, 0.27f, 1};
inline constexpr Color Cream{0.98f, 0.94f, 0.84f, 1};
inline constexpr Color Neon{1.0f, 0.35f, 0.70f, 1};
inline constexpr Color Wire{0.20f, 0.20f, 0.24f, 1};

// The title screen's house.
inline constexpr Color HouseRoof{0.93f, 0.42f, 0.36f, 1};
inline constexpr Color HouseWall{0.99f, 0.93f, 0.80f, 1};
inline constexpr Color HouseWindow{1.0f, 0.84f, 0.36f, 1};

// The side panel's toggles.
inline constexpr Color OnTile{0.25f, 0.62f, 0.95f, 0.96f};
inline constexpr Color OnRim{0.75f, 0.90f, 1.0f, 1};
inline constexpr Color OffTile{0.16f, 0.17f, 0.23f, 0.86f};
inline constexpr Color OffRim{0.42f, 0.44f, 0.52f, 1};
inline constexpr Color OffMark{0.80f, 0.82f, 0.88f, 1};

} // namespace scenes::palette
