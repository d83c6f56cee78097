/*
 * Turns typed text into a number of the control's type, compares it with the current value and
 * clamps it to the bounds, with parsing and formatting chosen by overload and specialization.
 */
#include "tools/SpinValue.h"


namespace qvt::tools {

namespace {

bool Parse(const wxString& text, int& value)
{
    long parsed = 0;
    if (!text.Strip(wxString::both).ToLong(&parsed, 10))
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool Parse(const wxString& text, float& value)
{
    double parsed = 0.0;
    if (!text.Strip(wxString::both).ToCDouble(&parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

}  // namespace

template <>
wxString SpinValue<int>::Format(int value)
{
    return wxString::Format("%d", value);
}

template <>
wxString SpinValue<float>::Format(float value)
{
    return wxString::FromCDouble(value, 2);
}

template <class T>
SpinResult<T> SpinValue<T>::Typed(T value, const wxString& text) const
{
    T typed{};
    // Compared as shown text: for a value of 1.5, typing "1.504" also formats to "1.50", so the
    // value stays 1.5 and nothing is sent.
    if (!Parse(text, typed) || Format(typed) == Format(value))
        return {value, false};
    if (typed > m_max)
        return {m_max, true};
    if (typed < m_min)
        return {m_min, true};
    return {typed, true};
}

template class SpinValue<int>;
template class SpinValue<float>;

}  // namespace qvt::tools
