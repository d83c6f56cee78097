#pragma once
// What the props tool does, without its panel or GL: which props it works on (the prop performers among the
// selection, one of them current; in combined edit one part of the current combined prop), the edits of their
// properties (each one step of the history; a run of one dimension spin one step), new, duplicated, deleted,
// loaded, saved and combined props, and the drag of a combined prop's part on the field. The panel
// (ToolProps.h) shows what GetState answers and forwards its controls; the tests call it directly.
//
// Sizes: a prop stores half extents in field units; the panel shows full feet, 20 times the stored values (Width
// is size x, Depth size y, Height size z).

#include "foundation/Vector.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class Performer;
class Prop;
class PropBase;
class PropMulti;

namespace qvt::edits {
class EditCommit;
}

namespace qvt::show {

class PropsEditing {
public:
    // What the panel shows.
    struct State {
        bool hasEdited = false;       // an edited prop exists (else only New and the Manage section)
        bool canCombine = false, canEditCombined = false, combined = false;
        bool editSection = false;     // "Edit All Selected" enabled
        bool facesEnabled = true, modelEnabled = false;
        bool standable = false;
        wxString label;
        int type = -1;                // -1: no selection in the type choice
        wxString modelName;
        double width = 0, height = 0, depth = 0;
        wxColour colour{145, 127, 127};
        std::array<bool, 6> faceOn{};
        std::array<wxString, 6> faceNames;
        std::vector<wxString> list;   // the tags of every prop performer of the drill
        std::vector<std::string> listNames;
        int listSelection = -1;
        bool canReplace = false;
    };

    PropsEditing();
    ~PropsEditing();
    PropsEditing(const PropsEditing&) = delete;
    PropsEditing& operator=(const PropsEditing&) = delete;

    // The selected props follow the performer list's selection (not in combined edit).
    void SyncWithSelection();
    State GetState() const;

    // ---- Derived notions ----
    const std::vector<std::shared_ptr<Performer>>& GetSelectedProps() const { return m_selected; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetCurrentPart() const { return m_currentPart; }
    void SetCurrentPart(int part) { m_currentPart = part; }
    bool IsCombinedEdit() const { return m_combined; }
    std::shared_ptr<Performer> GetCurrentPropPerformer() const;
    std::string GetCurrentPropName() const;
    // The current prop performer's prop, or in combined edit (unless whole) its current part.
    PropBase* GetEditedProp(bool whole = false) const;
    Prop* GetEditedSingleProp() const;
    std::vector<PropBase*> GetEditedProps() const;
    std::vector<Prop*> GetEditedSingleProps() const;
    Prop* GetRepresentativeProp() const;
    bool AllEditedAreModels() const;
    bool AllSelectedAreCombined() const;

    // ---- Undo: recorded before the change. A merged run of one kind (1 width, 2 height, 3 depth) is one step
    // while it is the newest.
    void RecordUndo(bool wholeSelection, bool merge, int kind);

    // ---- Create and manage ----
    // A new prop performer (a default prop, or a copy of the edited prop) at the field centre; its name.
    std::string CreateProp(bool duplicate);
    // In combined edit with several parts the current part goes (one step); otherwise the current prop performer
    // leaves the drill (one step).
    void Delete();
    void Next();
    void Previous();
    void SelectListEntry(const std::string& performerName);
    // Enters or leaves combined edit; false when entering is refused (the edited prop is not combined).
    bool ToggleCombinedEdit();

    // ---- Properties of every edited prop ----
    void SetStanding(bool standing);
    void SetFaceEnabled(int face, bool on);
    // Loads the image into face `face` of every edited single prop, one step; false when one failed (the face is
    // enabled all the same, and a cutout's back with its front).
    bool LoadFaceImage(int face, const wxString& path);
    void SetType(int type);
    void SetModel(const wxString& modelName);
    void SetColour(const wxColour& colour);
    // Dimensions in feet.
    void SetWidth(double feet);
    void SetHeight(double feet);
    void SetDepth(double feet);
    // The current prop performer's label; a run of keys is one step while it is the newest.
    void SetLabel(const wxString& text);

    // The size table of the pit models: a name of the table gives the prop its size (the triple / 10); false
    // and nothing changed for another name.
    static bool ApplyPitModelSize(Prop& prop, const wxString& modelName);

    // ---- Files and combining ----
    // The prop of the file onto the current prop performer, one step (none current: a new prop performer carries
    // it, one step). False with the reader's errors in errorText.
    bool LoadFile(const wxString& path, wxString& errorText);
    // The edited prop (the current part in combined edit) into the file; false (logged) when there is none or
    // it could not be written.
    bool SaveFile(const wxString& path) const;
    // Every selected prop becomes a part of the current one, placed where it stands now; the other performers
    // leave the drill; one step. False when there is no current prop.
    bool Combine();
    // The part's placement in its carrier, for a prop at `memberAt` facing `memberAngle` combined into a carrier
    // at `baseAt` facing `baseAngle` (degrees): the offset (z 0) and the angle.
    static VECTOR3 CombinedOffset(const VECTOR2& memberAt, const VECTOR2& baseAt, float baseAngle);

    // ---- The part under the pointer in combined edit ----
    // A pick of part `part` of the current prop (or of its rotate handle, handle 903 or 904): it becomes the current
    // part and one step is recorded for the drag that follows. False when the pick is not on the current prop.
    bool PickPart(int propIndex, int part, int handle);
    // The pointer at field point `point` while the pick's drag goes on: the part's centre follows it, or its
    // rotate handle turns (904) or moves (903) it. False when nothing changed.
    bool DragPart(const VECTOR3& point);
    // The rotate handle's centre and angle on the current part, in the carrier's frame.
    bool GetRotateWidget(VECTOR2& centre, float& angle) const;

    // The facing of a performer at its current moment, in degrees.
    static float FacingOf(const Performer& performer);
    // Every performer at its place at the current moment, the prop carriers first, so that those standing on
    // props take the heights the props have now.
    void UpdatePositions() const;

private:
    PropMulti* CurrentMulti() const;
    std::vector<std::string> SelectedNames() const;
    void SetDimension(int axis, double feet, int kind);

    std::vector<std::shared_ptr<Performer>> m_selected;
    int m_currentIndex = 0;
    int m_currentPart = 0;
    bool m_combined = false;
    // The step of the newest merged run and its kind.
    std::unique_ptr<edits::EditCommit> m_lastRun;
    int m_lastKind = 0;
    int m_dragHandle = 0;  // 0 none, 1 the part, 903/904 the rotate handle
    // The step of the label being typed and the performer it names.
    std::unique_ptr<edits::EditCommit> m_labelTyping;
    std::string m_labelPerformer;
};

}  // namespace qvt::show
