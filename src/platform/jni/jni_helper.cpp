/*
 * Calls static methods by class, name and signature, either in a Java VM or in a table of
 * functions inside the process. Each call first has its signature parsed and its arguments
 * matched; then the VM pointer picks the back end, with no fallback from Java to the table. The
 * table and the set of reported misses share one mutex, which is not held while a method runs.
 * Strings bound for Java pass through the UTF-8 conversion at the end.
 */
#include "platform/jni/jni_helper.h"
#include "buildconfig.h"
#if KESTU_WITH_JNI
#include <jni.h>
#else
struct JavaVM;  // never set: a build without JNI calls only registered methods
#endif
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include "platform/base/log.h"

namespace engine {
namespace {

// Null sends calls to the in-process table.
std::atomic<JavaVM*> g_vm{nullptr};

using MethodKey = std::tuple<std::string, std::string, std::string>;

// In-process methods, and the lookups already reported missing (a menu
// polls some of them every frame; one log line each is enough).
struct Registry {
    std::mutex mutex;
    std::map<MethodKey, StaticMethod> methods;
    std::set<MethodKey> reported;
};

Registry& registry() {
    static Registry r;
    return r;
}

void reportMissing(const char* cls, const char* name, const char* sig) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // insert tells whether the key is new, so later misses of the same method stay silent.
    if (r.reported.insert({cls, name, sig}).second)
        logDebug("no static method %s.%s%s; the call does nothing", cls, name, sig);
}

bool argsFit(const std::vector<JniArg::Kind>& params, std::initializer_list<JniArg> args) {
    // The size check also keeps k inside params in the loop below.
    if (params.size() != args.size()) return false;
    size_t k = 0;
    for (const JniArg& a : args)
        if (a.kind != params[k++]) return false;
    return true;
}

#if KESTU_WITH_JNI
// The Java back end. Local references are freed before returning, since the
// engine's main thread may call here for the whole life of the app.
bool callJava(JavaVM* vm, const char* cls, const char* name, const char* sig, char ret,
              std::initializer_list<JniArg> args, int* result) {
    JNIEnv* env = nullptr;
    // GetEnv does not attach the thread; one the VM does not know fails here.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || !env) {
        logError("JNI call %s.%s from a thread without a JNI environment", cls, name);
        return false;
    }
    jclass c = env->FindClass(cls);
    jmethodID m = c ? env->GetStaticMethodID(c, name, sig) : nullptr;
    if (!m) {
        // Cleared before anything else, since most JNI calls are not allowed while an exception is
        // pending.
        env->ExceptionClear();  // ClassNotFound / NoSuchMethodError
        if (c) env->DeleteLocalRef(c);
        reportMissing(cls, name, sig);
        return false;
    }
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    bool ok = true;
    size_t k = 0;
    for (const JniArg& a : args) {
        jvalue& v = values[k++];
        if (a.kind == JniArg::Kind::Int) v.i = a.i;
        else if (a.kind == JniArg::Kind::Bool) v.z = a.i ? JNI_TRUE : JNI_FALSE;
        else {
            std::string m8;
            // NewStringUTF expects modified UTF-8, so the text is converted first.
            jstring js = toModifiedUtf8(a.s, m8) ? env->NewStringUTF(m8.c_str()) : nullptr;
            if (!js) {
                // k has already moved on, so the number logged counts from 1.
                logError("JNI call %s.%s: argument %zu is not a valid string", cls, name, k);
                ok = false;
                break;
            }
            strings.push_back(js);
            v.l = js;
        }
    }
    int r = 0;
    // After a bad argument the method is not called, but the strings made so far are still
    // released below.
    if (ok) {
        if (ret == 'V') env->CallStaticVoidMethodA(c, m, values.data());
        else if (ret == 'I') r = env->CallStaticIntMethodA(c, m, values.data());
        else r = env->CallStaticBooleanMethodA(c, m, values.data()) ? 1 : 0;
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            logError("JNI call %s.%s%s threw", cls, name, sig);
            ok = false;
        }
    }
    env->ExceptionClear();  // a failed NewStringUTF leaves an OutOfMemoryError
    for (jstring s : strings) env->DeleteLocalRef(s);
    env->DeleteLocalRef(c);
    if (ok && result && ret != 'V') *result = r;
    return ok;
}
#endif

bool callRegistered(const char* cls, const char* name, const char* sig, char ret, std::initializer_list<JniArg> args,
                    int* result) {
    // A copy, so the function outlives the lock even if it is replaced or unregistered while it
    // runs.
    StaticMethod fn;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.methods.find({cls, name, sig});
        if (it != r.methods.end()) fn = it->second;
    }
    if (!fn) {
        reportMissing(cls, name, sig);
        return false;
    }
    // Called outside the lock: a method may itself call through the helper.
    int r = fn(std::vector<JniArg>(args));
    // A boolean result is brought to 0 or 1: a method returning 5 gives 1 for Z but 5 for I.
    if (result && ret != 'V') *result = ret == 'Z' ? (r ? 1 : 0) : r;
    return true;
}

}  // namespace

void JniHelper::setJavaVM(void* vm) { g_vm = static_cast<JavaVM*>(vm); }
void* JniHelper::javaVM() { return g_vm.load(); }

