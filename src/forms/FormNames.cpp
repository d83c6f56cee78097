/*
 * Numbers new forms by reading the second word of each existing name: "Form 3 Set 1 Subset 0"
 * makes the next number at least 4, while an unreadable name at index 5 makes it at least 6.
 */
#include "forms/FormNames.h"

#include "forms/Form.h"

#include <algorithm>
#include <sstream>

FormNameSequence::FormNameSequence(const std::vector<std::shared_ptr<Form>>& forms, int set, int subset)
    : m_set(set), m_subset(subset)
{
    for (size_t i = 0; i < forms.size(); ++i) {
        std::istringstream tokens(forms[i] ? forms[i]->GetName() : std::string());
        std::string word;
        int n = 0;
        if (!(tokens >> word >> n))
            n = static_cast<int>(i);
        m_number = std::max(m_number, n + 1);
    }
}

std::string FormNameSequence::Next()
{
    return "Form " + std::to_string(m_number++) + " Set " + std::to_string(m_set) + " Subset " +
           std::to_string(m_subset);
}
