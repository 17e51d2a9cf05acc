// The interface pass: the root canvases from the lowest sortingOrder up, each tree drawn parents first and
// children in sibling order (the order hit-testing reverses). Images (plain, nine-sliced, filled, kept in
// proportion), texts with SDL2_ttf, the controls' pressed and disabled looks, sliders and bars without
// pictures of their own, particle effects round their element's middle, coins flying to their target, scroll views clipped to their
// viewport, elements faded over the world object behind them, and the joystick where the finger holds it.
// An element's Transform scale and z turn act about its pivot on it and on everything it holds.
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementPose.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeOverTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine::render {

namespace {

struct Look : ElementPose {
    Color tint = Color::White();
    float dropY = 0.0f; // canvas pixels a pressed control sinks by
};

// How a turned element is drawn: SDL's angle (degrees clockwise on the screen) about a screen point.
struct Spin {
    double degrees = 0.0;
    SDL_FPoint centre{0.0f, 0.0f};
};

// A picture copied to `dst`, turned about the spin's centre when it has an angle.
void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, const Spin& spin) {
    if (spin.degrees == 0.0) {
        SDL_RenderCopyF(r, t, src, &dst);
        return;
    }
    const SDL_FPoint about{spin.centre.x - dst.x, spin.centre.y - dst.y};
    SDL_RenderCopyExF(r, t, src, &dst, spin.degrees, &about, SDL_FLIP_NONE);
}

struct Ui {
    RenderSystem::Device& d;
    RenderStats& stats;
    float screenWidth;
    float screenHeight;
    float scale;
};

Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A canvas rect as an SDL rect (top-left origin) in screen pixels.
SDL_FRect ToScreen(const Ui& ui, const Rect& r) {
    const Vector2 lo = Screen::CanvasToScreen({r.x, r.y});
    const Vector2 hi = Screen::CanvasToScreen({r.x + r.width, r.y + r.height});
    return {lo.x, ui.screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

void FillRect(const Ui& ui, const SDL_FRect& r, const Color& c, const Spin& spin = {}) {
    if (spin.degrees != 0.0) {
        // A turned rectangle: two triangles through its turned corners.
        const float a = static_cast<float>(spin.degrees) * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(a), sn = std::sin(a);
        const SDL_Color col = ToSdl(c);
        SDL_Vertex v[4];
        const SDL_FPoint corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i].x - spin.centre.x, dy = corners[i].y - spin.centre.y;
            v[i] = {{spin.centre.x + dx * cs - dy * sn, spin.centre.y + dx * sn + dy * cs}, col, {0.0f, 0.0f}};
        }
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(ui.d.renderer, nullptr, v, 4, idx, 6);
        return;
    }
    const Rgba v = Rgba::From(c);
    SDL_SetRenderDrawBlendMode(ui.d.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ui.d.renderer, v.r, v.g, v.b, v.a);
    SDL_RenderFillRectF(ui.d.renderer, &r);
}

// A picture stretched to `dst`, keeping its corners when it has a border.
void DrawPicture(const Ui& ui, SDL_Texture* t, const Sprite& s, const SDL_FRect& dst, const Spin& spin = {}) {
    // A turned picture is copied whole (its corners stretch with it).
    if (!s.hasBorder() || spin.degrees != 0.0) {
        Copy(ui.d.renderer, t, nullptr, dst, spin);
        return;
    }
    const float w = static_cast<float>(s.pixels.width()), h = static_cast<float>(s.pixels.height());
    // Border in bitmap pixels (left, bottom, right, top) drawn at the canvas scale, shrunk to fit.
    float l = s.border.x, b = s.border.y, r = s.border.z, tp = s.border.w;
    const float k = std::min({ui.scale / std::max(1e-6f, s.pixelsPerUnit), dst.w / std::max(1.0f, l + r),
                              dst.h / std::max(1.0f, b + tp)});
    // A picture whose borders meet (no middle to stretch, as a capsule bar's ends) stretches its borders
    // along that side instead, so no gap opens between them.
    const float kx = w - l - r > 0.0f ? k : dst.w / std::max(1.0f, l + r);
    const float ky = h - b - tp > 0.0f ? k : dst.h / std::max(1.0f, b + tp);
    const float srcX[4] = {0, l, w - r, w}, srcY[4] = {0, tp, h - b, h};
    const float dstX[4] = {dst.x, dst.x + l * kx, dst.x + dst.w - r * kx, dst.x + dst.w};
    const float dstY[4] = {dst.y, dst.y + tp * ky, dst.y + dst.h - b * ky, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{static_cast<int>(srcX[i]), static_cast<int>(srcY[j]),
                               static_cast<int>(srcX[i + 1] - srcX[i]), static_cast<int>(srcY[j + 1] - srcY[j])};
            const SDL_FRect out{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
            if (src.w > 0 && src.h > 0 && out.w > 0 && out.h > 0)
                SDL_RenderCopyF(ui.d.renderer, t, &src, &out);
        }
}

// The part of a radially filled picture: a fan from the centre, clockwise from the top.
void DrawRadial(const Ui& ui, SDL_Texture* t, const SDL_FRect& dst, float amount, const Color& c) {
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * amount)));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color col = ToSdl(c);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    v.push_back({{cx, cy}, col, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * amount * static_cast<float>(i) / steps;
        // Points on the rect's edge along the ray, so the fan covers the whole picture.
        const float dx = std::sin(a), dy = -std::cos(a);
        const float k = 0.5f / std::max(std::abs(dx), std::abs(dy));
        const float u = std::clamp(0.5f + dx * k, 0.0f, 1.0f), w = std::clamp(0.5f + dy * k, 0.0f, 1.0f);
        v.push_back({{dst.x + u * dst.w, dst.y + w * dst.h}, col, {u, w}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    if (t) SetTint(t, Color::White());
    SDL_RenderGeometry(ui.d.renderer, t, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void DrawImage(const Ui& ui, const Image& image, SDL_FRect dst, const Color& color, const Spin& spin) {
    if (color.a <= 0.004f || dst.w <= 0 || dst.h <= 0) return;
    const Sprite* sprite = nullptr;
    SDL_Texture* t = image.sprite.empty() ? nullptr : ui.d.Texture(image.sprite, &sprite);
    if (t && image.preserveAspect) {
        const Vector2 size = sprite->size();
        const float k = std::min(dst.w / std::max(1e-6f, size.x), dst.h / std::max(1e-6f, size.y));
        const float w = size.x * k, h = size.y * k;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    const float amount = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (amount <= 0.0f) return;
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360 && amount < 1.0f) {
        // Without a picture, a plain colour fan: the geometry's vertex colours carry it.
        DrawRadial(ui, t, dst, amount, color);
        return;
    }
    SDL_Rect src{0, 0, t ? sprite->pixels.width() : 0, t ? sprite->pixels.height() : 0};
    if (amount < 1.0f) {
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            dst.w *= amount;
            src.w = static_cast<int>(std::lround(src.w * amount));
        } else {
            const float cut = dst.h * (1.0f - amount);
            dst.y += cut;
            dst.h -= cut;
            const int srcCut = static_cast<int>(std::lround(src.h * (1.0f - amount)));
            src.y += srcCut;
            src.h -= srcCut;
        }
    }
    if (!t) {
        FillRect(ui, dst, color, spin);
        return;
    }
    SetTint(t, color);
    if (amount < 1.0f) {
        if (src.w > 0 && src.h > 0) Copy(ui.d.renderer, t, &src, dst, spin);
    } else {
        DrawPicture(ui, t, *sprite, dst, spin);
    }
}

int WrappedAlign(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_CENTER;
    }
}

void DrawText(const Ui& ui, const Text& text, const SDL_FRect& box, const Color& color, const Color& tint,
              float fontScale, const Spin& spin) {
    if (text.text.empty() || color.a <= 0.004f) return;
    int px = static_cast<int>(std::lround(text.fontSize * ui.scale * fontScale));
    if (px < 4) return;
    if (text.minFontSize > 0 && text.minFontSize < text.fontSize) {
        // Shrink to fit the line: the width goes with the size, near enough for one step.
        int w = 0;
        if (TTF_Font* font = ui.d.Font(px, text.bold, 0);
            font && TTF_SizeUTF8(font, text.text.c_str(), &w, nullptr) == 0 && w > box.w && w > 0) {
            const int least = static_cast<int>(std::lround(text.minFontSize * ui.scale * fontScale));
            px = std::max(least, static_cast<int>(std::floor(px * box.w / static_cast<float>(w))));
        }
    }
    const int align = WrappedAlign(text.alignment);
    const int wrap = std::max(1, static_cast<int>(box.w));
    TextTexture* fill = ui.d.Text(text.text, px, text.bold, 0, wrap, align, ui.stats);
    if (!fill) return;
    const int col = static_cast<int>(text.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment) / 3; // 0 upper, 1 middle, 2 lower
    const float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - fill->width) * 0.5f : box.x + box.w - fill->width;
    const float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - fill->height) * 0.5f : box.y + box.h - fill->height;
    const int outline = static_cast<int>(std::lround(text.outlineWidth * ui.scale * fontScale));
    if (outline > 0 && text.outlineColor.a > 0.0f) {
        // The outlined glyphs are 2 * outline wider, so the edge wraps at a width that wider to break the same.
        if (TextTexture* edge = ui.d.Text(text.text, px, text.bold, outline, wrap + 2 * outline, align, ui.stats)) {
            SetTint(edge->texture, Mul(text.outlineColor, Color{1, 1, 1, tint.a * color.a}));
            const SDL_FRect at{std::round(x) - outline, std::round(y) - outline, static_cast<float>(edge->width),
                               static_cast<float>(edge->height)};
            Copy(ui.d.renderer, edge->texture, nullptr, at, spin);
        }
    }
    SetTint(fill->texture, color);
    const SDL_FRect at{std::round(x), std::round(y), static_cast<float>(fill->width),
                       static_cast<float>(fill->height)};
    Copy(ui.d.renderer, fill->texture, nullptr, at, spin);
}

// A bar (track, fill to `value`, and a handle when asked) for sliders and bars with no pictures of their own.
void DrawBar(const Ui& ui, SDL_FRect r, float value, bool handle, const Color& tint) {
    const Color track = Mul({0.24f, 0.22f, 0.25f, 0.95f}, tint);
    const Color fillColor = Mul({0.35f, 0.8f, 0.3f, 1.0f}, tint);
    auto picture = [&](const char* name, const SDL_FRect& at, const Color& c) {
        const Sprite* s = nullptr;
        if (SDL_Texture* t = ui.d.Texture(name, &s)) {
            SetTint(t, c);
            DrawPicture(ui, t, *s, at);
        } else {
            FillRect(ui, at, c);
        }
    };
    picture("ui_bar_back", r, track);
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v > 0.0f) picture("ui_bar_fill", {r.x, r.y, std::max(r.h * 0.5f, r.w * v), r.h}, fillColor);
    if (handle) {
        const float side = r.h * 1.6f;
        picture("slider_handle", {r.x + r.w * v - side * 0.5f, r.y + (r.h - side) * 0.5f, side, side}, tint);
    }
}

