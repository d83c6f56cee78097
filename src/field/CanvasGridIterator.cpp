/*
 * Computes the major and minor grid lines of one field axis, walks them with two separate cursors
 * and words positions relative to them. Calculate derives the steps from the field state, finds a
 * start just outside the range, fills both line lists, fixes which line carries marker index 0 and
 * rewinds. The walkers, markers and wording all read those results, so Calculate has to run first
 * and again after the grid changes.
 */
#include "field/CanvasGridIterator.h"

#include "field/CanvasGridNumbering.h"
#include "field/Gui.h"
#include "foundation/GlobalSettings.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

namespace {

// NaN makes every ordered comparison false, so the range checks in Calculate would let it pass
// without this test.
bool IsUsable(float value)
{
    return std::isfinite(value);
}

} // namespace

// Flag and index run opposite ways: flag 1 gives index 0 (width), flag 0 gives index 1 (depth).
// The field state is held by reference and must outlive the iterator.
CanvasGridIterator::CanvasGridIterator(const Gui& gui, int axisFlag)
    : m_gui(gui), m_settings(GlobalSettings::GetInstance()), m_axisFlag(axisFlag), m_axisIndex(axisFlag ? 0 : 1)
{
}

const CanvasGridNumberingSide& CanvasGridIterator::prv_GetSide() const
{
    return m_gui.GetGridNumbering().GetSide(m_axisFlag);
}

float CanvasGridIterator::prv_GetAlignment() const
{
    const float offset = m_axisIndex == 0 ? m_gui.GetGridAlignWidth() : m_gui.GetGridAlignDepth();
    return offset * m_gui.GetFieldScale();
}

void CanvasGridIterator::Calculate()
{
    const float scale = m_gui.GetFieldScale();
    const int divisions = m_gui.GetGridDivisionsBetweenMajorLines(m_axisIndex);
    // A grid distance of 20 with 4 divisions at scale 1 gives a major step of 2 and a minor step
    // of 0.5.
    m_majorStep = m_gui.GetGridDistanceBetweenMajorLines(m_axisIndex) * 0.1f * scale;
    m_minorStep = divisions != 0 ? m_majorStep / static_cast<float>(divisions) : 0.0f;
    // The range reaches one major step past the field's edge: a half size of 8 with step 2 gives
    // 10.
    _highest = m_gui.GetHalfSize()[m_axisIndex] * scale + m_majorStep;
    m_markerOffset = 0;
    _bigLines.clear();
    _smallLines.clear();

    // A step of 0 (or too small to draw, or an unusable number from a file) would never reach the far edge.
    if (!IsUsable(m_majorStep) || !IsUsable(_highest) || !IsUsable(prv_GetAlignment()) ||
        m_majorStep < kMinMajorStep || _highest <= 0.0f ||
        2.0 * _highest / m_majorStep > static_cast<double>(kMaxLines)) {
        wxLogError("CanvasGridIterator::Calculate: no grid for a major step of %f over %f field units", m_majorStep,
                   _highest);
        // The line lists are already empty here, so both walks end at once and the marker offset
        // stays 0.
        m_start = 0.0f;
        Reset();
        return;
    }

    if (prv_CalculateStart()) {
        prv_CalculateBigValues();
        prv_CalculateSmallValues();
    }

    const CanvasGridNumberingSide& side = prv_GetSide();
    if (side.center)
        m_markerOffset = static_cast<int>(std::lround(m_start / m_majorStep));
    else
        m_markerOffset = std::fabs(m_start) >= _highest + m_majorStep - m_minorStep ? -2 : -1;
    Reset();
}

bool CanvasGridIterator::prv_CalculateStart()
{
    float value = prv_GetAlignment();
    // An alignment far outside the field is first brought near it in one jump; near the field the start is
    // stepped as the lines have always been, so that the same lines come out.
    const double steps = (static_cast<double>(value) + _highest) / m_majorStep;
    // The jump is a whole number of major steps, so the alignment is kept. With range 10 and step
    // 2, an alignment of 1000000 makes 500005 steps and lands on -10.
    if (std::fabs(steps) > kMaxLines)
        value -= static_cast<float>(std::floor(steps) * m_majorStep);

    // Both loops end with the start at or just below the negative range, less than or about one
    // step away. The guard stops them if adding a step no longer moves the float.
    int guard = 0;
    if (value < -_highest) {
        while (value <= -_highest - m_majorStep && guard++ <= 2 * kMaxLines)
            value += m_majorStep;
    } else {
        while (value >= -_highest && guard++ <= 2 * kMaxLines)
            value -= m_majorStep;
    }
    if (guard > 2 * kMaxLines) {
        wxLogError("CanvasGridIterator::Calculate: the grid alignment %f cannot be reached", prv_GetAlignment());
        return false;
    }
    m_start = value;
    return true;
}

