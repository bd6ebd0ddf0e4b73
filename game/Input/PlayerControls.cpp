#include "game/Input/PlayerControls.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Two maps, twenty actions, seventy-four bindings, five control schemes. Only "TouchPosition" feeds
// the game; the other actions are a general set kept ready for other ways of playing.
constexpr std::string_view kAssetJson = R"json(
{
    "version": 1,
    "name": "PlayerControls",
    "maps": [
        {
            "name": "Player",
            "id": "1f894e72-7227-49ec-aba2-b7af972962a8",
            "actions": [
                {"name": "Move", "type": "Value", "id": "10bfcd8a-4e6c-462b-acbe-b573ff33d93e", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Look", "type": "Value", "id": "1ecc3a00-416a-48fe-a704-0268ca6ae80c", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Attack", "type": "Button", "id": "3e7229c5-3c7c-4814-a84f-1084a5c6b99f", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Interact", "type": "Button", "id": "00428f1a-6e57-4492-a4c5-bed2d9e0062a", "expectedControlType": "", "processors": "", "interactions": "Hold", "initialStateCheck": false},
                {"name": "Crouch", "type": "Button", "id": "669b584f-d6a2-421b-92a0-edc853cb1d31", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Jump", "type": "Button", "id": "eb90f379-3bef-4fb2-9bca-cb15933d4cd4", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Previous", "type": "Button", "id": "45ff42fe-2faf-4828-8625-e628037773a3", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Next", "type": "Button", "id": "30d2499f-48c9-4308-9d0d-19d30ee4d758", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Sprint", "type": "Button", "id": "76e09d99-a49d-4ea8-8fce-443f8817bd44", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "TouchPosition", "type": "Value", "id": "0d21b588-6ac3-46cb-ad3f-dd447a5210f8", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}
            ],
            "bindings": [
                {"name": "", "id": "b8edb344-b27c-4397-aa1c-104ae7122e52", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "WASD", "id": "7696df2c-c5f8-45a1-8849-74f157e97768", "path": "Dpad", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "a5db4754-4806-4e24-825c-e9db19f72cb8", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "c30354ac-c918-4c7f-aaa3-39fa01d3c1e7", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "cb08f8bf-ed11-437e-984b-c6f6c519a802", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "7a73af73-4a65-402e-9332-51f780723ec9", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "5cabac6a-3d3e-4c2c-9df0-b26d066f1b00", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "be49f8c1-aa1e-40dd-8203-f0070b7439ee", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "a581bec5-6d2e-4d68-a64b-e13cf69f8188", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "b3ad1a0f-08f0-4e41-8462-6e89daee1e94", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "d9a8e525-dc7a-43a9-ab95-bfe4fa1b9ff4", "path": "<XRController>/{Primary2DAxis}", "interactions": "", "processors": "", "groups": "XR", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "6db9c712-09ed-44ac-a8fb-7bf7f45e644f", "path": "<Joystick>/stick", "interactions": "", "processors": "", "groups": "Joystick", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "f6e848b2-5595-43e1-af79-06cd64f9dfb2", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "da926aa8-da30-43dc-adca-a45111f56b97", "path": "<Pointer>/delta", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse;Touch", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "2793bc27-892a-454d-8f53-cf7f632d20a9", "path": "<Joystick>/{Hatswitch}", "interactions": "", "processors": "", "groups": "Joystick", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "01229836-2485-40e7-acf4-764c68031592", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "53e55a3d-6af7-4676-abd0-51ef366856ce", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "564996a1-6284-4f8b-82ff-86159b3abf4c", "path": "<Touchscreen>/primaryTouch/tap", "interactions": "", "processors": "", "groups": ";Touch", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "be27d7fa-71be-4f45-a7b4-a8def828b718", "path": "<Joystick>/trigger", "interactions": "", "processors": "", "groups": "Joystick", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "36f57feb-bd8d-40eb-8b76-1678166e0c30", "path": "<XRController>/{PrimaryAction}", "interactions": "", "processors": "", "groups": "XR", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "7567b41b-4f41-4b31-8269-12f47f3825b6", "path": "<Keyboard>/enter", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "f81274f7-59e8-4a0a-9050-b00d1f3ed2f9", "path": "<Keyboard>/2", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Next", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "4e5d0daf-60fb-4f23-ade8-be9703fa278e", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Next", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "ea74f7e3-6350-44c6-a99c-29e52462ad45", "path": "<Keyboard>/leftShift", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Sprint", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "772001d9-e57d-45ab-b75a-62149c3bf9e1", "path": "<Gamepad>/leftStickPress", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Sprint", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "7d1dfe33-0f6d-4e48-a0f4-5a39f2fd70e9", "path": "<XRController>/trigger", "interactions": "", "processors": "", "groups": "XR", "action": "Sprint", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "e3106d34-dd9b-4d02-9a97-91226c6346ef", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "036393cb-300c-4269-a9d3-7db484180b4b", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "329be541-9c1d-4957-aaf3-740ee579d454", "path": "<XRController>/secondaryButton", "interactions": "", "processors": "", "groups": "XR", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "337461ad-4963-4a44-a11a-600718ad8f85", "path": "<Keyboard>/1", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Previous", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b3213e62-210f-4f67-a55c-8bc447269e65", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Previous", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "15ff4715-e487-48bc-bed6-1c7a766160d9", "path": "<Keyboard>/e", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Interact", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "5e9f033e-9bbf-4308-837c-23b0648257a6", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Interact", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "4d7a20da-9a1b-43d2-9f7c-92d4ea104a01", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Crouch", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "1f706a07-5d86-4ed4-8997-7a70f2cecdd5", "path": "<Keyboard>/c", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Crouch", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "ddfe02cb-acdd-424c-bb21-78532c0c1b0c", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition", "isComposite": false, "isPartOfComposite": false}
            ]
        },
        {
            "name": "UI",
            "id": "04e12186-01b2-4561-9355-cdb8c2c84440",
            "actions": [
                {"name": "Navigate", "type": "PassThrough", "id": "d852645e-2e6b-4306-9813-6374c1afe27c", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Submit", "type": "Button", "id": "b51ec153-ebd2-4f26-81d6-e028b3e1af3d", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Cancel", "type": "Button", "id": "e8e77312-2a92-4fa3-a77e-550f44bc5ae8", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Point", "type": "PassThrough", "id": "6dbd97e2-0fd3-43f8-8e1d-198b75976e10", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Click", "type": "PassThrough", "id": "7921deab-de23-460a-a39a-ab7fe04d6259", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "RightClick", "type": "PassThrough", "id": "367ced88-2723-4690-a301-40dceecf0107", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "MiddleClick", "type": "PassThrough", "id": "65ab5d7a-8201-450d-81e2-8dfc5cae8889", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "ScrollWheel", "type": "PassThrough", "id": "e304a9f8-0c0c-4bf6-91a1-7221200d5f01", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "TrackedDevicePosition", "type": "PassThrough", "id": "aade94d7-587e-4bcc-8249-a1fc3ccf9184", "expectedControlType": "Vector3", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "TrackedDeviceOrientation", "type": "PassThrough", "id": "223f2fa0-d4f5-4d35-8df0-74df557e7ddb", "expectedControlType": "Quaternion", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "Gamepad", "id": "22af9040-89ee-4c77-9679-93a43fa6afe5", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "794cea3f-eb82-4a98-a8e6-79326159371b", "path": "<Gamepad>/leftStick/up", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "ca6cd775-66b1-452a-bbcc-c2832b6075c5", "path": "<Gamepad>/rightStick/up", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "4d8bca45-c040-44e8-af0a-73f795bddade", "path": "<Gamepad>/leftStick/down", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "8172e02d-8107-4f28-9132-fa3718de396b", "path": "<Gamepad>/rightStick/down", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "75cec8c1-20e2-42eb-b94c-3b4414c874b3", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "c12410da-c6de-42dd-9940-bbf001935451", "path": "<Gamepad>/rightStick/left", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "560dc29f-7532-4019-8386-693f073b8fc6", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "330cf8a9-6de7-48ea-a6dc-bdab09451d6f", "path": "<Gamepad>/rightStick/right", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "85529117-b48f-4eed-8b17-d696ec6a9b93", "path": "<Gamepad>/dpad", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
                {"name": "Joystick", "id": "2a476f7b-2a26-4937-8404-31dc133dbee6", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "ed12f839-7f1b-48d3-b792-8e1537d06a78", "path": "<Joystick>/stick/up", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "764af438-8256-4a32-8350-625c494b10d8", "path": "<Joystick>/stick/down", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "af0beb41-60c2-4561-b892-cbec17fc95fa", "path": "<Joystick>/stick/left", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "4224220f-e834-467c-abbb-73c7ef0b651a", "path": "<Joystick>/stick/right", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "Keyboard", "id": "e828f6c3-90ee-40d7-a28a-857403962f23", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "e7267aa7-fda1-4308-a34c-555bff589a12", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "45cf5670-4c38-47f4-9818-bd043c4b4b4a", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "77e4d234-8bb3-44b1-8e36-0c121e182514", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "c6524a45-6274-4bf7-b628-bca177d22220", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "464fe0cd-7e76-41fd-80cb-9e1d673b589e", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "c32b863f-348f-442d-ba0d-66e5733b4a76", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "acbbc262-c33e-460b-95aa-8c55ace3492f", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "01525744-2fce-4b41-bd54-90245036057c", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "dff24bb8-e888-493c-82c9-f59807e8b277", "path": "*/{Submit}", "interactions": "", "processors": "", "groups": "Keyboard&Mouse;Gamepad;Touch;Joystick;XR", "action": "Submit", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "2b8daaec-7236-4641-88a2-aa840c76dd2a", "path": "*/{Cancel}", "interactions": "", "processors": "", "groups": "Keyboard&Mouse;Gamepad;Touch;Joystick;XR", "action": "Cancel", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "489d7f43-7db5-466e-82ca-a3900b36e23a", "path": "<Mouse>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b5ba9213-c094-428f-974b-ff0b2c49b865", "path": "<Pen>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b61afb8d-855e-42fc-91b9-3fdbe0011cad", "path": "<Touchscreen>/touch*/position", "interactions": "", "processors": "", "groups": "Touch", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "5d5689b5-4248-4498-861b-d87faa82fb85", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "a4eeedc0-d70e-4575-b105-9466fa623581", "path": "<Pen>/tip", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "6ffe4440-cd51-4e93-ae98-d61e68da1f90", "path": "<Touchscreen>/touch*/press", "interactions": "", "processors": "", "groups": "Touch", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "e65d443e-20ae-43ed-b3ab-c76a7c6aead4", "path": "<XRController>/trigger", "interactions": "", "processors": "", "groups": "XR", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b3ec8971-4860-497d-b6b3-a108af14e5c5", "path": "<Mouse>/scroll", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "ScrollWheel", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "e1ee038a-d3d5-4c92-b3e4-e62e97654980", "path": "<Mouse>/rightButton", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "RightClick", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "fb088d39-c4d1-4ed2-820b-69f5b67b870e", "path": "<Mouse>/middleButton", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "MiddleClick", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b55f24f7-bbe2-4e7a-b398-95ff779135f9", "path": "<XRController>/devicePosition", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDevicePosition", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "30e9fdfa-6217-4120-a442-8cd12643bfd0", "path": "<XRController>/deviceRotation", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDeviceOrientation", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]},
        {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
        {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]},
        {"name": "Joystick", "bindingGroup": "Joystick", "devices": [{"devicePath": "<Joystick>", "isOptional": false, "isOR": false}]},
        {"name": "XR", "bindingGroup": "XR", "devices": [{"devicePath": "<XRController>", "isOptional": false, "isOR": false}]}
    ]
})json";

template <class R> using Handler = void (R::*)(const engine::InputActionContext&);

constexpr std::array<Handler<PlayerControls::IPlayerActions>, 10> PlayerHandlers = {
    &PlayerControls::IPlayerActions::OnMove,     &PlayerControls::IPlayerActions::OnLook,
    &PlayerControls::IPlayerActions::OnAttack,   &PlayerControls::IPlayerActions::OnInteract,
    &PlayerControls::IPlayerActions::OnCrouch,   &PlayerControls::IPlayerActions::OnJump,
    &PlayerControls::IPlayerActions::OnPrevious, &PlayerControls::IPlayerActions::OnNext,
    &PlayerControls::IPlayerActions::OnSprint,   &PlayerControls::IPlayerActions::OnTouchPosition,
};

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
    std::vector<R*>& list;
    std::array<engine::InputAction*, 10> actions;
    const std::array<Handler<R>, 10>& handlers;

    void Unregister(R* r) const {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]) continue;
            actions[i]->started.Remove(r, handlers[i]);
            actions[i]->performed.Remove(r, handlers[i]);
            actions[i]->canceled.Remove(r, handlers[i]);
        }
    }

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

    void Remove(R* r) const {
        const auto it = std::find(list.begin(), list.end(), r);
        if (it == list.end()) return;
        list.erase(it);
        Unregister(r);
    }

    void Set(R* r) const {
        for (R* old : list)
            Unregister(old);
        list.clear();
        Add(r);
    }
};

