#pragma once

// Every action and easing, for code that builds action sequences.
#include "engine/actions/Action.h"
#include "engine/actions/ActionCalls.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFades.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMoves.h"
#include "engine/actions/ActionTiming.h"
#include "engine/actions/ActionTransforms.h"
