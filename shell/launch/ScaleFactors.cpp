/*
 * Gives both shared factors their storage, starting at a neutral 1.
 */
#include "shell/launch/ScaleFactors.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;
