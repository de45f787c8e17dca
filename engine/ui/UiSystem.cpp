/*
 * Lays out a scene's canvases, draws them, and routes pointer, wheel and keyboard input to their
 * widgets. layout() walks the object trees into frames of nodes, each with a rectangle, a matrix
 * to canvas space and a clip; buildDrawList() goes through them forwards to paint, raycast()
 * backwards to find the topmost element. Pointer events become presses, one per pointer id, that
 * can end as a click, a focus or a list drag. The frames are refilled in place by each pass, so
 * node pointers must not be kept across a layout.
 */
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

namespace {

// Screen bounding box of an element's rectangle.
Rect screenBounds(const glm::mat4& toScreen, const Rect& r) {
    // All four corners are mapped because a rotation or the y flip can turn any of them into an
    // extreme. The box starts inside out, so the first corner sets both ends.
    glm::vec2 c[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    Rect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (auto& p : c) {
        glm::vec2 q(toScreen * glm::vec4(p, 0, 1));
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}

// Inactive and dying objects are not laid out (nor is anything under them).
bool walked(const GameObject& o) {
    return o.activeSelf() && !o.isDestroyed();
}

// Sorts in place keeping equal elements in their order, like std::stable_sort but without its
// buffer: a pass has a few dozen frames at most.
template <class T, class Less>
void stableInsertionSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

// A null object gives false, so a raycast miss can be passed straight in.
bool isAncestorOrSelf(const GameObject& ancestor, const GameObject* o) {
    return o && (o == &ancestor || o->transform().isChildOf(ancestor.transform()));
}

// Pixels a press may wander before it becomes a drag of the list under it.
float dragThreshold() {
    return 10.0f * Screen::pixelRatio();
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    // The joystick must not start under a button: the input layer asks the UI of the running scene.
    Engine* engine = &scene.engine();
    // The callback captures the engine, not this system, and looks the system up at each call, so
    // it follows scene changes and may outlive this object.
    Input::of(*engine).setPointerBlocker([engine](glm::vec2 p) {
        auto* ui = engine->scene().findSystem<UiSystem>();
        return ui && ui->isOverUi(p);
    });
}

UiSystem::~UiSystem() = default;

void UiSystem::onSceneUnload() {
    setFocus(nullptr);
    presses_.clear();
    frames_.clear();
    framePool_.clear();
    framesUsed_ = 0;
    elements_.clear();
}

void UiSystem::add(Canvas& c) {
    // Registering twice has no effect. The order of registration matters: it breaks ties between
    // canvases of equal sortOrder.
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::remove(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::onFrame(FramePhase phase) {
    Engine& e = scene_.engine();
    switch (phase) {
        case FramePhase::Input:
            handleInput(Input::of(e));
            break;
        case FramePhase::AfterLateUpdate: {
            // Scrolling runs on unscaled time, so it keeps its pace when game time is slowed. The
            // step comes before layout(), so the moved content is placed in the same frame.
            float dt = e.time().unscaledDeltaTime();
            for (auto& s : scrolls_)
                if (s && s->isActiveAndEnabled()) s->step(dt);
            if (!layoutOnDemand_) layout();
            break;
        }
        case FramePhase::DrawUI: {
            UiRenderer* r = e.service<UiRenderer>();
            // The renderer is made on first need, and only with a window and a current GL context;
            // without one the phase ends before a draw list is built.
            if (!r && !e.config().headless && SDL_GL_GetCurrentContext()) r = &UiRenderer::install(e);
            if (!r) break;
            if (laidOutFrame_ != e.time().frameCount()) layout();
            UiDrawList& list = r->frameList();
            list.clear();
            glm::ivec2 fb(Screen::width(), Screen::height());
            buildDrawList(list, fb);
            r->draw(list, fb);
            break;
        }
        default:
            break;
    }
}

void UiSystem::layoutIfStale() const {
    // In on-demand mode the first query of a frame runs the pass and later ones reuse it.
    // layingOut_ stops a query made during the pass from starting another one inside it.
    if (!layoutOnDemand_ || layingOut_ || laidOutFrame_ == scene_.engine().time().frameCount()) return;
    // The pass changes the laid-out elements, not what this system answers from outside.
    const_cast<UiSystem*>(this)->layout();
}

void UiSystem::layout() {
    layingOut_ = true;
    std::vector<ScrollList*> scrolls;
    layoutOnce(scrolls);
    // A list whose content had to be pulled back into view is laid out again at once.
    bool moved = false;
    // The compound assignment calls clamp() on every list, where a short-circuiting test would
    // stop at the first that moved.
    for (ScrollList* s : scrolls) moved |= s->clamp();
    if (moved) {
        // layoutOnce() appends to the vector, so it is emptied first. The second result is final
        // and is not clamped again.
        scrolls.clear();
        layoutOnce(scrolls);
    }
    scrolls_.assign(scrolls.begin(), scrolls.end());
    refreshWidgets();
    laidOutFrame_ = scene_.engine().time().frameCount();
    layingOut_ = false;
}

UiSystem::CanvasFrame& UiSystem::newFrame(const Ref<Canvas>& canvas) {
    // Frames are recycled, so their fields are reset below. visit() holds references to earlier
    // frames while asking for new ones, and frames_ keeps pointers, so the pool must not move its
    // entries as it grows.
    if (framesUsed_ == framePool_.size()) framePool_.emplace_back();
    CanvasFrame& f = framePool_[framesUsed_++];
    f.nodes.clear();  // keeps its room for the next pass
    f.canvas = canvas;
    f.world = false;
    f.scale = 1.0f;
    f.toClip = glm::mat4(1.0f);
    f.toScreen = glm::mat4(1.0f);
    f.depth = 0.0f;
    frames_.push_back(&f);
    return f;
}

void UiSystem::layoutOnce(std::vector<ScrollList*>& scrolls) {
    frames_.clear();
    framesUsed_ = 0;
    elements_.beginPass();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // Every enabled canvas is listed here, so the objects that hold one are known without a lookup.
    canvasObjects_.clear();
    for (auto& ref : canvases_)
        if (ref->isActiveAndEnabled()) canvasObjects_.push_back(&ref->gameObject());
    // Sorted by address only so that the ancestor test below can use a binary search.
    std::sort(canvasObjects_.begin(), canvasObjects_.end());
    const glm::vec2 screen(Screen::width(), Screen::height());
    Camera* camera = nullptr;
    glm::mat4 viewProjection(1.0f);
    bool cameraLooked = false;
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another canvas is laid out as part of it.
        bool nested = false;
        // The climb covers all ancestors, not just the direct parent. A disabled canvas is absent
        // from the sorted list, so an enabled canvas whose only canvas ancestors are disabled
        // still becomes a root.
        for (GameObject* up = c->gameObject().parentObject(); up && !nested; up = up->parentObject())
            nested = std::binary_search(canvasObjects_.begin(), canvasObjects_.end(), up);
        if (nested) continue;

        CanvasFrame& f = newFrame(ref);
        GameObject& top = c->gameObject();
        LaidOutElement* entry = walked(top) ? &elements_.next(top) : nullptr;
        Rect root;
        const RectTransform* rt = entry ? entry->rectTransform : nullptr;
        if (c->mode == CanvasMode::ScreenSpace) {
            root = placeOnScreen(*c, screen, f);
        } else {
            if (!cameraLooked) {
                camera = Camera::main(scene_);
                if (camera) viewProjection = camera->viewProjection();
                cameraLooked = true;
            }
            root = placeInWorld(*c, rt, screen, camera, viewProjection, f);
        }
        f.world = c->mode == CanvasMode::WorldSpace;
        if (entry)
            visit(top, *entry, Parent{ObjectId{}, root, glm::mat4(1.0f), false}, Rect::infinite(), f, scrolls,
                  true);
    }
    elements_.endPass();
    // World boards far to near, then screen canvases by sort order (stable: creation order).
    stableInsertionSort(frames_, [](const CanvasFrame* a, const CanvasFrame* b) {
        // World boards come first and so end up beneath the screen canvases. A layer split off by
        // visit() was added after its parent's frame, so with equal depth or sortOrder it is still
        // drawn after it.
        if (a->world != b->world) return a->world;
        if (a->world) return a->depth > b->depth;
        return a->canvas->sortOrder < b->canvas->sortOrder;
    });
}

// The canvas is the screen divided by the scale, with y up from the bottom. On a 540 by 960 screen
// at scale 2 it measures 270 by 480; its top edge maps to 960 - 2 * 480 = 0 in screen pixels and
// to 2 * 2 / 960 * 480 - 1 = 1 in clip space.
Rect UiSystem::placeOnScreen(const Canvas& c, glm::vec2 screen, CanvasFrame& f) {
    f.scale = c.scaleFactor(screen);
    f.toScreen = glm::mat4(1.0f);
    f.toScreen[0][0] = f.scale;
    f.toScreen[1][1] = -f.scale;
    f.toScreen[3][1] = screen.y;
    glm::mat4 ortho(1.0f);
    ortho[0][0] = 2.0f * f.scale / screen.x;
    ortho[1][1] = 2.0f * f.scale / screen.y;
    ortho[3][0] = -1.0f;
    ortho[3][1] = -1.0f;
    f.toClip = ortho;
    return {glm::vec2(0.0f), screen / f.scale};
}

Rect UiSystem::placeInWorld(Canvas& c, const RectTransform* rt, glm::vec2 screen, Camera* camera,
                            const glm::mat4& viewProjection, CanvasFrame& f) {
    glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100.0f);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    if (!camera) {
        // A scale of 0 makes buildDrawList() skip the frame; the rectangle is still returned so
        // that the elements are laid out.
        f.scale = 0.0f;
        return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    }
    Transform& t = c.transform();
    glm::quat rot = c.faceCamera ? camera->transform().rotation() : t.rotation();
    glm::vec3 s = t.lossyScale() * c.worldUnitsPerUnit;
    glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.0f), s);
    f.toClip = viewProjection * world;
    glm::vec4 o = f.toClip * glm::vec4(0, 0, 0, 1);
    glm::vec4 u = f.toClip * glm::vec4(0, 1, 0, 1);
    // Clip-space w grows with distance under a perspective projection, which gives the far-to-near
    // order.
    f.depth = o.w;
    // The scale is the height in pixels of one canvas unit at the board's origin: a step of 0.01
    // in normalised y on a screen 960 high gives 0.01 * 0.5 * 960 = 4.8. Both w values must be
    // positive, or the projected points lie behind the camera and their distance means nothing.
    if (o.w > 1e-4f && u.w > 1e-4f)
        f.scale = std::abs(u.y / u.w - o.y / o.w) * 0.5f * screen.y;
    else
        f.scale = 0.0f;  // behind the camera: laid out, not drawn
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

// Places one element, then recurses into its children, so nodes are stored parent first and
// siblings in order, which is the painting order. An element whose own placement and parent are
// unchanged keeps its stored rectangle and matrix. clip is in screen pixels, already narrowed by
// the masks above.
void UiSystem::visit(GameObject& o, LaidOutElement& e, const Parent& parent, const Rect& clip,
                     CanvasFrame& frame, std::vector<ScrollList*>& scrolls, bool root) {
    // A nested canvas that overrides sorting becomes a layer of its own, laid out in place.
    CanvasFrame* into = &frame;
    if (Canvas* layer = e.canvas; !root && layer && layer->overrideSorting && layer->isActiveAndEnabled()) {
        // The layer copies the matrices and scale of the frame it sits in, since its elements
        // still live in that canvas's space; only its place in the drawing order differs.
        CanvasFrame& own = newFrame(Ref<Canvas>(layer));
        own.world = frame.world;
        own.scale = frame.scale;
        own.toClip = frame.toClip;
        own.toScreen = frame.toScreen;
        own.depth = frame.depth;
        into = &own;
    }
    RectTransform* rt = e.rectTransform;
    if (ListLayout* list = e.list; list && list->isActiveAndEnabled()) list->arrange(rt);
    bool moved;
    if (root) {
        // Its own id as the parent: no element's real parent, so it is laid out anew if it is ever
        // met at this place as a child.
        e.placementChanged(o.id(), o.transform());
        moved = e.store(parent.rect, parent.toCanvas);
    } else if (e.placementChanged(parent.id, o.transform()) || parent.moved) {
        glm::vec2 pivotPos;
        Rect rect = layoutRect(rt, parent.rect, pivotPos);
        const Transform& t = o.transform();
        // The element's own space has its origin at the pivot: scale and rotation act about the
        // pivot, then the result moves to the pivot's place in the parent.
        glm::mat4 toCanvas = parent.toCanvas * glm::translate(glm::mat4(1.0f), glm::vec3(pivotPos, 0.0f)) *
                             glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
        moved = e.store(rect, toCanvas);
    } else {
        moved = false;
    }
    const Rect& rect = e.rect();
    const glm::mat4& toCanvas = e.toCanvas();
    if (rt) rt->setLayout(rect, toCanvas);
    into->nodes.push_back(Node{Ref<GameObject>(&o), rect, toCanvas, clip});
    // A mask clips its descendants, not its own node, which was stored with the outer clip. The
    // clip is a bounding box on screen, so a rotated mask clips to a larger upright rectangle. In
    // world frames masks do not clip.
    Rect childClip = clip;
    if (Mask* m = e.mask; m && m->isActiveAndEnabled() && !into->world)
        childClip = clip.intersect(screenBounds(into->toScreen * toCanvas, rect));
    if (ScrollList* s = e.scroll; s && s->isActiveAndEnabled()) scrolls.push_back(s);
    const Parent mine{o.id(), rect, toCanvas, moved};
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        if (walked(c)) visit(c, elements_.next(c), mine, childClip, *into, scrolls, false);
    }
}

void UiSystem::refreshWidgets() {
    double now = scene_.engine().time().unscaledTime();
    for (size_t i = 0; i < elements_.size(); ++i) {
        LaidOutElement& e = elements_[i];
        if (Button* b = e.button; b && b->isActiveAndEnabled()) b->applyLook(e.graphic);
        if (InputField* field = e.field; field && field->isActiveAndEnabled()) field->refresh(now);
    }
}

size_t UiSystem::elementCount() const {
    layoutIfStale();
    size_t n = 0;
    for (const CanvasFrame* f : frames_) n += f->nodes.size();
    return n;
}

void UiSystem::buildDrawList(UiDrawList& list, glm::ivec2 framebuffer) {
    layoutIfStale();
    double now = scene_.engine().time().unscaledTime();
    const float fbh = static_cast<float>(framebuffer.y);
    for (const CanvasFrame* fp : frames_) {
        const CanvasFrame& f = *fp;
        if (!f.canvas || f.scale <= 0.0f) continue;
        for (auto& n : f.nodes) {
            GameObject* o = n.object.get();
            if (!o || !o->activeInHierarchy()) continue;
            // Only the mask's own graphics are left out; its children are separate nodes and are
            // still drawn.
            if (auto* m = o->getComponent<Mask>(); m && m->isActiveAndEnabled() && !m->showGraphic) continue;
            list.setMatrix(f.toClip * n.toCanvas);
            if (f.world || n.clip.min.x < -1e29f) {
                list.setClip(Rect::infinite());
            } else {
                // Scissor rectangles count from the bottom of the framebuffer.
                list.setClip(Rect{{n.clip.min.x, fbh - n.clip.max.y}, {n.clip.max.x, fbh - n.clip.min.y}});
            }
            // The length of the y axis is the element's accumulated scale: a canvas scale of 2
            // with an element scaled by 1.5 gives 3 pixels per unit.
            glm::vec2 ys(n.toCanvas[1]);
            DrawContext ctx{list, f.scale * glm::length(ys), now};
            for (auto& c : o->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->isActiveAndEnabled()) g->draw(ctx, n.rect);
            }
        }
    }
}

