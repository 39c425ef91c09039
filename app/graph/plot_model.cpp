/*
 * Holds the graph control's state and answers property reads and writes by name. Points are kept
 * per element, with a list of break positions that runs() turns into joined segments, and range()
 * returns either the fixed range or one fitted to every point. setPropertyText looks up a key's
 * type, brings the text to canonical form and checks drawing limits. It then sends the value to a
 * typed setter or to the stored_ text map, which propertyText reads after the live fields. Each
 * setter calls notify, which runs the changed callback when one is set.
 */
#include "graph/plot_model.h"

#include "graph/plot_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

using T = PlotPropertyType;

// Searched in order by typeOf; PlotAxesThru0Show and PlotAxesThru0Color are not listed here, and
// typeOf answers them first.
const std::vector<PlotPropertyRow> kPlotPropertyRows = {
    {"PlotAxisColor", T::Colour},          {"PlotGridColor", T::Colour},
    {"PlotLabelColor", T::Colour},         {"PlotCursorColor", T::Colour},
    {"PlotXGridNumber", T::Integer},       {"PlotYGridNumber", T::Integer},
    {"PlotShowGrid", T::Boolean},          {"PlotXLabel", T::Text},
    {"PlotYLabel", T::Text},               {"PlotElementLineColor", T::Colour},
    {"PlotElementPointColor", T::Colour},  {"PlotElementLinetype", T::Long},
    {"PlotElementWidth", T::Long},         {"PlotPointWidth", T::Long},
    {"PlotElementPointSymbol", T::Long},   {"PlotElementSolidPoint", T::Boolean},
    {"PlotElementShow", T::Boolean},       {"PlotElementName", T::Text},
    {"PlotElementIdentify", T::Boolean},   {"PlotXLog", T::Boolean},
    {"PlotYLog", T::Boolean},              {"PlotControlFrameColor", T::Colour},
    {"PlotPlotAreaColor", T::Colour},      {"PlotFrameStyle", T::Long},
    {"PlotAnnoLabelCaption", T::Text},     {"PlotAnnoLabelX", T::Double},
    {"PlotAnnoLabelY", T::Double},         {"PlotAnnoLabelColor", T::Colour},
    {"PlotAnnoLabelHorizontal", T::Boolean}, {"PlotAnnotation", T::Integer},
    {"PlotAnnoVisible", T::Boolean},       {"PlotElement", T::Integer},
    {"PlotAnnoLabelBkColor", T::Colour},   {"PlotCursor", T::Integer},
    {"PlotCursorX", T::Double},            {"PlotCursorY", T::Double},
    {"PlotCursorStyle", T::Integer},       {"PlotCursorVisible", T::Boolean},
    {"PlotCursorMode", T::Integer},        {"PlotFormatAxisBottom", T::Text},
    {"PlotFormatAxisLeft", T::Text},       {"PlotYTime", T::Boolean},
    {"PlotXTime", T::Boolean},             {"PlotTrackMode", T::Long},
};

