#pragma once
// The language of the user interface. Each translated language is a folder of the resource folder's
// "Translations" named so that the toolkit recognises the language ("es", "nl", "zh_CN"), holding the catalog
// "Quorvant.mo" that the build compiles from our own .po files. The choice is the toolkit's language number, kept
// as "wxTranslation_Language" in the settings store "Quorvant" (1, or nothing, means none was chosen: the English
// texts of the code). The stored language is applied at start-up before any window exists; the dialog of File >
// Language applies another at once (the application then rebuilds the main frame); the choice is written at exit.
//
// Whatever the language, the process keeps the classic "C" locale: numbers are written and read with a full stop
// and without grouping in every language; only the texts come from the catalog.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <memory>

class wxLocale;

class wxTranslationHelper {
public:
    static constexpr const char* kStoreName = "Quorvant";
    static constexpr const char* kLanguageKey = "wxTranslation_Language";
    static constexpr const char* kCatalogName = "Quorvant";
    static constexpr long kNoLanguage = 1;  // wxLANGUAGE_UNKNOWN

    // Applies the stored language.
    wxTranslationHelper();
    // Writes the choice, then drops the locale.
    ~wxTranslationHelper();
    wxTranslationHelper(const wxTranslationHelper&) = delete;
    wxTranslationHelper& operator=(const wxTranslationHelper&) = delete;

    // Applies the stored language when it is installed; true when a locale was made.
    bool Load();
    // Writes the language of the locale (1 without one) to the settings store.
    void Save();
    // The installed languages of the resource folder: their English names and language numbers, in the order the
    // folder lists them.
    void GetInstalledLanguages(wxArrayString& names, wxArrayInt& identifiers);
    // Offers the names; a choice applies its language. True when a language was applied.
    bool AskUserForLanguage(wxArrayString& names, wxArrayInt& identifiers);
    wxLocale* GetLocale() { return m_locale.get(); }
    // Replaces the locale with one of that language and loads the program's catalog.
    void prv_CreateLocale(int language);

    // The languages installed in a "Translations" folder, each folder looked at logged (a missing folder gives
    // none).
    static void FindLanguages(const wxString& translationsDir, wxArrayString& names, wxArrayInt& identifiers);
    // The stored language number; kNoLanguage when none is stored or it is no number.
    static long ReadStoredLanguage();

private:
    std::unique_ptr<wxLocale> m_locale;
};
