/*
 * Holds the current context and the generation counter for the whole process; a context destroyed
 * while current clears the pointer, so it cannot dangle.
 */
#include "engine/render/GLContext.h"

namespace eng {
namespace {
GLContext* g_current = nullptr;
uint64_t g_generation = 0;
}  // namespace

GLContext::~GLContext() { dropCurrent(); }

GLContext* GLContext::current() { return g_current; }

uint64_t GLContext::generation() { return g_generation; }

void GLContext::setCurrent(GLContext* context) { g_current = context; }

void GLContext::beginGeneration() { ++g_generation; }

void GLContext::dropCurrent() {
    if (g_current == this) g_current = nullptr;
}

}  // namespace eng
