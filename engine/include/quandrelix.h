/* Quandrelix engine interface, version 12.
 *
 * A flat C interface: every export takes 8-bit Windows-1252 texts, 32-bit
 * integers (16-bit values are passed widened; the engine uses the low 16 bits),
 * doubles and pointers, and returns an integer, a double or an engine text.
 * Angle units and display formats travel as such integers; their values
 * are named by QxAngleUnit and QxDisplayFormat below.
 *
 * Engine texts are NUL-terminated, owned by the engine and valid only until
 * the next call that may replace them: copy them at once, never free them.
 * "Error text" results are NULL on success.
 *
 * Every callback runs synchronously inside the export that raises it, on the
 * caller's thread. File paths are passed in the file system's own bytes.
 */
#ifndef QUANDRELIX_H
#define QUANDRELIX_H

#include <stdint.h>

#if defined(QX_BUILDING_ENGINE)
#define QX_EXPORT __attribute__((visibility("default")))
#else
#define QX_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum { QX_INTERFACE_VERSION = 12 };

/* The angle unit of an evaluation (angleUnit): how trigonometric functions
 * read and give angles, and what a DMS result counts from. */
typedef enum QxAngleUnit {
    QX_ANGLE_RADIANS = 0,
    QX_ANGLE_DEGREES = 1,
    QX_ANGLE_GRADS = 2
} QxAngleUnit;

/* The display format of a result (displayFormat). A value past
 * QX_FORMAT_WORDS formats as an empty text. */
typedef enum QxDisplayFormat {
    QX_FORMAT_DECIMAL = 0,
    QX_FORMAT_FRACTION = 1,
    QX_FORMAT_OCTAL = 2,
    QX_FORMAT_HEX = 3,
    QX_FORMAT_BINARY = 4,
    QX_FORMAT_SCIENTIFIC = 5,
    QX_FORMAT_CURRENCY = 6,
    QX_FORMAT_NUMBER = 7, /* grouped in thousands */
    QX_FORMAT_DMS = 8,    /* degrees, minutes, seconds and sixtieths */
    QX_FORMAT_ROMAN = 9,
    QX_FORMAT_WORDS = 10
} QxDisplayFormat;

/* code: 1 added, 2 removed, 3 changed. */
typedef void (*RecordChangedCallback)(const char* recordName, int32_t code);
/* recordName is NULL for temporary formulas; severity 0, 50 or 100. */
typedef void (*EvalErrorCallback)(const char* recordName, const char* errorText,
                                  int32_t severity, int32_t offset);
/* status: -1 negative value, else the highest severity (0, 50, 100). */
typedef void (*StartTestResultCallback)(const char* displayText, int32_t status);
/* Returns 0 to stop the scan. description may be NULL. */
typedef int16_t (*TokenCallback)(int32_t kind, int32_t start, int32_t length,
                                 const char* name, const char* description);
/* The first call of a plot passes QX_PLOT_HEADER_MARK as both error texts. */
typedef void (*PlotPointCallback)(int32_t index, double x, double y1, double y2,
                                  const char* errorText1, const char* errorText2);

/* The value -1 in a pointer: marks the header call of a plot. Never dereference it. */
#define QX_PLOT_HEADER_MARK ((const char*)(intptr_t)-1)

/* Lifecycle and setup */
QX_EXPORT int32_t DLL_FC_Version(void);
QX_EXPORT const char* DLL_FC_Init(const char* storeFile);
QX_EXPORT void DLL_FC_Term(void);
QX_EXPORT const char* DLL_FC_SetCbFn(RecordChangedCallback changed, EvalErrorCallback error);
QX_EXPORT void DLL_FC_Locale_Set(int32_t decimalPoint, int32_t listSeparator,
                                 int32_t statementSeparator);
QX_EXPORT int16_t DLL_FC_GetDPChar(void);
QX_EXPORT int16_t DLL_FC_GetListSepChar(void);