namespace {

// The properties kept only as text, with the value a new control has.
const std::map<QString, QString>& storedDefaults() {
    // Built on the first call and copied into stored_ by the constructor. Keys held in live
    // fields, such as PlotShowGrid or the cursor keys, are absent and are read from those fields.
    static const std::map<QString, QString> defaults = {
        {"PlotAxisColor", "0"},           {"PlotGridColor", "12632256"},   {"PlotLabelColor", "0"},
        {"PlotCursorColor", "255"},       {"PlotXGridNumber", "10"},       {"PlotYGridNumber", "10"},
        {"PlotElementShow", "True"},      {"PlotElementName", "Element-1"}, {"PlotElementIdentify", "False"},
        {"PlotXLog", "False"},            {"PlotYLog", "False"},           {"PlotControlFrameColor", "15790320"},
        {"PlotPlotAreaColor", "16777215"}, {"PlotFrameStyle", "0"},        {"PlotAnnoLabelCaption", ""},
        {"PlotAnnoLabelX", "0"},          {"PlotAnnoLabelY", "0"},         {"PlotAnnoLabelColor", "0"},
        {"PlotAnnoLabelHorizontal", "True"}, {"PlotAnnotation", "0"},      {"PlotAnnoVisible", "False"},
        {"PlotElement", "1"},             {"PlotAnnoLabelBkColor", "16777215"}, {"PlotCursorStyle", "0"},
        {"PlotFormatAxisBottom", "%g"},   {"PlotFormatAxisLeft", "%g"},    {"PlotYTime", "False"},
        {"PlotXTime", "False"},           {"PlotTrackMode", "0"},          {"PlotAxesThru0Color", "8421504"},
    };
    return defaults;
}

std::optional<PlotPropertyType> typeOf(const QString& key) {
    if (key == u"PlotAxesThru0Show") return T::Boolean;
    if (key == u"PlotAxesThru0Color") return T::Colour;
    for (const PlotPropertyRow& row : kPlotPropertyRows)
        if (key == QLatin1String(row.key)) return row.type;
    return std::nullopt;
}

// Accepts any decimal text and rounds it before the range check. "3.6" gives 4, and in the default
// rounding mode "2.5" gives 2; "40000" against the bounds -32768 to 32767 gives nothing.
std::optional<long long> wholeNumber(const QString& text, long long low, long long high) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) return std::nullopt;
    return static_cast<long long>(rounded);
}

// The property's text in its canonical form, or nothing when it does not
// convert. Colours take the unsigned form of a system colour too.
std::optional<QString> canonical(PlotPropertyType type, const QString& text) {
    switch (type) {
        case T::Text: return text;
        case T::Boolean: {
            const auto on = PlotBoolValue(text);
            if (!on) return std::nullopt;
            return PlotBoolText(*on);
        }
        case T::Double: {
            bool ok = false;
            const double value = text.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value)) return std::nullopt;
            return PlotShortestText(value);
        }
        case T::Colour: {
            const auto value = wholeNumber(text, std::numeric_limits<int32_t>::min(), 0xFFFFFFFFLL);
            if (!value) return std::nullopt;
            // Values above INT32_MAX wrap through uint32_t, so "4294967295" and "-1" both come out
            // as "-1" and a colour is always stored as a signed 32-bit number.
            return QString::number(static_cast<int32_t>(static_cast<uint32_t>(*value)));
        }
        case T::Integer: {
            // Integer properties take the 16-bit signed range; Long ones take the 32-bit range.
            const auto value = wholeNumber(text, -32768, 32767);
            if (!value) return std::nullopt;
            return QString::number(*value);
        }
        case T::Long: {
            const auto value =
                wholeNumber(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
            if (!value) return std::nullopt;
            return QString::number(*value);
        }
    }
    // Reached only for a type value outside the listed cases.
    return std::nullopt;
}

// Numbers that the painting takes as sizes or counts stay within what it
// can draw.
bool withinLimits(const QString& key, long long value) {
    // Applied to Integer and Long properties only. The width and type bounds match the clamps in
    // setStyle, so a text outside them is refused here rather than clamped.
    if (key == u"PlotXGridNumber" || key == u"PlotYGridNumber") return value >= 1 && value <= 50;
    if (key == u"PlotElementWidth" || key == u"PlotPointWidth") return value >= 0 && value <= 20;
    if (key == u"PlotElementLinetype" || key == u"PlotElementPointSymbol") return value >= 0 && value <= 5;
    return true;
}

}  // namespace

QString PlotBoolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// "TRUE" gives true, "0.0" gives false and "-1" gives true, while "yes" and an empty text give
// nothing.
std::optional<bool> PlotBoolValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value != 0;
}

// Starts with one empty element and its break list, one cursor that current_ 0 points at, a bold
// 10-size title font and the stored defaults.
PlotModel::PlotModel() {
    elements_.resize(1);
    breaks_.resize(1);
    cursors_.resize(1);
    fonts_[kPlotTitleFont].size = 10.0;
    fonts_[kPlotTitleFont].bold = true;
    fonts_[kPlotTitleFont].weight = 700;
    for (const auto& [key, value] : storedDefaults()) stored_[key] = value;
}

