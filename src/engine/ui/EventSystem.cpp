// Interface hit-testing and the delivery of presses, drags, releases and clicks to interface elements.
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// OnInput turns the pointer state of the frame into calls on handlers and buttons. A press is
// resolved once: Raycast finds the element, then the handler object and the button above it are
// looked up separately and kept as weak handles until release, so drags and the release go to the
// pressed objects wherever the pointer is by then. Raycast takes the registered root canvases
// topmost first and searches each tree with HitInTree. Handler calls go through Deliver, while a
// button is clicked directly, after the handlers have heard the release.
bool IsRaycastTarget(const GameObject* o, Vector2 p) {
    bool catches = false;
    for (const Graphic* g : o->GetComponents<Graphic>())
        catches = catches || (g->raycastTarget && g->isActiveAndEnabled());
    if (!catches) return false;
    const RectTransform* r = o->GetComponent<RectTransform>();
    return r && r->Contains(p);
}

// Topmost first: the last child's subtree, down to the first child's, then the object itself.
GameObject* HitInTree(GameObject* o, Vector2 p) {
    // Returning here skips the whole subtree, whereas an object that merely fails IsRaycastTarget
    // still has its children searched.
    if (!o->activeInHierarchy() || o->IsDestroying()) return nullptr;
    if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return nullptr;
    const Transform* t = o->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
        // Children are tried before this object's own rect is tested, so a child that sticks out
        // of its parent can still be hit there.
        if (GameObject* hit = HitInTree(t->GetChild(i)->gameObject(), p)) return hit;
    }
    return IsRaycastTarget(o, p) ? o : nullptr;
}

bool HasHandler(const GameObject* o) {
    for (const PointerHandler* h : o->GetComponents<PointerHandler>()) {
        if (h->isActiveAndEnabled()) return true;
    }
    return false;
}

// Needs a non-null object, unlike ButtonAtOrAbove, which accepts the null result of a missed
// raycast.
GameObject* HandlerAtOrAbove(GameObject* o) {
    for (Transform* t = o->transform(); t; t = t->parent()) {
        if (HasHandler(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

Button* ButtonAtOrAbove(GameObject* o) {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
        for (Button* b : t->gameObject()->GetComponents<Button>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

// Handlers may deactivate or destroy things, their own object included; each is checked before its call.
template <class F>
void Deliver(GameObject* target, F&& call) {
    if (!target) return;
    // The list is complete before the first call, so a handler component added during delivery
    // gets nothing from this round.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* h : target->GetComponents<PointerHandler>())
        handlers.emplace_back(h);
    for (auto& ref : handlers) {
        PointerHandler* h = ref.Get();
        if (h && h->isActiveAndEnabled() && !h->IsDestroying()) call(h);
    }
}

} // namespace

EventSystem::EventSystem() {
    // Presses come from the InputSystem, which runs just before.
    Engine::Current().GetSystem<InputSystem>();
}

void EventSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps a canvas listed once and moves one that is enabled again to the end,
    // which puts it on top among equal orders. It also drops handles whose canvas is gone.
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::RootCanvasesTopFirst() const {
    std::vector<Canvas*> roots;
    // Example: A (order 5), B (0) and C (0), enabled in that order, are gathered as C, B, A and
    // sorted to A, C, B.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* c = it->Get();
        if (c && c->isActiveAndEnabled() && !c->IsDestroying() && c->isRootCanvas()) roots.push_back(c);
    }
    // Later-enabled canvases come first, so among equal orders they stay on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return roots;
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    for (Canvas* c : RootCanvasesTopFirst()) {
        if (GameObject* hit = HitInTree(c->gameObject(), p)) return hit;
    }
    return nullptr;
}

Vector2 EventSystem::PlayAreaCenter() const {
    if (const RectTransform* area = playArea_.Get()) return area->GetWorldRect().center();
    return Screen::canvasRect().center();
}

void EventSystem::OnInput() {
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (!input) return;

    if (input->pointerPressedThisFrame()) {
        const Vector2 p = input->pressPosition();
        GameObject* hit = Raycast(p);
        pressHit_ = hit;
        pressTarget_ = hit ? HandlerAtOrAbove(hit) : nullptr;
        pressButton_ = ButtonAtOrAbove(hit);
        // Starting from the press point means a pointer that stays still sends no OnDrag, while
        // one that has already moved within this frame sends OnPointerDown at the press point and
        // then OnDrag at its current place.
        lastPointer_ = p;
        Deliver(pressTarget_.Get(), [p](PointerHandler* h) { h->OnPointerDown(p); });
    }

    const Vector2 now = input->pointerPosition();
    // The release frame counts too, so handlers get the last movement as OnDrag before their
    // OnPointerUp.
    if ((input->pointerHeld() || input->pointerReleasedThisFrame()) && now != lastPointer_) {
        lastPointer_ = now;
        Deliver(pressTarget_.Get(), [now](PointerHandler* h) { h->OnDrag(now); });
    }

    if (input->pointerReleasedThisFrame()) {
        // The press is cleared before any handler runs, so pressedObject() is already null inside
        // OnPointerUp and in the click.
        GameObject* target = pressTarget_.Get();
        Button* button = pressButton_.Get();
        pressHit_.Reset();
        pressTarget_.Reset();
        pressButton_.Reset();
        Deliver(target, [now](PointerHandler* h) { h->OnPointerUp(now); });
        // The hit test runs after OnPointerUp, so it sees what the handlers changed: a button they
        // disabled or hid is not found and gets no click.
        if (button && ButtonAtOrAbove(Raycast(now)) == button) button->Click();
    }

    // Whether the pointer is over the interface is hit-tested only when asked: most frames nobody does.
    pointerSeen_ = input->pointerSeen();
    pointerAt_ = now;
}

bool EventSystem::IsPointerOverUI() const {
    // Until a pointer has been seen, pointerAt_ holds no real position, so the flag is tested
    // first.
    return pointerSeen_ && Raycast(pointerAt_) != nullptr;
}

} // namespace engine
