/*
 * Gives the rest of the program typed, named access to input actions in place of lookups by text.
 * Player() and UI() make small views by value; a view stores only a pointer to the wrapper and
 * reads the action pointers through it at each call. Code can either take an action from a view
 * and use it directly, or implement a receiver interface and register it through the view. Views
 * must not outlive the wrapper, but they may outlive a Dispose, after which they return null.
 */
#pragma once
// The game's input actions: the maps "Player" and "UI" and five control schemes, built from the JSON
// text of PlayerControls.inputactions.json (built into the game), with typed access to every map and
// action. The wrapper owns the asset; destroying the wrapper (or Dispose) frees it. Only
// Player/"TouchPosition" drives the game (taps on the room); the rest is built and enabled with it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"

class PlayerControls {
public:
    // Implemented by code that wants the actions of the map "Player" as method calls. Every method
    // is pure, so a receiver has to define all ten, with empty bodies for those it does not need.
    // Each one is subscribed to started, performed and canceled alike, so a single press can call
    // it more than once.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const engine::InputActionContext& context) = 0;
        virtual void OnLook(const engine::InputActionContext& context) = 0;
        virtual void OnAttack(const engine::InputActionContext& context) = 0;
        virtual void OnInteract(const engine::InputActionContext& context) = 0;
        virtual void OnCrouch(const engine::InputActionContext& context) = 0;
        virtual void OnJump(const engine::InputActionContext& context) = 0;
        virtual void OnPrevious(const engine::InputActionContext& context) = 0;
        virtual void OnNext(const engine::InputActionContext& context) = 0;
        virtual void OnSprint(const engine::InputActionContext& context) = 0;
        virtual void OnTouchPosition(const engine::InputActionContext& context) = 0;
    };

    // The counterpart for the map "UI", under the same rules. A class may implement both
    // interfaces, but has to be registered once through each view.
    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const engine::InputActionContext& context) = 0;
        virtual void OnSubmit(const engine::InputActionContext& context) = 0;
        virtual void OnCancel(const engine::InputActionContext& context) = 0;
        virtual void OnPoint(const engine::InputActionContext& context) = 0;
        virtual void OnClick(const engine::InputActionContext& context) = 0;
        virtual void OnRightClick(const engine::InputActionContext& context) = 0;
        virtual void OnMiddleClick(const engine::InputActionContext& context) = 0;
        virtual void OnScrollWheel(const engine::InputActionContext& context) = 0;
        virtual void OnTrackedDevicePosition(const engine::InputActionContext& context) = 0;
        virtual void OnTrackedDeviceOrientation(const engine::InputActionContext& context) = 0;
    };

    // A view of the map "Player"; it holds only the wrapper.
    class PlayerActions {
    public:
        // Takes a reference, so a view cannot be made without a wrapper.
        explicit PlayerActions(PlayerControls& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction* Move() const { return wrapper_->playerMove_; }
        engine::InputAction* Look() const { return wrapper_->playerLook_; }
        engine::InputAction* Attack() const { return wrapper_->playerAttack_; }
        engine::InputAction* Interact() const { return wrapper_->playerInteract_; }
        engine::InputAction* Crouch() const { return wrapper_->playerCrouch_; }
        engine::InputAction* Jump() const { return wrapper_->playerJump_; }
        engine::InputAction* Previous() const { return wrapper_->playerPrevious_; }
        engine::InputAction* Next() const { return wrapper_->playerNext_; }
        engine::InputAction* Sprint() const { return wrapper_->playerSprint_; }
        engine::InputAction* TouchPosition() const { return wrapper_->playerTouchPosition_; }
        // Null after Dispose, like the actions above; test it before using the map directly.
        engine::InputActionMap* Get() const { return wrapper_->player_; }
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        // Lets a view stand where a map pointer is expected, or be tested in a condition, where a
        // disposed wrapper reads as false.
        operator engine::InputActionMap*() const { return Get(); }
        // Const only concerns the view: the call does change the wrapper's receiver list. The
        // caller keeps ownership of the instance.
        void AddCallbacks(IPlayerActions* instance) const;
        void RemoveCallbacks(IPlayerActions* instance) const;
        void UnregisterCallbacks(IPlayerActions* instance) const;
        // Replaces all receivers registered through this map; null leaves none.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        // Not owned. A pointer and not a reference, so views can be assigned to one another.
        PlayerControls* wrapper_;
    };

    // A view of the map "UI"; it holds only the wrapper.
    class UIActions {
    public:
        // Cheap enough to make for a single call, as it copies one pointer.
        explicit UIActions(PlayerControls& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction* Navigate() const { return wrapper_->uiNavigate_; }
        engine::InputAction* Submit() const { return wrapper_->uiSubmit_; }
        engine::InputAction* Cancel() const { return wrapper_->uiCancel_; }
        engine::InputAction* Point() const { return wrapper_->uiPoint_; }
        engine::InputAction* Click() const { return wrapper_->uiClick_; }
        engine::InputAction* RightClick() const { return wrapper_->uiRightClick_; }
        engine::InputAction* MiddleClick() const { return wrapper_->uiMiddleClick_; }
        engine::InputAction* ScrollWheel() const { return wrapper_->uiScrollWheel_; }
        engine::InputAction* TrackedDevicePosition() const { return wrapper_->uiTrackedDevicePosition_; }
        engine::InputAction* TrackedDeviceOrientation() const {
            return wrapper_->uiTrackedDeviceOrientation_;
        }
        engine::InputActionMap* Get() const { return wrapper_->ui_; }
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        // The same conversion as in PlayerActions, giving the "UI" map or null.
        operator engine::InputActionMap*() const { return Get(); }
        void AddCallbacks(IUIActions* instance) const;
        void RemoveCallbacks(IUIActions* instance) const;
        void UnregisterCallbacks(IUIActions* instance) const;
        void SetCallbacks(IUIActions* instance) const;

    private:
        PlayerControls* wrapper_;
    };

    // Throws std::invalid_argument when a map or action the wrapper needs is missing from the text.
    PlayerControls();
    // Frees the asset, so action and map pointers taken from the views end here too.
    ~PlayerControls();
    // The cached pointers belong to this wrapper's asset and the views point at this very object,
    // so a copy would mix two owners. Deleting the copy also leaves the class without a move, and
    // a wrapper stays at one address for its whole life.
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;

    // Null once disposed.
    engine::InputActionAsset* asset() const { return asset_.get(); }

    // Forwarded to the asset.
    std::vector<engine::InputBinding> bindings() const;
    // Null when nothing is found, unless throwIfNotFound is set; a disposed wrapper then throws
    // std::invalid_argument.
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    // The action is an output: it is set to null first, and the result is -1 after Dispose.
    int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const;
    // Getter and setter share a name and differ by parameter. After Dispose this one gives nullopt
    // and the setter does nothing.
    std::optional<engine::InputBinding> bindingMask() const;
    void bindingMask(std::optional<engine::InputBinding> mask);
    std::optional<std::vector<std::string>> devices() const;
    void devices(std::optional<std::vector<std::string>> devices);
    // An empty list after Dispose.
    const std::vector<engine::InputControlScheme>& controlSchemes() const;
    bool Contains(const engine::InputAction* action) const;
    void Enable();
    void Disable();
    // A list returned by value, so the caller can loop over it without touching the asset's own.
    std::vector<engine::InputAction*> GetEnumerator() const;
    // Destroys the asset; the wrapper's actions read as null afterwards.
    void Dispose();

    // Makes a new view at each call; two views of one wrapper show the same actions and share its
    // receivers.
    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }

    // The scheme getters are not const because the first call stores the index it found. They
    // return an empty scheme if there is none to give.
    const engine::InputControlScheme& KeyboardMouseScheme();
    const engine::InputControlScheme& GamepadScheme();
    const engine::InputControlScheme& TouchScheme();
    const engine::InputControlScheme& JoystickScheme();
    const engine::InputControlScheme& XRScheme();

    // The asset text, for checks that read it without a wrapper.
    static std::string_view AssetJson();

private:
    // The index is passed by reference so that the result of the search stays in the caller's
    // field.
    const engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);
    void ClearActions();

    // Bare pointers to receivers owned elsewhere, without nulls or duplicates, because Add refuses
    // both.
    std::vector<IPlayerActions*> playerActionsCallbackInterfaces_;
    std::vector<IUIActions*> uiActionsCallbackInterfaces_;
    // -1 means not looked up yet; the same holds for the four fields below.
    int keyboardMouseSchemeIndex_ = -1;
    int gamepadSchemeIndex_ = -1;
    int touchSchemeIndex_ = -1;
    int joystickSchemeIndex_ = -1;
    int xrSchemeIndex_ = -1;

    // Sole owner of everything the map and action pointers below refer to.
    std::unique_ptr<engine::InputActionAsset> asset_;

    // Set in the constructor and reset to null together by ClearActions; in between, none of them
    // is null.
    engine::InputActionMap* player_ = nullptr;
    engine::InputAction* playerMove_ = nullptr;
    engine::InputAction* playerLook_ = nullptr;
    engine::InputAction* playerAttack_ = nullptr;
    engine::InputAction* playerInteract_ = nullptr;
    engine::InputAction* playerCrouch_ = nullptr;
    engine::InputAction* playerJump_ = nullptr;
    engine::InputAction* playerPrevious_ = nullptr;
    engine::InputAction* playerNext_ = nullptr;
    engine::InputAction* playerSprint_ = nullptr;
    engine::InputAction* playerTouchPosition_ = nullptr;

    engine::InputActionMap* ui_ = nullptr;
    engine::InputAction* uiNavigate_ = nullptr;
    engine::InputAction* uiSubmit_ = nullptr;
    engine::InputAction* uiCancel_ = nullptr;
    engine::InputAction* uiPoint_ = nullptr;
    engine::InputAction* uiClick_ = nullptr;
    engine::InputAction* uiRightClick_ = nullptr;
    engine::InputAction* uiMiddleClick_ = nullptr;
    engine::InputAction* uiScrollWheel_ = nullptr;
    engine::InputAction* uiTrackedDevicePosition_ = nullptr;
    engine::InputAction* uiTrackedDeviceOrientation_ = nullptr;
};
