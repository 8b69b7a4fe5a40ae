/*
 * Each create() here shares one check and returns an autoreleased action or null. When the action
 * runs, update() turns the weak callee into a held pointer and hands it to the subclass's
 * invoke(), which makes the actual call. Copies go straight to the constructor, so copying an
 * action whose callee is gone still gives an action, one that does nothing.
 */
#include "engine/actions/ActionCalls.h"

#include "engine/base/Log.h"

namespace eng {

void CallAction::update(float) {
    Ref* callee = m_callee.get();
    if (!callee) return;
    // The call may drop the last other reference to its object.
    RefPtr<Ref> hold(callee);
    invoke(callee);
}

bool CallAction::accepts(const Ref* callee, bool hasSelector, const char* kind) {
    // Both parts must be present. When both are absent, the log names the missing object, since
    // the callee is tested first.
    if (callee && hasSelector) return true;
    logPrint(LogPriority::Error, "engine", "%s: %s", kind, callee ? "no member function" : "no object to call");
    return false;
}

CallFunc* CallFunc::create(Ref* target, SelCallFunc selector) {
    if (!accepts(target, selector != nullptr, "CallFunc")) return nullptr;
    return autoreleased(new CallFunc(target, selector));
}

// The copy shares the callee, not a duplicate of it.
CallFunc* CallFunc::copy() const { return autoreleased(new CallFunc(getCallTarget(), m_selector)); }

CallFuncN* CallFuncN::create(Ref* target, SelCallFuncN selector) {
    if (!accepts(target, selector != nullptr, "CallFuncN")) return nullptr;
    return autoreleased(new CallFuncN(target, selector));
}

CallFuncN* CallFuncN::copy() const { return autoreleased(new CallFuncN(getCallTarget(), m_selector)); }

CallFuncND* CallFuncND::create(Ref* target, SelCallFuncND selector, void* data) {
    if (!accepts(target, selector != nullptr, "CallFuncND")) return nullptr;
    return autoreleased(new CallFuncND(target, selector, data));
}

CallFuncND* CallFuncND::copy() const { return autoreleased(new CallFuncND(getCallTarget(), m_selector, m_data)); }

CallFuncO* CallFuncO::create(Ref* target, SelCallFuncO selector, Ref* object) {
    if (!accepts(target, selector != nullptr, "CallFuncO")) return nullptr;
    return autoreleased(new CallFuncO(target, selector, object));
}

CallFuncO* CallFuncO::copy() const {
    return autoreleased(new CallFuncO(getCallTarget(), m_selector, m_object.get()));
}

}  // namespace eng