GameObject* UiSystem::raycast(glm::vec2 p) const {
    layoutIfStale();
    // Runs opposite to the drawing order, so the first hit is the topmost element. World boards
    // are passed over. p is in pixels down from the top, like the stored clips.
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
        const CanvasFrame* f = *it;
        if (f->world || !f->canvas || !f->canvas->isActiveAndEnabled()) continue;
        for (auto n = f->nodes.rbegin(); n != f->nodes.rend(); ++n) {
            GameObject* o = n->object.get();
            if (!o || !o->activeInHierarchy() || !n->clip.contains(p)) continue;
            bool catches = false;
            for (auto& c : o->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->isActiveAndEnabled() && g->raycastTarget) catches = true;
            }
            if (!catches) continue;
            glm::mat4 toScreen = f->toScreen * n->toCanvas;
            // A flattened element (scale 0) has nothing to hit.
            if (std::abs(glm::determinant(glm::mat2(toScreen))) < 1e-8f) continue;
            // The point is taken into the element's own space, so rotated and scaled elements are
            // tested by their true outline and not by their bounding box.
            glm::vec2 local(glm::inverse(toScreen) * glm::vec4(p, 0.0f, 1.0f));
            if (n->rect.contains(local)) return o;
        }
    }
    return nullptr;
}

