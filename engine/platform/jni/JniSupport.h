#pragma once

#include <jni.h>

#include <string>

namespace eng::jni {

// The virtual machine the library was loaded into (JNI_OnLoad hands it over).
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, or null without a virtual machine. A
// thread the machine does not know is attached on first use and detached
// when it ends.
JNIEnv* getEnv();

// A static method of a class given by its path ("hx/utils/HXUtils"). The
// class is looked up once and kept: threads attached from native code see
// only the system's class loader, which does not know the application's
// classes, so classes are best found first from JNI_OnLoad.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;  // kept by the lookup; not to be deleted
    jmethodID id = nullptr;
};
// False (with a log line) when the class or the method is not there.
bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name, const char* signature);
// Looks the class up and keeps it; false when it is not there.
bool cacheClass(const char* classPath);

// Strings both ways, through UTF-16 so that every text survives.
jstring newString(JNIEnv* env, const std::string& utf8);
std::string toString(JNIEnv* env, jstring text);

// Clears a pending Java exception with a log line naming `where`; true when
// there was one.
bool clearException(JNIEnv* env, const char* where);

}  // namespace eng::jni
