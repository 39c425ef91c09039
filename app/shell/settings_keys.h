// The keys of the configuration file "Quandrelix.ini" (section "General"
// unless said otherwise) with their defaults, and the ranges the display
// options are clamped to wherever they are read.
#pragma once

#include <algorithm>
#include <cstdint>

#include "quandrelix.h"

namespace qx::app {

inline constexpr char kIniFileName[] = "Quandrelix.ini";

namespace keys {
// Start-up settings
inline constexpr char DefTrigUnits[] = "DefTrigUnits";      // I, 0
inline constexpr char DefDispFormat[] = "DefDispFormat";    // I, 0
inline constexpr char DefDecPlaces[] = "DefDecPlaces";      // I, 4
inline constexpr char HistoryFileName[] = "HistoryFileName";  // S, "Quandrelix"
inline constexpr char AutoUpdateUDF[] = "AutoUpdateUDF";    // B, False
inline constexpr char PreferWinHelp[] = "PreferWinHelp";    // B, False
inline constexpr char WordCapitalize[] = "WordCapitalize";  // B, False
inline constexpr char CommaSeparate[] = "CommaSeparate";    // B, False
// On-screen flags
inline constexpr char EqEditOnScreen[] = "EqEdit_OnScreen";  // B, True
inline constexpr char MiniBarOnScreen[] = "MiniBar_OnScreen";
inline constexpr char BigMacOnScreen[] = "BigMac_OnScreen";
inline constexpr char FormCollectionOnScreen[] = "FormCollection_OnScreen";
inline constexpr char ConversionFormOnScreen[] = "ConversionForm_OnScreen";
inline constexpr char FormGraphLogOnScreen[] = "FormGraph_LogOnScreen";
// Placement, in a section named after the window; read raw
inline constexpr char LeftPos[] = "LeftPos";
inline constexpr char TopPos[] = "TopPos";
inline constexpr char WidthPos[] = "WidthPos";
inline constexpr char HeightPos[] = "HeightPos";
inline constexpr char WindowState[] = "WindowState";
inline constexpr char WindowVisible[] = "WindowVisible";
// Stay-on-top, tray, feedback, transparency
inline constexpr char SOTEqEdit[] = "SOTEqEdit";
inline constexpr char SOTMiniBar[] = "SOTMiniBar";
inline constexpr char SOTBigMac[] = "SOTBigMac";
inline constexpr char SOTConversion[] = "SOTConversion";
inline constexpr char SOTGraph[] = "SOTGraph";
inline constexpr char ShowInSystemTray[] = "ShowInSystemTray";  // B, True
inline constexpr char FunctionFeedback[] = "FunctionFeedback";  // B, False
inline constexpr char GhostVal[] = "GhostVal";                  // I, 255
inline constexpr char GhostEnable[] = "GhostEnable";            // B, False
// Colour keys: the word followed directly by the element number 0 to 9
inline constexpr char BackStr[] = "BackStr";
inline constexpr char ForeStr[] = "ForeStr";
inline constexpr char BoldStr[] = "BoldStr";
inline constexpr char FontStr[] = "FontStr";
inline constexpr char SizeStr[] = "SizeStr";
// Formula list and recent collections
inline constexpr char SortColId[] = "SortColId";
inline constexpr char SortColOrder[] = "SortColOrder";
inline constexpr char CHCNT[] = "CHCNT";  // then "CN", "CP", "CS" & n
// Conversion window
inline constexpr char ConversionFnCurrent[] = "ConversionFnCurrent";
inline constexpr char ConversionValCurrent[] = "ConversionValCurrent";
inline constexpr char ConversionDecPlaces[] = "ConversionDecPlaces";
inline constexpr char ConversionFnFilter[] = "ConversionFnFilter";  // & name & list number
inline constexpr char ConversionValFrom[] = "ConversionValFrom";    // & name
inline constexpr char ConversionValTo[] = "ConversionValTo";        // & name
// Graph sheet and syntax colouring
inline constexpr char QXPlotFileName[] = "QXPlotFileName";
inline constexpr char BMSynHi[] = "BMSynHi";              // B, True
inline constexpr char SynAutoFormat[] = "SynAutoFormat";  // B, False
}  // namespace keys

// Ranges of the display options read from files or boxes.
inline constexpr int kMaxEditorDecimalPlaces = 14;
inline constexpr int kMaxConversionDecimalPlaces = 20;
inline constexpr int kMaxAngleUnit = QX_ANGLE_GRADS;
inline constexpr int kMaxDisplayFormat = QX_FORMAT_WORDS;

inline int16_t clampEditorDecimalPlaces(int v) { return static_cast<int16_t>(std::clamp(v, 0, kMaxEditorDecimalPlaces)); }
inline int16_t clampConversionDecimalPlaces(int v) {
    return static_cast<int16_t>(std::clamp(v, 0, kMaxConversionDecimalPlaces));
}
inline int16_t clampAngleUnit(int v) { return static_cast<int16_t>(std::clamp(v, 0, kMaxAngleUnit)); }
inline int16_t clampDisplayFormat(int v) { return static_cast<int16_t>(std::clamp(v, 0, kMaxDisplayFormat)); }

}  // namespace qx::app
