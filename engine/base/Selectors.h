#pragma once

// Member-function callbacks on any engine object. Game code names its member
// with one of the macros below, e.g. ENG_SCHEDULE(MyLayer::onTimer).
namespace eng {

class Ref;
class Node;

using SelSchedule = void (Ref::*)(float);
using SelCallFunc = void (Ref::*)();
using SelCallFuncN = void (Ref::*)(Node*);
using SelCallFuncND = void (Ref::*)(Node*, void*);
using SelCallFuncO = void (Ref::*)(Ref*);
using SelMenuHandler = void (Ref::*)(Ref*);

}  // namespace eng

#define ENG_SCHEDULE(member) static_cast<eng::SelSchedule>(&member)
#define ENG_CALLFUNC(member) static_cast<eng::SelCallFunc>(&member)
#define ENG_CALLFUNC_N(member) static_cast<eng::SelCallFuncN>(&member)
#define ENG_CALLFUNC_ND(member) static_cast<eng::SelCallFuncND>(&member)
#define ENG_CALLFUNC_O(member) static_cast<eng::SelCallFuncO>(&member)
#define ENG_MENU(member) static_cast<eng::SelMenuHandler>(&member)