void CanvasGridIterator::prv_CalculateBigValues()
{
    _bigLines.clear();
    _bigLines.reserve(static_cast<size_t>(_highest * 2.0f / m_majorStep) + 3);
    for (float value = m_start; value <= _highest; value += m_majorStep) {
        _bigLines.push_back(value);
        if (_bigLines.size() > static_cast<size_t>(kMaxLines) || value + m_majorStep <= value)
            break;
    }
}

void CanvasGridIterator::prv_CalculateSmallValues()
{
    _smallLines.clear();
    if (_bigLines.size() < 2) {
        wxLogError("%s Not enough big lines", "CanvasGridIterator::prv_CalculateSmallValues:");
        return;
    }
    // The negated test catches NaN as well as zero and negative steps.
    if (!(m_minorStep > 0.0f) ||
        static_cast<double>(_bigLines.size()) * (m_majorStep / m_minorStep) > static_cast<double>(kMaxLines))
        return;  // no divisions (or too many to draw): major lines only

    _smallLines.reserve(static_cast<size_t>(_highest * 2.0f / m_minorStep) + 3);
    for (size_t i = 0; i < _bigLines.size(); ++i) {
        const float limit = i + 1 < _bigLines.size() ? _bigLines[i + 1] : _highest + m_minorStep;
        // Restarting from each major line keeps rounding errors from building up along the axis.
        // Between 2 and 4 with step 0.5 this gives 2.5, 3 and 3.5; the major lines are left to
        // their own list.
        for (float value = _bigLines[i] + m_minorStep; value < limit; value += m_minorStep) {
            if (std::fabs(value) <= _highest)
                _smallLines.push_back(value);
            if (value + m_minorStep <= value)
                break;
        }
    }
}

void CanvasGridIterator::Reset()
{
    _currentBig = 0;
    _currentSmall = 0;
    m_firstSmall = true;
}

// The cursor moves before the check. The 0 returned past the end is also a valid coordinate, so
// callers must ask HasNext first.
float CanvasGridIterator::GetNext()
{
    ++_currentBig;
    if (_currentBig >= static_cast<int>(_bigLines.size())) {
        wxLogError("%s Current(%d) is higher than highest(%f)", "CanvasGridIterator::GetNext:", _currentBig,
                   _highest);
        return 0.0f;
    }
    return _bigLines[static_cast<size_t>(_currentBig)];
}

float CanvasGridIterator::GetNextSmall()
{
    // The first call hands out index 0 without advancing; later calls advance first.
    if (m_firstSmall && !_smallLines.empty()) {
        m_firstSmall = false;
        return _smallLines[static_cast<size_t>(_currentSmall)];
    }
    ++_currentSmall;
    if (_currentSmall >= static_cast<int>(_smallLines.size())) {
        wxLogError("%s Current(%d) is higher than highest(%f)", "CanvasGridIterator::GetNextSmall:", _currentSmall,
                   _highest);
        return 0.0f;
    }
    return _smallLines[static_cast<size_t>(_currentSmall)];
}

double CanvasGridIterator::GetNextCanvas()
{
    const double value = GetNext();
    const wxPoint origin = m_gui.GetCanvasOrigin();
    // Width grows to the right of the origin and depth upwards, against the canvas's y: 1.5
    // becomes origin.x + 150 or origin.y - 150.
    return IsWidthAxis() ? value * 100.0 + origin.x : origin.y - value * 100.0;
}

double CanvasGridIterator::GetNextSmallCanvas()
{
    const double value = GetNextSmall();
    const wxPoint origin = m_gui.GetCanvasOrigin();
    return IsWidthAxis() ? value * 100.0 + origin.x : origin.y - value * 100.0;
}

void CanvasGridIterator::GetGridMarkerPruned(wxString& text) const
{
    if (_currentBig >= static_cast<int>(_bigLines.size())) {
        wxLogError("CanvasGridIterator::GetGridMarkerPruned: _currentBig(%d) is bigger than the _bigLines vector.",
                   _currentBig);
        return;
    }
    // At scale 1 with half size 8, major step 2 and minor step 0.5 the limit is 9.5, so lines at
    // -10 and 10 get no marker.
    const float edge = m_gui.GetHalfSize()[m_axisIndex] + m_majorStep;
    if (std::fabs(_bigLines[static_cast<size_t>(_currentBig)]) < edge - m_minorStep)
        GetGridMarker(m_markerOffset + _currentBig, text);
}