bool UiSystem::overObject(glm::vec2 p, const GameObject& target) const {
    // The hit may be a child, such as a label on a button; another element that catches the point
    // on top makes this false.
    return isAncestorOrSelf(target, raycast(p));
}

const UiSystem::CanvasFrame* UiSystem::frameOf(const GameObject& o, const Node** node) const {
    for (const CanvasFrame* f : frames_)
        for (auto& n : f->nodes)
            if (n.object.get() == &o) {
                *node = &n;
                return f;
            }
    return nullptr;
}

Rect UiSystem::screenRect(const GameObject& o) const {
    layoutIfStale();
    const Node* n = nullptr;
    const CanvasFrame* f = frameOf(o, &n);
    if (!f || f->world) return {};
    return screenBounds(f->toScreen * n->toCanvas, n->rect);
}

glm::vec2 UiSystem::toLocal(const RectTransform& rt, glm::vec2 p) const {
    layoutIfStale();
    const Node* n = nullptr;
    const CanvasFrame* f = frameOf(rt.gameObject(), &n);
    if (!f) return glm::vec2(0.0f);
    // The parent's space: drags move the content's local position, which lives there.
    glm::mat4 toScreen = f->toScreen * n->toCanvas;
    if (std::abs(glm::determinant(glm::mat2(toScreen))) < 1e-8f) return glm::vec2(0.0f);
    return glm::vec2(glm::inverse(toScreen) * glm::vec4(p, 0.0f, 1.0f));
}

