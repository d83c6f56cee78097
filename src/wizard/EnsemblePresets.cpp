/*
 * Offers ready-made ensembles, each a name with a list of sections, and finds one again by the
 * label shown to the user. A label contains the total computed from the sections, so changing a
 * count in the table also changes the text that FindByLabel matches.
 */
#include "wizard/EnsemblePresets.h"

#include <wx/intl.h>

int EnsemblePreset::Total() const
{
    int total = 0;
    for (const Section& section : sections)
        total += section.count;
    return total;
}

// "Winterguard Small" has sections of 4, 3 and 3, so its English label is "Winterguard Small
// (10)".
wxString EnsemblePreset::Label() const
{
    return wxString::Format("%s (%d)", wxGetTranslation(name), Total());
}

// Each pair is the number of performers followed by the instrument id, so {6, 1940} means six
// flutes. The table is built on the first call and lives until the program ends, which keeps
// pointers from FindByLabel valid.
const std::vector<EnsemblePreset>& EnsemblePresets::All()
{
    // Ids: 1801 snare, 1802 tenors, 1812-1816 basses, 1820 cymbals; 1901 trumpet, 1902 mellophone, 1903 baritone,
    // 1905 trombone, 1906 tuba, 1908 euphonium, 1930 clarinet, 1940 flute, 1961 alto sax; 2005 flag, 2030 rifle,
    // 2040 saber.
    static const std::vector<EnsemblePreset> presets = {
        {"None", {}},
        {wxTRANSLATE("Band Small"),
         {{6, 1940}, {6, 1930}, {4, 1961}, {6, 1901}, {3, 1902}, {4, 1905}, {3, 1906}, {2, 1801}, {2, 1802},
          {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {5, 2005}, {3, 2030}}},
        {wxTRANSLATE("Band Medium"),
         {{10, 1940}, {12, 1930}, {10, 1961}, {10, 1901}, {6, 1902}, {10, 1905}, {6, 1906}, {4, 1801}, {2, 1802},
          {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {10, 2005}, {6, 2030}}},
        {wxTRANSLATE("Band Large"),
         {{16, 1940}, {18, 1930}, {16, 1961}, {16, 1901}, {8, 1902}, {16, 1905}, {10, 1906}, {6, 1801}, {4, 1802},
          {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {1, 1816}, {20, 2005}, {12, 2030}}},
        {wxTRANSLATE("Drumcorps Small"),
         {{6, 1901}, {3, 1902}, {6, 1903}, {3, 1906}, {2, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814},
          {1, 1815}, {5, 2005}, {3, 2030}}},
        {wxTRANSLATE("Drumcorps Medium"),
         {{16, 1901}, {6, 1902}, {16, 1903}, {6, 1906}, {6, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814},
          {1, 1815}, {16, 2005}, {8, 2030}}},
        {wxTRANSLATE("Drumcorps Large"),
         {{24, 1901}, {16, 1902}, {16, 1903}, {8, 1908}, {12, 1906}, {8, 1801}, {4, 1802}, {1, 1812}, {1, 1813},
          {1, 1814}, {1, 1815}, {1, 1816}, {20, 2005}, {12, 2030}}},
        {wxTRANSLATE("Drumline Small"), {{2, 1801}, {1, 1802}, {1, 1813}, {1, 1814}, {1, 1815}}},
        {wxTRANSLATE("Drumline Medium"), {{4, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}}},
        {wxTRANSLATE("Drumline Large"),
         {{8, 1801}, {4, 1802}, {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {1, 1816}, {4, 1820}}},
        {wxTRANSLATE("Winterguard Small"), {{4, 2005}, {3, 2030}, {3, 2040}}},
        {wxTRANSLATE("Winterguard Medium"), {{10, 2005}, {6, 2030}, {6, 2040}}},
        {wxTRANSLATE("Winterguard Large"), {{10, 2005}, {10, 2030}, {10, 2040}}},
    };
    return presets;
}

// Gives the plain word, since Label would add the total and make it "None (0)".
wxString EnsemblePresets::NoneLabel()
{
    return wxGetTranslation("None");
}

// The entry without sections is skipped, so the "None" choice gives null just as an unknown text
// does; callers that must tell them apart compare with NoneLabel first. Both name and total must
// match in the current language, so "Winterguard Small" without its "(10)" finds nothing.
const EnsemblePreset* EnsemblePresets::FindByLabel(const wxString& label)
{
    for (const EnsemblePreset& preset : All())
        if (!preset.sections.empty() && preset.Label() == label)
            return &preset;
    return nullptr;
}
