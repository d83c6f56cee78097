#pragma once
// What the show manager does, without its panel: the show's texts, the productions of the show (each one drill
// file) and which of them is selected and loaded, and the operations on them: load the selected production, move
// it, delete it, add a new production after or before it (cut out of the loaded drill), add a drill file from
// elsewhere, copy the boundary set between neighbours, the ensemble and the music. The panel (ToolShowManager.h)
// shows what State answers and forwards its controls here; the tests call it directly over a fake host.
//
// The show is the open drill's production (DrillDocument::GetProduction); nothing here writes the show file: the
// next drill save writes it with the drill. While a production's drill is loaded here the loading flag is set,
// which the frame reports as a segment switch, so that the drill load keeps the show and this tool.
//
// Every edit of the show (its texts, a production's title, writer, starting set or music, the order, a production
// deleted or added from elsewhere) marks the drill changed, so that closing or opening another drill asks first.
//
// Where the show could lose a drill, the sound way is taken: deleting the loaded production asks the save
// question before the show changes (so the loaded drill is never saved into another production's file), and so
// does adding a production before or after it, which cuts the loaded drill down to its boundary set; a drill
// added from elsewhere is read only when its head reads and is not of a newer format, and its load clears the
// history; the selected index is kept inside the show whatever changed it.

#include <wx/string.h>

#include <memory>
#include <vector>

class DrillDocument;
class PerformerMetadataList;
class ProductionInfo;
class ProductionSegment;
class ToolHost;

namespace qvt::show {

class ShowManager {
public:
    // What the panel shows and which controls it enables.
    struct State {
        bool valid = false;  // false: no production at the selected index (the panel keeps what it shows)
        wxString showTitle, performingUnit, notes;
        int productionCount = 0;
        wxString lastSaved;        // "Never" or "%Y.%m.%d " + the locale's time
        int loadedNumber = 1;      // current index + 1
        std::vector<wxString> rows;  // "1: Title", ...
        int selected = 0;
        bool selectedIsLoaded = false;
        wxString title, writer, music;
        int startingSet = 1;
        bool canLoad = false, canUp = false, canDown = false, canDelete = false;
        bool canUpdateFirst = false, canUpdateLast = false;
    };

    explicit ShowManager(ToolHost& host);

    State GetState() const;
    // The list's row; kept inside the show.
    void Select(int index);
    int GetSelected() const { return m_selected; }
    bool IsLoading() const { return m_loading; }
    bool IsBusy() const { return m_busy; }

    // ---- Show and production fields ----
    void SetShowTitle(const wxString& text);
    void SetPerformingUnit(const wxString& text);
    void SetNotes(const wxString& text);
    // False (logged) for an empty title or one another production has exactly.
    bool SetProductionTitle(const wxString& title);
    void SetWriter(const wxString& writer);
    // The number of the first set; the moment is applied again so that every view shows the new numbers.
    void SetStartingSet(int number);
    // "Find .Qvt": the loaded drill joins the chosen show file.
    void Relink();

    // ---- Production order ----
    // Loads the selected production after the save question; false when it was not loaded.
    bool LoadSelected();
    bool MoveUp();
    bool MoveDown();
    void DeleteSelected();
    void AddProduction();
    void PrefixProduction();
    // "Add External Prod.": the save question, then the file dialog.
    void AddExternal();
    // The file dialog and the load of the chosen drill into the show; false when nothing was added.
    bool LoadExternal();
    bool LoadExternal(const wxString& path);
    void UpdateFirstSet();
    void UpdateLastSet();

    // ---- Ensemble and music ----
    // The ensemble file's performers, one bull-pen section per instrument (musicians, then guards, each in
    // instrument order); refused while the drill has performers. False when nothing was created.
    bool LoadEnsemble();
    bool CreateEnsemble(const PerformerMetadataList& ensemble);
    bool SaveEnsemble();
    void LoadMusic();
    void LoadMusic(const wxString& path);
    void ClearMusic();

    // The first "Untitled<k>" that no production of the show has.
    static wxString NextUntitled(const ProductionInfo& show);
    // title(k) for the first k that no production has.
    static wxString NumberedTitle(const ProductionInfo& show, const wxString& title);
    // The title stored at the head of a drill file; empty when it cannot be read or is of a newer format.
    wxString ReadProductionTitle(const wxString& path) const;

private:
    DrillDocument& Document() const;
    ProductionInfo& Show() const;
    // Marks the drill changed: the show's edits are saved with it.
    void Changed();
    void Clamp();
    // Loads the production at the selected index; ask: its drill file's head read first (a file that cannot be
    // read is refused with a message, nothing changed), then the save question.
    bool LoadAt(int index, bool ask);
    // Whether the head of the drill file at path reads (head, when given, gets its segment); otherwise the user is
    // told which file and why.
    bool CanReadDrill(const wxString& path, ProductionSegment* head = nullptr) const;
    // Cuts the loaded drill to the boundary set and makes it the new production at the selected index.
    void BuildNewProduction();
    void WriteOutEventState(int set);
    void CopyBoundary(int neighbour, int fromSet, bool intoLast);

    ToolHost& m_host;
    int m_selected = 0;
    bool m_loading = false;
    bool m_busy = false;
};

}  // namespace qvt::show