const engine::InputControlScheme& NoScheme() {
    static const engine::InputControlScheme none;
    return none;
}

} // namespace

// -- views ------------------------------------------------------------------------------------------

void PlayerControls::PlayerActions::Enable() const {
    if (Get()) Get()->Enable();
}

void PlayerControls::PlayerActions::Disable() const {
    if (Get()) Get()->Disable();
}

bool PlayerControls::PlayerActions::enabled() const {
    return Get() && Get()->Enabled();
}

namespace {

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

void PlayerControls::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Add(instance);
}

void PlayerControls::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    PlayerReceivers(wrapper_->playerActionsCallbackInterfaces_, *this).Remove(instance);
}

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

engine::InputAction* Need(engine::InputActionMap* map, std::string_view name) {
    engine::InputAction* action = map->FindAction(name);
    if (!action)
        throw std::invalid_argument("No action \"" + std::string(name) + "\" in map \"" + map->Name() + "\"");
    return action;
}

} // namespace

PlayerControls::PlayerControls() {
    std::string error;
    asset_ = engine::InputActionAsset::FromJson(kAssetJson, &error);
    if (!asset_) throw std::invalid_argument(error);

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

PlayerControls::~PlayerControls() {
    Dispose();
}

std::string_view PlayerControls::AssetJson() {
    return kAssetJson;
}

std::vector<engine::InputBinding> PlayerControls::bindings() const {
    return asset_ ? asset_->Bindings() : std::vector<engine::InputBinding>{};
}

engine::InputAction* PlayerControls::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    if (!asset_) {
        if (throwIfNotFound) throw std::invalid_argument("The input actions are disposed");
        return nullptr;
    }
    return asset_->FindAction(actionNameOrId, throwIfNotFound);
}

int PlayerControls::FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const {
    action = nullptr;
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}

std::optional<engine::InputBinding> PlayerControls::bindingMask() const {
    return asset_ ? asset_->BindingMask() : std::nullopt;
}

void PlayerControls::bindingMask(std::optional<engine::InputBinding> mask) {
    if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<std::string>> PlayerControls::devices() const {
    return asset_ ? asset_->Devices() : std::nullopt;
}

void PlayerControls::devices(std::optional<std::vector<std::string>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}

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

void PlayerControls::Dispose() {
    if (!asset_) return;
    ClearActions();
    asset_.reset();
}

void PlayerControls::ClearActions() {
    playerActionsCallbackInterfaces_.clear();
    uiActionsCallbackInterfaces_.clear();
    player_ = ui_ = nullptr;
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

const engine::InputControlScheme& PlayerControls::Scheme(int& cachedIndex, std::string_view name) {
    if (!asset_) return NoScheme();
    if (cachedIndex == -1) cachedIndex = asset_->FindControlSchemeIndex(name);
    if (cachedIndex < 0 || cachedIndex >= static_cast<int>(asset_->ControlSchemes().size()))
        return NoScheme();
    return asset_->ControlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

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
