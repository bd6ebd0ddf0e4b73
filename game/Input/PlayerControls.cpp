/*
 * Builds the input asset from text compiled into the program and keeps direct pointers to the maps
 * and actions it needs. The views hand callback receivers to a short-lived Receivers object, which
 * pairs actions with handler methods by position and keeps the wrapper's receiver list in step
 * with the subscriptions. Calls on the wrapper itself go on to the asset. Dispose clears the lists
 * and pointers and then frees the asset; from then on calls give null, empty or default answers,
 * except a FindAction that was asked to throw.
 */
#include "game/Input/PlayerControls.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/ProgrammerError.h"

namespace {

// Two maps, twenty actions, seventy-four bindings, five control schemes. Only "TouchPosition" feeds
// the game; the other actions are a general set kept ready for other ways of playing. The text is
// PlayerControls.inputactions.json, built in so that the game needs no file beside it at run time.
constexpr std::string_view BuiltInAssetText =
#include "PlayerControls.inputactions.inc"
    ;

// A pointer to a method of the receiver interface R, so that one template serves both interfaces.
template <class R> using Handler = void (R::*)(const engine::InputActionContext&);

// The order must match the action list in PlayerReceivers: entry 3 is OnInteract here and
// Interact() there. All entries have the same type, so the compiler cannot notice two that are
// swapped, and the action would reach the wrong method.
constexpr std::array<Handler<PlayerControls::IPlayerActions>, 10> PlayerHandlers = {
    &PlayerControls::IPlayerActions::OnMove,     &PlayerControls::IPlayerActions::OnLook,
    &PlayerControls::IPlayerActions::OnAttack,   &PlayerControls::IPlayerActions::OnInteract,
    &PlayerControls::IPlayerActions::OnCrouch,   &PlayerControls::IPlayerActions::OnJump,
    &PlayerControls::IPlayerActions::OnPrevious, &PlayerControls::IPlayerActions::OnNext,
    &PlayerControls::IPlayerActions::OnSprint,   &PlayerControls::IPlayerActions::OnTouchPosition,
};

// Paired by position with the list in UIReceivers, for example entry 4, OnClick with Click(). A
// new action needs an entry in both lists, and the size 10 has to grow here and in Receivers.
constexpr std::array<Handler<PlayerControls::IUIActions>, 10> UIHandlers = {
    &PlayerControls::IUIActions::OnNavigate,
    &PlayerControls::IUIActions::OnSubmit,
    &PlayerControls::IUIActions::OnCancel,
    &PlayerControls::IUIActions::OnPoint,
    &PlayerControls::IUIActions::OnClick,
    &PlayerControls::IUIActions::OnRightClick,
    &PlayerControls::IUIActions::OnMiddleClick,
    &PlayerControls::IUIActions::OnScrollWheel,
    &PlayerControls::IUIActions::OnTrackedDevicePosition,
    &PlayerControls::IUIActions::OnTrackedDeviceOrientation,
};

// The receiver bookkeeping both views share: each receiver hears started, performed and canceled of
// every action of its map.
template <class R> struct Receivers {
    // The wrapper's own list, held by reference so that changes outlast this temporary object.
    std::vector<R*>& list;
    // The views return null for every action once the wrapper is disposed; the loops skip such
    // entries.
    std::array<engine::InputAction*, 10> actions;
    const std::array<Handler<R>, 10>& handlers;

    // Drops the subscriptions but leaves the list as it is, so that Set can call it while walking
    // that list. Each removal names the same receiver and handler pair that Add subscribed.
    void Unregister(R* r) const {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]) continue;
            actions[i]->started.Remove(r, handlers[i]);
            actions[i]->performed.Remove(r, handlers[i]);
            actions[i]->canceled.Remove(r, handlers[i]);
        }
    }

    // Ignores null and a receiver already listed, which would otherwise hear every event twice. A
    // new one gets 30 subscriptions: ten actions times three events. The list stores the bare
    // pointer, so the receiver has to stay alive until it is removed.
    void Add(R* r) const {
        if (!r || std::find(list.begin(), list.end(), r) != list.end()) return;
        list.push_back(r);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]) continue;
            actions[i]->started.Add(r, handlers[i]);
            actions[i]->performed.Add(r, handlers[i]);
            actions[i]->canceled.Add(r, handlers[i]);
        }
    }

    // The list decides: for a receiver that is not in it, null included, nothing is touched.
    void Remove(R* r) const {
        const auto it = std::find(list.begin(), list.end(), r);
        if (it == list.end()) return;
        list.erase(it);
        Unregister(r);
    }

    // Makes r the sole receiver. With a and b listed, Set(c) unsubscribes both and leaves c alone.
    // Set(a) works too, because the list is emptied before Add looks for duplicates. Null detaches
    // everyone listed and adds nobody.
    void Set(R* r) const {
        for (R* old : list)
            Unregister(old);
        list.clear();
        Add(r);
    }
};

