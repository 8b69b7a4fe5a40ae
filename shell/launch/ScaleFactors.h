#pragma once

// The global scale factors by which screens fit fixed sizes to the device:
// the visible size in design points over the design size 1363 x 768. They
// read 1.0 until launch, which writes them once.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

constexpr float kDesignWidth = 1363;
constexpr float kDesignHeight = 768;
