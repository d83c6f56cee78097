/*
 * Finds the installed translations, applies one as the process's locale and keeps the choice in
 * the settings store. Construction reads the stored number and accepts it only if the folder scan
 * still lists it; the dialog picks an index into the same pair of parallel arrays. Both ways end
 * in prv_CreateLocale, which fills m_locale, and destruction stores the language m_locale then
 * holds.
 */
#include "app/wxTranslationHelper.h"

#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"

#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <locale>

wxTranslationHelper::wxTranslationHelper()
{
    Load();
}

wxTranslationHelper::~wxTranslationHelper()
{
    Save();
}

long wxTranslationHelper::ReadStoredLanguage()
{
    long language = kNoLanguage;
    // ToLong succeeds only when the whole text is a number, so an empty value or "12x" counts as
    // no choice.
    if (!qvt::misc::ReadStoreString(kStoreName, kLanguageKey).ToLong(&language))
        return kNoLanguage;
    return language;
}

bool wxTranslationHelper::Load()
{
    const long stored = ReadStoredLanguage();
    if (stored == kNoLanguage)
        return false;
    wxArrayString names;
    wxArrayInt identifiers;
    GetInstalledLanguages(names, identifiers);
    for (int identifier : identifiers) {
        if (identifier == stored) {
            prv_CreateLocale(identifier);
            return true;
        }
    }
    // A stored language that is no longer installed leaves m_locale untouched. In a newly built
    // helper it is null, so unless another language is chosen, Save later writes 1 over the stored
    // number.
    return false;
}

void wxTranslationHelper::Save()
{
    const long language = m_locale ? m_locale->GetLanguage() : kNoLanguage;
    if (!qvt::misc::WriteStoreString(kStoreName, kLanguageKey, wxString::Format("%ld", language)))
        wxLogError("wxTranslationHelper: the language choice could not be stored");
}

void wxTranslationHelper::GetInstalledLanguages(wxArrayString& names, wxArrayInt& identifiers)
{
    const wxString resources = qvt::ResourcePaths::GetDir(true);
    wxLogInfo("wxTranslationHelper: Resources Dir = \"%s\"", resources);
    // No separator is put in between, so GetDir(true) has to return a path that ends in one.
    FindLanguages(resources + "Translations", names, identifiers);
}

void wxTranslationHelper::FindLanguages(const wxString& translationsDir, wxArrayString& names,
                                        wxArrayInt& identifiers)
{
    names.Clear();
    identifiers.Clear();
    const bool exists = wxDirExists(translationsDir);
    wxLogInfo("wxTranslationHelper: Directory found = \"%s\"", exists ? translationsDir : wxString());
    if (!exists)
        return;
    wxDir dir(translationsDir);
    wxString folder;
    // With wxDIR_DIRS alone the scan passes over plain files, hidden folders and the "." and ".."
    // entries.
    for (bool more = dir.GetFirst(&folder, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&folder)) {
        wxLogInfo("wxTranslationHelper: Directory found = \"%s\"", folder);
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(folder);
        if (!info) {
            wxLogInfo("wxTranslationHelper: No language info found for directory: \"%s\"", folder);
            continue;
        }
        wxLogInfo("wxTranslationHelper: Language info found for \"%s\": %s", folder, info->Description);
        const wxString catalog = translationsDir + wxFileName::GetPathSeparator() + folder +
                                 wxFileName::GetPathSeparator() + kCatalogName + ".mo";
        wxLogInfo("wxTranslationHelper: Checking for MO file: \"%s\"", catalog);
        if (wxFileExists(catalog)) {
            wxLogInfo("wxTranslationHelper: MO file exists, adding language: \"%s\"", info->Description);
            // Both arrays grow together, so one index names the same language in each;
            // AskUserForLanguage relies on this.
            names.Add(info->Description);
            identifiers.Add(info->Language);
        } else {
            wxLogInfo("wxTranslationHelper: MO file NOT found: \"%s\"", catalog);
        }
    }
}

bool wxTranslationHelper::AskUserForLanguage(wxArrayString& names, wxArrayInt& identifiers)
{
    wxCHECK_MSG(names.size() == identifiers.size(), false,
                "Array of language names and identifiers should have the same size.");
    // The first name is preselected. Cancelling gives -1, which leaves the current locale in
    // place.
    const int index = wxGetSingleChoiceIndex(_("Select the language"), _("Language"), names, 0, nullptr);
    if (index < 0)
        return false;
    prv_CreateLocale(identifiers[index]);
    return true;
}

void wxTranslationHelper::prv_CreateLocale(int language)
{
    // The old locale has to go before the new one is built: a wxLocale restores its predecessor
    // when destroyed, which would otherwise undo the new one.
    m_locale.reset();
    m_locale = std::make_unique<wxLocale>();
    // A language whose system locale is not installed still gets its catalogs; the toolkit's complaint about the
    // system locale goes to the log only.
    m_locale->Init(language, wxLOCALE_LOAD_DEFAULT);
    // The search prefix must be known before AddCatalog, which looks for the .mo file there.
    wxLocale::AddCatalogLookupPathPrefix(qvt::ResourcePaths::GetDir(true) + "Translations");
    m_locale->AddCatalog(kCatalogName);
    // Texts from the catalog, numbers in the classic form: every reader and writer of numbers in the program
    // expects a full stop as the decimal separator.
    std::setlocale(LC_ALL, "C");
    // Init switches the C locale to the chosen language, so both resets have to come after it.
    // This one covers C++ streams constructed from now on.
    std::locale::global(std::locale::classic());
}