// The answer when a scheme cannot be given. As a function-local static it is built on first use,
// and a caller may go on holding the reference.
const engine::InputControlScheme& NoScheme() {
    static const engine::InputControlScheme none;
    return none;
}

} // namespace

// -- views ------------------------------------------------------------------------------------------

void PlayerControls::PlayerActions::Enable() const {
    // The map is null after Dispose; the call then does nothing.
    if (Get()) Get()->Enable();
}

void PlayerControls::PlayerActions::Disable() const {
    if (Get()) Get()->Disable();
}

// A disposed wrapper counts as not enabled.
bool PlayerControls::PlayerActions::enabled() const {
    return Get() && Get()->Enabled();
}

namespace {

// Reads the actions from the view at every call, so it sees the nulls left by Dispose and not old
// pointers. The list comes in as a parameter because it is private to PlayerControls: a nested
// view may reach it, this free function may not.
Receivers<PlayerControls::IPlayerActions> PlayerReceivers(std::vector<PlayerControls::IPlayerActions*>& list,
                                                          const PlayerControls::PlayerActions& v) {
    return {list,
            {v.Move(), v.Look(), v.Attack(), v.Interact(), v.Crouch(), v.Jump(), v.Previous(), v.Next(),
             v.Sprint(), v.TouchPosition()},
            PlayerHandlers};
}

Receivers<PlayerControls::IUIActions> UIReceivers(std::vector<PlayerControls::IUIActions*>& list,
                                                  const PlayerControls::UIActions& v) {
    return {list,
            {v.Navigate(), v.Submit(), v.Cancel(), v.Point(), v.Click(), v.RightClick(), v.MiddleClick(),
             v.ScrollWheel(), v.TrackedDevicePosition(), v.TrackedDeviceOrientation()},
            UIHandlers};
}

} // namespace

// The view can be a temporary: the list that remembers the receiver lives in the wrapper.
void PlayerControls::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Add(instance);
}

void PlayerControls::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Remove(instance);
}

// Stops the events only. The receiver stays listed, and AddCallbacks passes over listed receivers;
// RemoveCallbacks ends both.
void PlayerControls::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Unregister(instance);
}

void PlayerControls::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Set(instance);
}

void PlayerControls::UIActions::Enable() const {
    if (Get()) Get()->Enable();
}

void PlayerControls::UIActions::Disable() const {
    if (Get()) Get()->Disable();
}

bool PlayerControls::UIActions::enabled() const {
    return Get() && Get()->Enabled();
}

// UI receivers have a list of their own, so adding, removing or replacing them leaves those of the
// Player map alone.
void PlayerControls::UIActions::AddCallbacks(IUIActions* instance) const {
    UIReceivers(wrapper_->uiActionsCallbackInterfaces_, *this).Add(instance);
}

void PlayerControls::UIActions::RemoveCallbacks(IUIActions* instance) const {
    UIReceivers(wrapper_->uiActionsCallbackInterfaces_, *this).Remove(instance);
}

