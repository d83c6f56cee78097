#include "field/BullPen.h"

#include "forms/Form.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

namespace {

BullPen::LineArchiver& Archiver()
{
    static BullPen::LineArchiver archiver;
    return archiver;
}

// Stands for the line form while it supplies no archiver: an empty row list is written in exactly the form the
// line form's list has, and a row met on reading is refused.
struct UnreadableBullPenLine {
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
        throw boost::archive::archive_exception(boost::archive::archive_exception::unregistered_class,
                                                "bull pen line form");
    }
};

} // namespace

void BullPen::SetLineArchiver(LineArchiver archiver)
{
    Archiver() = std::move(archiver);
}

bool BullPen::HasLineArchiver()
{
    return Archiver().save && Archiver().load;
}

void BullPen::AddForm(std::shared_ptr<Form> line)
{
    if (line)
        m_lines.push_back(std::move(line));
}

void BullPen::prv_RemoveEmptyForms()
{
    for (size_t i = m_lines.size(); i-- > 0;)
        if (!m_lines[i] || m_lines[i]->GetNumberOfPerformers() == 0)
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

void BullPen::prv_RenameForms()
{
    for (size_t row = 0; row < m_lines.size(); ++row)
        if (m_lines[row])
            m_lines[row]->SetName("BullPen " + std::to_string(row) + " Set 1 Subset 0");
}

void BullPen::EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const
{
    if (!parent.IsObject())
        parent.SetObject();
    rapidjson::Value forms(rapidjson::kArrayType);
    for (const std::shared_ptr<Form>& line : m_lines) {
        if (!line)
            continue;
        rapidjson::Value object(rapidjson::kObjectType);
        line->EmitJsonRapid(object, allocator);
        forms.PushBack(object, allocator);
    }
    parent.AddMember("forms", forms, allocator);
}

void BullPen::ImportJsonRapid(const rapidjson::Value& value)
{
    m_lines.clear();
    if (!value.IsObject())
        return;
    auto forms = value.FindMember("forms");
    if (forms == value.MemberEnd() || !forms->value.IsArray())
        return;
    for (const rapidjson::Value& element : forms->value.GetArray()) {
        if (!element.IsObject())
            continue;
        // Every row is a line, whatever type the element records.
        rapidjson::Document line;
        line.CopyFrom(element, line.GetAllocator());
        auto type = line.FindMember("type");
        if (type != line.MemberEnd())
            type->value.SetString("line");
        else
            line.AddMember("type", "line", line.GetAllocator());
        std::shared_ptr<Form> form = Form::ImportThisFormRapid(line);
        if (form)
            m_lines.push_back(std::move(form));
        else
            wxLogError("BullPen::ImportJsonRapid: a row could not be read as a line form");
    }
    prv_RemoveEmptyForms();
}

void BullPen::save(boost::archive::text_oarchive& ar, const unsigned int /*version*/) const
{
    if (HasLineArchiver()) {
        Archiver().save(ar, m_lines);
        return;
    }
    if (!m_lines.empty())
        wxLogError("BullPen::save: the rows cannot be written without the line form; writing none");
    const std::vector<std::shared_ptr<UnreadableBullPenLine>> none;
    ar << none;
}

void BullPen::load(boost::archive::text_iarchive& ar, const unsigned int version)
{
    wxLogStatus("BullPen::Load");
    m_lines.clear();
    wxLogStatus("BullPen::Load Forms Cleared");
    if (HasLineArchiver()) {
        Archiver().load(ar, m_lines, version);
    } else if (version >= 1) {
        std::vector<std::shared_ptr<UnreadableBullPenLine>> rows;
        ar >> rows;
    } else {
        std::vector<UnreadableBullPenLine*> rows;
        ar >> rows;
    }
    for (const std::shared_ptr<Form>& line : m_lines) {
        line->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
        line->RelinkDots();
    }
    prv_RemoveEmptyForms();
}