// elements_ and breaks_ are cleared and grown together, so element n's points and breaks share an
// index. Until startElement runs, elementCount is 0 and addPoint ignores element 1.
void PlotModel::clearGraph() {
    elements_.clear();
    breaks_.clear();
    notify();
}

void PlotModel::startElement() {
    elements_.emplace_back();
    breaks_.emplace_back();
    notify();
}

// Records the current point count as the start of the next run; with three points added, a break
// is stored at 3. Nothing is recorded before the first point or twice at one position, and no
// repaint is requested.
void PlotModel::breakLine(int element) {
    if (element < 1 || element > elementCount()) return;
    const size_t at = elements_[static_cast<size_t>(element - 1)].size();
    std::vector<size_t>& breaks = breaks_[static_cast<size_t>(element - 1)];
    if (at > 0 && (breaks.empty() || breaks.back() != at)) breaks.push_back(at);
}

// Cuts [0, count) at each recorded break below count: five points with breaks {2} give (0, 2) and
// (2, 5), so indices 1 and 2 are not joined. A break at count, left after the last point, is
// skipped.
std::vector<std::pair<size_t, size_t>> PlotModel::runs(int element) const {
    std::vector<std::pair<size_t, size_t>> out;
    if (element < 1 || element > elementCount()) return out;
    const size_t count = elements_[static_cast<size_t>(element - 1)].size();
    size_t first = 0;
    for (size_t at : breaks_[static_cast<size_t>(element - 1)]) {
        if (at > first && at < count) out.emplace_back(first, at);
        if (at < count) first = std::max(first, at);
    }
    if (first < count) out.emplace_back(first, count);
    return out;
}

// A bad element number returns a reference to a static empty vector, so the reference stays valid.
const std::vector<std::pair<double, double>>& PlotModel::points(int element) const {
    static const std::vector<std::pair<double, double>> none;
    if (element < 1 || element > elementCount()) return none;
    return elements_[static_cast<size_t>(element - 1)];
}

// A point with a NaN or infinite coordinate is dropped, as is any point for an element that does
// not exist.
void PlotModel::addPoint(double x, double y, int element) {
    if (element < 1 || element > elementCount() || !std::isfinite(x) || !std::isfinite(y)) return;
    elements_[static_cast<size_t>(element - 1)].emplace_back(x, y);
    notify();
}

// Out-of-range style values are clamped, not refused: a line width of 35 becomes 20.
void PlotModel::setStyle(const PlotElementStyle& style) {
    style_ = style;
    style_.lineType = std::clamp(style_.lineType, 0, 5);
    style_.pointSymbol = std::clamp(style_.pointSymbol, 0, 5);
    style_.lineWidth = std::clamp(style_.lineWidth, 0, 20);
    style_.pointWidth = std::clamp(style_.pointWidth, 0, 20);
    notify();
}

void PlotModel::setRange(double minX, double maxX, double minY, double maxY) {
    fixedRange_ = true;
    fixed_ = {minX, maxX, minY, maxY};
    notify();
}

void PlotModel::autoRange() {
    fixedRange_ = false;
    notify();
}

namespace {
// A span of nothing still shows a strip around its value.
void widen(double& low, double& high) {
    // Non-finite bounds fall back to 0 and 1, and reversed bounds are swapped. A span within 1e-12
    // of the upper bound's size is padded by a tenth of the lower bound, or by 1 when it is 0: 5
    // to 5 becomes 4.5 to 5.5, and 0 to 0 becomes -1 to 1.
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    }
    if (low > high) std::swap(low, high);
    if (high - low <= std::abs(high) * 1e-12) {
        const double pad = low == 0 ? 1.0 : std::abs(low) * 0.1;
        low -= pad;
        high += pad;
    }
}
}  // namespace