/* Evaluation */
QX_EXPORT int32_t DLL_FC_FunctionStartTest(StartTestResultCallback callback, const char* text,
                                           const char* text2, int32_t decimalPlaces,
                                           int32_t angleUnit, int32_t displayFormat);
QX_EXPORT double DLL_FC_EquationProcess(const char* text, int32_t angleUnit);
QX_EXPORT int16_t DLL_FC_IsNumber(const char* text);
QX_EXPORT const char* DLL_FC_GetSpecialCharNth(int32_t n);

/* Records and collection */
QX_EXPORT const char* DLL_FC_NewRec(const char* name, const char* formula, const char* description,
                                    int32_t decimalPlaces, int32_t kind, int32_t angleUnit,
                                    int32_t displayFormat);
QX_EXPORT const char* DLL_FC_UpdRec(const char* name, const char* formula, const char* description,
                                    int32_t decimalPlaces, int32_t kind, int32_t angleUnit,
                                    int32_t displayFormat);
QX_EXPORT const char* DLL_FC_Rename(const char* oldName, const char* newName);
QX_EXPORT const char* DLL_FC_Remove(const char* name);
QX_EXPORT const char* DLL_FC_SaveAs(int32_t clearAll, const char* file);
QX_EXPORT const char* DLL_FC_GetFormula(const char* name);
QX_EXPORT const char* DLL_FC_UDFDescription(const char* name);
QX_EXPORT const char* DLL_FC_GetDisplayValue(const char* name, const char** description,
                                             int16_t* decimalPlaces, int16_t* kind,
                                             int16_t* angleUnit, int16_t* displayFormat,
                                             int16_t* dependantCount, int16_t* status);
QX_EXPORT int16_t DLL_FC_AttachCnt(const char* name);
QX_EXPORT const char* DLL_FC_AttachNth(const char* name, int32_t n, int16_t* useCount);
QX_EXPORT const char* DLL_FC_BISAFuncGetType(const char* name);
QX_EXPORT int32_t DLL_FC_BISAFuncTypeCnt(int32_t kind, const char* group);
QX_EXPORT const char* DLL_FC_BISAFuncTypeNth(int32_t kind, const char* group, int32_t n);

/* Name checks, token scan and tool tips */
QX_EXPORT const char* DLL_FC_ChkNameValid(const char* name);
QX_EXPORT const char* DLL_FC_ChkNameExist(const char* name);
QX_EXPORT int16_t DLL_FC_ParseFunctionStr(TokenCallback callback, const char* text);
QX_EXPORT const char* DLL_FC_ToolTip(const char* text, int32_t position, int32_t selectionLength,
                                     const char** description, int16_t* kind);
QX_EXPORT const char* DLL_FC_GetNearestFunctionName(const char* text, int32_t caret, int16_t* kind);
/* The same walk back from the caret, stepping over closed bracket pairs:
   the function whose brackets hold the caret also after a nested call. */
QX_EXPORT const char* DLL_FC_GetEnclosingFunctionName(const char* text, int32_t caret, int16_t* kind);
QX_EXPORT int16_t DLL_FC_IsToken(int32_t character);
QX_EXPORT int32_t DLL_FC_FindToken(const char* text, int32_t length);
QX_EXPORT int32_t DLL_FC_GetFunctionParamOptCnt(int32_t kind, const char* name);
QX_EXPORT const char* DLL_FC_GetFunctionParamOptNth(int32_t kind, const char* name, int32_t n,
                                                    const char** alias);

/* Strings and checksum */
QX_EXPORT int32_t DLL_FC_CStrLen(const char* text);
QX_EXPORT int32_t DLL_FC_CStr2VBStr(char* destination, const char* source);
QX_EXPORT uint32_t DLL_FC_CRC32(const char* text);

