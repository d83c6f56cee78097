#pragma once
// The main window. It shows the open drill, whose state and files belong to the drill document
// (drillfile/DrillDocument.h), and turns the file commands into dialogs and calls of the document. It installs
// the program's services (foundation/ProgramServices.h) while it lives, so that the model reaches the window
// only through them.

#include "drillfile/EnsembleFile.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

class DrillDocument;

class DrillFrame : public wxFrame {
public:
    // The frame is built hidden; the program shows it. Only one lives at a time.
    explicit DrillFrame(wxWindow* parent = nullptr);
    ~DrillFrame() override;

    // The frame that lives, or null.
    static DrillFrame* GetInstance() { return s_instance; }
    DrillDocument& GetDocument() const;

    void RefreshDisplay();

    // ---- File commands ---------------------------------------------------------------------------------------
    // File > Save: the drill's own file, else Save As.
    void OnSave();
    // File > Save As: asks for a file name (the drill is no longer tied to a JSON drill file, whatever the
    // answer), then saves there.
    void OnSaveAs();
    // File > Import drlx / JSON.
    void OnImportDrlx();
    // File > Export drlx.
    void OnExportDrlx();
    // Yes/No/Cancel on unsaved changes; false when the caller must stop.
    bool AskToSaveChanges();
    // The ensemble commands: false when the file could not be written (reported); true when written or when
    // the user cancelled.
    bool SaveEnsemble();
    std::unique_ptr<qvt::drillfile::PerformerMetadataList> LoadEnsemble();

private:
    class Services;

    static DrillFrame* s_instance;
    std::unique_ptr<Services> m_services;
};
