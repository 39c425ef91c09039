/*
 * Keeps the nine syntax colours in the order of kSyntaxColourKeys, starting from each key's
 * fallback. It reads or writes all of them through the config. Token groups reach their slot
 * through syntaxColourSlot.
 */
#include "editor/syntax_colours.h"

namespace qx {

int syntaxColourSlot(int group) {
    switch (group) {
        case kSynBackground: return 0;
        case kSynText: return 1;
        case kSynUdv: return 2;
        case kSynUdf: return 3;
        // Built-in functions and their aliases share slot 4. An unknown group gives -1, so
        // SynHiGroupColor returns 0 and setGroupColour does nothing.
        case kSynBuiltIn:
        case kSynBuiltInAlias: return 4;
        case kSynConversionFn: return 5;
        case kSynLocalVariable: return 6;
        case kSynBuiltInConstant: return 7;
        case kSynConversionUnit: return 8;
        default: return -1;
    }
}

SyntaxColours::SyntaxColours() {
    for (size_t i = 0; i < colours_.size(); ++i) colours_[i] = kSyntaxColourKeys[i].fallback;
}

void SyntaxColours::SynHiColorsLoad(app::Config& config) {
    // Each key's fallback is passed as the default, and every value goes through int32_t to and
    // from the config.
    for (size_t i = 0; i < colours_.size(); ++i)
        colours_[i] = static_cast<uint32_t>(config.IniGetLong(QString::fromLatin1(kSyntaxColourKeys[i].key),
                                                              static_cast<int32_t>(kSyntaxColourKeys[i].fallback)));
}

void SyntaxColours::SynHiColorsSave(app::Config& config) const {
    for (size_t i = 0; i < colours_.size(); ++i)
        config.IniPutLong(QString::fromLatin1(kSyntaxColourKeys[i].key), static_cast<int32_t>(colours_[i]));
}

uint32_t SyntaxColours::SynHiGroupColor(int group) const {
    const int slot = syntaxColourSlot(group);
    return slot < 0 ? 0 : colours_[static_cast<size_t>(slot)];
}

void SyntaxColours::setGroupColour(int group, uint32_t colour) {
    const int slot = syntaxColourSlot(group);
    if (slot >= 0) colours_[static_cast<size_t>(slot)] = colour;
}

}  // namespace qx
