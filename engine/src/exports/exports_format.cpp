// Display formatting exports.
#include "engine.h"
#include "guarded.h"
#include "quandrelix.h"

using namespace qx;

extern "C" {

// Both options are 16-bit flags, non-zero meaning on; the answer says
// whether capitals are now on.
int16_t DLL_FC_WordDisplayOptions(int32_t capitalize, int32_t commaSeparate) {
    return guarded<int16_t>(0, [&] {
        WordOptions& words = engine().words;
        words.capitalize = (capitalize & 0xFFFF) != 0;
        words.commaSeparate = (commaSeparate & 0xFFFF) != 0;
        return static_cast<int16_t>(words.capitalize ? 1 : 0);
    });
}

}  // extern "C"
