/*
 * Builds the Walloo window, a header above three views for the balance, wallet creation and the
 * wallet list, and connects them to one PayApp. Each view builder creates its objects under
 * content and stores the labels, buttons, input field and panels in PayApp's fields; no view
 * refers to another. The views share one area below the header, and the list is the only one
 * switched off here. BuildWalletArea adds the room's money label to this.
 */
#include "scenes/WalletApp.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/WallooApp/PayApp.h"
#include "scenes/MoneyLabel.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;

// Below the app's own header; the content area is about 1550 x 830 layout units.
constexpr float HeaderHeight = 120;
constexpr Vec2 ButtonSize{420, 100};

SceneObject* Placed(engine::World& w, SceneObject* parent, const std::string& name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Place(anchor, position, size);
    return o;
}

// The last inset is the top one and keeps the view clear of the header: content 830 high leaves
// 830 - 120 = 710.
SceneObject* View(engine::World& w, SceneObject* parent, const std::string& name) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Stretch(0, 0, 0, HeaderHeight);
    return o;
}

// Adds the label to an object that already has its place, while StretchedText makes a new child
// for it. Wrapping is off, so text stays on one line, and the pointer passes through to whatever
// lies below; the balance label turns that back on.
engine::Label* TextIn(SceneObject* o, const std::string& text, float fontSize, TextAlign align, Color color,
                      bool bold = false) {
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = align;
    label->color = color;
    label->bold = bold;
    label->wrap = false;
    label->raycastTarget = false;
    return label;
}

engine::Label* StretchedText(engine::World& w, SceneObject* parent, const std::string& name,
                             const std::string& text, float fontSize, TextAlign align, Color color,
                             bool bold = false) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Stretch();
    return TextIn(o, text, fontSize, align, color, bold);
}

// The "panel" picture is white, so the colour given here decides how it looks. Slicing keeps the
// rounded corners in shape at any size.
engine::Image* PanelImage(SceneObject* o, Color color) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = ArtLibrary::Get("panel");
    image->sliced = true;
    image->color = color;
    return image;
}

void ViewTitle(engine::World& w, SceneObject* view, const std::string& name, const std::string& text) {
    TextIn(Placed(w, view, name, {0.5f, 1}, {0, -60}, {1400, 90}), text, 64, TextAlign::Center,
           Color::White(), true);
}

// The caption is a child stretched over the button that ignores the pointer, so presses land on
// the button's own image. The returned Button has no handler yet; the view builders hand it to
// PayApp.
engine::Button* AddButton(engine::World& w, SceneObject* parent, const std::string& name,
                          const std::string& caption, Vec2 anchor, Vec2 position) {
    SceneObject* o = Placed(w, parent, name, anchor, position, ButtonSize);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = ArtLibrary::Get("button");
    image->sliced = true;
    image->color = palette::WalletTeal;
    StretchedText(w, o, "Caption", caption, 44, TextAlign::Center, Color::White(), true);
    return o->AddComponent<engine::Button>();
}

void BuildHeader(engine::World& w, SceneObject* content) {
    SceneObject* header = w.CreateObject("WallooHeader", content);
    header->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -HeaderHeight / 2},
                                                              {1500, HeaderHeight});
    auto* logo = Placed(w, header, "WallooLogo", {0, 0.5f}, {50, 0}, {96, 96})->AddComponent<engine::Image>();
    logo->sprite = ArtLibrary::Get("walloo_logo");
    logo->raycastTarget = false;
    // The logo takes 50 to 146 from the header's left edge, so the title starts 24 units after it.
    SceneObject* title = Placed(w, header, "WallooTitle", {0, 0.5f}, {170, 0}, {420, 96});
    TextIn(title, "Walloo", 64, TextAlign::Left, Color::White(), true);
}

void BuildMainView(engine::World& w, SceneObject* content, PayApp& app) {
    SceneObject* view = View(w, content, "MainView");
    // The anchor lies at 0.62 of the view's height, about 440 units up in a view of 710, which
    // leaves the bottom to the wallets button.
    SceneObject* card = Placed(w, view, "BalanceCard", {0.5f, 0.62f}, {0, 0}, {860, 380});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->sprite = ArtLibrary::Get("walloo_card");
    cardImage->sliced = true;
    cardImage->raycastTarget = false;
    TextIn(Placed(w, card, "BalanceCaption", {0, 1}, {100, -40}, {400, 60}), "Balance", 40, TextAlign::Left,
           Color::White());
    // The balance label takes clicks of its own when debug money is on.
    engine::Label* balance = TextIn(Placed(w, card, "BalanceText", {0.5f, 0.45f}, {0, 0}, {780, 150}),
                                    "Ð 0.00", 110, TextAlign::Center, Color::White(), true);
    // Undoes the setting TextIn has just made for labels in general.
    balance->raycastTarget = true;
    balance->wrap = false;
    balance->shrinkToFit = true; // a balance of ten digits stays on the card
    app.grandTotalMoneyText = balance;
    app.menuButton = AddButton(w, view, "MyWalletsButton", "My wallets", {0.5f, 0}, {0, 50});
    app.mainPayUI = view;
}

