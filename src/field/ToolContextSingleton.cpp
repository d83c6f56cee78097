#include "field/ToolContextSingleton.h"

ToolContextSingleton* ToolContextSingleton::s_instance = nullptr;

ToolContextSingleton::ToolContextSingleton()
{
    m_contexts.emplace("Performer", Context{});
    m_current = m_contexts.end();
}

ToolContextSingleton* ToolContextSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new ToolContextSingleton();
    return s_instance;
}

void ToolContextSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ToolContextSingleton::SetContext(const wxString& /*name*/) {}

void ToolContextSingleton::SelectContext(const wxString& name, const wxString& label)
{
    auto it = m_contexts.find(name);
    if (it == m_contexts.end())
        return;
    m_current = it;
    m_label = label;
}

wxString ToolContextSingleton::GetCurrentContextName() const
{
    return m_current == m_contexts.end() ? wxString() : m_current->first;
}
