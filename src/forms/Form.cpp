#include "forms/Form.h"

#include "performers/PerformerGroup.h"
#include "sets/Group.h"

#include <boost/archive/archive_exception.hpp>
#include <wx/log.h>

#include <map>
#include <sstream>

namespace {

std::map<int, Form::TypeEntry>& Registry()
{
    static std::map<int, Form::TypeEntry> registry;
    return registry;
}

const Form::TypeEntry* FindByJsonType(const std::string& word)
{
    for (const auto& [code, entry] : Registry())
        if (entry.jsonType == word)
            return &entry;
    return nullptr;
}

} // namespace

Form::Form(int type) : GroupableObject("New Form"), m_type(type) {}

Form::~Form() = default;

void Form::SetName(std::string name)
{
    GroupableObject::SetName(std::move(name));
}

void Form::Select(bool /*activateTool*/)
{
    m_state = FORM_STATE_SELECTED;
    UpdateWidgets(true);
}

void Form::Highlight()
{
    m_state = FORM_STATE_HIGHLIGHTED;
}

void Form::Deselect()
{
    m_state = FORM_STATE_NORMAL;
}

PerformerGroup* Form::CreatePerformerGroup() const
{
    return new PerformerGroup(GetName());
}

void Form::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*ownerVersion*/) const
{
    const int type = m_type;
    ar << type;
}

std::shared_ptr<Form> Form::LoadThisForm(boost::archive::text_iarchive& ar, unsigned int ownerVersion)
{
    wxLogStatus("Form::LoadThisForm");
    int type = 0;
    ar >> type;
    wxLogStatus("Form::LoadThisForm type: %i", type);
    auto it = Registry().find(type);
    if (it == Registry().end() || !it->second.create) {
        wxLogError("Form::LoadThisForm: THIS SHOULD NOT HAPPEN");
        throw boost::archive::archive_exception(boost::archive::archive_exception::unregistered_class,
                                                "form type code");
    }
    const TypeEntry& entry = it->second;
    wxLogStatus("Form::LoadThisForm type: %s", wxString::FromUTF8(entry.logName));
    std::shared_ptr<Form> form = entry.create();
    if (entry.loadObject)
        entry.loadObject(ar, *form, ownerVersion);
    form->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    form->RelinkDots();
    return form;
}

void Form::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    if (!value.IsObject())
        value.SetObject();
    rapidjson::Value id;
    id.SetString(qvt::NarrowToUtf8(GetName()), allocator);
    value.AddMember("id", id, allocator);
}

void Form::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return;
    auto it = value.FindMember("id");
    if (it != value.MemberEnd() && it->value.IsString())
        m_name = qvt::Utf8ToNarrow(std::string(it->value.GetString(), it->value.GetStringLength()));
}

std::shared_ptr<Form> Form::ImportThisFormRapid(const rapidjson::Value& value)
{
    wxLogStatus("Form::ImportThisFormRapid");
    auto it = value.IsObject() ? value.FindMember("type") : value.MemberEnd();
    if (!value.IsObject() || it == value.MemberEnd() || !it->value.IsString()) {
        wxLogError("Form::ImportThisFormRapid: Form without type field");
        return nullptr;
    }
    const std::string word(it->value.GetString(), it->value.GetStringLength());
    wxLogStatus("Form::ImportThisFormRapid type: %s", wxString::FromUTF8(word));
    const TypeEntry* entry = FindByJsonType(word);
    if (!entry || !entry->create) {
        wxLogError("Form::ImportThisFormRapid: Unknown form type '%s'", wxString::FromUTF8(word));
        return nullptr;
    }
    std::shared_ptr<Form> form = entry->create();
    form->ImportJsonRapid(value);
    form->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    form->RelinkDots();
    return form;
}

bool Form::ParseFormName(const std::string& name, int& set, int& subset, int& number)
{
    if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
        return false;
    std::istringstream in(name);
    std::string word;
    int n = number;
    int s = set;
    int ss = subset;
    // Numbers that cannot be read leave their outputs as they were.
    if (in >> word >> n)
        number = n;
    if (in >> word >> s)
        set = s;
    if (in >> word >> ss)
        subset = ss;
    return true;
}

void Form::RegisterType(TypeEntry entry)
{
    const int code = entry.code;
    Registry()[code] = std::move(entry);
}

void Form::UnregisterType(int code)
{
    Registry().erase(code);
}
