#pragma once
// The wallet app: the player's balance in DC and the wallet id the player makes once. After loading,
// every change of the balance goes through AddToGrandTotal, which saves and then announces the new total.
// One instance; a second removes its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class InputField;
class Label;
class SceneObject;
} // namespace engine

class PayApp : public engine::Component {
public:
    static engine::Handle<PayApp> Instance;
    // Raised with the new balance after AddToGrandTotal and SetGrandTotalFromSave.
    static engine::Event<float> OnGrandTotalChanged;
    // The most characters the id field takes; the "@wloo" suffix comes on top.
    static constexpr int WalletIdMaxLength = 15;

    // Core UI
    engine::Handle<engine::Button> openPayAppButton;
    engine::Handle<engine::Button> confirmWalletButton;
    engine::Handle<engine::Button> menuButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::SceneObject> payAppPanel;
    engine::Handle<engine::SceneObject> mainPayUI;
    engine::Handle<engine::SceneObject> createWalletPanel;
    engine::Handle<engine::SceneObject> walletListPanel;
    engine::Handle<engine::SceneObject> walletIdDetailPanel; // may carry a button
    engine::Handle<engine::InputField> walletIdInput;        // required with confirmWalletButton
    engine::Handle<engine::Label> walletIdText;
    engine::Handle<engine::Label> grandTotalMoneyText;
    engine::Handle<engine::Image> selectionImage; // required when the detail panel has a button
    // Debug: a click on the balance label adds 10000. Only the value at start counts. Never on for players.
    bool enableDebugMoney = false;

    float GrandTotal() const { return _grandTotal; }
    // Empty while the player has no wallet.
    const std::string& WalletId() const { return tempWalletId; }

    void AddToGrandTotal(float amount);
    // Load step only: these put the saved values in place without saving.
    void SetGrandTotalFromSave(float value);
    void ApplyLoadedWalletId(const std::string& id);

    void CreateWallet(const std::string& newId);
    void ShowWalletList();
    void ToggleSelectionImage();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetupGrandTotalUI();
    void UpdateUI();
    void FilterWalletInput(const std::string& text);
    void ShowBalance();
    static void SetPanel(engine::SceneObject* panel, bool active);

    float _grandTotal = 0.0f;
    std::string tempWalletId;
};