bool JniHelper::callStaticMethod(const char* cls, const char* name, const char* sig, std::initializer_list<JniArg> args,
                                 int* result) {
    std::vector<JniArg::Kind> params;
    char ret = 0;
    // Null names are caught first, so the back ends can use all three strings unchecked.
    if (!cls || !name || !sig || !parseJniSignature(sig, params, ret) || !argsFit(params, args)) {
        logError("static method call %s.%s%s: arguments do not fit the signature", cls ? cls : "?", name ? name : "?",
                 sig ? sig : "?");
        return false;
    }
#if KESTU_WITH_JNI
    if (JavaVM* vm = g_vm.load()) return callJava(vm, cls, name, sig, ret, args, result);
#endif
    return callRegistered(cls, name, sig, ret, args, result);
}

bool JniHelper::registerStaticMethod(const char* cls, const char* name, const char* sig, StaticMethod fn) {
    std::vector<JniArg::Kind> params;
    char ret = 0;
    if (!cls || !name || !sig || !fn || !parseJniSignature(sig, params, ret)) return false;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods[{cls, name, sig}] = std::move(fn);
    return true;
}

void JniHelper::unregisterStaticMethods(const char* cls) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // erase returns the following entry, which keeps the loop valid while it removes.
    for (auto it = r.methods.begin(); it != r.methods.end();)
        it = std::get<0>(it->first) == cls ? r.methods.erase(it) : std::next(it);
}

// "(ILjava/lang/String;)V" gives Int, String and 'V'. On false, params may hold the kinds read
// before the fault.
bool parseJniSignature(const char* sig, std::vector<JniArg::Kind>& params, char& ret) {
    static const char kString[] = "Ljava/lang/String;";
    params.clear();
    if (!sig || *sig != '(') return false;
    const char* p = sig + 1;
    while (*p && *p != ')') {
        if (*p == 'I') params.push_back(JniArg::Kind::Int), ++p;
        else if (*p == 'Z') params.push_back(JniArg::Kind::Bool), ++p;
        else if (std::strncmp(p, kString, sizeof kString - 1) == 0)
            params.push_back(JniArg::Kind::String), p += sizeof kString - 1;
        else return false;
    }
    if (*p != ')') return false;
    ret = p[1];
    // If the text ends right after ')', ret is 0 and the test stops before reading p[2].
    return (ret == 'V' || ret == 'I' || ret == 'Z') && p[2] == 0;
}

namespace {
// The code point of one UTF-8 sequence at s[i..n), advancing i; -1 when the
// sequence is malformed, overlong or beyond U+10FFFF. Surrogates in three
// bytes and C0 80 are let through: that is what a string read from Java
// holds, so its text goes back unchanged.
long decodeUtf8(const unsigned char* s, size_t n, size_t& i) {
    unsigned char b = s[i++];
    if (b < 0x80) return b;
    // The lead byte gives the length; a continuation byte (80 to BF) cannot start a sequence and
    // gets 0.
    int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    // i is already past the lead byte, so len - 1 more bytes must fit.
    if (len == 0 || b > 0xF4 || i + len - 1 > n) return -1;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
    // starts as 0x2, becomes 0x82, then 0x20AC.
    long cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k, ++i) {
        if ((s[i] & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    static const long kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (len == 2 && cp == 0) return 0;  // C0 80: a NUL already in modified form
    // Rejects overlong forms: C1 81 decodes to 0x41, below the two-byte minimum of 0x80.
    if (cp < kMin[len] || cp > 0x10FFFF) return -1;
    return cp;
}

// Writes one UTF-16 unit, at most 0xFFFF, in one to three bytes. Zero skips the first branch and
// becomes C0 80, so the output holds no NUL byte that would end a C string early.
void putUnit(long u, std::string& out) {
    if (u != 0 && u < 0x80) out += char(u);
    else if (u < 0x800) out += char(0xC0 | (u >> 6)), out += char(0x80 | (u & 0x3F));
    else out += char(0xE0 | (u >> 12)), out += char(0x80 | ((u >> 6) & 0x3F)), out += char(0x80 | (u & 0x3F));
}
}  // namespace

bool toModifiedUtf8(const std::string& utf8, std::string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        long cp = decodeUtf8(s, utf8.size(), i);
        if (cp < 0) return false;
        if (cp < 0x10000) {
            putUnit(cp, out);  // surrogates from Java stay as they were
        } else {
            // U+1F600 leaves 0xF600: the top bits give D83D and the low ten DE00, each written as
            // three bytes.
            cp -= 0x10000;
            putUnit(0xD800 | (cp >> 10), out);
            putUnit(0xDC00 | (cp & 0x3FF), out);
        }
    }
    return true;
}

// For bytes 61 C3 A9 and max 2, the cut falls on A9, so it moves back to C3 and only 61 is kept. A
// null s gives an empty string.
void copyWholeChars(const char* s, size_t max, std::string& out) {
    // Looking one byte past max tells a text that just fits from one that must be cut, without
    // scanning the rest.
    size_t n = s ? strnlen(s, max + 1) : 0;
    if (n > max) {
        n = max;
        // Back off over continuation bytes to the start of the cut character.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    }
    out.assign(s ? s : "", n);
}

}  // namespace engine
