#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// One argument of a static method call: a 32-bit int ("I"), a boolean ("Z")
// or a string ("Ljava/lang/String;", UTF-8 here, a Java string over JNI).
struct JniArg {
    enum class Kind { Int, Bool, String };
    JniArg(int v) : kind(Kind::Int), i(v) {}
    JniArg(bool v) : kind(Kind::Bool), i(v ? 1 : 0) {}
    JniArg(const char* s) : kind(Kind::String), s(s ? s : "") {}
    JniArg(const std::string& s) : kind(Kind::String), s(s) {}

    Kind kind;
    int i = 0;
    std::string s;
};

// A static method provided inside this process under a Java class, name and
// signature (the desktop's stand-ins for the app's Java part). It gets the
// arguments already checked against the signature and returns the method's
// int or boolean result (ignored for "V").
using StaticMethod = std::function<int(const std::vector<JniArg>& args)>;

// The engine's JNI support. With a Java VM (set by JNI_OnLoad) a call goes to
// the Java class's static method through the calling thread's JNI
// environment; without one it goes to the method registered here under the
// same class, name and signature.
//
// Supported signatures take I, Z and Ljava/lang/String; parameters and return
// V, I or Z. Class names use slashes ("com/example/Activity").
class JniHelper {
public:
    static void setJavaVM(void* vm);
    static void* javaVM();

    // Looks the static method up by class, name and signature and calls it.
    // False, with nothing called and *result untouched, when the class or
    // method is missing, the arguments do not fit the signature, the thread
    // has no JNI environment, or the Java method threw (the exception is
    // cleared). On success *result (when given) receives an I or Z result.
    static bool callStaticMethod(const char* cls, const char* name, const char* sig,
                                 std::initializer_list<JniArg> args = {}, int* result = nullptr);

    // Registers (or replaces) the in-process method for a class, name and
    // signature. The table owns the function and what it captures.
    static bool registerStaticMethod(const char* cls, const char* name, const char* sig, StaticMethod fn);
    // Forgets every in-process method of one class.
    static void unregisterStaticMethods(const char* cls);
};

// The parameter kinds and return type of a supported JNI method signature;
// false for anything else.
bool parseJniSignature(const char* sig, std::vector<JniArg::Kind>& params, char& ret);

// Standard UTF-8 to JNI's modified UTF-8 (NUL as C0 80, characters beyond
// U+FFFF as surrogate pairs); text already in modified form (as read from
// Java) stays as it is. False for bytes that are neither.
bool toModifiedUtf8(const std::string& utf8, std::string& out);

// Copies at most max bytes of s into out, cut back to a whole character so
// a multi-byte sequence is never split.
void copyWholeChars(const char* s, size_t max, std::string& out);

}  // namespace engine
