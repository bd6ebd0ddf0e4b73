/*
 * Keeps the wallet's balance and id, and switches the app's panels according to whether an id
 * exists. Player actions enter through listeners wired in OnStart; creating a wallet or adding
 * money changes the state first, then the interface, and then asks GameManager to save. The load
 * path uses its own two setters, which update the interface without asking for a save.
 */
#include "game/PC/WallooApp/PayApp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerTrigger.h"
#include "game/Data/GameManager.h"

engine::Handle<PayApp> PayApp::Instance;
engine::Event<float> PayApp::OnGrandTotalChanged;

namespace {

constexpr const char* WalletSuffix = "@wloo";
constexpr float DebugMoneyAmount = 10000.0f;

// SaveEverything reads the wallet back through WalletId and GrandTotal, so callers must have set
// the new value first. Without a GameManager nothing is saved.
void RequestSave() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->SaveEverything();
}

} // namespace

void PayApp::OnCreate() {
    if (Instance && !Instance.Is(this)) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
}

void PayApp::OnDestroy() {
    if (Instance.Is(this)) Instance.Reset();
}

void PayApp::OnStart() {
    if (engine::Button* b = openPayAppButton.Get())
        b->onClick.AddListener(this, [this] { SetPanel(payAppPanel.Get(), true); });
    if (engine::Button* b = confirmWalletButton.Get()) {
        b->onClick.AddListener(this, [this] {
            const engine::InputField* field = walletIdInput.Get();
            // A missing field gives an empty id, which CreateWallet ignores, as it does one of
            // spaces alone.
            CreateWallet(field ? engine::Trim(field->Text()) : std::string());
        });
    }
    if (engine::Button* b = menuButton.Get()) b->onClick.AddListener(this, [this] { ShowWalletList(); });
    if (engine::Button* b = backButton.Get()) {
        b->onClick.AddListener(this, [this] {
            SetPanel(walletListPanel.Get(), false);
            SetPanel(mainPayUI.Get(), true);
        });
    }
    if (engine::InputField* field = walletIdInput.Get()) {
        field->characterLimit = WalletIdMaxLength;
        field->onValueChanged.AddListener(this, &PayApp::FilterWalletInput);
    }

    _grandTotal = 0.0f;
    SetupGrandTotalUI();

    if (engine::SceneObject* entry = walletIdDetailPanel.Get()) {
        if (engine::Button* b = entry->GetComponent<engine::Button>()) {
            b->onClick.AddListener(this, [this] { ToggleSelectionImage(); });
        }
    }
    UpdateUI();
}

void PayApp::SetupGrandTotalUI() {
    engine::Label* label = grandTotalMoneyText.Get();
    if (!label) return;
    label->text = engine::Format("Ð {0:F2}", {_grandTotal});
    // Checked only here, so setting the flag after start adds no click handler.
    if (!enableDebugMoney) return;
    label->Owner().GetOrAddComponent<engine::PointerTrigger>()->onPointerClick.AddListener(
        this, [this](const engine::PointerEventData&) { AddToGrandTotal(DebugMoneyAmount); });
}

// Shows whole units while the balance keeps its fraction: 1234.56 reads as 1235. The text set at
// start has two decimals instead.
void PayApp::ShowBalance() {
    if (engine::Label* label = grandTotalMoneyText.Get())
        label->text = engine::Format("Ð {0:F0}", {_grandTotal});
}

void PayApp::AddToGrandTotal(float amount) {
    _grandTotal += amount;
    ShowBalance();
    // The save goes first, so a listener that reads the store already finds the new balance there.
    RequestSave();
    OnGrandTotalChanged.Raise(_grandTotal);
}

void PayApp::SetGrandTotalFromSave(float value) {
    // Replaces the balance instead of adding to it, so applying the same record twice gives the
    // same total.
    _grandTotal = value;
    ShowBalance();
    OnGrandTotalChanged.Raise(_grandTotal);
}

void PayApp::ApplyLoadedWalletId(const std::string& id) {
    tempWalletId = id;
    UpdateUI();
    if (engine::Label* label = walletIdText.Get(); label && !id.empty()) label->text = id;
    // An empty id hides the detail panel, which is why the label may keep its old text.
    SetPanel(walletIdDetailPanel.Get(), !id.empty());
}

void PayApp::CreateWallet(const std::string& newId) {
    if (newId.empty()) return;
    std::string id = newId;
    // The id abc7 becomes abc7@wloo, while ABC@WLOO already ends in the suffix in another case and
    // is kept as it is.
    if (!engine::EndsWithOrdinalIgnoreCase(id, WalletSuffix)) id += WalletSuffix;
    tempWalletId = id;
    if (engine::Label* label = walletIdText.Get()) label->text = tempWalletId;
    SetPanel(walletIdDetailPanel.Get(), true);
    UpdateUI();
    RequestSave();
}

// Opens the app panel too, so the list can be shown from anywhere. Without a wallet the list
// appears with its entry hidden.
void PayApp::ShowWalletList() {
    SetPanel(payAppPanel.Get(), true);
    SetPanel(mainPayUI.Get(), false);
    SetPanel(createWalletPanel.Get(), false);
    SetPanel(walletListPanel.Get(), true);
    const bool hasWallet = !tempWalletId.empty();
    SetPanel(walletIdDetailPanel.Get(), hasWallet);
    if (!hasWallet) return;
    if (engine::Label* label = walletIdText.Get()) label->text = tempWalletId;
    // Each opening of the list starts unmarked; a click on the entry then toggles the mark.
    if (engine::Image* mark = selectionImage.Get()) mark->SetEnabled(false);
}

void PayApp::ToggleSelectionImage() {
    if (engine::Image* mark = selectionImage.Get()) mark->SetEnabled(!mark->Enabled());
}

// Shows one of the two panels and hides the other, depending on whether there is an id.
void PayApp::UpdateUI() {
    const bool hasWallet = !tempWalletId.empty();
    SetPanel(mainPayUI.Get(), hasWallet);
    SetPanel(createWalletPanel.Get(), !hasWallet);
}

void PayApp::FilterWalletInput(const std::string& text) {
    std::u32string kept;
    // Works on whole code points, so a letter of several bytes is kept or dropped as one. "My
    // Id-7" becomes "myid7", and a typed @ is removed, which leaves the suffix to CreateWallet.
    for (char32_t c : engine::Utf8ToUtf32(engine::ToLowerInvariant(text))) {
        if (engine::IsLetterOrDigit(c)) kept.push_back(c);
    }
    const std::string filtered = engine::Utf32ToUtf8(kept);
    engine::InputField* field = walletIdInput.Get();
    // Writing the field raises the change again, which then finds nothing left to change.
    if (field && filtered != field->Text()) field->SetText(filtered);
}

void PayApp::SetPanel(engine::SceneObject* panel, bool active) {
    if (panel) panel->SetActive(active);
}
