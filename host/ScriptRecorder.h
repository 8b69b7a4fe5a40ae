#pragma once

#include <fstream>
#include <string>

#include "host/InputScript.h"

namespace host {

// Writes the input the game gets, frame by frame, as a script that plays it
// back: fingers as down, move and up lines with their ids, keys, screenshots,
// and waits for the frames in between. Each line reaches the file at once.
class ScriptRecorder {
public:
    ScriptRecorder(const std::string& path, double step);
    bool isOpen() const { return m_out.is_open() && m_out.good(); }

    void record(long frame, const InputEvent& event);

private:
    std::ofstream m_out;
    double m_step;
    long m_lastFrame = 0;
};

}  // namespace host