// The automatic range spans every element's points and pads y by 5% of its span on each side, but
// not x: y from 0 to 10 shows -0.5 to 10.5.
PlotRange PlotModel::range() const {
    PlotRange r;
    if (fixedRange_) {
        r = fixed_;
    } else {
        bool any = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const auto& element : elements_)
            for (const auto& [x, y] : element) {
                if (!any) {
                    minX = maxX = x;
                    minY = maxY = y;
                    any = true;
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        // With no points, the default 0-to-1 ranges are returned without widening.
        if (!any) return r;
        const double padY = (maxY - minY) * 0.05;
        r = {minX, maxX, minY - padY, maxY + padY};
    }
    widen(r.minX, r.maxX);
    widen(r.minY, r.maxY);
    return r;
}

void PlotModel::setShowGrid(bool on) {
    grid_ = on;
    notify();
}

void PlotModel::setAxesThru0(bool on) {
    axesThru0_ = on;
    notify();
}

void PlotModel::setTitle(const QString& text) {
    title_ = text;
    notify();
}

void PlotModel::setXLabel(const QString& text) {
    xLabel_ = text;
    notify();
}

void PlotModel::setYLabel(const QString& text) {
    yLabel_ = text;
    notify();
}

PlotCursor* PlotModel::current() {
    if (current_ < 0 || current_ >= cursorCount()) return nullptr;
    return &cursors_[static_cast<size_t>(current_)];
}

// An out-of-range number leaves the current cursor unchanged, though a repaint is still requested.
void PlotModel::setCurrentCursor(int n) {
    if (n >= 0 && n < cursorCount()) current_ = n;
    notify();
}

void PlotModel::deleteCursor(int n) {
    if (n < 0 || n >= cursorCount()) return;
    cursors_.erase(cursors_.begin() + n);
    // When an earlier cursor goes, the same cursor stays current: with current 2, deleting 1 makes
    // it 1. Deleting the current one moves to the one before it, and at 0 it stays 0. Once the
    // last cursor is deleted current_ is 0, but current() returns null.
    current_ = std::clamp(current_ >= n && current_ > 0 ? current_ - 1 : current_, 0,
                          std::max(0, cursorCount() - 1));
    notify();
}

void PlotModel::addCursor() {
    cursors_.emplace_back();
    current_ = cursorCount() - 1;
    notify();
}

void PlotModel::setCursorMode(int mode) {
    cursorMode_ = mode;
    notify();
}

std::optional<PlotCursor> PlotModel::cursor() const {
    if (current_ < 0 || current_ >= cursorCount()) return std::nullopt;
    return cursors_[static_cast<size_t>(current_)];
}

// A missing cursor or a non-finite value leaves the position alone, but a repaint is still
// requested.
void PlotModel::setCursorX(double x) {
    if (PlotCursor* c = current(); c && std::isfinite(x)) c->x = x;
    notify();
}

void PlotModel::setCursorY(double y) {
    if (PlotCursor* c = current(); c && std::isfinite(y)) c->y = y;
    notify();
}

void PlotModel::setCursorVisible(bool on) {
    if (PlotCursor* c = current()) c->visible = on;
    notify();
}

void PlotModel::hideCursors() {
    for (PlotCursor& c : cursors_) c.visible = false;
    notify();
}

void PlotModel::drawTangent(double x, double y, double angle) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle)) return;
    tangent_ = PlotTangent{x, y, angle};
    notify();
}

void PlotModel::removeTangent() {
    tangent_.reset();
    notify();
}

// An out-of-range index is ignored. A size outside 4 to 72, or NaN, keeps the previous size while
// the other fields are taken, and the weight is clamped to 100 to 900.
void PlotModel::setFont(int which, const PlotFont& font) {
    if (which < 0 || which >= kPlotFontCount) return;
    PlotFont f = font;
    if (!(f.size >= 4.0 && f.size <= 72.0)) f.size = fonts_[static_cast<size_t>(which)].size;
    f.weight = std::clamp(f.weight, 100, 900);
    fonts_[static_cast<size_t>(which)] = f;
    notify();
}