UiSystem::Press* UiSystem::press(int64_t id) {
    for (auto& p : presses_)
        if (p.id == id) return &p;
    return nullptr;
}

void UiSystem::pointerDown(int64_t id, glm::vec2 p) {
    // A leftover press with this id is ended first, so an id has at most one press.
    pointerCancel(id);
    GameObject* hit = raycast(p);
    Press pr;
    pr.id = id;
    pr.start = pr.last = p;
    pr.lastTime = scene_.engine().time().unscaledTime();
    for (GameObject* o = hit; o; o = o->parentObject()) {
        // The nearest button or field wins and rules the other out; on one object the button is
        // tested first. The list is looked for separately, so a press can hold both a button and
        // the list around it. The climb ends at the first canvas.
        if (!pr.button && !pr.field)
            if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) pr.button = b;
        if (!pr.field && !pr.button)
            if (auto* fi = o->getComponent<InputField>(); fi && fi->isActiveAndEnabled()) pr.field = fi;
        if (!pr.scroll)
            if (auto* s = o->getComponent<ScrollList>(); s && s->isActiveAndEnabled()) pr.scroll = s;
        if (o->getComponent<Canvas>()) break;
    }
    // A press elsewhere ends the editing of the focused field.
    if (InputField* f = focus_.get(); f && f != pr.field.get()) f->blur();
    if (Button* b = pr.button.get(); b && b->interactable()) b->setPressed(true);
    // A press on nothing is not recorded, so its moves and release are ignored; it has still ended
    // the editing above.
    if (hit) presses_.push_back(pr);
}

