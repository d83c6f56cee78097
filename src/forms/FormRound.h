#pragma once
// What the arc and the circle share: a polyline of numVertices vertices through their fixed points, along which
// numDots dots walk interval steps apart, one of the three locks (dots, interval, length) kept when the shape
// changes, and the parts of their records that follow their points: in the archive interval, numDots,
// numVertices, complete and the three locks; in JSON the "type", the "points", "interval", "numDots",
// "numVertices" (counts kept within 0..65535 on reading) and the lock flags inside "quorvant".

#include "forms/FormRow.h"
#include "foundation/Vector.h"

#include <vector>

class FormRound : public FormRow {
public:
    using FormRow::FormRow;

    bool IsComplete() const { return m_complete; }
    float GetInterval() const { return m_interval; }
    int GetNumberOfVertices() const { return m_numVertices; }
    const std::vector<VECTOR2>& GetVertices() const { return m_vertexList; }
    bool IsNumDotsLocked() const { return m_numDotsIsLocked; }
    bool IsIntervalLocked() const { return m_intervalIsLocked; }
    bool IsLengthLocked() const { return m_lengthIsLocked; }
    void SetLock(int id, bool value);
    int GetNumberOfDots() const override { return m_numDots; }

protected:
    // The spacing, the locks and the look of another form of the same kind; the points are the caller's.
    void CopyRound(const FormRound& other);

    template <class Archive>
    void SaveSpacing(Archive& ar) const
    {
        ar << m_interval << m_numDots << m_numVertices;
        ar << m_complete << m_numDotsIsLocked << m_intervalIsLocked << m_lengthIsLocked;
    }
    template <class Archive>
    void LoadSpacing(Archive& ar)
    {
        ar >> m_interval >> m_numDots >> m_numVertices;
        ar >> m_complete >> m_numDotsIsLocked >> m_intervalIsLocked >> m_lengthIsLocked;
    }

    // The form's JSON: the base's, its type word, its count points and the spacing.
    void EmitRound(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator, const char* type,
                   const VECTOR2* points, size_t count) const;
    // Reads what EmitRound writes; the form is complete when all count points were there. False, with only the
    // base read, when the value is no object.
    bool ImportRound(const rapidjson::Value& value, VECTOR2* points, rapidjson::SizeType count);

    std::vector<VECTOR2> m_vertexList;
    float m_interval = 3.0f;
    int m_numDots = 0;
    int m_numVertices = 45;
    bool m_complete = false;
    bool m_numDotsIsLocked = false;
    bool m_intervalIsLocked = true;
    bool m_lengthIsLocked = false;
};