// Live fields answer first, and cursor keys fall back to 0 and False when there is no cursor. Any
// other key is read from stored_, and an unknown one gives an empty text.
QString PlotModel::propertyText(const QString& key) const {
    const auto number = [](long long v) { return QString::number(v); };
    if (key == u"PlotShowGrid") return PlotBoolText(grid_);
    if (key == u"PlotAxesThru0Show") return PlotBoolText(axesThru0_);
    if (key == u"PlotXLabel") return xLabel_;
    if (key == u"PlotYLabel") return yLabel_;
    if (key == u"PlotElementLineColor") return number(style_.lineColor);
    if (key == u"PlotElementPointColor") return number(style_.pointColor);
    if (key == u"PlotElementLinetype") return number(style_.lineType);
    if (key == u"PlotElementWidth") return number(style_.lineWidth);
    if (key == u"PlotPointWidth") return number(style_.pointWidth);
    if (key == u"PlotElementPointSymbol") return number(style_.pointSymbol);
    if (key == u"PlotElementSolidPoint") return PlotBoolText(style_.solidPoint);
    if (key == u"PlotCursor") return number(current_);
    if (key == u"PlotCursorMode") return number(cursorMode_);
    const auto c = cursor();
    if (key == u"PlotCursorX") return PlotShortestText(c ? c->x : 0.0);
    if (key == u"PlotCursorY") return PlotShortestText(c ? c->y : 0.0);
    if (key == u"PlotCursorVisible") return PlotBoolText(c && c->visible);
    auto it = stored_.find(key);
    return it == stored_.end() ? QString() : it->second;
}

// The key must have a type and the text must convert, and Integer or Long numbers must pass
// withinLimits, before anything changes; Colour values skip that check.
void PlotModel::setPropertyText(const QString& key, const QString& text) {
    const auto type = typeOf(key);
    if (!type) return;
    const auto value = canonical(*type, text);
    if (!value) return;
    if (*type == T::Integer || *type == T::Long)
        if (!withinLimits(key, value->toLongLong())) return;
    // Used only by the integer-valued keys below; Boolean, Double and Text values are not read
    // through it.
    const int whole = value->toInt();
    // Style keys change a copy, which setStyle then clamps and applies with a single repaint.
    PlotElementStyle s = style_;
    if (key == u"PlotShowGrid") return setShowGrid(*value == u"True");
    if (key == u"PlotAxesThru0Show") return setAxesThru0(*value == u"True");
    if (key == u"PlotXLabel") return setXLabel(*value);
    if (key == u"PlotYLabel") return setYLabel(*value);
    if (key == u"PlotCursor") return setCurrentCursor(whole);
    if (key == u"PlotCursorMode") return setCursorMode(whole);
    if (key == u"PlotCursorX") return setCursorX(value->toDouble());
    if (key == u"PlotCursorY") return setCursorY(value->toDouble());
    if (key == u"PlotCursorVisible") return setCursorVisible(*value == u"True");
    if (key == u"PlotElementLineColor") s.lineColor = whole;
    else if (key == u"PlotElementPointColor") s.pointColor = whole;
    else if (key == u"PlotElementLinetype") s.lineType = whole;
    else if (key == u"PlotElementWidth") s.lineWidth = whole;
    else if (key == u"PlotPointWidth") s.pointWidth = whole;
    else if (key == u"PlotElementPointSymbol") s.pointSymbol = whole;
    else if (key == u"PlotElementSolidPoint") s.solidPoint = *value == u"True";
    else {
        // Every other typed key is kept as its canonical text: PlotXLog set from "1" is stored as
        // "True".
        stored_[key] = *value;
        return notify();
    }
    setStyle(s);
}

// These read through propertyText, so they see live fields too. A text that is not a number gives
// 0, and booleanProperty is true only for the exact "True" that canonical writes.
int32_t PlotModel::colourProperty(const QString& key) const { return propertyText(key).toInt(); }
int32_t PlotModel::integerProperty(const QString& key) const { return propertyText(key).toInt(); }
bool PlotModel::booleanProperty(const QString& key) const { return propertyText(key) == u"True"; }

}  // namespace qx