void UiSystem::pointerMove(int64_t id, glm::vec2 p) {
    Press* pr = press(id);
    if (!pr) return;
    double now = scene_.engine().time().unscaledTime();
    ScrollList* s = pr->scroll.get();
    // Past the threshold (20 pixels at a pixel ratio of 2) the press belongs to the list for good.
    // Button and field are dropped, so the release can neither click nor focus.
    if (s && !pr->dragging && glm::length(p - pr->start) > dragThreshold()) {
        pr->dragging = true;
        if (Button* b = pr->button.get()) b->setPressed(false);
        pr->button.reset();
        pr->field.reset();
        s->beginDrag();
        // Starting from the press point makes the list catch up with the distance moved before the
        // threshold.
        pr->last = pr->start;
    }
    if (pr->dragging && s) {
        auto* view = s->gameObject().getComponent<RectTransform>();
        if (view) {
            // Both points go through the same matrix, so the difference is the pointer's movement
            // in view units, with the canvas scale and the y flip already undone.
            glm::vec2 d = toLocal(*view, p) - toLocal(*view, pr->last);
            // toLocal is in the view's own space; the content moves in the same units.
            s->drag(d, static_cast<float>(now - pr->lastTime));
        }
    } else if (Button* b = pr->button.get(); b && b->interactable()) {
        // Sliding off the button lifts it and sliding back presses it again.
        b->setPressed(overObject(p, b->gameObject()));
    }
    pr->last = p;
    pr->lastTime = now;
}