/* History (n = 1 is the newest entry) */
QX_EXPORT int32_t DLL_FC_Hist_Init(const char* file, int32_t maxCount);
QX_EXPORT void DLL_FC_Hist_Term(void);
QX_EXPORT const char* DLL_FC_Hist_SaveAs(const char* file);
QX_EXPORT int16_t DLL_FC_Hist_GetCnt(void);
QX_EXPORT const char* DLL_FC_Hist_GetNthFormula(int32_t n);
QX_EXPORT const char* DLL_FC_Hist_GetNth(int32_t n, int16_t* decimalPlaces, int16_t* angleUnit,
                                         int16_t* displayFormat);
QX_EXPORT int32_t DLL_FC_Hist_Push(const char* text, int32_t decimalPlaces, int32_t angleUnit,
                                   int32_t displayFormat);
QX_EXPORT const char* DLL_FC_Hist_NthPush(int32_t n, const char* text, int16_t* decimalPlaces,
                                          int16_t* angleUnit, int16_t* displayFormat);
QX_EXPORT int16_t DLL_FC_Hist_NthDel(int32_t n);
QX_EXPORT int16_t DLL_FC_Hist_Del(const char* text);
QX_EXPORT const char* DLL_FC_Hist_Rotate(int32_t direction, const char* text,
                                         int16_t* decimalPlaces, int16_t* angleUnit,
                                         int16_t* displayFormat);

/* Built-in function and conversion tables */
QX_EXPORT const char* DLL_FC_BISAGetFnTypeNth(int32_t n);
QX_EXPORT const char* DLL_FC_BISAFuncChkExist(const char* name);
QX_EXPORT const char* DLL_FC_BISAFuncFnArgs(const char* name);
QX_EXPORT int16_t DLL_FC_BISAFuncPCount(const char* name);
QX_EXPORT const char* DLL_FC_BISAFuncDesc(const char* name);
QX_EXPORT const char* DLL_FC_BISAConvUnitsDesc(const char* tableName);

/* Currencies */
QX_EXPORT int32_t DLL_FC_FxCount(void);
QX_EXPORT const char* DLL_FC_FxNth(int32_t n);
QX_EXPORT const char* DLL_FC_FxCC(const char* code);
QX_EXPORT const char* DLL_FC_FxEMDate(const char* code);
QX_EXPORT const char* DLL_FC_FxEMValue(const char* code);
/* The number of rates the engine takes from the text of a comma-separated
 * rate file (as "OANDA.CSV" holds); 0 when it would refuse the file. The
 * same reading as the rate table's, so a download can be checked before it
 * replaces the file in use. */
QX_EXPORT int32_t DLL_FC_FxRateFileCount(const char* fileText);

/* Display formatting */
QX_EXPORT int16_t DLL_FC_WordDisplayOptions(int32_t capitalize, int32_t commaSeparate);

/* Plot values and tangent */
QX_EXPORT int16_t DLL_FC_FunctionPlotValues(PlotPointCallback callback, const char* formula1,
                                            const char* formula2, const char* variableName,
                                            double from, double to, double step, int32_t angleUnit);
QX_EXPORT double DLL_FC_CalcTangentAtPoint(const char* formula1, const char* formula2,
                                           const char* variableName, double p1, double p2,
                                           double position, double left, double right,
                                           int32_t angleUnit);

/* Editor text and selection mapping. The out buffers must hold the text plus
 * two characters for every statement separator, and a terminator. */
QX_EXPORT int32_t DLL_FC_RTB_Xfer_Text(const char* boxText, char* out, int32_t* selStart,
                                       int32_t* selLength);
QX_EXPORT int32_t DLL_FC_Text_Xfer_RTB(char* out, const char* text, int32_t* selStart,
                                       int32_t* selLength);
QX_EXPORT int32_t DLL_FC_RTB_Mark_Text(const char* boxText, const char* text, int32_t* selStart,
                                       int32_t* selLength);
QX_EXPORT int32_t DLL_FC_Text_Mark_RTB(const char* boxText, const char* text, int32_t* selStart,
                                       int32_t* selLength);

#ifdef __cplusplus
}
#endif

#endif
