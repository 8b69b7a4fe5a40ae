/*
 * Drives HXCanvas with simulated touches and reads its render texture back, covering strokes,
 * undo, resizing, smoothing, discarded strokes, pens and operations on the whole drawing. The
 * fixture puts a 64 x 32 canvas on the scene with a one-pixel pen, so each painted pixel tells
 * which point was stamped. Paths are written in canvas pixels, moved to screen positions by a
 * helper and sent as touches; the canvas answers with paint and with callbacks, which a recorder
 * collects in one list. Both the list and the paint accumulate, so tests clear them where a new
 * part must start from nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/toolkit/drawing/paint/PaintTest.h"
#include "toolkit/drawing/paint/HXCanvas.h"
#include "toolkit/drawing/paint/HXPen.h"
#include "toolkit/drawing/paint/HXPenDouble.h"

namespace painttest {
namespace {
using eng::Color4B;
using eng::Point;
using eng::RefPtr;
using Points = std::vector<Point>;

// Writes down the canvas's callbacks: "began", "after", "drawing", "end"
// and "undo N".
class CanvasRecorder : public eng::Ref {
public:
    static CanvasRecorder* create() { return eng::autoreleased(new CanvasRecorder()); }
    // Only the first setter is given the target. The others pass nullptr, and the events expected
    // in the tests show that this leaves the recorder in place as the target.
    void listenTo(HXCanvas* canvas) {
        canvas->setOnTouchDrawBegan(this, ENG_CALLFUNC_ND(CanvasRecorder::onBegan));
        canvas->setOnTouchDrawBeganAfter(nullptr, ENG_CALLFUNC_ND(CanvasRecorder::onBeganAfter));
        canvas->setOnTouchDrawing(nullptr, ENG_CALLFUNC_ND(CanvasRecorder::onDrawing));
        canvas->setOnTouchDrawEnd(nullptr, ENG_CALLFUNC_ND(CanvasRecorder::onEnd));
        canvas->setOnUndoChanged(nullptr, HX_UNDO_CHANGED_HANDLER(CanvasRecorder::onUndo));
    }
    void onBegan(eng::Node*, void*) { events.push_back("began"); }
    void onBeganAfter(eng::Node*, void*) { events.push_back("after"); }
    void onDrawing(eng::Node*, void*) { events.push_back("drawing"); }
    void onEnd(eng::Node*, void*) { events.push_back("end"); }
    void onUndo(eng::Node*, int code) { events.push_back("undo " + std::to_string(code)); }
    // The events that begin with `kind`.
    std::vector<std::string> only(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test: "undo" also picks up "undo 3".
            if (e.rfind(kind, 0) == 0) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> events;
};

// A canvas of 64 x 32 with its lower-left corner at (100, 100) of the
// screen, drawing with a 1 x 1 white pen, one stamp per point of travel.
class HXCanvasTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        canvas = newCanvas(64, 32);
        canvas->setPosition(kOrigin);
        canvas->setPen(dotPen());
        // As the tests use them, the four flags turn drawing on, discard the stroke when the
        // finger lifts, smooth it, and stamp the touch-down only.
        canvas->setTouchDrawEnabled(true, false, false, false);
        scene->addChild(canvas.get());
        recorder = CanvasRecorder::create();
        recorder->listenTo(canvas.get());
    }

    static RefPtr<HXCanvas> newCanvas(int width, int height) {
        // An object made with new needs init() called by hand, and adopt() takes over its first
        // reference.
        RefPtr<HXCanvas> made = RefPtr<HXCanvas>::adopt(new HXCanvas());
        EXPECT_TRUE(made->init());
        made->setCanvasSize(width, height);
        return made;
    }
    HXPen* dotPen() { return HXPen::create(whiteBrush(1, 1)); }

    // A finger through canvas points (half a pixel in: each lands on one pixel).
    static Point screen(const Point& canvasPixel) { return kOrigin + canvasPixel + Point(0.5f, 0.5f); }
    // A path of one point sends a touch down and up without a move. The path must not be empty,
    // since front() and back() are read unchecked.
    static void stroke(const Points& path) {
        touchBegin(1, screen(path.front()));
        for (size_t i = 1; i < path.size(); ++i) touchMove(1, screen(path[i]));
        touchEnd(1, screen(path.back()));
    }
    RefPtr<eng::Image> drawing() { return pixels(canvas->getRender()); }
    static bool same(const eng::Image& a, const eng::Image& b) {
        // The lengths are compared first, so memcmp does not read past the end of a shorter image.
        return a.getDataLen() == b.getDataLen() && std::memcmp(a.getData(), b.getData(), a.getDataLen()) == 0;
    }

    static constexpr Point kOrigin{100, 100};
    RefPtr<HXCanvas> canvas;
    RefPtr<CanvasRecorder> recorder;
};

TEST_F(HXCanvasTest, AStrokePaintsWhereTheFingerGoesAndReportsEachStep) {
    stroke({{10, 5}, {14, 5}, {14, 9}});
    RefPtr<eng::Image> image = drawing();
    EXPECT_EQ(paintedColumns(*image, 5), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(paintedColumns(*image, 9), (std::vector<int>{14}));
    // Five pixels across and five up share the corner pixel (14, 5), which makes 9.
    EXPECT_EQ(paintedCount(*image), 9);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began", "after", "drawing", "drawing", "end"}));
    EXPECT_FALSE(canvas->isTouchDrawing());

    // Outside its rectangle the canvas lets the finger go by.
    recorder->events.clear();
    touchBegin(2, screen({70, 5}));
    touchEnd(2, screen({70, 5}));
    EXPECT_TRUE(recorder->events.empty());
    canvas->setTouchDrawOutside(true);
    stroke({{70, 5}});
    // A stroke of one point has no move, so the three events are "began", "after" and "end".
    EXPECT_EQ(recorder->events.size(), 3u);

    // A second finger during a stroke draws nothing of its own.
    recorder->events.clear();
    touchBegin(1, screen({30, 20}));
    touchBegin(2, screen({40, 25}));
    touchMove(2, screen({50, 25}));
    touchEnd(2, screen({50, 25}));
    touchEnd(1, screen({30, 20}));
    // The list holds the first finger's stroke alone: the second finger's move adds no "drawing",
    // and its lift does not end the stroke early.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began", "after", "end"}));
    EXPECT_EQ(paintedColumns(*drawing(), 25).size(), 0u);
}

TEST_F(HXCanvasTest, TouchPointsTakeTheOffsetAndTheFlip) {
    canvas->setTouchDrawOffset({2, 1});
    canvas->setTouchDrawFlipY(true);
    stroke({{10, 5}});
    // y = 32 - (5.5 + 1): pixel 25; x = 10.5 + 2.
    EXPECT_EQ(paintedColumns(*drawing(), 25), (std::vector<int>{12}));
    EXPECT_EQ(paintedCount(*drawing()), 1);

    // The layer's bottom edge maps to the canvas's height, inside the rectangle.
    canvas->setTouchDrawOffset({0, 0});
    recorder->events.clear();
    // Sent without screen(), whose extra half pixel would keep the flipped y at 31.5, short of the
    // limit of 32.
    touchBegin(1, kOrigin + Point(20, 0));
    touchEnd(1, kOrigin + Point(20, 0));
    EXPECT_EQ(recorder->events.front(), "began");
}

TEST_F(HXCanvasTest, UndoPutsBackTheDrawingOfBeforeEachStroke) {
    canvas->enableUndo(true, 2);
    std::vector<RefPtr<eng::Image>> before;
    for (float y : {4, 8, 12}) {
        before.push_back(drawing());
        stroke({{5, y}, {30, y}});
    }
    // With a depth of 2 the first two strokes each report 1. The third has to push out the oldest
    // snapshot and reports 3, while the count stays at 2.
    EXPECT_EQ(recorder->only("undo"), (std::vector<std::string>{"undo 1", "undo 1", "undo 3"}));
    EXPECT_EQ(canvas->getUndoCount(), 2u);

    ASSERT_TRUE(canvas->undo());
    // before[2] was taken ahead of the third stroke, so this undo removes that stroke alone. The
    // next one returns to before[1], where the first line still has its 26 pixels, x 5 to 30.
    EXPECT_TRUE(same(*drawing(), *before[2]));
    ASSERT_TRUE(canvas->undo());
    EXPECT_TRUE(same(*drawing(), *before[1]));
    EXPECT_EQ(paintedColumns(*drawing(), 4).size(), 26u);
    // The oldest snapshot went to make room.
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(recorder->only("undo").back(), "undo 2");

    // The put-back drawing takes strokes as before, on screen too.
    stroke({{40, 20}});
    drawFrame();
    // Canvas pixels appear moved by (100, 100): (40, 20) is the new stroke, (10, 4) lies on the
    // line that survived, and (10, 8) on the one that was undone.
    EXPECT_TRUE(rendertest::colorNear(pixelAt(140, 120), Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(rendertest::colorNear(pixelAt(110, 104), Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(rendertest::colorNear(pixelAt(110, 108), Color4B{0, 0, 0, 255}));
}

TEST_F(HXCanvasTest, AnUndoDepthOfZeroKeepsNoSnapshots) {
    canvas->enableUndo(true, 0);
    stroke({{5, 5}, {9, 5}});
    // Undo can be enabled with no snapshot to go back to, so the switch and the ability to undo
    // are checked apart.
    EXPECT_TRUE(canvas->isEnableUndo());
    EXPECT_FALSE(canvas->isUndoAble());
    EXPECT_FALSE(canvas->undo());
    EXPECT_TRUE(recorder->only("undo").empty());
}

TEST_F(HXCanvasTest, ResizingKeepsTheDrawingCentredAndClearsTheUndoStack) {
    canvas->enableUndo(true, 3);
    stroke({{10, 10}});
    // This rectangle serves as a marker: it survives a call with the same size, while a real
    // resize sets it back to the whole canvas.
    canvas->setCustomizeTouchRect(eng::Rect(0, 0, 8, 8));
    canvas->setCanvasSize(64, 32);  // the same size: nothing changes
    EXPECT_EQ(canvas->getCustomizeTouchRect(), eng::Rect(0, 0, 8, 8));
    EXPECT_TRUE(canvas->isUndoAble());

    canvas->setCanvasSize(80, 40);
    RefPtr<eng::Image> grown = drawing();
    ASSERT_EQ(grown->getWidth(), 80);
    // Centring moves the drawing by (80 - 64) / 2 = 8 and (40 - 32) / 2 = 4, so the pixel (10, 10)
    // lands on (18, 14).
    EXPECT_EQ(paintedColumns(*grown, 14), (std::vector<int>{18}));
    EXPECT_EQ(paintedCount(*grown), 1);
    EXPECT_EQ(canvas->getCustomizeTouchRect(), eng::Rect(0, 0, 80, 40));
    // A snapshot of 64 x 32 would not fit the new texture.
    EXPECT_FALSE(canvas->isUndoAble());
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(recorder->only("undo").back(), "undo 0");

    // Shrunk, it is cropped around the centre.
    canvas->setCanvasSize(60, 36);
    // Going from 80 to 60 cuts 10 columns off each side and from 40 to 36 cuts 2 rows, which takes
    // (18, 14) to (8, 12).
    EXPECT_EQ(paintedColumns(*drawing(), 12), (std::vector<int>{8}));
}

TEST_F(HXCanvasTest, ACancelledStrokeEndsLikeALiftedFinger) {
    canvas->setTouchDrawEnabled(true, false, true, false);
    touchBegin(1, screen({5, 5}));
    touchMove(1, screen({25, 5}));
    touchCancel(1, screen({25, 5}));
    EXPECT_FALSE(canvas->isTouchDrawing());
    EXPECT_EQ(recorder->events.back(), "end");
    // The pen must have closed its line too; a line left open could join the next stroke to the
    // end of this one.
    EXPECT_FALSE(canvas->getPen()->isDrawContinuousLine());
    // The stroke was laid down.
    EXPECT_EQ(paintedColumns(*drawing(), 5).size(), 21u);
    // The next touch starts a stroke of its own.
    stroke({{5, 20}});
    EXPECT_EQ(paintedColumns(*drawing(), 20), (std::vector<int>{5}));
}

TEST_F(HXCanvasTest, SmoothedStrokesAreDrawnAgainThroughTheirKeyPoints) {
    canvas->setTouchDrawEnabled(true, false, true, false);
    // A finger that never gets 5 away: one point, one stamp.
    stroke({{10, 10}, {12, 11}, {13, 10}});
    EXPECT_EQ(canvas->getTouchDrawPoints(), (Points{{10.5f, 10.5f}}));
    EXPECT_EQ(canvas->getTouchDrawSmoothPoints(), canvas->getTouchDrawPoints());
    EXPECT_EQ(paintedCount(*drawing()), 1);
    EXPECT_EQ(recorder->only("drawing").size(), 0u);

    // A straight stroke keeps its first and last points and stays straight.
    canvas->clear(0, 0, 0, 0);
    // The points are 10 apart, so all four are recorded. The two in the middle lie on the line and
    // are no key points, and redrawing from x 5 to 35 paints 31 pixels.
    stroke({{5, 20}, {15, 20}, {25, 20}, {35, 20}});
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 4u);
    EXPECT_EQ(canvas->getTouchDrawSmoothPoints(), (Points{{5.5f, 20.5f}, {35.5f, 20.5f}}));
    EXPECT_EQ(paintedColumns(*drawing(), 20).size(), 31u);
    EXPECT_EQ(paintedCount(*drawing()), 31);
}

TEST_F(HXCanvasTest, DiscardedStrokesShowOnlyWhileTheFingerIsDown) {
    for (bool smoothing : {false, true}) {
        canvas->clear(0, 0, 0, 0);
        canvas->setTouchDrawEnabled(true, true, smoothing, false);
        touchBegin(1, screen({5, 5}));
        touchMove(1, screen({25, 5}));
        // Drawn with the finger still down, this frame must show the stroke; the one after the
        // lift must show black at the same place.
        drawFrame();
        EXPECT_TRUE(rendertest::colorNear(pixelAt(115, 105), Color4B{255, 255, 255, 255})) << smoothing;
        touchEnd(1, screen({25, 5}));
        EXPECT_EQ(paintedCount(*drawing()), 0) << smoothing;
        drawFrame();
        EXPECT_TRUE(rendertest::colorNear(pixelAt(115, 105), Color4B{0, 0, 0, 255})) << smoothing;
    }
    // Smoothing a stroke that is dropped anyway is skipped.
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 2u);
    EXPECT_TRUE(canvas->getTouchDrawSmoothPoints().empty());
}

TEST_F(HXCanvasTest, PointsOnlyStampsTheTouchDownAlone) {
    canvas->setTouchDrawEnabled(true, false, false, true);
    stroke({{5, 5}, {25, 5}, {25, 25}});
    EXPECT_EQ(paintedCount(*drawing()), 1);
    EXPECT_EQ(recorder->only("drawing").size(), 0u);
}

TEST_F(HXCanvasTest, ChangingThePenMidStrokeFinishesTheStrokeFirst) {
    canvas->setTouchDrawEnabled(true, false, true, false);
    touchBegin(1, screen({5, 5}));
    touchMove(1, screen({25, 5}));
    // setPen() ends the running stroke itself. Its 21 pixels, x 5 to 25, have to be on the canvas
    // before the finger lifts.
    canvas->setPen(dotPen());
    EXPECT_FALSE(canvas->isTouchDrawing());
    EXPECT_EQ(paintedColumns(*drawing(), 5).size(), 21u);
    // The finger is still down when the stroke is already over; its late lift must not upset the
    // stroke that follows.
    touchEnd(1, screen({25, 5}));
    stroke({{5, 20}, {15, 20}});
    EXPECT_EQ(paintedColumns(*drawing(), 20).size(), 11u);
}

TEST_F(HXCanvasTest, WithoutAPenTouchesAreTakenButNothingIsDrawn) {
    canvas->setPen(nullptr);
    stroke({{5, 5}, {25, 5}});
    EXPECT_EQ(paintedCount(*drawing()), 0);
    // Not even "began" is reported without a pen, so a listener cannot count on callbacks for each
    // touch.
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_FALSE(canvas->isTouchDrawing());
}

TEST_F(HXCanvasTest, AnAutoRotatingTapWithATemporaryStrokeLeavesItsMarkAndTheScreenDrawn) {
    HXPen* pen = dotPen();
    pen->setPenAutoRotate(true);
    canvas->setPen(pen);
    canvas->setTouchDrawEnabled(true, false, true, false);
    // A tap has a single point and so no direction of travel, yet its stamp must appear.
    stroke({{10, 10}});
    EXPECT_EQ(paintedColumns(*drawing(), 10), (std::vector<int>{10}));
    // Every render texture the stroke opened was closed again.
    drawFrame();
    EXPECT_TRUE(rendertest::colorNear(pixelAt(110, 110), Color4B{255, 255, 255, 255}));
}

TEST_F(HXCanvasTest, ADoublePenLaysItsInnerBrushOverTheOuterOneAcrossTheStroke) {
    const std::string outer = writePng("outer.png", 5, 5, [](int, int) { return Color4B{0, 0, 255, 255}; });
    const std::string inner = writePng("inner.png", 1, 1, [](int, int) { return Color4B{255, 255, 0, 255}; });
    canvas->setPen(HXPenDouble::create(outer, 255, inner));
    // A step of 2 puts stamps on the even x from 10 to 30, which is why the loop below looks at
    // every second pixel.
    canvas->getPen()->setDrawStep(2);
    // Each outer stamp covers the inner line drawn before it; composed apart,
    // the inner line stays on top along its whole length.
    stroke({{10, 10}, {30, 10}});
    RefPtr<eng::Image> image = drawing();
    for (int x = 10; x <= 30; x += 2) EXPECT_TRUE(rendertest::colorNear(at(*image, x, 10), Color4B{255, 255, 0, 255})) << x;
    // The outer brush is 5 wide and reaches 2 pixels from its centre, so y 12 is its last blue row
    // and y 13 stays clear.
    EXPECT_TRUE(rendertest::colorNear(at(*image, 20, 12), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(rendertest::colorNear(at(*image, 20, 13), Color4B{0, 0, 0, 0}));
    EXPECT_FALSE(canvas->getPen()->isDrawContinuousLine());
}

TEST_F(HXCanvasTest, KeyPointsAreWhereTheStrokeTurns) {
    struct Case {
        const char* name;
        Points points, keys;
    };
    const std::vector<Case> cases = {
        {"two points stay", {{0, 0}, {3, 4}}, {{0, 0}, {3, 4}}},
        {"a straight line keeps its ends", {{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {20, 0}}},
        {"a right angle keeps its corner",
         {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {15, 5}, {15, 10}, {15, 15}, {15, 20}},
         {{0, 0}, {15, 0}, {15, 20}}},
        {"a short wiggle is no turn", {{0, 0}, {2, 1}, {4, 0}, {6, 1}, {8, 0}}, {{0, 0}, {8, 0}}},
    };
    for (const Case& c : cases) {
        // The stray point shows that the function replaces what the list held instead of adding to
        // it.
        Points keys{{99, 99}};
        HXCanvas::computeBezierCurveKeyPoint(c.points, keys);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST_F(HXCanvasTest, TheDrawingCanBeFilledCopiedStampedAndReadBack) {
    const eng::Color3B teal{0, 128, 128};
    // With one colour in the array the random choice has a single outcome, so the fill can be
    // checked exactly.
    canvas->setRandomCanvasColorArray(&teal, 1);
    canvas->clearWithRandomColor();
    EXPECT_TRUE(rendertest::colorNear(at(*drawing(), 33, 17), Color4B{0, 128, 128, 255}));
    canvas->releaseRandomCanvasColorArray();
    canvas->clearWithRandomColor();
    // Once the array is released the test has no colour to expect, so it checks only that the fill
    // is opaque.
    EXPECT_EQ(at(*drawing(), 0, 0).a, 255);

    canvas->clear(0, 0, 0, 0);
    const std::string red = writePng("red.png", 2, 2, [](int, int) { return Color4B{255, 0, 0, 255}; });
    RefPtr<eng::Sprite> stamp = eng::Sprite::create(red);
    // A 2 x 2 sprite centred on (6, 26) covers x 5 and 6 and y 25 and 26.
    canvas->drawSprite(stamp.get(), {6, 26});
    RefPtr<eng::Image> image = drawing();
    EXPECT_EQ(paintedColumns(*image, 25), (std::vector<int>{5, 6}));
    EXPECT_EQ(paintedCount(*image), 4);

    // Read back upright: the top row comes first.
    RefPtr<eng::Image> upright = RefPtr<eng::Image>::adopt(canvas->getCanvasImageNew());
    // Row 25 from the bottom is row 32 - 1 - 25 = 6 from the top.
    EXPECT_TRUE(rendertest::colorNear(at(*upright, 5, 32 - 1 - 25), Color4B{255, 0, 0, 255}));

    // Copied centred into a larger canvas, with a copy of the pen.
    RefPtr<HXCanvas> other = newCanvas(70, 40);
    // The target is filled with opaque green first, so a count of 4 afterwards shows that cloning
    // replaces what it held.
    other->clear(0, 1, 0, 1);
    canvas->cloneTo(other.get());
    RefPtr<eng::Image> copy = pixels(other->getRender());
    // Centring adds (70 - 64) / 2 = 3 and (40 - 32) / 2 = 4, which moves the stamp's corner from
    // (5, 25) to (8, 29).
    EXPECT_EQ(paintedColumns(*copy, 29), (std::vector<int>{8, 9}));
    EXPECT_EQ(paintedCount(*copy), 4);
    ASSERT_TRUE(other->getPen());
    // The two canvases must not share a pen object, since the state of a line being drawn is kept
    // in the pen.
    EXPECT_NE(other->getPen(), canvas->getPen());
    EXPECT_EQ(other->getPen()->getPenImageFileName(), canvas->getPen()->getPenImageFileName());
}

}  // namespace
}  // namespace painttest