void PlayerControls::UIActions::UnregisterCallbacks(IUIActions* instance) const {
    UIReceivers(wrapper_->uiActionsCallbackInterfaces_, *this).Unregister(instance);
}

void PlayerControls::UIActions::SetCallbacks(IUIActions* instance) const {
    UIReceivers(wrapper_->uiActionsCallbackInterfaces_, *this).Set(instance);
}

// -- wrapper ----------------------------------------------------------------------------------------

namespace {

// Turns a missing action into an exception naming the action and its map, so text that no longer
// fits the code fails at construction and not at some later use of a null pointer. The map itself
// must not be null.
engine::InputAction* Need(engine::InputActionMap* map, std::string_view name) {
    engine::InputAction* action = map->FindAction(name);
    if (!action)
        throw std::invalid_argument("No action \"" + std::string(name) + "\" in map \"" + map->Name() + "\"");
    return action;
}

} // namespace

// The asset comes first, then each map, then the actions looked up in it. If a lookup throws, the
// destructor does not run, but the finished member asset_ is still destroyed and frees the asset.
PlayerControls::PlayerControls() {
    auto read = engine::InputActionAsset::FromJson(BuiltInAssetText);
    // The asset is built into the game, so a bad one is the build's mistake, not the player's.
    if (!read) engine::FatalProgrammerError(read.Error());
    asset_ = std::move(read).Value();

    // The true asks for an exception when the map is missing; Need uses the pointer without a
    // check.
    player_ = asset_->FindActionMap("Player", true);
    playerMove_ = Need(player_, "Move");
    playerLook_ = Need(player_, "Look");
    playerAttack_ = Need(player_, "Attack");
    playerInteract_ = Need(player_, "Interact");
    playerCrouch_ = Need(player_, "Crouch");
    playerJump_ = Need(player_, "Jump");
    playerPrevious_ = Need(player_, "Previous");
    playerNext_ = Need(player_, "Next");
    playerSprint_ = Need(player_, "Sprint");
    playerTouchPosition_ = Need(player_, "TouchPosition");

    ui_ = asset_->FindActionMap("UI", true);
    uiNavigate_ = Need(ui_, "Navigate");
    uiSubmit_ = Need(ui_, "Submit");
    uiCancel_ = Need(ui_, "Cancel");
    uiPoint_ = Need(ui_, "Point");
    uiClick_ = Need(ui_, "Click");
    uiRightClick_ = Need(ui_, "RightClick");
    uiMiddleClick_ = Need(ui_, "MiddleClick");
    uiScrollWheel_ = Need(ui_, "ScrollWheel");
    uiTrackedDevicePosition_ = Need(ui_, "TrackedDevicePosition");
    uiTrackedDeviceOrientation_ = Need(ui_, "TrackedDeviceOrientation");
}

// Has nothing left to do if Dispose was called earlier.
PlayerControls::~PlayerControls() {
    Dispose();
}

std::string_view PlayerControls::AssetJson() {
    return BuiltInAssetText;
}

std::vector<engine::InputBinding> PlayerControls::bindings() const {
    return asset_ ? asset_->Bindings() : std::vector<engine::InputBinding>{};
}

// After Dispose the flag still decides how a miss is told: an exception with true, null with
// false.
engine::InputAction* PlayerControls::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    if (!asset_) {
        if (throwIfNotFound) throw std::invalid_argument("The input actions are disposed");
        return nullptr;
    }
    return asset_->FindAction(actionNameOrId, throwIfNotFound);
}

// Clears the out parameter first, so a disposed wrapper gives null with -1 and not whatever
// pointer the caller had in it.
int PlayerControls::FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const {
    action = nullptr;
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}

std::optional<engine::InputBinding> PlayerControls::bindingMask() const {
    return asset_ ? asset_->BindingMask() : std::nullopt;
}

