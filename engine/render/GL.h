#pragma once

// The one place the OpenGL ES 2 headers come in.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
