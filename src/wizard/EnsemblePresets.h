#pragma once
// The ensembles the wizard offers ready-made: each a list of sections, a number of performers of one equipment
// kind (an id of the equipment list, "bitmaps/Equipment/Equipment.cfg"), in the order they are added. The label
// that the ensemble page shows is the preset's name with its real total, counted from the sections, so that it
// can never disagree with what the preset makes.

#include <wx/string.h>

#include <vector>

struct EnsemblePreset {
    struct Section {
        int count = 0;
        int equipmentId = 0;
    };
    wxString name;  // untranslated: "Band Small"
    std::vector<Section> sections;

    int Total() const;
    // The name translated, then the total in brackets: "Band Small (48)".
    wxString Label() const;
};

class EnsemblePresets {
public:
    // The table in the order of the page's choice, "None" (no sections) first.
    static const std::vector<EnsemblePreset>& All();
    // The preset whose label is that text; null for "None" and for a text no preset shows.
    static const EnsemblePreset* FindByLabel(const wxString& label);
    static wxString NoneLabel();
};
