#pragma once
// A form is named after its place in the drill: "Form <n> Set <s> Subset <ss>", or "BullPen <n> Set <s> Subset
// <ss>" for the bull pen's. Performers keep the names of their forms, so the name is read below the forms.

#include <string>

// Splits a form name into its numbers; false, with the outputs untouched, for a name with neither prefix.
// Numbers that cannot be read leave their outputs.
bool ParseFormName(const std::string& name, int& set, int& subset, int& number);
