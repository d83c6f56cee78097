/*
 * Copies the state that arcs and circles share and carries it to and from JSON. EmitRound and
 * ImportRound use the same keys, and each lets the base Form handle its own part first. The points
 * stay with the calling form, which must pass the same count to both.
 */
#include "forms/FormRound.h"

#include "forms/FormLine.h"

// Sets one flag and leaves the other two as they are, so releasing the old lock is up to the
// caller; an unknown id changes nothing.
void FormRound::SetLock(int id, bool value)
{
    switch (id) {
    case FORM_LOCK_NUM_DOTS: m_numDotsIsLocked = value; break;
    case FORM_LOCK_LENGTH: m_lengthIsLocked = value; break;
    case FORM_LOCK_INTERVAL: m_intervalIsLocked = value; break;
    default: break;
    }
}

void FormRound::CopyRound(const FormRound& other)
{
    m_interval = other.m_interval;
    m_numDots = other.m_numDots;
    m_numVertices = other.m_numVertices;
    m_complete = other.m_complete;
    m_numDotsIsLocked = other.m_numDotsIsLocked;
    m_intervalIsLocked = other.m_intervalIsLocked;
    m_lengthIsLocked = other.m_lengthIsLocked;
    m_colour = other.m_colour;
    m_lineWidth = other.m_lineWidth;
}

void FormRound::EmitRound(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator, const char* type,
                          const VECTOR2* points, size_t count) const
{
    Form::EmitJsonRapid(value, allocator);
    // The type word is kept by reference, so it must outlive the document.
    value.AddMember("type", rapidjson::StringRef(type), allocator);
    AddPoints(value, allocator, points, count);
    value.AddMember("interval", static_cast<double>(m_interval), allocator);
    value.AddMember("numDots", m_numDots, allocator);
    value.AddMember("numVertices", m_numVertices, allocator);
    AddLocks(value, allocator,
             {{"numDotsIsLocked", m_numDotsIsLocked},
              {"intervalIsLocked", m_intervalIsLocked},
              {"lengthIsLocked", m_lengthIsLocked}});
}

bool FormRound::ImportRound(const rapidjson::Value& value, VECTOR2* points, rapidjson::SizeType count)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return false;
    // A missing or short list does not clear m_complete; it keeps its earlier value.
    if (ReadPoints(value, points, count))
        m_complete = true;
    ReadFloat(value, "interval", m_interval);
    ReadInt(value, "numDots", m_numDots);
    ReadInt(value, "numVertices", m_numVertices);
    // Clamped after reading, so that a count of -5 becomes 0 and 70000 becomes 65535.
    m_numDots = ClampCount(m_numDots);
    m_numVertices = ClampCount(m_numVertices);
    ReadLocks(value, {{"numDotsIsLocked", &m_numDotsIsLocked},
                      {"intervalIsLocked", &m_intervalIsLocked},
                      {"lengthIsLocked", &m_lengthIsLocked}});
    return true;
}