void BuildCreateView(engine::World& w, SceneObject* content, PayApp& app) {
    SceneObject* view = View(w, content, "CreateView");
    ViewTitle(w, view, "CreateTitle", "Create your Walloo wallet");
    TextIn(Placed(w, view, "CreateHint", {0.5f, 1}, {0, -150}, {1400, 60}), "Letters and digits, up to 15",
           40, TextAlign::Center, palette::WalletMuted);

    // Field and suffix share one anchor: the field covers -480 to 280 and the suffix 290 to 510,
    // so together they read as one line.
    SceneObject* fieldObject = Placed(w, view, "WalletIdInput", {0.5f, 0.55f}, {-100, 0}, {760, 110});
    PanelImage(fieldObject, Color::White());
    SceneObject* textArea = w.CreateObject("TextArea", fieldObject);
    // Keeps the text 32 units off the field's rounded left and right ends.
    textArea->GetOrAddComponent<engine::RectTransform>()->Stretch(32, 0, 32, 0);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // Text and placeholder fill the same area with the same size and alignment, so typed letters
    // appear exactly where the sample name stood.
    field->textComponent = StretchedText(w, textArea, "Text", "", 52, TextAlign::Left, palette::DarkInk);
    field->placeholder =
        StretchedText(w, textArea, "Placeholder", "yourname", 52, TextAlign::Left, palette::Placeholder);
    // A label beside the field, so the suffix is not part of the text that the field holds.
    TextIn(Placed(w, view, "SuffixHint", {0.5f, 0.55f}, {400, 0}, {220, 110}), "@wloo", 52, TextAlign::Left,
           Color::White(), true);
    app.walletIdInput = field;
    app.confirmWalletButton = AddButton(w, view, "ConfirmWalletButton", "Create", {0.5f, 0}, {0, 150});
    app.createWalletPanel = view;
}

void BuildWalletList(engine::World& w, SceneObject* content, PayApp& app) {
    SceneObject* view = View(w, content, "WalletListView");
    ViewTitle(w, view, "WalletListTitle", "Your wallets");

    SceneObject* entry = Placed(w, view, "WalletEntry", {0.5f, 1}, {0, -230}, {1000, 130});
    PanelImage(entry, {0.22f, 0.22f, 0.30f, 1});
    // Makes the whole row a button. PayApp is given the row's object as walletIdDetailPanel and
    // not this component.
    entry->AddComponent<engine::Button>();
    app.walletIdText = TextIn(Placed(w, entry, "WalletIdText", {0, 0.5f}, {48, 0}, {800, 100}), "", 52,
                              TextAlign::Left, Color::White(), true);
    auto* mark =
        Placed(w, entry, "SelectionMark", {1, 0.5f}, {-80, 0}, {84, 84})->AddComponent<engine::Image>();
    mark->sprite = ArtLibrary::Get("walloo_selected");
    mark->raycastTarget = false;
    // Switches off the image alone. The object stays active, so enabling selectionImage is enough
    // to show the mark.
    mark->SetEnabled(false);
    app.selectionImage = mark;
    app.walletIdDetailPanel = entry;

    app.backButton = AddButton(w, view, "WallooBackButton", "Back", {0.5f, 0}, {0, 50});
    app.walletListPanel = view;
    // Done last, once the fields point at the objects; they stay valid while the view is inactive.
    view->SetActive(false);
}

} // namespace

PayApp* BuildWalletApp(engine::World& w, SceneObject* content, bool enableDebugMoney) {
    // On the window, which stays active while the views come and go.
    auto* app = (content->Parent() ? content->Parent() : content)->AddComponent<PayApp>();
    // If content has no parent, PayApp sits on content itself, which is then both its host and its
    // panel, so hiding the panel would deactivate the app as well.
    app->payAppPanel = content;
    app->enableDebugMoney = enableDebugMoney;
    BuildHeader(w, content);
    BuildMainView(w, content, *app);
    BuildCreateView(w, content, *app);
    BuildWalletList(w, content, *app);
    return app;
}

// Debug money keeps its default, off. The PayApp pointer can be dropped here because the component
// lives on the window.
SceneObject* BuildWalletArea(engine::World& w, SceneObject* content) {
    BuildWalletApp(w, content);
    // BuildMoneyLabel hands the panel back through this pointer. Starting from null keeps the
    // returned value defined in any case.
    SceneObject* moneyPanel = nullptr;
    BuildMoneyLabel(w, &moneyPanel);
    return moneyPanel;
}

} // namespace scenes
