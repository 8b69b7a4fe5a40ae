#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One entry of the back-key handler stack: the member function that the
// back key runs on its target. The target is held weakly: an entry whose
// target is gone is dropped, never run.
struct GooglePlayCallBack {
    eng::WeakRef<eng::Ref> target;
    eng::SelCallFunc callback = nullptr;
};
