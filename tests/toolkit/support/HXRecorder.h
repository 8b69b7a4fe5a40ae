/*
 * Turns the callbacks of toolkit touch nodes into short strings, so that a test can compare a
 * whole touch with a list of expected words. listenTo makes the recorder the node's callback
 * target and stores its name; the callbacks then go through note, which looks the name up and
 * appends to one shared list. Two callbacks also answer the node: allowMoves and willMoveTo decide
 * whether a drag step may go on.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/node/Node.h"
#include "toolkit/touch/HXBase.h"
#include "toolkit/touch/HXMoveEvent.h"

namespace hxtest {

// A callback target that writes down every event it gets, as "click A",
// "moving A 120,40" and the like (A is the node's name).
class Recorder : public eng::Ref {
public:
    // The autorelease pool holds the only reference at first, so a caller that needs the recorder
    // beyond the next drain must retain it.
    static Recorder* create() { return static_cast<Recorder*>((new Recorder())->autorelease()); }

    // Every callback of the node goes to this recorder.
    void listenTo(HXBase* node, const std::string& name) {
        names.push_back({node->nodeInstance(), name});
        node->setOnTouchAble(this, HX_TOUCH_HANDLER(Recorder::onTouchAble));
        node->setOnTouchEnded(this, HX_MOVE_HANDLER(Recorder::onTouchEnded));
        node->setOnTouchCancelled(this, HX_MOVE_HANDLER(Recorder::onTouchCancelled));
        node->setOnSelected(this, HX_SELECTED_HANDLER(Recorder::onSelected));
        node->setOnBeforeMoving(this, HX_TOUCH_CHECK(Recorder::onBeforeMoving));
        node->setOnWillMoveTo(this, HX_MOVE_CHECK(Recorder::onWillMoveTo));
        // Set clickAble and moveAble before this call: a flag that is still false leaves its
        // callbacks out. Registering them regardless would alter the node, since setOnMoving
        // switches moveAble on.
        if (node->clickAble) node->setOnClick(this, HX_TOUCH_HANDLER(Recorder::onClick));
        if (node->moveAble) {
            node->setOnMoving(this, HX_MOVE_HANDLER(Recorder::onMoving));
            node->setOnMoveEnded(this, HX_MOVE_HANDLER(Recorder::onMoveEnded));
        }
    }

    void onTouchAble(eng::Node* node, eng::Touch*) { note("touchable", node); }
    void onClick(eng::Node* node, eng::Touch*) { note("click", node); }
    // listenTo leaves this one out; a test registers it itself, because a node with a double-click
    // callback reports a quick second tap here instead of as a click.
    void onDblClick(eng::Node* node, eng::Touch*) { note("dblclick", node); }
    bool onBeforeMoving(eng::Node* node, eng::Touch*) {
        note("before", node);
        return allowMoves;
    }
    bool onWillMoveTo(eng::Node* node, HXMoveEvent* event) {
        // Noted before willMoveTo runs, so the text shows the proposed place, not a rewritten one.
        note("willmove", node, event);
        return willMoveTo ? willMoveTo(node, event) : true;
    }
    void onMoving(eng::Node* node, HXMoveEvent* event) { note("moving", node, event); }
    void onMoveEnded(eng::Node* node, HXMoveEvent* event) {
        note("moveended", node);
        lastEvent = *event;
    }
    void onSelected(eng::Node* node) { note("selected", node); }
    void onTouchEnded(eng::Node* node, HXMoveEvent* event) {
        note("ended", node);
        lastEvent = *event;
    }
    void onTouchCancelled(eng::Node* node, HXMoveEvent*) { note("cancelled", node); }

    // The events whose kind is one of `kinds` (all when empty), in order.
    std::vector<std::string> only(std::initializer_list<const char*> kinds) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            for (const char* k : kinds) {
                // The match is anchored at the start, so "ended" does not pick up "moveended A".
                if (e.rfind(std::string(k) + " ", 0) == 0) out.push_back(e);
            }
        }
        return out;
    }
    size_t count(const std::string& kind) const { return only({kind.c_str()}).size(); }

    std::vector<std::string> events;
    bool allowMoves = true;
    std::function<bool(eng::Node*, HXMoveEvent*)> willMoveTo;
    HXMoveEvent lastEvent;

private:
    std::string nameOf(const eng::Node* node) const {
        for (const auto& [n, name] : names) {
            if (n == node) return name;
        }
        // Reached by a node that never went through listenTo.
        return "?";
    }
    void note(const char* kind, const eng::Node* node, const HXMoveEvent* event = nullptr) {
        std::string text = std::string(kind) + " " + nameOf(node);
        // The casts cut toward zero: 109.5 is written as 109.
        if (event) text += " " + std::to_string(static_cast<int>(event->x)) + "," +
                           std::to_string(static_cast<int>(event->y));
        events.push_back(text);
    }

    std::vector<std::pair<const eng::Node*, std::string>> names;
};

}  // namespace hxtest
