#pragma once
// Pointer and key input, sampled once per frame (phase 1). Positions are in profile pixels with
// the origin at the bottom-left corner of the screen and y upwards. The window back end and the
// tests feed events through the Inject calls; game code reads the sampled state.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Delete, Left, Right, Up, Down, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, Count
};

enum class PointerEventType { Press, Move, Release, Scroll };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vec2 position;
    int button = 0;     // 0 primary (left), 1 secondary (right), 2 middle
    Vec2 scroll;        // for Scroll
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    // The pointer events of this frame in the order they happened (the UI event system reads them).
    static const std::vector<PointerEvent>& frameEvents();

    // Queued for the next frame's sampling.
    static void InjectPointer(const PointerEvent& e);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);
};

}  // namespace Engine
