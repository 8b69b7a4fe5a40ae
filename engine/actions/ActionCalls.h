#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"

namespace eng {

// Calls a member function of an object when it runs. The object is held
// weakly: once it has been destroyed the call does nothing. create() gives
// null (with a log line) without an object or a member function.
class CallAction : public ActionInstant {
public:
    Ref* getCallTarget() const { return m_callee.get(); }
    void update(float) override;

protected:
    explicit CallAction(Ref* callee) : m_callee(callee) {}
    virtual void invoke(Ref* callee) = 0;
    static bool accepts(const Ref* callee, bool hasSelector, const char* kind);

private:
    WeakRef<Ref> m_callee;
};

// Calls target->selector().
class CallFunc : public CallAction {
public:
    static CallFunc* create(Ref* target, SelCallFunc selector);
    CallFunc* copy() const override;

private:
    CallFunc(Ref* target, SelCallFunc selector) : CallAction(target), m_selector(selector) {}
    void invoke(Ref* callee) override { (callee->*m_selector)(); }
    SelCallFunc m_selector;
};

// Calls target->selector(node), with the node the action runs on.
class CallFuncN : public CallAction {
public:
    static CallFuncN* create(Ref* target, SelCallFuncN selector);
    CallFuncN* copy() const override;

private:
    CallFuncN(Ref* target, SelCallFuncN selector) : CallAction(target), m_selector(selector) {}
    void invoke(Ref* callee) override { (callee->*m_selector)(m_target); }
    SelCallFuncN m_selector;
};

// Calls target->selector(node, data); the data pointer is passed as given.
class CallFuncND : public CallAction {
public:
    static CallFuncND* create(Ref* target, SelCallFuncND selector, void* data);
    CallFuncND* copy() const override;

private:
    CallFuncND(Ref* target, SelCallFuncND selector, void* data)
        : CallAction(target), m_selector(selector), m_data(data) {}
    void invoke(Ref* callee) override { (callee->*m_selector)(m_target, m_data); }
    SelCallFuncND m_selector;
    void* m_data;
};

// Calls target->selector(object); the action keeps the object alive.
class CallFuncO : public CallAction {
public:
    static CallFuncO* create(Ref* target, SelCallFuncO selector, Ref* object);
    Ref* getObject() const { return m_object.get(); }
    CallFuncO* copy() const override;

private:
    CallFuncO(Ref* target, SelCallFuncO selector, Ref* object)
        : CallAction(target), m_selector(selector), m_object(object) {}
    void invoke(Ref* callee) override { (callee->*m_selector)(m_object.get()); }
    SelCallFuncO m_selector;
    RefPtr<Ref> m_object;
};

}  // namespace eng
