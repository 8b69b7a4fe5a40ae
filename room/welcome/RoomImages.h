#pragma once

#include <string>

#include "engine/base/Geometry.h"

class HXButton;
class HXSprite;

// The room's own pictures when their files are missing: a log line names
// the file and a magenta stand-in of the given size takes its place, so that
// a control stays visible and can still be tapped on a partial asset set.
HXSprite* createSpriteOrPlaceholder(const std::string& file, const eng::Size& standInSize);
HXButton* createButtonOrPlaceholder(const std::string& file, const eng::Size& standInSize);