// Once disposed, the mask is dropped, not stored.
void PlayerControls::bindingMask(std::optional<engine::InputBinding> mask) {
    if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<std::string>> PlayerControls::devices() const {
    return asset_ ? asset_->Devices() : std::nullopt;
}

void PlayerControls::devices(std::optional<std::vector<std::string>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}

// The result is a reference, so the empty answer must be a static list; a local one would be gone
// before the caller read it.
const std::vector<engine::InputControlScheme>& PlayerControls::controlSchemes() const {
    static const std::vector<engine::InputControlScheme> none;
    return asset_ ? asset_->ControlSchemes() : none;
}

bool PlayerControls::Contains(const engine::InputAction* action) const {
    return asset_ && asset_->Contains(action);
}

void PlayerControls::Enable() {
    if (asset_) asset_->Enable();
}

void PlayerControls::Disable() {
    if (asset_) asset_->Disable();
}

std::vector<engine::InputAction*> PlayerControls::GetEnumerator() const {
    return asset_ ? asset_->Actions() : std::vector<engine::InputAction*>{};
}

// Clears the pointers before freeing the asset they point into, so none is left stale in the
// wrapper. Action pointers that callers saved themselves are not reset and must not be used
// afterwards. The test of asset_ makes a second call harmless.
void PlayerControls::Dispose() {
    if (!asset_) return;
    ClearActions();
    asset_.reset();
}

// A new action field must be listed here as well, or it would still point into the freed asset
// after Dispose.
void PlayerControls::ClearActions() {
    playerActionsCallbackInterfaces_.clear();
    uiActionsCallbackInterfaces_.clear();
    player_ = ui_ = nullptr;
    // Walks the addresses of the fields, so the assignment resets the field itself and not a copy
    // of it.
    for (engine::InputAction** a : {&playerMove_,
                                    &playerLook_,
                                    &playerAttack_,
                                    &playerInteract_,
                                    &playerCrouch_,
                                    &playerJump_,
                                    &playerPrevious_,
                                    &playerNext_,
                                    &playerSprint_,
                                    &playerTouchPosition_,
                                    &uiNavigate_,
                                    &uiSubmit_,
                                    &uiCancel_,
                                    &uiPoint_,
                                    &uiClick_,
                                    &uiRightClick_,
                                    &uiMiddleClick_,
                                    &uiScrollWheel_,
                                    &uiTrackedDevicePosition_,
                                    &uiTrackedDeviceOrientation_}) {
        *a = nullptr;
    }
}

// Looks the name up on the first call and then reuses the index in cachedIndex. An index still at
// -1 after the lookup gives the empty scheme, and the next call searches again.
const engine::InputControlScheme& PlayerControls::Scheme(int& cachedIndex, std::string_view name) {
    if (!asset_) return NoScheme();
    if (cachedIndex == -1) cachedIndex = asset_->FindControlSchemeIndex(name);
    // With five schemes the indexes 0 to 4 pass, and 5 would give the empty scheme instead of
    // reading past the end.
    if (cachedIndex < 0 || cachedIndex >= static_cast<int>(asset_->ControlSchemes().size()))
        return NoScheme();
    return asset_->ControlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

// Each getter passes its own cache field with its own name; sharing a field would return the
// scheme looked up first.
const engine::InputControlScheme& PlayerControls::KeyboardMouseScheme() {
    return Scheme(keyboardMouseSchemeIndex_, "Keyboard&Mouse");
}

const engine::InputControlScheme& PlayerControls::GamepadScheme() {
    return Scheme(gamepadSchemeIndex_, "Gamepad");
}
const engine::InputControlScheme& PlayerControls::TouchScheme() {
    return Scheme(touchSchemeIndex_, "Touch");
}
const engine::InputControlScheme& PlayerControls::JoystickScheme() {
    return Scheme(joystickSchemeIndex_, "Joystick");
}
const engine::InputControlScheme& PlayerControls::XRScheme() {
    return Scheme(xrSchemeIndex_, "XR");
}
