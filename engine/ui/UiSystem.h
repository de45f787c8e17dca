#pragma once
// The scene's UI: lays out every canvas each frame (also headless, so tests can press buttons and
// read rectangles), routes the pointer to the topmost element under it, types into the focused
// input field, and draws the canvases after the 3D pass when a UiRenderer is present. Each frame's
// walk reuses what the last one found (see ElementCache): only elements that moved, or sit under
// one that did, are computed again.
//
// Frame: Input phase - pointer presses, drags and clicks against the last drawn layout, the mouse
// wheel over a scroll list, typed text;
// AfterLateUpdate - scroll glide, layout, button looks, caret; DrawUI - drawing.
// A run that draws nothing may ask for layout on demand: frames then skip the pass, and whatever
// reads a result (a rectangle, a hit, an element count, the pointer, drawing) lays out first when
// nothing was laid out since the frame began.
// Drawing order is depth first in sibling order (children after their parent); screen canvases by
// sortOrder, above world-space canvases. Hits go the other way: the last drawn graphic with
// raycastTarget under the pointer takes the press, and what lies beneath it gets nothing.
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/ElementCache.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Button;
class InputField;
class ScrollList;
class RectTransform;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    static UiSystem& of(Scene& scene) { return scene.system<UiSystem>(); }

    void onFrame(FramePhase phase) override;
    void onSceneUnload() override;

    void add(Canvas& c);
    void remove(Canvas& c);

    // Lays out every canvas for the current screen size now (the frame does it by itself).
    void layout();
    // Off: every frame lays out (the default). On: only what reads a result makes a pass.
    void setLayoutOnDemand(bool on) { layoutOnDemand_ = on; }
    bool layoutOnDemand() const { return layoutOnDemand_; }
    // On demand, lays out when this frame has no pass yet (and not from inside one).
    void layoutIfStale() const;
    // Adds this frame's shapes, for a framebuffer of this size (pixels).
    void buildDrawList(UiDrawList& list, glm::ivec2 framebuffer);

    // ---- pointer (drawable pixels, origin top-left, as engine::Input reports them) ----
    // The topmost element that catches the pointer there, or null.
    GameObject* raycast(glm::vec2 screenPixel) const;
    // The pointer blocker: true when a press there belongs to the UI.
    bool isOverUi(glm::vec2 screenPixel) const { return raycast(screenPixel) != nullptr; }
    void pointerDown(int64_t id, glm::vec2 screenPixel);
    void pointerMove(int64_t id, glm::vec2 screenPixel);
    void pointerUp(int64_t id, glm::vec2 screenPixel);
    void pointerCancel(int64_t id);

    // ---- text entry ----
    InputField* focus() const;
    void setFocus(InputField* field);

    // An element's rectangle on screen (pixels, origin top-left) as last laid out; empty when the
    // object is not on a screen-space canvas.
    Rect screenRect(const GameObject& object) const;
    size_t elementCount() const;

private:
    struct Node {
        Ref<GameObject> object;
        Rect rect;           // element space
        glm::mat4 toCanvas;  // element -> canvas units
        Rect clip;           // screen pixels, top-left origin (screen canvases)
    };
    struct CanvasFrame {
        Ref<Canvas> canvas;
        bool world = false;
        float scale = 1.0f;        // pixels per canvas unit (screen), or estimated (world)
        glm::mat4 toClip{1.0f};    // canvas units -> clip space
        glm::mat4 toScreen{1.0f};  // canvas units -> screen pixels (screen canvases)
        float depth = 0.0f;        // world canvases are drawn far to near
        std::vector<Node> nodes;
    };
    struct Press {
        int64_t id = 0;
        Ref<Button> button;
        Ref<ScrollList> scroll;
        Ref<InputField> field;
        glm::vec2 start{0.0f}, last{0.0f};
        double lastTime = 0.0;
        bool dragging = false;
    };

    // What a child is laid out in: its parent's result, and whether that moved since the last pass.
    struct Parent {
        ObjectId id;
        Rect rect;
        glm::mat4 toCanvas;
        bool moved;
    };

    CanvasFrame& newFrame(const Ref<Canvas>& canvas);
    void layoutOnce(std::vector<ScrollList*>& scrolls);
    // Where a root canvas draws (its frame's matrices and scale) and the rectangle it lays out in:
    // the screen in canvas units, or its own rectangle in the world seen by the camera.
    static Rect placeOnScreen(const Canvas& c, glm::vec2 screen, CanvasFrame& f);
    static Rect placeInWorld(Canvas& c, const RectTransform* rt, glm::vec2 screen, Camera* camera,
                             const glm::mat4& viewProjection, CanvasFrame& f);
    // Lays out an element met by the walk (e: its entry) and what is under it.
    void visit(GameObject& o, LaidOutElement& e, const Parent& parent, const Rect& clip, CanvasFrame& frame,
               std::vector<ScrollList*>& scrolls, bool root);
    void handleInput(Input& input);
    // The mouse wheel scrolls the list under the pointer.
    void scrollUnder(glm::vec2 screenPixel, glm::vec2 wheel);
    void refreshWidgets();
    bool overObject(glm::vec2 screenPixel, const GameObject& target) const;
    Press* press(int64_t id);
    glm::vec2 toLocal(const RectTransform& rt, glm::vec2 screenPixel) const;
    const CanvasFrame* frameOf(const GameObject& o, const Node** node) const;

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    // Frames kept from pass to pass, so that their node lists keep their room (a deque: a nested
    // layer is added mid-visit).
    std::deque<CanvasFrame> framePool_;
    size_t framesUsed_ = 0;
    std::vector<CanvasFrame*> frames_;  // this pass's, in drawing order
    ElementCache elements_;
    std::vector<const GameObject*> canvasObjects_;  // the objects with an enabled canvas, this pass
    std::vector<Press> presses_;
    std::vector<Ref<ScrollList>> scrolls_;
    Ref<InputField> focus_;
    uint64_t laidOutFrame_ = ~uint64_t(0);
    bool layoutOnDemand_ = false;
    bool layingOut_ = false;
};

}  // namespace engine::ui
