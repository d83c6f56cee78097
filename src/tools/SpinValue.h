#pragma once
// The value rules of the skinned spin controls, apart from their windows. Each step answers the new value and
// whether the user's change is sent to the panel: a step past a bound stops at the bound without an event, or,
// with wrap, jumps to the other bound with one. Typed text is clamped and sent when it differs from what the
// field shows for the value, so that a value rewritten in the field's own format never counts as a change.

#include <wx/string.h>

namespace qvt::tools {

template <class T>
struct SpinResult {
    T value;
    bool send;
};

template <class T>
class SpinValue {
public:
    SpinValue(T minimum, T maximum, bool wrap) : m_min(minimum), m_max(maximum), m_wrap(wrap) {}

    void SetMin(T minimum) { m_min = minimum; }
    void SetMax(T maximum) { m_max = maximum; }
    T GetMin() const { return m_min; }
    T GetMax() const { return m_max; }

    SpinResult<T> Up(T value) const
    {
        const T next = value + T(1);
        if (next <= m_max)
            return {next, true};
        return m_wrap ? SpinResult<T>{m_min, true} : SpinResult<T>{m_max, false};
    }

    SpinResult<T> Down(T value) const
    {
        const T next = value - T(1);
        if (next >= m_min)
            return {next, true};
        return m_wrap ? SpinResult<T>{m_max, true} : SpinResult<T>{m_min, false};
    }

    // One step per wheel event, whatever its size; a rotation of 0 still sends the value when in range.
    SpinResult<T> Wheel(T value, int rotation) const
    {
        const T next = rotation < 0 ? value - T(1) : (rotation > 0 ? value + T(1) : value);
        if (next < m_min)
            return m_wrap ? SpinResult<T>{m_max, true} : SpinResult<T>{m_min, false};
        if (next <= m_max)
            return {next, true};
        return m_wrap ? SpinResult<T>{m_min, true} : SpinResult<T>{m_max, false};
    }

    // The value for text typed into the field; unchanged and unsent when the text is no number or shows the
    // value already.
    SpinResult<T> Typed(T value, const wxString& text) const;

    // The field's text for a value: a whole number, or two decimals ("%4.2f").
    static wxString Format(T value);

private:
    T m_min;
    T m_max;
    bool m_wrap;
};

template <>
wxString SpinValue<int>::Format(int value);
template <>
wxString SpinValue<float>::Format(float value);

}  // namespace qvt::tools