void DrawJoystick(const Ui& ui, const Joystick& stick) {
    if (!stick.isDrawn()) return;
    const float range = stick.handleRange();
    const Vector2 centre = stick.pressPosition();
    // See-through, so the drill under the finger's stick still shows.
    auto circle = [&](const char* name, Vector2 at, float radius, float alpha) {
        const SDL_FRect dst = ToScreen(ui, {at.x - radius, at.y - radius, 2.0f * radius, 2.0f * radius});
        if (SDL_Texture* t = ui.d.Texture(name, nullptr)) {
            SetTint(t, {1.0f, 1.0f, 1.0f, alpha});
            SDL_RenderCopyF(ui.d.renderer, t, nullptr, &dst);
        }
    };
    circle("joystick_base", centre, range * 1.3f, 0.6f);
    circle("joystick_knob", centre + stick.handleOffset(), range * 0.55f, 0.8f);
}

// An effect on an interface element is emitted from the middle of its rect: the particles' units are
// kInterfaceParticleUnit canvas pixels, and their positions count from where the effect emits.
constexpr float kInterfaceParticleUnit = 100.0f;

void DrawInterfaceParticles(const Ui& ui, ParticleSystem& effect, const SDL_FRect& box) {
    if (effect.particles().empty()) return;
    View view;
    view.pixelsPerUnit = kInterfaceParticleUnit * ui.scale;
    view.width = ui.screenWidth;
    view.height = ui.screenHeight;
    const Vector2 origin(effect.transform()->position());
    const SDL_FPoint middle{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    view.camera = {origin.x - (middle.x - view.width * 0.5f) / view.pixelsPerUnit,
                   origin.y + (middle.y - view.height * 0.5f) / view.pixelsPerUnit};
    DrawParticles(ui.d, effect, view, ui.stats);
}

// Coins on their way to the counter: canvas points, each turned as it spins.
void DrawAttracted(const Ui& ui, const ParticleAttractor& attractor, const Color& tint) {
    if (attractor.particles().empty()) return;
    const Sprite* sprite = nullptr;
    SDL_Texture* t = ui.d.Texture(attractor.sprite, &sprite);
    if (!t) return;
    SetTint(t, Mul(attractor.color, tint));
    for (const ParticleAttractor::Flying& f : attractor.particles()) {
        if (f.wait > 0.0f) continue;
        const float half = attractor.particleSize * f.scale * 0.5f;
        const SDL_FRect dst = ToScreen(ui, {f.position.x - half, f.position.y - half, 2.0f * half, 2.0f * half});
        SDL_RenderCopyExF(ui.d.renderer, t, nullptr, &dst, -f.rotation, nullptr, SDL_FLIP_NONE);
        ++ui.stats.particleCount;
    }
}

void DrawNode(const Ui& ui, GameObject* go, Look look, std::optional<SDL_Rect> clip) {
    if (!go->activeInHierarchy()) return;
    if (const auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
    // An element over what the player watches lets it show through.
    if (const auto* fade = go->GetComponent<FadeOverTarget>(); fade && fade->enabled()) look.tint.a *= fade->alpha();
    const Selectable* control = go->GetComponent<Selectable>();
    if (control && control->enabled()) {
        if (!control->interactable) {
            look.tint = Mul(look.tint, control->colors.disabled);
        } else if (control->isPressed()) {
            look.tint = Mul(look.tint, control->colors.pressed);
            look.dropY += 6.0f;
        } else {
            look.tint = Mul(look.tint, control->colors.normal);
        }
    }
    const RectTransform* rt = go->GetComponent<RectTransform>();
    SDL_FRect box{};
    Spin spin;
    if (rt) {
        Rect r = rt->GetWorldRect();
        r.y -= look.dropY;
        // An element's own scale (a pulse, a pop-in) and turn (a wheel) act on it and what it holds about
        // its pivot.
        look.Enter(Vector2(r.x, r.y) + Vector2(r.width, r.height) * rt->pivot, go->transform()->localScale(),
                   go->transform()->localEulerZ());
        if (look.turn == 0.0f) {
            box = ToScreen(ui, look.MapUpright(r));
        } else {
            // Laid out upright round its turned centre, then drawn turned about that centre.
            const Vector2 centre = look.Map(r.center());
            const Vector2 size(std::fabs(r.width * look.scale.x), std::fabs(r.height * look.scale.y));
            box = ToScreen(ui, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y});
            spin.degrees = -static_cast<double>(look.turn);
            spin.centre = {box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        }
    }
    for (const auto& owned : go->components()) {
        Component* comp = owned.get();
        if (!comp->enabled()) continue;
        if (auto* image = ComponentCast<Image>(comp)) {
            if (rt) DrawImage(ui, *image, box, Mul(image->color, look.tint), spin);
        } else if (auto* text = ComponentCast<Text>(comp)) {
            if (rt) DrawText(ui, *text, box, Mul(text->color, look.tint), look.tint, std::fabs(look.scale.y), spin);
        } else if (auto* slider = ComponentCast<Slider>(comp)) {
            if (rt && go->transform()->childCount() == 0) {
                // A slider the player cannot drag is a gauge: its bar takes the whole height.
                const float h = slider->interactable ? 0.4f : 1.0f;
                const SDL_FRect track{box.x, box.y + box.h * (1.0f - h) * 0.5f, box.w, box.h * h};
                DrawBar(ui, track, slider->normalizedValue(), slider->interactable, look.tint);
            }
        } else if (auto* bar = ComponentCast<ProgressBar>(comp)) {
            if (rt && !bar->fill) DrawBar(ui, box, bar->value(), false, look.tint);
        } else if (auto* effect = ComponentCast<ParticleSystem>(comp)) {
            if (rt) DrawInterfaceParticles(ui, *effect, box);
        } else if (auto* attractor = ComponentCast<ParticleAttractor>(comp)) {
            DrawAttracted(ui, *attractor, look.tint);
        }
    }
    // A scroll view shows its content only inside its own rect.
    std::optional<SDL_Rect> inner = clip;
    bool clipped = false;
    if (rt && go->GetComponent<ScrollRect>()) {
        clipped = true;
        SDL_Rect mine{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                      static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
        if (clip) {
            SDL_Rect both{};
            if (!SDL_IntersectRect(&mine, &*clip, &both)) both = {0, 0, 0, 0};
            mine = both;
        }
        inner = mine;
        SDL_RenderSetClipRect(ui.d.renderer, &mine);
    }
    const Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) DrawNode(ui, t->GetChild(i)->gameObject(), look, inner);
    if (clipped) SDL_RenderSetClipRect(ui.d.renderer, clip ? &*clip : nullptr);
    if (const Joystick* stick = go->GetComponent<Joystick>(); stick && stick->enabled()) DrawJoystick(ui, *stick);
}

} // namespace

void DrawUi(RenderSystem::Device& d, RenderStats& stats) {
    Engine* engine = Engine::TryCurrent();
    EventSystem* events = engine ? engine->FindSystem<EventSystem>() : nullptr;
    if (!events) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    const Ui ui{d, stats, static_cast<float>(w), static_cast<float>(h), Screen::scaleFactor()};
    std::vector<Canvas*> canvases = events->RootCanvasesTopFirst();
    std::reverse(canvases.begin(), canvases.end());
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    for (Canvas* canvas : canvases) DrawNode(ui, canvas->gameObject(), Look{}, std::nullopt);
    SDL_RenderSetClipRect(d.renderer, nullptr);
}

} // namespace engine::render
