/*
 * Builds the money display: a canvas holding an active logic object and, beside it, a panel with a
 * coin picture and a text. The label is linked to MoneyUI as the last step, since the component is
 * created before the text it writes to.
 */
#include "scenes/MoneyLabel.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/MoneyUI.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

namespace {

// Small enough to sit above the computer's app windows, which start just below it.
constexpr engine::Vec2 PanelSize{330, 80};
// The distance from the screen's left and top edges; the y offset is negated below because y grows
// upwards.
constexpr float Margin = 16;
constexpr float CoinSize = 60;

} // namespace

MoneyUI* BuildMoneyLabel(engine::World& w, engine::SceneObject** panelOut) {
    using namespace engine;
    SceneObject* hud = w.CreateObject("HUD");
    // Above the overlay panels, whose canvas uses 30, so the amount stays visible while one of
    // them is open.
    hud->AddComponent<Canvas>()->sortingOrder = 40;
    hud->GetOrAddComponent<RectTransform>()->Stretch();

    // The logic sits beside the panel, not on it: the panel may be hidden, and the label must start anyway.
    SceneObject* logic = w.CreateObject("MoneyLogic", hud);
    logic->GetOrAddComponent<RectTransform>();
    auto* money = logic->AddComponent<MoneyUI>();

    SceneObject* panel = w.CreateObject("MoneyPanel", hud);
    // A caller that passes null simply does not get the panel.
    if (panelOut) *panelOut = panel;
    panel->GetOrAddComponent<RectTransform>()->Place({0, 1}, {Margin, -Margin}, PanelSize);
    auto* back = panel->AddComponent<Image>();
    back->sprite = ArtLibrary::Get("panel");
    back->sliced = true;
    back->color = {0.26f, 0.27f, 0.36f, 0.90f};
    back->raycastTarget = false;

    SceneObject* coin = w.CreateObject("MoneyCoin", panel);
    coin->GetOrAddComponent<RectTransform>()->Place({0, 0.5f}, {12, 0}, {CoinSize, CoinSize});
    auto* coinImage = coin->AddComponent<Image>();
    coinImage->sprite = ArtLibrary::Get("coin_dc");
    coinImage->raycastTarget = false;

    SceneObject* text = w.CreateObject("MoneyText", panel);
    // The coin spans 12 to 72, so an inset of 60 + 28 = 88 leaves 16 units before the text.
    text->GetOrAddComponent<RectTransform>()->Stretch(CoinSize + 28, 0, 16, 0);
    auto* label = text->AddComponent<Label>();
    label->text = "0 Ð";
    label->fontSize = 42;
    label->bold = true;
    label->alignment = TextAlign::Left;
    // A long amount stays on one line instead of breaking inside the low panel.
    label->wrap = false;
    label->raycastTarget = false;
    money->moneyText = label;
    return money;
}

} // namespace scenes
