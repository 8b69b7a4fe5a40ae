/*
 * Forwards engine requests to static Java methods. Each call looks its method up by name and
 * signature, passes the text as a new Java string, clears any exception the method threw and then
 * releases its local references.
 */
#include "engine/platform/jni/JniJavaSide.h"

#include "engine/platform/jni/JniSupport.h"

namespace eng {

JniJavaSide& JniJavaSide::shared() {
    // Never deleted, so the pointer registered in JNI_OnLoad stays valid even while static objects
    // are being destroyed at exit.
    static JniJavaSide* side = new JniJavaSide();
    return *side;
}

void JniJavaSide::cpp_actionvoid(int action, const std::string& text) {
    jni::StaticMethod method;
    if (!jni::findStaticMethod(method, kClassPath, "cpp_actionvoid", "(ILjava/lang/String;)V")) return;
    jstring argument = jni::newString(method.env, text);
    method.env->CallStaticVoidMethod(method.cls, method.id, static_cast<jint>(action), argument);
    jni::clearException(method.env, "cpp_actionvoid");
    // On a thread attached from native code no return to Java frees local references, so they
    // would pile up with every call.
    method.env->DeleteLocalRef(argument);
}

void JniJavaSide::cpp_actionvoid_callback(int action, int tag, const std::string& text) {
    jni::StaticMethod method;
    if (!jni::findStaticMethod(method, kClassPath, "cpp_actionvoid_callback", "(IILjava/lang/String;)V")) return;
    jstring argument = jni::newString(method.env, text);
    // Action goes before tag here, while the reply entry cppcallback takes the tag first. Both are
    // ints, so a swap would go unnoticed.
    method.env->CallStaticVoidMethod(method.cls, method.id, static_cast<jint>(action), static_cast<jint>(tag),
                                     argument);
    jni::clearException(method.env, "cpp_actionvoid_callback");
    method.env->DeleteLocalRef(argument);
}

std::string JniJavaSide::cpp_action_retstring(int action, const std::string& text) {
    jni::StaticMethod method;
    if (!jni::findStaticMethod(method, kClassPath, "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;")) {
        return {};
    }
    jstring argument = jni::newString(method.env, text);
    auto answer = static_cast<jstring>(
        method.env->CallStaticObjectMethod(method.cls, method.id, static_cast<jint>(action), argument));
    // Stays empty unless the call completes without an exception.
    std::string result;
    // A Java side that throws or answers null has answered nothing.
    if (!jni::clearException(method.env, "cpp_action_retstring")) result = jni::toString(method.env, answer);
    if (answer) method.env->DeleteLocalRef(answer);
    method.env->DeleteLocalRef(argument);
    return result;
}

}  // namespace eng
