#pragma once
// What a window shows in words, for the checks that the program speaks the chosen language: the texts are read once
// in English and once in another language, and a text shown in both must be one the language's catalog keeps as it
// is on purpose (a text left out of the catalog, or shown without passing through it, reads the same in both).

#include "app/wxTranslationHelper.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/pickerbase.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <functional>
#include <set>
#include <string>

namespace qvt::test {

// A shown text worth comparing holds a word: arrows, numbers and sizes read the same in every language, and a
// folder shown is the user's. The process keeps the C locale, whose letters are ASCII: any other character
// counts as one.
inline bool HoldsAWord(const wxString& text)
{
    int letters = 0;
    for (const wxUniChar c : text)
        letters += c.GetValue() > 127 || wxIsalpha(c) ? 1 : 0;
    return letters >= 2 && !text.Contains("/");
}

// The texts the window's children show: their captions, buttons and boxes line by line, and their choices' rows.
// What the user typed or chose (fields, lists, a colour) is data, not text of the program.
inline void GatherShownTexts(wxWindow* window, std::set<wxString>& texts)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxListBox*>(child) || dynamic_cast<wxPickerBase*>(child))
            continue;
        if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            for (const wxString& row : choice->GetStrings())
                if (HoldsAWord(row))
                    texts.insert(row);
            continue;
        }
        for (wxString line : wxSplit(child->GetLabel(), '\n', '\0'))
            if (HoldsAWord(line.Trim().Trim(false)))
                texts.insert(line);
        GatherShownTexts(child, texts);
    }
}

inline std::set<wxString> ShownTexts(wxWindow* window)
{
    std::set<wxString> texts;
    GatherShownTexts(window, texts);
    return texts;
}

// Run while the other language is in force: each text it shows that English showed too is one its catalog keeps as
// it is, but for those `shownAsTheDrillHasIt` names (the drill's own names). How many texts were shown.
inline int ExpectNoEnglishLeft(const std::set<wxString>& english, const std::set<wxString>& shown,
                               const std::string& where,
                               const std::function<bool(const wxString&)>& shownAsTheDrillHasIt = {})
{
    for (const wxString& text : shown) {
        if (!english.count(text) || (shownAsTheDrillHasIt && shownAsTheDrillHasIt(text)))
            continue;
        const wxString* kept = wxTranslations::Get()->GetTranslatedString(text, wxTranslationHelper::kCatalogName);
        EXPECT_TRUE(kept && *kept == text) << where << ": \"" << text.utf8_string() << "\" is shown in English";
    }
    return static_cast<int>(shown.size());
}

}  // namespace qvt::test
