#pragma once

#include "engine/platform/JavaSide.h"

namespace eng {

// The Java side on a device: the static methods of the application's class
// "hx/utils/HXUtils", reached through JNI. A method that is missing sends
// nothing and answers an empty text; a Java exception is cleared and logged.
class JniJavaSide : public JavaSide {
public:
    static constexpr const char* kClassPath = "hx/utils/HXUtils";

    static JniJavaSide& shared();

    void cpp_actionvoid(int action, const std::string& text) override;
    void cpp_actionvoid_callback(int action, int tag, const std::string& text) override;
    std::string cpp_action_retstring(int action, const std::string& text) override;
};

}  // namespace eng
