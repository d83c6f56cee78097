#pragma once
// What a window shows in words, for the checks that the program speaks the chosen language: the labels of its
// texts, buttons, boxes and toggles and the items of its lists, made once in English and once in another language
// and compared text by text.

#include "platform/SkinWindow.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qvt::test {

// The texts the window's children show, in the order they were made.
inline void GatherShownTexts(wxWindow* window, std::vector<wxString>& texts)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            for (const wxString& item : choice->GetStrings())
                texts.push_back(item);
        } else if (dynamic_cast<myStaticText*>(child) || dynamic_cast<wxStaticText*>(child) ||
                   dynamic_cast<wxButton*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                   dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxToggleButton*>(child) ||
                   dynamic_cast<qvt::platform::SkinButton*>(child)) {
            texts.push_back(wxStripMenuCodes(child->GetLabel()));
        }
        GatherShownTexts(child, texts);
    }
}

inline std::vector<wxString> ShownTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    GatherShownTexts(window, texts);
    return texts;
}

// Two letters in a row: a word, not a number or a mark.
inline bool ReadsAsWords(const wxString& text)
{
    return std::adjacent_find(text.begin(), text.end(), [](wxUniChar a, wxUniChar b) {
               return wxIsalpha(a) && wxIsalpha(b);
           }) != text.end();
}

// Each English text that reads as words, but those `shownAsTheDrillHasIt` names, is shown otherwise in the other
// language, or the catalog in force keeps it as it is (a word both languages share). Run while that language is in
// force. How many texts were weighed.
inline int ExpectTranslated(const std::vector<wxString>& english, const std::vector<wxString>& translated,
                            const std::string& where,
                            const std::function<bool(const wxString&)>& shownAsTheDrillHasIt = {})
{
    EXPECT_EQ(translated.size(), english.size()) << where;
    int weighed = 0;
    for (std::size_t i = 0; i < english.size() && i < translated.size(); ++i) {
        const wxString& text = english[i];
        if (!ReadsAsWords(text) || (shownAsTheDrillHasIt && shownAsTheDrillHasIt(text)))
            continue;
        ++weighed;
        if (translated[i] == text) {
            EXPECT_NE(wxTranslations::Get()->GetTranslatedString(text), nullptr) << where << ": " << text.utf8_string();
        }
    }
    return weighed;
}

}  // namespace qvt::test
