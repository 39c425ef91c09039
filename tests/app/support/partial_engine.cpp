// An engine that answers the version and nothing else: the program must
// treat every other export as missing without calling through a null pointer.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t DLL_FC_Version(void) { return 12; }
