// The input model: injected pointer and key events become each frame's state, at most one change per
// pointer or key a frame; the Input facade reads that state.
#include "engine/input/Input.h"

#include <cassert>

namespace engine {

size_t InputSystem::Index(KeyCode key) {
    auto i = static_cast<size_t>(key);
    assert(i < kKeyCodeCount && "not a key");
    return i;
}

void InputSystem::InjectPointerDown(Vector2 p) {
    queue_.push_back({Kind::PointerDown, p, KeyCode::None});
}
void InputSystem::InjectPointerMove(Vector2 p) {
    queue_.push_back({Kind::PointerMove, p, KeyCode::None});
}
void InputSystem::InjectPointerUp() {
    queue_.push_back({Kind::PointerUp, {}, KeyCode::None});
}

void InputSystem::InjectKeyDown(KeyCode key) {
    assert(key != KeyCode::None && key != KeyCode::Count);
    queue_.push_back({Kind::KeyDown, {}, key});
}

void InputSystem::InjectKeyUp(KeyCode key) {
    assert(key != KeyCode::None && key != KeyCode::Count);
    queue_.push_back({Kind::KeyUp, {}, key});
}

void InputSystem::InjectKeyPress(KeyCode key) {
    // The release undoes the press, so it waits for the frame after.
    InjectKeyDown(key);
    InjectKeyUp(key);
}

bool InputSystem::Apply(const Injected& e) {
    switch (e.kind) {
    case Kind::PointerDown:
        pointerSeen_ = true;
        if (pointerHeld_) {
            // Already down (a repeated platform event): only the position changes.
            pointerPosition_ = e.position;
            return true;
        }
        if (pointerUp_) return false;
        pointerHeld_ = pointerDown_ = true;
        pointerPosition_ = pressPosition_ = e.position;
        return true;
    case Kind::PointerMove:
        pointerSeen_ = true;
        pointerPosition_ = e.position;
        return true;
    case Kind::PointerUp:
        if (!pointerHeld_) return true;
        if (pointerDown_) return false;
        pointerHeld_ = false;
        pointerUp_ = true;
        return true;
    case Kind::KeyDown: {
        KeyState& k = keys_[Index(e.key)];
        if (k.held) return true;
        if (k.up) return false;
        k.held = k.down = true;
        return true;
    }
    case Kind::KeyUp: {
        KeyState& k = keys_[Index(e.key)];
        if (!k.held) return true;
        if (k.down) return false;
        k.held = false;
        k.up = true;
        return true;
    }
    }
    return true;
}

void InputSystem::OnInput() {
    pointerDown_ = pointerUp_ = false;
    for (KeyState& k : keys_)
        k.down = k.up = false;

    // Once an event of a pointer or key has to wait, the later events of that pointer or key wait too, so
    // each keeps its order; the others go on.
    std::vector<Injected> later;
    bool pointerWaits = false;
    std::array<bool, kKeyCodeCount> keyWaits{};
    auto events = std::move(queue_);
    queue_.clear();
    for (const Injected& e : events) {
        const bool isPointer =
            e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
        bool& waits = isPointer ? pointerWaits : keyWaits[Index(e.key)];
        if (waits || !Apply(e)) {
            waits = true;
            later.push_back(e);
        }
    }
    queue_ = std::move(later);
}

namespace {
const InputSystem* System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<InputSystem>() : nullptr;
}
} // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = System();
    return button == 0 && s && s->pointerPressedThisFrame();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = System();
    return button == 0 && s && s->pointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = System();
    return button == 0 && s && s->pointerReleasedThisFrame();
}

Vector2 Input::mousePosition() {
    const InputSystem* s = System();
    return s ? s->pointerPosition() : Vector2(0.0f);
}

int Input::touchCount() {
    const InputSystem* s = System();
    return s && s->pointerHeld() ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = System();
    return s && s->keyPressedThisFrame(key);
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = System();
    return s && s->keyHeld(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = System();
    return s && s->keyReleasedThisFrame(key);
}

} // namespace engine
