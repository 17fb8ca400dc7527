// A skin engine that draws nothing and records every call with its
// arguments, in order. Tests put it in a run directory in place of the real one.
#include <string>

#if defined(_WIN32)
#define RECORDING_EXPORT extern "C" __declspec(dllexport)
#else
#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

std::string calls;
int attach_result = 0;

void add(const std::string& line) { calls += line + "\n"; }

std::string args() { return {}; }
std::string arg(const char* s) { return s ? s : "<null>"; }
std::string arg(int n) { return std::to_string(n); }

template <typename First, typename... Rest>
std::string args(First first, Rest... rest) {
    std::string out = arg(first);
    ((out += "," + arg(rest)), ...);
    return out;
}

template <typename... A>
int record(const char* name, int result, A... a) {
    add(std::string(name) + "(" + args(a...) + ")");
    return result;
}

}  // namespace

RECORDING_EXPORT int SkinH_AttachExt(const char* skin, const char* password, int hue, int saturation,
                                     int brightness) {
    return record("AttachExt", attach_result, skin, password, hue, saturation, brightness);
}
RECORDING_EXPORT int SkinH_AttachEx(const char* skin, const char* password) {
    return record("AttachEx", attach_result, skin, password);
}
RECORDING_EXPORT int SkinH_Detach() { return record("Detach", 0); }
RECORDING_EXPORT int SkinH_SetAero(int on) { return record("SetAero", 0, on); }
RECORDING_EXPORT int SkinH_AdjustAero(int alpha, int lightness, int sharpness, int size, int x,
                                      int y, int red, int green, int blue) {
    return record("AdjustAero", 0, alpha, lightness, sharpness, size, x, y, red, green, blue);
}
RECORDING_EXPORT int SkinH_SetMenuAlpha(int alpha) { return record("SetMenuAlpha", 0, alpha); }
RECORDING_EXPORT int SkinH_AdjustHSV(int hue, int saturation, int brightness) {
    return record("AdjustHSV", 0, hue, saturation, brightness);
}

// For the tests: the calls so far, one a line; and a fresh start with the
// result the attach functions give from now on.
RECORDING_EXPORT const char* SkinRec_Calls() { return calls.c_str(); }
RECORDING_EXPORT void SkinRec_Reset(int result_of_attach) {
    calls.clear();
    attach_result = result_of_attach;
}
