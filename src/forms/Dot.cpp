/*
 * Ties a place on a form to a performer by name, not by pointer: the name is looked up in
 * PerformerGroup whenever the performer is needed. Putting a performer on a dot first releases the
 * one standing there, then stores the new name and tells the new performer the form's name. The
 * parent form is held weakly, so the methods that use it also handle a form that is gone. Copying,
 * JSON and the archive carry the dot's own data and do not touch the performer's record.
 */
#include "forms/Dot.h"

#include "forms/Form.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <wx/log.h>

namespace {

// Writes a dot's position into its performer for a set and subset: the position at the start of the subset,
// then the current position.
void PlacePerformer(Performer& performer, const VECTOR3& position, int set, int subset)
{
    performer.SetPosition(position, set, subset);
    performer.SetCurrentPositionToSubset(set, subset);
}

} // namespace

Dot::Dot(const std::shared_ptr<Form>& parent) : m_parent(parent) {}

Dot::Dot(const std::shared_ptr<Form>& parent, const VECTOR3& position) : m_parent(parent)
{
    SetPosition(position);
}

Dot::~Dot() = default;

void Dot::CopyFrom(const Dot& other)
{
    m_performerName = other.m_performerName;
    // A source without a position leaves this dot's position as it was. The value is copied, so
    // two dots never share a FieldPosition.
    if (other.m_position)
        SetPosition(other.m_position->GetPosition());
}

VECTOR3 Dot::GetPosition() const
{
    return m_position ? m_position->GetPosition() : VECTOR3();
}

void Dot::SetPosition(const VECTOR3& position)
{
    if (!m_position)
        m_position = std::make_unique<FieldPosition>();
    m_position->SetPosition(position);
}

std::shared_ptr<Performer> Dot::GetPerformer()
{
    if (m_performerName.empty())
        return nullptr;
    auto performer = std::dynamic_pointer_cast<Performer>(PerformerGroup::LookupPerformer(m_performerName));
    if (!performer)
        m_performerName.clear();
    return performer;
}

std::string Dot::GetPerformerName()
{
    // Called for its side effect: a name that finds nobody is cleared before it is returned.
    GetPerformer();
    return m_performerName;
}

void Dot::SetPerformer(const std::string& performerName)
{
    wxLogStatus("Dot::SetPerformer: performerName=%s", performerName);
    if (performerName == m_performerName) {
        wxLogWarning("Dot::SetPerformer: performer is already on this dot");
        return;
    }
    std::string formName;
    if (std::shared_ptr<Form> form = m_parent.lock()) {
        formName = form->GetName();
        // Has to run while m_performerName still holds the old name, because PopPerformer finds
        // the old performer through it and then clears it.
        PopPerformer(formName);
    } else {
        wxLogWarning("Dot::SetPerformer: parentForm doesn't exist");
    }
    m_performerName = performerName;
    auto performer = std::dynamic_pointer_cast<Performer>(PerformerGroup::LookupPerformer(performerName));
    if (performer) {
        wxLogStatus("Dot::SetPerformer: formName = %s", formName);
        performer->SetForm(formName);
        int set = 1, subset = 0, number = 0;
        Form::ParseFormName(formName, set, subset, number);
        std::string recorded;
        // Read back for the log line alone; nothing depends on the result.
        performer->GetFormName(recorded, set, subset);
        wxLogStatus("Dot::SetPerformer: formName from Performer=%s, set=%i, subset=%i", recorded, set, subset);
    }
}

// The form's name is passed in, so the performer can be released even when the parent link no
// longer locks. Only a living form with its notification switched off leaves the performer's
// record alone; the dot is freed either way.
void Dot::PopPerformer(const std::string& formName)
{
    wxLogStatus("Dot::PopPerformer formName=%s, performerName=%s", formName, m_performerName);
    std::shared_ptr<Form> form = m_parent.lock();
    if (form && !form->GetNotifyPerformerOnDelete()) {
        wxLogStatus("Dot::PopPerformer should not pop");
    } else {
        wxLogStatus("Dot::PopPerformer popping performer");
        if (std::shared_ptr<Performer> performer = GetPerformer())
            performer->RemoveFormWithName(formName);
    }
    m_performerName.clear();
}

void Dot::SetFormNameOfPerformer(const std::string& formName)
{
    if (std::shared_ptr<Performer> performer = GetPerformer())
        performer->SetForm(formName);
}

void Dot::MovePerformerToDot()
{
    std::shared_ptr<Performer> performer = GetPerformer();
    if (!performer)
        return;
    // These values stand when the parent form is gone: set 1, subset 0. A dot without a position
    // sends the performer to (0, 0, 0).
    int set = 1, subset = 0, number = 0;
    if (std::shared_ptr<Form> form = m_parent.lock())
        Form::ParseFormName(form->GetName(), set, subset, number);
    PlacePerformer(*performer, GetPosition(), set, subset);
}

void Dot::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    if (!value.IsObject())
        value.SetObject();
    rapidjson::Value id;
    id.SetString(qvt::NarrowToUtf8(m_performerName), allocator);
    // AddMember does not replace a member of the same name, so the value passed in must not hold
    // these members yet.
    value.AddMember("performerId", id, allocator);
    if (m_position) {
        rapidjson::Value position;
        m_position->GetPosition().EmitJsonRapid(position, allocator, true);
        value.AddMember("position", position, allocator);
    }
}

void Dot::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return;
    // A member that is missing or of the wrong type leaves the dot's present value in place.
    auto id = value.FindMember("performerId");
    if (id != value.MemberEnd() && id->value.IsString())
        m_performerName = qvt::Utf8ToNarrow(std::string(id->value.GetString(), id->value.GetStringLength()));
    auto position = value.FindMember("position");
    if (position == value.MemberEnd() || !position->value.IsArray())
        return;
    VECTOR3 point;
    point.ImportJsonRapid(position->value);
    SetPosition(point);
}

template <class Archive>
void Dot::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_performerName;
    // The archive reads a pointer into a raw one; the dot owns what it reads at once.
    FieldPosition* position = m_position.get();
    ar & position;
    // While saving, m_position still owns this pointer, and a reset to the same address would
    // delete the object and keep the dead pointer. While loading, the reset frees the old position
    // and takes the one read, which may be null.
    if (Archive::is_loading::value)
        m_position.reset(position);
}

// The template's body is visible in this file alone, so an archive type without a line here fails
// to link.
template void Dot::serialize(boost::archive::text_oarchive&, const unsigned int);
template void Dot::serialize(qvt::TextIArchive&, const unsigned int);
