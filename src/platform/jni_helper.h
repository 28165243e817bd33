#pragma once

namespace engine {

// The engine's JNI support: keeps the Java VM the library was loaded into.
// Static Java methods are looked up and called through it by the bridge.
class JniHelper {
public:
    static void setJavaVM(void* vm) { vm_ = vm; }
    static void* javaVM() { return vm_; }

private:
    static inline void* vm_ = nullptr;
};

}  // namespace engine
