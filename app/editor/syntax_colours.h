#pragma once
// The colours of syntax colouring: one per token group of the engine's
// token scan, plus the background and the plain text, kept in the settings
// and written back only when the user accepts them.

#include "shell/config.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qx {

// Token groups as the engine's scan reports them, and the two extra slots.
inline constexpr int kSynUdv = 0;
inline constexpr int kSynUdf = 1;
inline constexpr int kSynBuiltIn = 2;
inline constexpr int kSynConversionFn = 3;
inline constexpr int kSynBuiltInAlias = 4;
inline constexpr int kSynLocalVariable = 5;
inline constexpr int kSynBuiltInConstant = 6;
inline constexpr int kSynConversionUnit = 7;
inline constexpr int kSynBackground = 99;
inline constexpr int kSynText = 100;

struct SyntaxColourKey {
    const char* key;
    uint32_t fallback;  // 0x00BBGGRR
};

// The settings, one per colour, in their order.
inline constexpr std::array<SyntaxColourKey, 9> kSyntaxColourKeys{{
    {"FnGrp_Background_Col", 0xFFFF00},
    {"FnGrp_Text_Col", 0x000000},
    {"FnGrp_UDV_Col", 0xFF0000},
    {"FnGrp_UDF_Col", 0xFF0000},
    {"FnGrp_BuiltInFn_Col", 0x00FF00},
    {"FnGrp_ConversionFn_Col", 0xFF0000},
    {"FnGrp_LocalDefinedVariable_Col", 0xFF0000},
    {"FnGrp_BuiltInConstant_Col", 0xFF0000},
    {"FnGrp_ConversionCont_Col", 0xFF00FF},
}};

// The slot of a group in kSyntaxColourKeys; -1 for a group without one.
int syntaxColourSlot(int group);

class SyntaxColours {
public:
    SyntaxColours();

    void SynHiColorsLoad(app::Config& config);
    void SynHiColorsSave(app::Config& config) const;
    // Groups without a colour of their own are black.
    uint32_t SynHiGroupColor(int group) const;
    void setGroupColour(int group, uint32_t colour);

private:
    std::array<uint32_t, kSyntaxColourKeys.size()> colours_{};
};

}  // namespace qx
