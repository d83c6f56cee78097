#pragma once
// The names new forms take in a subset: "Form <n> Set <s> Subset <ss>", n one above the highest of the subset's
// forms. Numbers freed at the end are used again; forms put back out of order (an undone delete appends them) never
// lead to a second form of the same name. A name of another shape (never written by the program) counts as its
// place in the list. The forms are read once, so a paste of many forms names them in time linear in the subset.

#include <memory>
#include <string>
#include <vector>

class Form;

class FormNameSequence {
public:
    FormNameSequence(const std::vector<std::shared_ptr<Form>>& forms, int set, int subset);
    // The next name; each call gives a new one.
    std::string Next();

private:
    int m_number = 0;
    int m_set;
    int m_subset;
};