void UiSystem::pointerUp(int64_t id, glm::vec2 p) {
    Press* found = press(id);
    if (!found) return;
    // The press is copied and removed before any widget is called, so code run by click() or
    // focus() may change presses_ without invalidating it.
    Press pr = *found;
    std::erase_if(presses_, [id](const Press& x) { return x.id == id; });
    if (pr.dragging) {
        if (ScrollList* s = pr.scroll.get()) s->endDrag();
        return;
    }
    if (Button* b = pr.button.get()) {
        b->setPressed(false);
        if (b->interactable() && overObject(p, b->gameObject())) b->click();
    } else if (InputField* f = pr.field.get(); f && overObject(p, f->gameObject())) {
        f->focus();
    }
}

// Ends a press without a click or a focus change, but a running drag is still closed with
// endDrag().
void UiSystem::pointerCancel(int64_t id) {
    Press* pr = press(id);
    if (!pr) return;
    if (Button* b = pr->button.get()) b->setPressed(false);
    if (ScrollList* s = pr->scroll.get(); s && pr->dragging) s->endDrag();
    std::erase_if(presses_, [id](const Press& x) { return x.id == id; });
}

void UiSystem::scrollUnder(glm::vec2 screenPixel, glm::vec2 wheel) {
    // One notch moves the list by this many of the view's units; wheel up shows earlier rows.
    constexpr float kNotch = 150.0f;
    for (GameObject* o = raycast(screenPixel); o; o = o->parentObject()) {
        if (auto* s = o->getComponent<ScrollList>(); s && s->isActiveAndEnabled()) {
            // A wheel of (0, 1) scrolls by (0, -150). The innermost enabled list takes it, and
            // lists further out get nothing.
            s->scrollBy(-wheel * kNotch);
            return;
        }
        if (o->getComponent<Canvas>()) return;
    }
}

InputField* UiSystem::focus() const {
    return focus_.get();
}

void UiSystem::setFocus(InputField* field) {
    if (focus_.get() == field) return;
    focus_ = field;
    Input& in = Input::of(scene_.engine());
    if (field)
        in.startTextInput();
    else
        in.stopTextInput();
}

void UiSystem::handleInput(Input& input) {
    for (const PointerEvent& ev : input.pointerEvents()) {
        if (!ev.touch && ev.button != 1) continue;
        switch (ev.phase) {
            case PointerPhase::Down:
                pointerDown(ev.id, ev.position);
                break;
            case PointerPhase::Move:
                pointerMove(ev.id, ev.position);
                break;
            case PointerPhase::Up:
                pointerUp(ev.id, ev.position);
                break;
            case PointerPhase::Cancel:
                pointerCancel(ev.id);
                break;
        }
    }
    if (const glm::vec2 wheel = input.mouseWheel(); wheel != glm::vec2(0.0f))
        scrollUnder(input.pointerPosition(), wheel);
    // Focus is read after the pointer events, so text typed in the same frame goes to the field
    // they selected.
    InputField* f = focus_.get();
    if (f && !f->isActiveAndEnabled()) {
        setFocus(nullptr);
        f = nullptr;
    }
    if (!f) return;
    if (!input.textInput().empty()) f->insert(input.textInput());
    for (Key k : input.editKeys()) {
        // A key handled earlier in this loop can take the focus away, as when Escape ends the
        // editing; the remaining keys of the frame are then dropped.
        if (focus_.get() != f) break;
        switch (k) {
            case Key::Backspace:
                f->backspace();
                break;
            case Key::Delete:
                f->deleteForward();
                break;
            case Key::Left:
                f->moveCaret(-1);
                break;
            case Key::Right:
                f->moveCaret(1);
                break;
            case Key::Home:
                f->caretHome();
                break;
            case Key::End:
                f->caretEnd();
                break;
            case Key::Return:
            case Key::KeypadEnter:
                if (f->multiLine)
                    f->insert("\n");
                else
                    f->submit();
                break;
            case Key::Escape:
                f->blur();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine::ui