void CanvasGridIterator::GetGridMarker(int index, wxString& text) const
{
    const CanvasGridNumberingSide& side = prv_GetSide();
    if (side.IsNumbers()) {
        // The absolute value makes markers mirror around index 0. Index -3 with increment 5 and
        // starting value 10 gives 25 ascending and -5 descending. Widening before the product
        // avoids int overflow.
        const long long value = std::llabs(static_cast<long long>(index) * side.increment);
        text << ((side.ascending ? value : -value) + side.startingValue);
        return;
    }
    // Index 0 is A and 25 is Z; 26 leaves n = 0 and k = 1, giving AA, and 27 gives AB.
    long long n = std::llabs(static_cast<long long>(index));
    long long k = 0;
    while (n >= 26) {
        n -= 26;
        ++k;
    }
    if (k > 0)
        text << static_cast<wxChar>('A' + k - 1);
    text << static_cast<wxChar>('A' + n);
}

void CanvasGridIterator::GetHumanReadable(float coordinate, wxString& text, bool shortForm) const
{
    const GridNames& names = m_settings->GetGridNames();
    wxString firstSide, secondSide, towardWord, awayWord;
    if (IsWidthAxis()) {
        firstSide = names[shortForm ? GRID_SHORT_STAGE_RIGHT : GRID_STAGE_RIGHT];
        secondSide = names[shortForm ? GRID_SHORT_STAGE_LEFT : GRID_STAGE_LEFT];
        towardWord = names[shortForm ? GRID_SHORT_INSIDE : GRID_INSIDE];
        awayWord = names[shortForm ? GRID_SHORT_OUTSIDE : GRID_OUTSIDE];
    } else {
        firstSide = shortForm ? wxString("St.F") : wxString("Stage Front");
        secondSide = shortForm ? wxString("St.B") : wxString("Stage Back");
        towardWord = names[shortForm ? GRID_SHORT_IN_FRONT : GRID_IN_FRONT];
        awayWord = names[shortForm ? GRID_SHORT_BEHIND : GRID_BEHIND];
    }
    firstSide = wxGetTranslation(firstSide);
    secondSide = wxGetTranslation(secondSide);
    towardWord = wxGetTranslation(towardWord);
    awayWord = wxGetTranslation(awayWord);

    // The nearest major line.
    const double q = m_majorStep != 0.0f ? (static_cast<double>(coordinate) - m_start) / m_majorStep : 0.0;
    double whole = 0.0;
    const double fraction = std::modf(q, &whole);
    long long k = static_cast<long long>(whole);
    bool roundedUp = false;
    if (fraction > 0.5) {
        ++k;
        roundedUp = true;
    }

    wxString marker;
    GetGridMarker(static_cast<int>(m_markerOffset + k), marker);

    wxString sideWord;
    const CanvasGridNumberingSide& side = prv_GetSide();
    if (side.center) {
        // The offset is minus the index of the line with marker index 0, so its absolute value
        // finds that line.
        const size_t centre = static_cast<size_t>(std::abs(m_markerOffset));
        if (centre < _bigLines.size()) {
            if (coordinate > _bigLines[centre]) {
                sideWord = secondSide;
            } else {
                sideWord = firstSide;
                // Rounding up means the line lies beyond the coordinate, which is towards the
                // centre only on the second side; on the first side the sense flips. The depth
                // words mean front and behind on both sides, so they need no flip.
                if (IsWidthAxis())
                    roundedUp = !roundedUp;
            }
        } else {
            wxLogError("CanvasGridIterator::GetHumanReadable: the centre line %d is not a grid line",
                       static_cast<int>(centre));
        }
    }

    // Distance to the line in quarter steps, halves rounded down.
    const double line = static_cast<double>(k) * m_majorStep + m_start;
    // One unit is a quarter of a minor step. With minor step 0.5, a distance of 0.2 is 1.6 units:
    // one quarter plus one for the rest, so 0.50.
    const double unit = m_minorStep / 4.0;
    double steps = 0.0;
    if (unit > 0.0) {
        double quarters = 0.0;
        const double rest = std::modf(std::fabs(line - coordinate) / unit, &quarters);
        steps = quarters / 4.0 + (rest > 0.5 ? 0.25 : 0.0);
    }

    // Distances of up to half a quarter step round to zero and read "On". Without a centre the
    // side word is empty.
    if (steps != 0.0)
        text << wxString::Format("%4.2f", steps) << " " << (roundedUp ? towardWord : awayWord);
    else
        text << "On";
    text << " '" << marker << "' " << sideWord;
}
